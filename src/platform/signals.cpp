// The signals with which the system or a terminal asks a program to end (SIGTERM
// at shutdown, SIGHUP at logout or when the terminal goes, SIGINT for Ctrl+C)
// become the window system's close request, so the game closes as it does when
// its window is closed: settings, scores and the game in progress are saved.
#include <signal.h>

#include <csignal>

#include "platform/internal.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace platform {

namespace {

volatile std::sig_atomic_t closeSignal = 0;

// Runs in the middle of whatever the program was doing: it only notes the signal.
extern "C" void NoteCloseSignal(int signal) { closeSignal = signal; }

}  // namespace

namespace detail {

void InstallCloseSignals() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        // A program started to ignore hang-ups (nohup) keeps ignoring them. An
        // ignored Ctrl+C is not kept: a shell starts background jobs that way, and
        // the game still wants to close cleanly when asked.
        if (signal == SIGHUP && previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = NoteCloseSignal;
        sigemptyset(&action.sa_mask);
        // The first signal asks the game to close; should it hang on the way
        // out, a second one ends it as the system would.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace detail

int CloseSignal() { return closeSignal; }

void ClearCloseSignal() {
    closeSignal = 0;
    // The handler gave way to the default after the signal it noted.
    detail::InstallCloseSignals();
}

}  // namespace platform
