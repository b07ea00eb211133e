#include "services/display_setup.h"

#include <cstdio>
#include <string>

#include "frame/closing_screen.h"
#include "frame/debug_log.h"
#include "frame/messages.h"
#include "frame/setup_file.h"
#include "music/music_samples.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/window.h"
#include "services/common_assets.h"
#include "services/engine_test.h"
#include "shared/assets.h"
#include "shared/surface.h"

namespace {
const char* const kCrashMarker = "crash.dat";

const char* BackEndName(int backEnd) {
    switch (backEnd) {
        case 0: return "OpenGL";
        case 1: return "OpenGL ES 2";
        case 2: return "Software";
        default: return "none";
    }
}

// Common window sizes of the three shapes, by width: offered after the display's
// own modes when they fit on the desktop, so that a player can always go back to
// a smaller window, on a display that lists a single mode too.
const int kWindowSizes[][2] = {{800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},
                               {1280, 960},  {1366, 768},  {1400, 1050}, {1440, 900},  {1600, 900},
                               {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}, {1920, 1440},
                               {2048, 1536}, {2560, 1440}, {2560, 1600}, {3840, 2160}};

// The table has room for 2,499 sizes; further ones are not offered.
constexpr int kMaxResolutions = 2499;

// Appends a size unless it is offered already; the requested one (Settings 5
// and 6) becomes the chosen one.
void Offer(int w, int h) {
    for (int k = 1; k <= ResolutionCount; ++k)
        if (ResolutionWidths[k] == w && ResolutionHeights[k] == h) return;
    if (ResolutionCount >= kMaxResolutions) return;
    ++ResolutionCount;
    ResolutionWidths[ResolutionCount] = w;
    ResolutionHeights[ResolutionCount] = h;
    if (w == Settings[kWidthSetting] && h == Settings[kHeightSetting]) {
        ChangeSetting(kModePositionSetting, ResolutionCount);
        DisplayWidth = w;
        DisplayHeight = h;
    }
}

// Where the game's window opens. At start-up it stands where, as large as and as
// it was last seen (Setup.ini's window lines); a display change from the panel
// opens it afresh at the chosen size, centred.
platform::WindowPlacement WindowWish(bool starting, bool overDesktop) {
    platform::WindowPlacement wish;
    if (starting && Settings[kWindowWidthSetting] > 0) {
        wish.placed = true;
        wish.x = Settings[kWindowLeftSetting];
        wish.y = Settings[kWindowTopSetting];
        wish.width = Settings[kWindowWidthSetting];
        wish.height = Settings[kWindowHeightSetting];
        wish.maximised = Settings[kWindowMaximisedSetting] == 1;
    }
    wish.fullScreen = overDesktop;
    return wish;
}

void ReleaseGameAssets() {
    for (int* image : {&GfxImage, &StarImage, &SwapImage, &CrossImage}) {
        platform::FreeImage(*image);
        *image = 0;
    }
}
}  // namespace

void BuildResolutionList() {
    ResolutionCount = 0;
    int modes = platform::DisplayModeCount();
    for (int i = 0; i < modes; ++i) {
        platform::DisplayMode mode = platform::GetDisplayMode(i);
        int w = mode.width, h = mode.height;
        // 16:10, 16:9 and 4:3 screens, by truncating integer tests.
        bool candidate = h == w * 10 / 16 || h == w * 9 / 16 || h == w * 3 / 4;
        if (candidate && w > 0) Offer(w, h);
    }
    const int desktopW = platform::DesktopWidth(), desktopH = platform::DesktopHeight();
    for (const auto& size : kWindowSizes)
        if (size[0] <= desktopW && size[1] <= desktopH) Offer(size[0], size[1]);
    ChangeSetting(kWidthSetting, DisplayWidth);
    ChangeSetting(kHeightSetting, DisplayHeight);
}

void ChooseVirtualSurface() {
    ChangeSetting(kWidescreenSetting, 0);
    ScreenWidth = 1280;
    ScreenHeight = 960;
    if (DisplayHeight == DisplayWidth * 9 / 16) {
        ChangeSetting(kWidescreenSetting, 1);
        ScreenWidth = 1600;
        ScreenHeight = 900;
        LogLine("\tWidescreen mode!");
    } else if (DisplayHeight == DisplayWidth * 10 / 16) {
        ChangeSetting(kWidescreenSetting, 1);
        ScreenWidth = 1440;
        ScreenHeight = 900;
        LogLine("\tWidescreen mode B (10:16)!");
    }
    platform::SetVirtualResolution(ScreenWidth, ScreenHeight);
}

void ApplyGraphicsSettings() {
    BuildResolutionList();
    LogLine("");
    LogLine("-=-=-=-=-=-=-=-=-=-=-=-=-=-");
    LogLine("Applying Graphical Settings");
    const bool starting = CommonAssetsLoaded != 1;
    if (CommonAssetsLoaded == 1) {
        ReleaseGameAssets();
        ReleaseCommonAssets();
        platform::CloseDisplay();
        LogLine("\tChanged Graphics Mode ingame.");
    }
    if (platform::FileType(kCrashMarker) == platform::kPlainFile && Settings[kBackEndSetting] == 0)
        ChangeSetting(kBackEndSetting, 1);
    if (Settings[kBackEndSetting] == 0) {
        platform::SelectBackEnd(0);
        LogLine("\tUsing OpenGL Driver");
    }
    if (Settings[kBackEndSetting] == 1) {
        platform::SelectBackEnd(1);
        LogLine("\tUsing DirectX 9 Driver");
    }
    if (Settings[kBackEndSetting] == 2) {
        platform::SelectBackEnd(2);
        LogLine("\tUsing DirectX 7 Driver");
    }
    // Full screen in a mode of the chosen size where the display has one, else
    // over the whole desktop at its own mode, the surface scaled into it. A game
    // that was left full screen over the desktop starts so again.
    int depth = 0;
    bool overDesktop = false;
    if (Settings[kFullScreenSetting] == 1) {
        if (!(starting && Settings[kWindowFullScreenSetting] == 1)) {
            for (int d : {32, 24, 16}) {
                if (platform::FullscreenModeExists(DisplayWidth, DisplayHeight, d, 0)) {
                    depth = d;
                    break;
                }
            }
        }
        overDesktop = depth == 0;
    }
    LogLine("\tResolution : " + std::to_string(DisplayWidth) + "x" + std::to_string(DisplayHeight) + "," +
            std::to_string(depth));
    if (overDesktop) LogLine("\tFullscreen over the desktop");
    { platform::TextWriter marker(kCrashMarker); marker.Commit(); }
    // Only a crash may leave the marker: closing, a signal or running out of
    // memory while the assets load is no driver crash.
    platform::RemoveWhenProcessEnds(kCrashMarker);
    int wanted = Settings[kBackEndSetting] >= 0 && Settings[kBackEndSetting] <= 2 ? Settings[kBackEndSetting] : -1;
    platform::PlaceNextWindow(WindowWish(starting, overDesktop));
    if (!platform::OpenDisplay(DisplayWidth, DisplayHeight, depth, 60)) {
        const std::string problem = platform::DisplayProblem();
        StopWithoutDisplay(problem.empty() ? "no rendering back end could open a " + std::to_string(DisplayWidth) +
                                                 "x" + std::to_string(DisplayHeight) + " display"
                                           : problem);
    }
    // Only a system that cannot have full screen at all leaves a window here.
    if (overDesktop && !platform::CurrentWindowPlacement().fullScreen)
        AddComment("Can't set to fullscreen in this resolution.", 1);
    if (wanted >= 0 && platform::ActiveBackEnd() != wanted)
        LogLine(std::string("\t") + BackEndName(wanted) + " back end unavailable, using " +
                BackEndName(platform::ActiveBackEnd()));
    ChooseVirtualSurface();
    LoadCommonAssets();
    LoadGameAssets();
    LogLine("-=-=-=-=-=-=-=-=-=-=-=-=-=-");
    platform::DeleteFile(kCrashMarker);
    platform::ReturnFreeMemory();
}

void StopWithoutDisplay(const std::string& why) {
    LogLine("\t" + why);
    // A display change from the settings panel can end here in the middle of a
    // game: it is stored as a quit game, as at any other ending.
    RunSaver(kSaveGameInProgress);
    CloseDebugLog();
    std::fprintf(stderr, "Wordloom: %s.\n", why.c_str());
    platform::EndProcess(1);
}

void LoadGameAssets() {
    EngineTest(60, 2);
    LoadMusicSamples();
    LoadGameImages();
}

void LoadGameImages() {
    ReleaseGameAssets();
    int flags = platform::kImageMask | platform::kImageFilter;
    GfxImage = platform::LoadAnimImage("gfx.png", 96, 96, 0, 49, flags);
    StarImage = platform::LoadImage("star.png", flags);
    SwapImage = platform::LoadImage("swap.png", flags);
    CrossImage = platform::LoadImage("x.png", flags);
}
