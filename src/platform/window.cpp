#include "platform/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/testing.h"

namespace platform {

namespace {

// The wish for the next window (PlaceNextWindow), kept until a window opens.
WindowPlacement wish;
bool wishPending = false;

// The open game window and what is known of it; `opening` is the placement the
// window was made with, until it opens.
SDL_Window* gameWindow = nullptr;
WindowPlacement placement, opening;
int toggles = 0;
bool fullScreenRefused = false;

// The smallest window the game takes: below it the surface's text is unreadable.
constexpr int kMinWindowWidth = 320, kMinWindowHeight = 240;

// A window whose title bar can be reached: its top edge lies on a screen, with
// at least this much of its width beside it.
constexpr int kReachableWidth = 100, kReachableHeight = 40;

bool Reachable(int x, int y, int width) {
    const int screens = SDL_GetNumVideoDisplays();
    for (int i = 0; i < screens; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        // In 64 bits: the place comes from Setup.ini and may be anything an int holds.
        const int64_t left = std::max<int64_t>(x, bounds.x);
        const int64_t right = std::min<int64_t>(int64_t{x} + width, int64_t{bounds.x} + bounds.w);
        if (right - left >= std::min(width, kReachableWidth) && y >= bounds.y &&
            int64_t{y} <= int64_t{bounds.y} + bounds.h - kReachableHeight)
            return true;
    }
    return false;
}

bool FitsDesktop(int width, int height) {
    return width >= kMinWindowWidth && height >= kMinWindowHeight && width <= DesktopWidth() &&
           height <= DesktopHeight();
}

// The window's frame (title bar and borders) as the window manager reports it.
void FrameSize(SDL_Window* window, int& top, int& left) {
    int bottom = 0, right = 0;
    top = left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = 0;
}

// The window's state: maximised, full screen over the desktop or in a mode.
Uint32 NoteState() {
    const Uint32 flags = SDL_GetWindowFlags(gameWindow);
    placement.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    placement.fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    placement.exclusive = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN;
    return flags;
}

// Notes the window's place and size while it is an ordinary window, so that a
// maximised or full-screen window still knows what it returns to. The place is
// that of its frame, which is where a window manager puts a window asked to
// stand at a place: the next run's window then stands where this one did.
void NotePlacement() {
    if (!gameWindow) return;
    const Uint32 flags = NoteState();
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
    int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0;
    SDL_GetWindowPosition(gameWindow, &x, &y);
    SDL_GetWindowSize(gameWindow, &w, &h);
    FrameSize(gameWindow, top, left);
    placement.x = x - left;
    placement.y = y - top;
    placement.width = w;
    placement.height = h;
    placement.placed = true;
}

}  // namespace

void PlaceNextWindow(const WindowPlacement& next) {
    wish = next;
    wishPending = true;
}

WindowPlacement CurrentWindowPlacement() {
    WindowPlacement now = placement;
    now.known = gameWindow != nullptr;
    now.toggles = toggles;
    return now;
}

void ToggleFullScreen() {
    if (!gameWindow) return;
    const Uint32 flags = SDL_GetWindowFlags(gameWindow);
    if (flags & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(gameWindow, 0);
    } else if (!fullScreenRefused) {
        SDL_SetWindowFullscreen(gameWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    ++toggles;
    detail::OutputSizeChanged();
    // The place and size come with the window's own events: just after leaving
    // full screen it may still have the desktop's size.
    NoteState();
}

bool WindowShown() {
    SDL_Window* window = detail::DisplayWindow();
    if (!window) return true;  // nothing to see, nothing to wait for
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

int DesktopWidth() {
    if (detail::FakeDisplayModes()) return DisplayModeCount() > 0 ? GetDisplayMode(0).width : 0;
    SDL_DisplayMode mode;
    return detail::StartVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 0;
}

int DesktopHeight() {
    if (detail::FakeDisplayModes()) return DisplayModeCount() > 0 ? GetDisplayMode(0).height : 0;
    SDL_DisplayMode mode;
    return detail::StartVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 0;
}

namespace detail {

namespace {

// Where and how the next display's window stands: its place (or centred), size
// and flags, worked out once for a new window and for a parked one reshaped.
struct WindowShape {
    int x = 0, y = 0, width = 0, height = 0;
    Uint32 flags = 0;
    bool resizable = false;
};

WindowShape OpeningShape(int width, int height, bool exclusive) {
    WindowShape shape;
    // The window as the game would place it: the wished size when it fits the
    // desktop, the wished place when it can be reached, else centred.
    opening = WindowPlacement{};
    if (wishPending && FitsDesktop(wish.width, wish.height)) {
        opening.width = wish.width;
        opening.height = wish.height;
    } else {
        opening.width = width;
        opening.height = height;
    }
    opening.placed = true;
    if (wishPending && wish.placed && Reachable(wish.x, wish.y, opening.width)) {
        opening.x = wish.x;
        opening.y = wish.y;
    } else {
        SDL_Rect bounds{0, 0, 0, 0};
        SDL_GetDisplayBounds(0, &bounds);
        opening.x = bounds.x + (bounds.w - opening.width) / 2;
        opening.y = bounds.y + (bounds.h - opening.height) / 2;
        opening.placed = false;
    }
    if (wishPending) {
        opening.maximised = wish.maximised;
        opening.fullScreen = wish.fullScreen && !fullScreenRefused && !exclusive;
    }
    shape.x = opening.placed ? opening.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    shape.y = opening.placed ? opening.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    shape.width = width;
    shape.height = height;
    if (exclusive) {
        // A mode of its own: the window is the mode's size; the place and size
        // it returns to are the wished ones.
        shape.flags |= SDL_WINDOW_FULLSCREEN;
        shape.x = shape.y = SDL_WINDOWPOS_CENTERED;
    } else if (wishPending) {
        shape.flags |= SDL_WINDOW_RESIZABLE;
        shape.resizable = true;
        shape.width = opening.width;
        shape.height = opening.height;
        if (opening.maximised) shape.flags |= SDL_WINDOW_MAXIMIZED;
        if (opening.fullScreen) shape.flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    return shape;
}

}  // namespace

SDL_Window* CreateDisplayWindow(const std::string& title, int width, int height, bool exclusive, Uint32 extraFlags) {
    const WindowShape shape = OpeningShape(width, height, exclusive);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), shape.x, shape.y, shape.width, shape.height, shape.flags | extraFlags);
    if (window && shape.resizable) SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
    return window;
}

bool ReshapeDisplayWindow(SDL_Window* window, const std::string& title, int width, int height, bool exclusive) {
    const WindowShape shape = OpeningShape(width, height, exclusive);
    if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
    SDL_RestoreWindow(window);
    SDL_SetWindowTitle(window, title.c_str());
    SDL_SetWindowResizable(window, shape.resizable ? SDL_TRUE : SDL_FALSE);
    if (shape.resizable) SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
    else SDL_SetWindowMinimumSize(window, 1, 1);
    SDL_SetWindowSize(window, shape.width, shape.height);
    SDL_SetWindowPosition(window, shape.x, shape.y);
    if (shape.flags & SDL_WINDOW_MAXIMIZED) SDL_MaximizeWindow(window);
    // Over the desktop (its flag holds the full-screen bit too), or a mode of its own.
    if ((shape.flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return true;
    }
    if (shape.flags & SDL_WINDOW_FULLSCREEN)
        return SDL_SetWindowDisplayMode(window, nullptr) == 0 && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
    return true;
}

void DisplayWindowOpened(SDL_Window* window) {
    gameWindow = wishPending ? window : nullptr;
    wishPending = false;
    placement = WindowPlacement{};
    if (!gameWindow) return;
    // The place and size it was made with stand until the window, as an
    // ordinary window, reports its own.
    placement = opening;
    placement.placed = true;
    NotePlacement();
}

void DisplayWindowClosed() {
    gameWindow = nullptr;
    placement = WindowPlacement{};
}

void WindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: OutputSizeChanged(); NotePlacement(); break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: NotePlacement(); break;
        default: break;
    }
}

}  // namespace detail

void SetFullScreenRefused(bool refused) { fullScreenRefused = refused; }

void SetTestWindowSize(int width, int height) {
    SDL_Window* window = detail::DisplayWindow();
    if (!window) return;
    SDL_SetWindowSize(window, width, height);
    detail::OutputSizeChanged();
    NotePlacement();
}

void SetTestWindowShown(bool shown) {
    SDL_Window* window = detail::DisplayWindow();
    if (!window) return;
    if (shown) SDL_ShowWindow(window);
    else SDL_HideWindow(window);
}

}  // namespace platform
