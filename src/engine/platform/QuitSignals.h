#pragma once
// SIGTERM and SIGINT as a quit request, the way the window's event loop turns them into a
// quit event: a headless game asked to stop (a service manager, Ctrl-C, a test harness)
// then runs its quit steps, so a level just won is still counted, instead of dying in the
// middle of a frame. A second signal while it quits ends the process at once.
namespace blob {

class QuitSignals {
public:
    // Installs the handlers for the object's life; the previous ones come back after it.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // A signal arrived since the handlers were installed.
    static bool Requested();
};

}  // namespace blob
