// The display server going away. Xlib's own answer to a connection that broke
// (the X server ended) is to print a line and exit with status 1 at once, so the
// game in progress was lost. The handler below answers it like a request to
// close instead: the game's closing runs (it stores the game, saves settings and
// scores, logs), with every later call that would reach the dead connection
// turned into nothing, and the process then ends with status 0. An X I/O error
// handler must not return to Xlib, which would exit(1) itself.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <utility>

#include "platform/graphics.h"
#include "platform/internal.h"

namespace platform {

namespace {

std::function<void()>& LostHandler() {
    static std::function<void()> handler;
    return handler;
}

volatile bool lost = false;

int OnConnectionLost(::Display*) {
    // A second break while the first is answered (the closing touched the
    // display after all): what could be saved is saved.
    if (lost) {
        detail::RemoveFilesAtEnd();  // no crash: the marker of a load under way goes too
        std::fflush(nullptr);
        _exit(0);
    }
    lost = true;
    detail::ReportProblem("\tThe display server went away: closing as if asked to");
    int status = 1;
    if (LostHandler()) {
        status = 0;
        try {
            LostHandler()();
        } catch (...) {
            // Ending the process from the handler is the expected way out.
        }
    }
    detail::RemoveFilesAtEnd();
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace

namespace detail {
void WatchX11Connection() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    XSetIOErrorHandler(OnConnectionLost);
}
}  // namespace detail

void SetDisplayLostHandler(std::function<void()> handler) { LostHandler() = std::move(handler); }
bool DisplayLost() { return lost; }

}  // namespace platform
