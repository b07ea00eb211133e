// The rack tiles on the game screen: each glides towards where it belongs, is
// drawn, and can be picked up with the left button, dragged, and dropped on a
// board slot or back into the rack.
#pragma once

// Rack index of the tile being dragged, 0 when none. Written only here.
extern int DraggedTile;
// Board slot under the pointer this frame, 0 when none. Written only here.
extern int HoverSlot;

// No tile in the pointer's hand and no slot under it (a new game).
void ForgetHeldTile();
// The board, drawn this frame, found slot s (0 for none) under the pointer.
void NoteSlotUnderPointer(int s);

// One frame of rack tile i (1..9): target, glide, pick-up and drop. The game
// screen draws the tiles once all have moved (the dragged one last, above the
// others).
void MoveRackTile(int i);
// Draws rack tile i where it stands, without moving it or taking input.
void DrawRackTile(int i);
