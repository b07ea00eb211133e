// The pointer as one frame sees it (MouseX, MouseY, PrevMouseX, PrevMouseY) and the
// clicks the settings panel reads (MouseClicked, RightClicked): the one writer of
// those tables of shared/frame_state.h.
#pragma once

// At the end of a frame (EndFrame, before its wait): the pointer of this frame
// becomes the previous one, the platform's pointer the current one, and the clicks
// since the last look are taken.
void NoteFramePointer();
// The settings panel takes the clicks made since the last look for itself.
void TakePanelClicks();
// A click that has acted is spent: nothing else in the frame acts on it.
void SpendClick();
