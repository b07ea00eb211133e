/*
 * Works out screen positions for the board slots, rack places, hit bands and buttons from
 * ScreenWidth and ScreenHeight on every call, so they follow any change of screen size.
 */
#include "wordgame/game_layout.h"

#include "frame/draw_helpers.h"
#include "shared/surface.h"

// Slots count from 1 and stand kTileSize apart, slot 1 at the left.
int SlotX(int s) { return ScreenWidth / 2 - 624 + (s - 1) * kTileSize; }
int SlotY() { return static_cast<int>(ScreenHeight * 0.3); }

int RackHomeX(int i) { return ScreenWidth / 2 - 450 + (i - 1) * 100; }
int RackHomeY() { return ScreenHeight - 204; }

double UpperBandHeight() { return ScreenHeight * 0.28; }
double LowerBandHeight() { return ScreenHeight * 0.15; }
int LowerBandY() { return ScreenHeight / 2; }

bool MouseInBand() {
    // The band heights are cut to whole pixels before the test.
    return MouseIn(0, 0, ScreenWidth, static_cast<int>(UpperBandHeight())) ||
           MouseIn(0, LowerBandY(), ScreenWidth, static_cast<int>(LowerBandHeight()));
}

int SwapButtonX() { return ScreenWidth / 2 + 450; }
int QuitButtonX() { return ScreenWidth / 2 - 550; }
int ButtonY() { return ScreenHeight - 204; }
