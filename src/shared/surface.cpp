/*
 * Defines display and surface sizes with defaults; the offered resolution list starts empty.
 */
#include "shared/surface.h"

int DisplayWidth = 800, DisplayHeight = 600;
int ScreenWidth = 1280, ScreenHeight = 960;
int ResolutionWidths[2500], ResolutionHeights[2500];
int ResolutionCount = 0;
