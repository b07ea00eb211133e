// The settings panel that slides down over any screen (Tab).
#pragma once
#include <string>

// This module is the one writer of SettingsOpen and SettingsSlide
// (shared/program_state.h).

// Once per frame, called by EndFrame.
void SettingsPanel();
// Tab: the panel is wanted open when it was shut, and shut when it was open.
void ToggleSettingsPanel();
// What "Apply" runs after saving the settings: the display setup, installed by
// start-up (the display setup sits on a higher floor than the panel).
void SetDisplayChanger(void (*apply)());
// Where a row or text at panel position y stands on the surface now. The panel is
// laid out for its 16-pixel font; a taller font (small displays) spreads the rows
// by the same ratio, and the panel with them, so that two-line labels fit.
int SettingsPanelY(int y);
// A row showing the choice of Settings[setting] that steps it on a click;
// returns 1 while the pointer is over it. y is relative to the panel.
int OptionRow(int setting, int x, int y, int icon, const std::string& label0, const std::string& label1 = "",
              const std::string& label2 = "", const std::string& label3 = "", const std::string& label4 = "",
              const std::string& label5 = "");
// A slider for a percent value; y is absolute. Returns the possibly changed value.
int VolumeSlider(int value, int x, int y, const std::string& label);
