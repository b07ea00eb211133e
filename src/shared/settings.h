// The player's settings table, read by every subsystem.
// Written only by frame/setup_file: others change an entry through ChangeSetting.
#pragma once

// Entries are used from 1; the slots below are the ones the game gives a meaning.
// Entries keep what Setup.ini said (a width of 0, a volume of 100000), so the
// file is written back as it was read; whoever uses an entry bounds it there
// (SettingPercent, SettingClamped, AudioDriverName in frame/setup_file.h).
extern int Settings[100];

enum SettingSlot {
    kFullScreenSetting = 1,    // 1 full screen, 0 window
    kWidescreenSetting = 2,    // 1 when the surface is a wide one (set by the display setup)
    kBackEndSetting = 3,       // 0 OpenGL, 1 "DirectX 9", 2 "DirectX 7"
    kModePositionSetting = 4,  // position of the chosen size in the offered resolutions
    kWidthSetting = 5,
    kHeightSetting = 6,
    kSlowSystemSetting = 7,    // 1: every other frame is neither drawn nor presented
    kMasterVolumeSetting = 11,  // percent
    kSoundVolumeSetting = 12,   // percent
    kMusicVolumeSetting = 13,   // percent
    kAudioDriverSetting = 14,   // position in the platform's driver list, from 0
    // The game's window as it was last seen (kept in Setup.ini's [Window] lines and
    // restored at start): the place of its frame's top-left corner and its size
    // when neither maximised nor full screen (a width of 0: nothing remembered),
    // whether it was maximised, and whether it was full screen over the desktop.
    kWindowLeftSetting = 20,
    kWindowTopSetting = 21,
    kWindowWidthSetting = 22,
    kWindowHeightSetting = 23,
    kWindowMaximisedSetting = 24,  // 1 maximised
    kWindowFullScreenSetting = 25,  // 1 full screen over the desktop, without a mode of its own
};
