// The only way the program ends: stores a game in progress, saves settings and
// scores, shows the thank-you page until any input, and exits with status 0.
// When a signal asked the program to end, it ends right after saving.
#pragma once

// What the closing keeps, run in this order. Each owner registers its own saver:
// the game rules the game in progress, the setup file the settings, the scores file
// the scores. A saver returns false when what it keeps could not be saved.
enum SaverSlot { kSaveGameInProgress = 1, kSaveSettings = 2, kSaveScores = 3, kLastSaver = 3 };
using Saver = bool (*)();
// Puts a saver into its slot, replacing the one there; other slots change nothing.
void RegisterSaver(int slot, Saver save);
// Runs the saver of a slot: true when it saved, or when the slot has none.
bool RunSaver(int slot);

[[noreturn]] void ClosingScreen();
