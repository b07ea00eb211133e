// The game's window on the desktop: where it stands and how large it is, full
// screen over the desktop, and whether anyone can see it. The surface is scaled
// into whatever size the window has, its aspect kept, with bars at the sides or
// top and bottom; text is rendered again for the real pixels of a new size.
#pragma once

namespace platform {

// Where the game's window stands. x, y and the size are those of the window when
// neither maximised nor full screen (what it returns to), x and y the top-left
// corner of its frame on the desktop.
struct WindowPlacement {
    bool known = false;    // a game window is open and has been placed (else the rest means nothing)
    bool placed = false;   // x and y hold a place (else the window is centred)
    int x = 0, y = 0;
    int width = 0, height = 0;  // 0: the size OpenDisplay is given
    bool maximised = false;
    bool fullScreen = false;    // full screen over the desktop, at the desktop's own mode
    bool exclusive = false;     // full screen in a display mode of its own (reported only)
    int toggles = 0;            // Alt+Enter presses taken so far (reported only)
};

// The next OpenDisplay of a window opens the game's window: resizable, at this
// place and size, maximised and full screen over the desktop as asked. A place
// off every screen is taken as none (centred), a size larger than the desktop as
// none (OpenDisplay's size). Taken by that one OpenDisplay only.
void PlaceNextWindow(const WindowPlacement& placement);
// The open game window's placement; known is false when no game window is open.
WindowPlacement CurrentWindowPlacement();
// Alt+Enter: the game's window goes full screen over the desktop, or from full
// screen (over the desktop or in a mode of its own) back to the window it was.
// Input does this on every Alt+Enter, wherever the program is waiting.
void ToggleFullScreen();
// True while the display's window can be seen: open, neither minimised nor hidden.
bool WindowShown();
// The desktop's own mode (size) of the first screen; 0 x 0 when unknown. In test
// mode with fake display modes, the first of them.
int DesktopWidth();
int DesktopHeight();

}  // namespace platform
