// Opening the display the settings ask for: the offered resolutions, the back
// end, window or full screen, the virtual drawing surface, and reloading every
// asset that lives on the display.
// This module is the one writer of shared/surface.h and of the game's image
// handles (shared/assets.h).
#pragma once
#include <string>

void ApplyGraphicsSettings();
void LoadGameAssets();
// The game's own images (tiles and board, star, swap and quit buttons), replacing
// any loaded before.
void LoadGameImages();
// Without a display the game cannot go on: logs why, says it in one line on
// standard error and ends the program with status 1.
[[noreturn]] void StopWithoutDisplay(const std::string& why);

// Builds the offered resolution list from the platform's display modes and picks
// the requested size (Settings 5 and 6) when it is offered.
void BuildResolutionList();
// Chooses the virtual surface for the display size and sets Settings entry 2.
void ChooseVirtualSurface();
