// The display in use, the virtual surface every screen draws on, and the
// display sizes the settings panel offers.
// Written only by services/display_setup.
#pragma once

extern int DisplayWidth, DisplayHeight;  // the real display mode, in pixels
extern int ScreenWidth, ScreenHeight;    // the virtual drawing surface
// The offered sizes, entries 1..ResolutionCount.
extern int ResolutionWidths[2500], ResolutionHeights[2500];
extern int ResolutionCount;
