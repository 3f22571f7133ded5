/* Measures a program's start-up from outside: the time from launching it to
 * the moment the X server maps its first top-level window, and its peak
 * memory once that window has been shown for half a second.
 *     firstwindow COMMAND [ARGUMENTS...]
 * Prints "MICROSECONDS PEAK_KB" (the peak is the process's VmHWM), then ends
 * the program. Fails, saying why, when the program ends or shows no window
 * within 20 s. Meant for a display without a window manager (Xvfb), where
 * top-level windows are children of the root window; a window counts as the
 * program's when its _NET_WM_PID names the launched process. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum { GiveUpMicroseconds = 20 * 1000000, SettleMicroseconds = 500 * 1000 };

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

/* True once the child has ended; it is then reaped. */
static int hasEnded(pid_t child)
{
    int status;
    return waitpid(child, &status, WNOHANG) == child;
}

/* Waits for the X server to map a window of the child. Gives the time of the
 * map, or -1 when the child ends first (*ended is then set) or the time runs
 * out. */
static long long waitForMap(Display *display, Atom pidAtom, pid_t child, long long start, int *ended)
{
    struct pollfd connection = {.fd = ConnectionNumber(display), .events = POLLIN};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const long long mapped = nowMicroseconds();
            if (event.type == MapNotify && windowPid(display, event.xmap.window, pidAtom) == child)
                return mapped;
        }
        if (hasEnded(child)) {
            *ended = 1;
            fprintf(stderr, "firstwindow: the program ended without showing a window\n");
            return -1;
        }
        if (nowMicroseconds() - start > GiveUpMicroseconds) {
            fprintf(stderr, "firstwindow: no window within %d s\n", GiveUpMicroseconds / 1000000);
            return -1;
        }
        poll(&connection, 1, 20);
    }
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
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "firstwindow: no X display\n");
        return 1;
    }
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

    int ended = 0;
    const long long mapped = waitForMap(display, pidAtom, child, start, &ended);
    long kilobytes = -1;
    if (mapped >= 0) {
        usleep(SettleMicroseconds);
        if ((ended = hasEnded(child)))
            fprintf(stderr, "firstwindow: the program ended right after showing its window\n");
        else if ((kilobytes = peakKilobytes(child)) < 0)
            fprintf(stderr, "firstwindow: no peak memory of the program\n");
    }
    if (!ended) {
        kill(child, SIGTERM);
        waitpid(child, NULL, 0);
    }
    XCloseDisplay(display);
    if (mapped < 0 || kilobytes < 0)
        return 1;
    printf("%lld %ld\n", mapped - start, kilobytes);
    return 0;
}
