/*
 * Defines pointer, click, image-budget and frame-skip state; every value starts at zero.
 */
#include "shared/frame_state.h"

int MouseX = 0, MouseY = 0, PrevMouseX = 0, PrevMouseY = 0;
int MouseClicked = 0, RightClicked = 0;
int SpriteLimit[20];
int SpritesDrawn[20];
int SkipFrame = 0;
