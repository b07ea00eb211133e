// What one frame knows and may spend: the pointer on the virtual surface, the
// clicks the settings panel reads, the per-frame image budgets and the
// slow-system frame toggle.
#pragma once

// Pointer on the virtual surface this frame and the previous one, and the click
// counts of the left and right buttons the settings panel reads.
// Written only by frame/frame_pointer (NoteFramePointer, TakePanelClicks,
// SpendClick).
extern int MouseX, MouseY, PrevMouseX, PrevMouseY;
extern int MouseClicked, RightClicked;

// Drawing kinds of the per-frame image budget, entries 1..3 of the tables below.
enum SpriteKind { kMainImages = 1, kGlowImages = 2, kParticleImages = 3 };
// Images each kind may draw per frame. Written only by services/engine_test
// (SetSpriteBudgets, SetStartBudgets).
extern int SpriteLimit[20];
// Images each kind drew in this frame. Written only by frame/draw_helpers
// (StartFrame, the counted drawing, ForgetDrawnImages).
extern int SpritesDrawn[20];

// Slow-system frame toggle: counted images are drawn only while it is 0.
// Written only by services/frame_service (EndFrame).
extern int SkipFrame;
