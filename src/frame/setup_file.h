// Setup.ini: the player's display, audio and control settings between runs.
#pragma once
#include <string>
#include <vector>

// This module is the one writer of the Settings table (shared/settings.h).
#include "shared/settings.h"

// The audio drivers the platform offers, in its order. Written only here
// (SetAudioDriverNames).
extern std::vector<std::string> AudioDriverNames;

// Start values of the settings (width 800, height 600, volumes 50 ...). Also
// puts WriteSetup among the savers the closing runs.
void SetSettingsDefaults();
// Changes one entry of Settings (1..99); other entries change nothing.
void ChangeSetting(int slot, int value);
// The platform's audio drivers, taken once at start-up before ReadSetup.
void SetAudioDriverNames(const std::vector<std::string>& names);
// Reads Setup.ini from the current folder (Files/), then chooses the audio driver.
void ReadSetup();
// Writes Setup.ini into the parent of the current folder (the game folder is
// current while the game runs) and comes back. A failure is logged and shown as
// a message; returns false then.
bool WriteSetup();

// One line of the setup file applied to Settings and ControlKeys; drivers is the
// list an "AudioDriver" line is matched against. Returns true when the line was
// an "AudioDriver" line (which switches the automatic driver choice off).
bool ApplySetupLine(const std::string& line, const std::vector<std::string>& drivers);
// The automatic driver choice over drivers: a name beginning with "DIRECT" wins
// (the last one), else the first beginning with "OPENAL" or "FREE"; with no such
// name the current position stands. Returns the chosen position.
int ChooseAudioDriver(const std::vector<std::string>& drivers, int current);
// Makes the driver at the audio driver setting the platform's audio driver when it exists.
void ApplyAudioDriver();
// The lines WriteSetup writes, in order, without line ends.
std::vector<std::string> SetupFileLines();
// Takes the game window's place, size and state into the window entries, and
// an Alt+Enter since the last call into the full-screen entry (as the panel's
// row shows it). Nothing changes while no game window is open.
void NoteWindowPlacement();

// A settings entry bounded for use: SettingPercent gives 0..100 (volumes),
// SettingClamped low..high. Entries outside the table give 0 (or low).
int SettingPercent(int entry);
int SettingClamped(int entry, int low, int high);
// The name at a position of AudioDriverNames, empty when there is none.
std::string AudioDriverName(int position);
