/* Times a program's start-up from outside: from launching it to the moment
 * the X server maps its first top-level window.
 *     firstwindow COMMAND [ARGUMENTS...]
 * Prints the microseconds, then ends the program. Meant for a display
 * without a window manager (Xvfb), where top-level windows are children of
 * the root window; a window counts as the program's when its _NET_WM_PID
 * names the launched process. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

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
    if (posix_spawnp(&child, argv[1], NULL, NULL, argv + 1, environ) != 0) {
        perror("firstwindow");
        return 1;
    }
    alarm(20); /* give up on a program that never shows a window */

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        const long long mapped = nowMicroseconds();
        if (event.type == MapNotify && windowPid(display, event.xmap.window, pidAtom) == child) {
            printf("%lld\n", mapped - start);
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(display);
    return 0;
}
