#include "wordgame/rack_tiles.h"

#include "frame/draw_helpers.h"
#include "frame/overlay_pointer.h"
#include "services/sound_effects.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "wordgame/game_layout.h"
#include "wordgame/game_sounds.h"
#include "wordgame/refusal_shake.h"
#include "wordgame/tile_bag.h"

int DraggedTile = 0;
int HoverSlot = 0;

namespace {
// A third of the remaining distance each frame; the last few pixels in one step.
int Glide(int position, double target) {
    int moved = static_cast<int>(position - (position - target) / 3);
    double left = moved - target;
    if (left < 0) left = -left;
    return left < 8 ? static_cast<int>(target) : moved;
}
}  // namespace

void ForgetHeldTile() {
    DraggedTile = 0;
    HoverSlot = 0;
}

void NoteSlotUnderPointer(int s) { HoverSlot = s; }

void DrawRackTile(int i) {
    if (i < 1 || i > kRackTiles || RackLetter[i] < 0) return;
    // A refused letter shakes the tiles in the rack, not those on the board or in hand.
    const int shake = RackSlot[i] == 0 && i != DraggedTile ? RackShakeOffset() : 0;
    DrawCountedImage(GfxImage, RackX[i] + shake, RackY[i], RackLetter[i] - 1, kMainImages);
}

void MoveRackTile(int i) {
    // A position that lost its tile can no longer be held by the pointer.
    if (DraggedTile == i && RackLetter[i] < 0) DraggedTile = 0;
    if (RackSlot[i] != 0) {
        // Follows its slot, also when the drawing surface changed size mid-game.
        AimTile(i, SlotX(RackSlot[i]), SlotY());
    } else if (i != DraggedTile) {
        SendTileHome(i);
    }
    if (RackLetter[i] < 0) return;

    PutTileAt(i, Glide(RackX[i], RackTargetX[i]), Glide(RackY[i], RackTargetY[i]));

    bool button = ScreenMouseDown(1);
    // Picked up where it stands this frame, which is where it is drawn.
    bool touched = MouseWasIn(RackX[i], RackY[i], kTileSize, kTileSize) || i == DraggedTile;
    if (touched && button && (DraggedTile == 0 || DraggedTile == i)) {
        if (DraggedTile == 0) PlaySfx(kPickUpSound, 1, 1, 0);
        DraggedTile = i;
        LiftTile(i);
        // The tile's centre follows the pointer.
        AimTile(i, MouseX - kTileSize / 2, MouseY - kTileSize / 2);
    }
    if (!button && DraggedTile == i) {
        DraggedTile = 0;
        if (HoverSlot > 0) {
            PlaySfx(kTileOnSlotSound, 1, 1, 0);
            // On a taken slot the tile stays off the board and goes home next frame.
            PlaceTile(i, HoverSlot);
        } else {
            PlaySfx(kTileAwaySound, 1, 1, 0);
            SendTileHome(i);
        }
    }
}
