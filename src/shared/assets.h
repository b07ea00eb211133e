// Handles of the fonts, images and sounds every screen draws and plays with
// (0 = not loaded, drawn or played as nothing).
#pragma once

// Fonts by role, entries 1..13; the family, base size and scaling of each role
// are in frame/font_roles.
enum FontRole {
    kTextFont = 1,          // plain, 24: statistics figure, boxes of the score panel, the card
    kPanelFont = 2,         // plain, 16 (small scale): the settings panel, statistics lines
    kSmallFont = 3,         // plain, 16 (small scale): messages, the best list, dates
    kNoteFont = 4,          // plain, 20: "Complete!"
    kBannerFont = 5,        // display, 96: the game's name, "Game Over", the typed name
    kHeadlineFont = 6,      // display, 72: "Enter Your Name", the closing page's thanks
    kButtonFont = 7,        // display, 32: "Click Here to Start", the pause menu's items
    kPlainLargeFont = 8,    // plain, 32: the closing page's heading
    kPlainSmallFont = 9,    // plain, 14: the closing page's lines
    kFancyHugeFont = 10,    // fancy, 112
    kFancyLargeFont = 11,   // fancy, 96
    kFancyMediumFont = 12,  // fancy, 32
    kFancySmallFont = 13,   // fancy, 20
    kLastFontRole = 13,
};
// Font families of FontGrid.
enum FontFamily { kPlainFamily = 1, kDisplayFamily = 2, kFancyFamily = 3 };
// FontGrid holds each family at nine size steps 0..8 (8, 12, 18 ... 96 pixels).
constexpr int FontGridSlot(int family, int step) { return (family - 1) * 10 + step; }

// Written only by services/common_assets (LoadCommonAssets, ReleaseCommonAssets).
extern int Fonts[20];
extern int FontGrid[100];
extern double FontScale;       // 1.0, or larger on small displays
extern double SmallFontScale;  // the same for kPanelFont and kSmallFont
extern int IconsImage, IconsImageSharp;  // 64 frames of 16 x 16, filtered and sharp
extern int LogoImage, SiteLogoImage;
extern int BadgesImage;  // 16 frames of 64 x 64
extern int BadgeSound;   // the start-up jingle
extern int CommonAssetsLoaded;  // 1 once a display has had its common assets

// Frames of the icon strip with a fixed use.
constexpr int kGraphMarkerFrame = 7;
constexpr int kPointerFrame = 63;

// The game's own images. Written only by services/display_setup (LoadGameImages).
extern int GfxImage;    // 49 frames of 96 x 96: letter tiles, board slots, rack backdrop
extern int StarImage;   // one star of a burst
extern int SwapImage;   // the swap button
extern int CrossImage;  // the quit button
