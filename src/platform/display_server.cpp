// Reaching a display server. Outside test mode the game only runs on a display a
// player can see: SDL is offered the real video drivers the environment points to
// (X11 when DISPLAY is set, Wayland when its socket can be found, then the console's
// KMS/DRM), never its headless "offscreen" or "dummy" drivers, which would run the
// game invisibly. Test mode asks for the dummy driver itself.
#include <SDL2/SDL.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/system.h"

namespace platform {

namespace {

std::string problem;

bool Headless(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "dummy" || name == "offscreen";
}

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The drivers to try, in order, or an empty list with the reason in `why`.
std::string RealDrivers(std::string& why) {
    std::vector<std::string> names;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        std::string list = asked;
        size_t at = 0;
        while (at <= list.size()) {
            size_t comma = list.find(',', at);
            if (comma == std::string::npos) comma = list.size();
            std::string name = list.substr(at, comma - at);
            if (!name.empty() && !Headless(name)) names.push_back(name);
            at = comma + 1;
        }
        if (names.empty()) why = std::string("SDL_VIDEODRIVER=") + asked + " shows nothing on screen; unset it to play";
    } else {
        if (Set("DISPLAY")) names.push_back("x11");
        // Wayland needs its runtime folder; asking without one only prints noise.
        if (Set("WAYLAND_DISPLAY") || Set("XDG_RUNTIME_DIR")) names.push_back("wayland");
        names.push_back("KMSDRM");
    }
    std::string joined;
    for (const std::string& n : names) joined += (joined.empty() ? "" : ",") + n;
    return joined;
}

std::string Unreachable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        return "no display found (DISPLAY and WAYLAND_DISPLAY are not set); start the game from a graphical desktop";
    std::string named;
    if (display && *display) named += std::string("DISPLAY=") + display;
    if (wayland && *wayland) named += std::string(named.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + wayland;
    return "cannot reach the display server (" + named + "); start the game from a graphical desktop";
}

}  // namespace

namespace detail {

bool StartVideo() {
    InitSystem();
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (Test().enabled) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    problem.clear();
    const std::string drivers = RealDrivers(problem);
    if (drivers.empty()) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // SDL's own words go to the debug log; the player gets the plain line.
        ReportProblem(std::string("\tVideo drivers ") + drivers + ": " + SDL_GetError());
        problem = Unreachable();
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current || Headless(current)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        problem = Unreachable();
        return false;
    }
    if (std::string(current) == "x11") WatchX11Connection();
    return true;
}

}  // namespace detail

bool DisplayReachable() { return detail::StartVideo(); }
std::string DisplayProblem() { return problem; }

}  // namespace platform
