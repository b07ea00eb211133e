/*
 * Keeps the shared pointer position and this frame's clicks, moving the current position to the
 * previous one before reading the new one.
 */
#include "frame/frame_pointer.h"

#include "platform/input.h"
#include "shared/frame_state.h"

void NoteFramePointer() {
    PrevMouseX = MouseX;
    PrevMouseY = MouseY;
    MouseX = static_cast<int>(platform::MouseX());
    MouseY = static_cast<int>(platform::MouseY());
    TakePanelClicks();
}

void TakePanelClicks() {
    MouseClicked = platform::MouseHit(1);
    RightClicked = platform::MouseHit(2);
}

void SpendClick() { MouseClicked = 0; }
