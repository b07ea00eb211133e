// The fonts, icons, logos, jingle, badge sheet and numbered sound effects that
// every screen shares, loaded for each open display. This module is the one
// writer of their handles (shared/assets.h) and of SoundEffects
// (shared/channels.h).
#pragma once

// Loads them from Common/ and the game folder, shows the splash with the jingle
// on the first display, then runs the scores loader.
void LoadCommonAssets();
// Releases every image and font loaded by LoadCommonAssets.
void ReleaseCommonAssets();
// What LoadCommonAssets runs last: reading the score file, installed by start-up
// (the scores sit on a higher floor than the display services).
void SetScoresLoader(void (*load)());

// The diagonal blue stripes behind the title screen, the splash and the engine test.
void DrawTitleStripes();
