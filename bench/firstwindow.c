/* Measures a program's start-up from outside: the time from launching it to
 * the first drawn content of its first top-level window, and its peak memory
 * once that content has settled.
 *     firstwindow COMMAND [ARGUMENTS...]
 * Prints "DRAWN_MICROSECONDS MAPPED_MICROSECONDS PEAK_KB": the time until the
 * window first showed what it shows once settled, the time until the X
 * server mapped it (for information: a mapped window may not have drawn
 * yet), and the process's VmHWM once the window has stayed unchanged for
 * half a second. Then it ends the program. Fails, saying why, when the
 * program ends early, or shows no settled content within 20 s.
 *
 * Meant for a display without a window manager (Xvfb), where top-level
 * windows are children of the root window; a window counts as the program's
 * when its _NET_WM_PID names the launched process.
 *
 * How drawn content is told: a Qt window that has not drawn yet shows its
 * background, black (pixel 0) whatever lies beneath it. After the map,
 * firstwindow reads a few rows of the window's pixels, each across the whole
 * width, every two milliseconds, and notes since when each pixel has shown its
 * colour. Once nothing has changed for the settle time, the pixels that are
 * not black show the window's content; the first drawn content is the first
 * reading from which all of them showed their end colour. Pixels that end
 * black are left out: they cannot be told from an undrawn window. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum {
    GiveUpMicroseconds = 20 * 1000000,
    SettleMicroseconds = 500 * 1000,
    PollMicroseconds = 2000,
    ProbeRows = 12,
};

static const unsigned long UndrawnPixel = 0;

static long long nowMicroseconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

static long windowPid(Display *display, Window window, Atom pidAtom)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success
        && data && count == 1)
        pid = (long)*(unsigned long *)data;
    if (data)
        XFree(data);
    return pid;
}

/* A failed request (a window that is gone, say) makes its call fail instead
 * of ending this program. */
static int ignoreXError(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

/* True once the child has ended; it is then reaped, and stays ended. */
static int hasEnded(pid_t child)
{
    int status;
    return waitpid(child, &status, WNOHANG) != 0;
}

static int timeIsUp(long long start)
{
    return nowMicroseconds() - start > GiveUpMicroseconds;
}

/* Waits for the X server to map a window of the child. Gives the window and
 * the time of the map, or None when the child ends first or the time runs
 * out. */
static Window waitForMap(Display *display, Atom pidAtom, pid_t child, long long start, long long *mapped)
{
    struct pollfd connection = {.fd = ConnectionNumber(display), .events = POLLIN};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            *mapped = nowMicroseconds();
            if (event.type == MapNotify && windowPid(display, event.xmap.window, pidAtom) == child)
                return event.xmap.window;
        }
        if (hasEnded(child)) {
            fprintf(stderr, "firstwindow: the program ended without showing a window\n");
            return None;
        }
        if (timeIsUp(start)) {
            fprintf(stderr, "firstwindow: no window within %d s\n", GiveUpMicroseconds / 1000000);
            return None;
        }
        poll(&connection, 1, 20);
    }
}

/* One row of probe pixels: its last reading, and for each pixel the time of
 * the reading since which it has shown its colour. */
struct ProbeRow {
    int y;
    XImage *pixels;
    long long *since;
};

/* Reads the row anew and notes the pixels that changed. Gives 1 when some
 * did, 0 when none did, -1 when the window could not be read. */
static int readProbeRow(Display *display, Window window, int width, struct ProbeRow *row)
{
    XImage *pixels = XGetImage(display, window, 0, row->y, width, 1, AllPlanes, ZPixmap);
    if (!pixels)
        return -1;
    const long long readAt = nowMicroseconds();
    int changed = 0;
    for (int x = 0; x < width; ++x) {
        if (!row->pixels || XGetPixel(pixels, x, 0) != XGetPixel(row->pixels, x, 0)) {
            row->since[x] = readAt;
            changed = 1;
        }
    }
    if (row->pixels)
        XDestroyImage(row->pixels);
    row->pixels = pixels;
    return changed;
}

/* The time from which every pixel that ends not black showed its end
 * colour, or -1 when all of them are black. */
static long long firstDrawnContent(const struct ProbeRow *rows, int width)
{
    long long drawn = -1;
    for (int r = 0; r < ProbeRows; ++r)
        for (int x = 0; x < width; ++x)
            if (XGetPixel(rows[r].pixels, x, 0) != UndrawnPixel && rows[r].since[x] > drawn)
                drawn = rows[r].since[x];
    return drawn;
}

/* Reads the probe rows until they have not changed for the settle time and
 * show drawn content. Gives the time of the first drawn content, or -1 when
 * the child ends first, the window cannot be read or the time runs out. */
static long long waitForContent(Display *display, Window window, pid_t child, long long start)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        fprintf(stderr, "firstwindow: the window is gone\n");
        return -1;
    }
    const int width = attributes.width;
    struct ProbeRow rows[ProbeRows];
    for (int r = 0; r < ProbeRows; ++r) {
        rows[r].y = (2 * r + 1) * attributes.height / (2 * ProbeRows);
        rows[r].pixels = NULL;
        rows[r].since = calloc(width, sizeof *rows[r].since);
    }
    long long drawn = -1;
    long long lastChange = nowMicroseconds();
    for (;;) {
        int unreadable = 0;
        for (int r = 0; r < ProbeRows && !unreadable; ++r) {
            const int changed = readProbeRow(display, window, width, &rows[r]);
            unreadable = changed < 0;
            if (changed > 0)
                lastChange = nowMicroseconds();
        }
        if (unreadable) {
            fprintf(stderr, hasEnded(child) ? "firstwindow: the program ended right after showing its window\n"
                                            : "firstwindow: the window's pixels cannot be read\n");
            break;
        }
        if (nowMicroseconds() - lastChange >= SettleMicroseconds
            && (drawn = firstDrawnContent(rows, width)) >= 0)
            break;
        if (timeIsUp(start)) {
            fprintf(stderr, "firstwindow: no settled content within %d s\n", GiveUpMicroseconds / 1000000);
            break;
        }
        usleep(PollMicroseconds);
    }
    for (int r = 0; r < ProbeRows; ++r) {
        if (rows[r].pixels)
            XDestroyImage(rows[r].pixels);
        free(rows[r].since);
    }
    return drawn;
}

/* The child's VmHWM in kB, or -1 when it cannot be read. */
static long peakKilobytes(pid_t child)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%ld/status", (long)child);
    FILE *status = fopen(path, "r");
    if (!status)
        return -1;
    char line[256];
    long kilobytes = -1;
    while (fgets(line, sizeof line, status))
        if (sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
            break;
    fclose(status);
    return kilobytes;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: firstwindow COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    /* A busy Xvfb now and then turns a connection away at once: try again a
     * while. */
    Display *display = NULL;
    for (int attempt = 0; attempt < 100 && !display; ++attempt) {
        display = XOpenDisplay(NULL);
        if (!display)
            usleep(10 * 1000);
    }
    if (!display) {
        fprintf(stderr, "firstwindow: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    pid_t child;
    const long long start = nowMicroseconds();
    const int spawnError = posix_spawnp(&child, argv[1], NULL, NULL, argv + 1, environ);
    if (spawnError != 0) {
        fprintf(stderr, "firstwindow: cannot start %s: %s\n", argv[1], strerror(spawnError));
        return 1;
    }

    long long mapped = -1;
    long long drawn = -1;
    long kilobytes = -1;
    const Window window = waitForMap(display, pidAtom, child, start, &mapped);
    if (window != None && (drawn = waitForContent(display, window, child, start)) >= 0) {
        if (hasEnded(child))
            fprintf(stderr, "firstwindow: the program ended right after showing its window\n");
        else if ((kilobytes = peakKilobytes(child)) < 0)
            fprintf(stderr, "firstwindow: no peak memory of the program\n");
    }
    if (!hasEnded(child)) {
        kill(child, SIGTERM);
        waitpid(child, NULL, 0);
    }
    XCloseDisplay(display);
    if (kilobytes < 0)
        return 1;
    printf("%lld %lld %ld\n", drawn - start, mapped - start, kilobytes);
    return 0;
}
