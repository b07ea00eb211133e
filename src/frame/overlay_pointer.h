// Presses that begin on something drawn over the screen (the settings panel)
// belong to it: the screen under it never sees them, so a click or a drag on the
// panel cannot play a word, pick up a tile, swap or quit.
#pragma once

// True when the point of the virtual surface lies on an overlay as it was last
// drawn: the settings panel while it is open or sliding.
bool PointOnOverlay(double x, double y);
// True while the held press of the mouse button began on an overlay. Decided once
// per press, where the press began, so dragging off the overlay or closing it
// does not hand the press to the screen.
bool OverlayHoldsPress(int button);
// The button as the screen under the overlays sees it: down only for presses
// that began on the screen itself.
bool ScreenMouseDown(int button);
