#include "wordgame/pad_play.h"

#include "frame/draw_helpers.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "wordgame/game_layout.h"
#include "wordgame/tile_bag.h"

int PadHighlight = 1;

namespace {

// Steps to the next rack place in that direction that holds a tile in the rack;
// stays where it is when there is none.
bool StepHighlight(int step) {
    for (int i = PadHighlight + step; i >= 1 && i <= kRackTiles; i += step)
        if (InRack(i)) {
            PadHighlight = i;
            return true;
        }
    return false;
}

// The highlight moves on from a place whose tile has gone to a tile still in the
// rack, so that A pressed again lays the next one.
void HighlightANeighbour() {
    if (!InRack(PadHighlight) && !StepHighlight(1)) StepHighlight(-1);
}

int Presses(int button, int alsoButton) { return platform::PadHit(button) + platform::PadHit(alsoButton); }

}  // namespace

void ResetPadPlay() { PadHighlight = 1; }

PlayOrders TakePad() {
    PlayOrders orders;
    // A tile typed or dragged away from under the highlight leaves it on a tile still.
    HighlightANeighbour();
    for (int n = Presses(platform::kPadLeft, platform::kPadStickLeft); n > 0; --n) StepHighlight(-1);
    for (int n = Presses(platform::kPadRight, platform::kPadStickRight); n > 0; --n) StepHighlight(1);
    if (platform::PadHit(platform::kPadA) > 0) {
        if (LayAtTypingPlace(PadHighlight)) HighlightANeighbour();
        else RefuseTile();
    }
    if (platform::PadHit(platform::kPadB) > 0) LiftLastTile();
    for (int n = platform::PadHit(platform::kPadLeftShoulder); n > 0; --n) SlideWord(-1);
    for (int n = platform::PadHit(platform::kPadRightShoulder); n > 0; --n) SlideWord(1);
    if (platform::PadHit(platform::kPadX) > 0) orders.play = true;
    if (platform::PadHit(platform::kPadY) > 0) ShuffleRack();
    // The d-pad only, not the stick: a stick pushed a little too far never costs points.
    if (platform::PadHit(platform::kPadDown) > 0) orders.swap = AskToSwap();
    return orders;
}

void DrawPadHighlight(int shake) {
    if (PadHighlight < 1 || PadHighlight > kRackTiles) return;
    const int x = RackHomeX(PadHighlight) + shake - 6, y = RackHomeY() - 6, side = kTileSize + 12;
    SetDrawColour(255, 255, 0, 1);
    platform::DrawRect(x, y, side, 5);
    platform::DrawRect(x, y + side - 5, side, 5);
    platform::DrawRect(x, y, 5, side);
    platform::DrawRect(x + side - 5, y, 5, side);
    ResetDrawState();
}
