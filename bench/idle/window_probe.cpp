// Starts a program and waits until it maps a top-level window whose title begins with the
// given text. Prints "<pid> <window id> <milliseconds from the start>" and leaves the program
// running; its output goes to the log file.
//   bench_window_probe LOG TITLE_PREFIX PROGRAM [ARGUMENTS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads the monotonic clock, so a change to the wall clock during the wait cannot shift the
// figure.
double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Tries the UTF-8 _NET_WM_NAME first, then the older WM_NAME of any type, and returns the first
// title that is not empty; a window with neither gives an empty string.
std::string windowTitle(Display *display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (const auto &[property, type] : {std::pair{netName, utf8}, std::pair{Atom(XA_WM_NAME), Atom(AnyPropertyType)}}) {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                               &count, &remaining, &data) == Success && data) {
            std::string title(reinterpret_cast<const char *>(data), count);
            XFree(data);
            if (!title.empty())
                return title;
        }
    }
    return {};
}

// Without this handler Xlib's default one would end the probe on the error from reading a window
// that is already destroyed.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;   // a window may be gone before its title is read
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s LOG TITLE_PREFIX PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 64;
    }
    const char *log = argv[1];
    const std::string prefix = argv[2];

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    // The root window's SubstructureNotify brings a MapNotify for every top-level window, and
    // XSync makes the server take the selection before the fork, so a window mapped at once is not
    // missed.
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    // Keeps the child from inheriting the X connection's descriptor across execv.
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        // The child's output and errors go to the log, truncated each start; setsid puts it in its
        // own session, apart from the probe's terminal signals.
        const int out = open(log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        setsid();
        // execv does not search PATH, so PROGRAM must be a path; 127 is left if it cannot start.
        execv(argv[3], argv + 3);
        _exit(127);
    }

    const int fd = ConnectionNumber(display);
    while (nowMs() - start < 60000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Override-redirect windows such as menus and tooltips are skipped.
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            // The time is taken when the event is read, before the title's round trips to the
            // server.
            const double mapped = nowMs();
            // Matches titles that begin with the prefix; an empty prefix matches the first window
            // mapped.
            if (windowTitle(display, event.xmap.window).compare(0, prefix.size(), prefix) == 0) {
                std::printf("%d %lu %.1f\n", int(pid), event.xmap.window, mapped - start);
                return 0;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "the program ended before mapping its window\n");
            return 1;
        }
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval wait{0, 100000};
        // Waits at most 100 ms for X data, so the loop neither spins nor goes long without
        // checking whether the child has ended.
        select(fd + 1, &read, nullptr, nullptr, &wait);
    }
    std::fprintf(stderr, "no window titled \"%s...\" within a minute\n", prefix.c_str());
    // Only on timeout is the program stopped; on success it is left running.
    kill(pid, SIGTERM);
    return 1;
}
