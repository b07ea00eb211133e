/*
 * Loads the fonts, icons, logos, badge jingle, badge sheet and numbered sound effects that every
 * screen shares, and frees them again when the display closes. Loading starts in the shared folder
 * and then moves to the game folder. The splash with the jingle is shown only on the first load.
 * The installed scores loader runs last, once the game folder is the current one.
 */
#include "services/common_assets.h"

#include <string>

#include "frame/debug_log.h"
#include "frame/draw_helpers.h"
#include "frame/font_roles.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "services/sound_effects.h"
#include "shared/assets.h"
#include "shared/channels.h"
#include "shared/program_state.h"
#include "shared/surface.h"

namespace {

// Installed by SetScoresLoader; while it is null, loading the assets reads no scores.
void (*ScoresLoader)() = nullptr;

// Stripes are drawn under a -45 degree rotation, 10 units of y apart and drawn at three times
// that. With a height of 960 this gives 97 stripes, their blue rising 0.5 each, from 50.5 to 98.5.
void DrawStripes(int screenHeight, int screenWidth) {
    SetDrawRotation(-45);
    double blue = 50.0;
    for (int y = 0; y <= screenHeight; y += 10) {
        blue += 0.5;
        SetDrawColour(0, 0, blue);
        platform::DrawRect(-100, 3 * y, screenWidth + 1800, 30);
    }
}

void DrawSplash() {
    StartFrame(1);
    ResetDrawState();
    DrawStripes(ScreenHeight, ScreenWidth);
    // Clears the stripes' rotation so the logos are drawn upright.
    ResetDrawState();
    SetDrawScale(1.5, 1.5);
    platform::DrawImage(LogoImage, 0.4 * ScreenHeight, 0.3 * ScreenHeight, 0);
    platform::DrawImage(SiteLogoImage, ScreenWidth - 0.4 * ScreenHeight, 0.7 * ScreenHeight, 0);
    SetDrawScale(1, 1);
    PlayJingle(BadgeSound);
}

}  // namespace

void SetScoresLoader(void (*load)()) { ScoresLoader = load; }

void DrawTitleStripes() { DrawStripes(ScreenHeight, ScreenWidth); }

// Each handle is set to 0 after it is freed, because LoadCommonAssets frees every font slot before
// it fills it again.
void ReleaseCommonAssets() {
    for (int& font : Fonts) {
        platform::FreeFont(font);
        font = 0;
    }
    for (int& font : FontGrid) {
        platform::FreeFont(font);
        font = 0;
    }
    for (int* image : {&IconsImage, &IconsImageSharp, &LogoImage, &SiteLogoImage, &BadgesImage}) {
        platform::FreeImage(*image);
        *image = 0;
    }
}

void LoadCommonAssets() {
    platform::AutoMidHandle(true);
    LogLine("");
    LogLine("Loading : Common Objects");
    LogLine("");
    LogLine("Switching to Default Folder");
    LogLine("");
    platform::ChangeDir("../");
    // A missing common folder leaves its fonts, icons and logos out (drawn as nothing).
    if (!platform::ChangeDir("Common/")) LogLine("\tMissing folder Common/: its fonts, icons and logos are skipped");
    LogLine("\tDefault Fonts");
    FontScale = 1.0;
    SmallFontScale = 1.0;
    // Both tests can match, and then the later one wins. A width of 800 gives 1.2 and 1.4, and a
    // width of 500 gives 1.5 and 2.0.
    if (DisplayWidth < 900) {
        FontScale = 1.2;
        SmallFontScale = 1.4;
    }
    if (DisplayWidth < 600) {
        FontScale = 1.5;
        SmallFontScale = 2.0;
    }
    for (int role = 1; role <= kLastFontRole; ++role) {
        platform::FreeFont(Fonts[role]);
        Fonts[role] = LoadFontRole(role, FontScale, SmallFontScale);
    }
    static const int gridSizes[9] = {8, 12, 18, 24, 32, 40, 52, 64, 96};
    for (int family = kPlainFamily; family <= kFancyFamily; ++family) {
        for (int step = 0; step <= 8; ++step) {
            int& slot = FontGrid[FontGridSlot(family, step)];
            platform::FreeFont(slot);
            // The size is truncated after scaling: step 2 (18) at a scale of 1.2 gives 21.
            slot = LoadFontFamily(family, static_cast<int>(gridSizes[step] * FontScale));
        }
    }
    LogLine("\tDefault Icons");
    int mask = platform::kImageMask, filter = platform::kImageFilter;
    IconsImage = platform::LoadAnimImage("icons.png", 16, 16, 0, 64, mask | filter);
    IconsImageSharp = platform::LoadAnimImage("icons.png", 16, 16, 0, 64, mask);
    LogLine("\tLogos");
    LogoImage = platform::LoadImage("logo.png", mask | filter);
    SiteLogoImage = platform::LoadImage("Velloc.png", mask | filter);
    LogLine("\tBadgeGet");
    // Loaded only once, because ReleaseCommonAssets never frees it.
    if (BadgeSound == 0) BadgeSound = platform::LoadSound("badgeget.wav");
    // The flag stays 1 afterwards, so later display changes skip the splash.
    if (CommonAssetsLoaded == 0) {
        DrawSplash();
        platform::Flip(true);
        CommonAssetsLoaded = 1;
    }
    LogLine("");
    LogLine("Switching to Game Folder");
    platform::ChangeDir("../");
    if (!platform::ChangeDir(GameFolder())) LogLine("\tMissing game folder " + GameFolder() + ": its files are skipped");
    BadgesImage = platform::LoadAnimImage("badges.png", 64, 64, 0, 16, mask | filter);
    LogLine("");
    LogLine("Loading Sound effects");
    // Names have three digits, so n = 7 reads "007.wav". A file that is missing leaves the sound
    // already in that slot in place.
    for (int n = 1; n <= kLastSoundEffect; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.wav", n);
        if (platform::FileType(name) == platform::kPlainFile) {
            LogLine("\tSFX(" + std::to_string(n) + ")");
            int sound = platform::LoadSound(name);
            // Sounds outlive the display; the one loaded before is released.
            if (SoundEffects[n] != 0 && SoundEffects[n] != sound) platform::FreeSound(SoundEffects[n]);
            SoundEffects[n] = sound;
        }
    }
    LogLine("Sounds loaded");
    LogLine("");
    // Runs after the folder switch, so the scores file is read from the game folder.
    if (ScoresLoader) ScoresLoader();
}
