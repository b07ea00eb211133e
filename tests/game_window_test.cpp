// The game's window: sizes offered beside the display's modes, resizing (the
// surface scaled with its aspect kept, the pointer mapped, text rendered again
// for the new pixels without touching the disk), Alt+Enter, the window lines of
// Setup.ini and their restoring, and the sleep of a window nobody can see.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "frame/debug_log.h"
#include "frame/setup_file.h"
#include "main/seams.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "services/common_assets.h"
#include "services/display_setup.h"
#include "services/frame_service.h"
#include "shared/assets.h"
#include "shared/clock.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/surface.h"
#include "support/scratch_install_test.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {

class GameWindow : public testenv::ScratchInstallTest {
protected:
    void SetUp() override {
        ScratchInstallTest::SetUp();
        DisplayWidth = 800;
        DisplayHeight = 600;
    }
    // The display as start-up opens it (engine test and all), for the window's own cases.
    void StartDisplay() {
        CommonAssetsLoaded = 0;
        ApplyGraphicsSettings();
    }
    std::vector<std::pair<int, int>> Offered() {
        std::vector<std::pair<int, int>> sizes;
        for (int k = 1; k <= ResolutionCount; ++k) sizes.emplace_back(ResolutionWidths[k], ResolutionHeights[k]);
        return sizes;
    }
};

using Sizes = std::vector<std::pair<int, int>>;

TEST_F(GameWindow, TheDisplaysModesComeFirstThenTheCommonSizesThatFitTheDesktop) {
    struct Case {
        std::vector<platform::DisplayMode> modes;
        Sizes offered;
    } cases[] = {
        // One mode, as Xvfb and Wayland list: a smaller window can always be had.
        {{{1280, 960, 24, 60}},
         {{1280, 960}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 720}, {1280, 800}}},
        // The modes keep their order and come first; no size is offered twice; a
        // 5:4 mode is still left out, and no common size is larger than the desktop.
        {{{1920, 1080, 32, 60}, {1280, 1024, 32, 60}, {1366, 768, 32, 60}, {1024, 768, 32, 60}},
         {{1920, 1080}, {1366, 768}, {1024, 768}, {800, 600}, {1152, 864}, {1280, 720}, {1280, 800},
          {1280, 960}, {1400, 1050}, {1440, 900}, {1600, 900}, {1680, 1050}}},
    };
    for (const Case& c : cases) {
        platform::SetFakeDisplayModes(c.modes);
        Settings[kWidthSetting] = 1024;
        Settings[kHeightSetting] = 768;
        BuildResolutionList();
        EXPECT_EQ(Offered(), c.offered) << c.modes[0].width;
        // A size of Setup.ini that is offered is the one the window opens at.
        EXPECT_EQ(DisplayWidth, 1024);
        EXPECT_EQ(ResolutionWidths[Settings[kModePositionSetting]], 1024);
    }
}

TEST_F(GameWindow, AResizeScalesTheSurfaceMapsThePointerAndRendersTextAgainWithoutTheDisk) {
    testenv::OpenTestDisplay(800, 600);
    CommonAssetsLoaded = 1;
    LoadCommonAssets();
    const int font = Fonts[kTextFont];
    if (font == 0) GTEST_SKIP() << "fonts are not staged in the build";
    EXPECT_DOUBLE_EQ(platform::FontRealScale(font), 0.625);
    const int handles = platform::LiveHandleCount();
    // Nothing may be read again: the fonts' folder is gone.
    fs::rename(root + "Files/Common", root + "Files/Common.away");

    // Wider than the surface's 4:3: bars at the sides. 1000 / 960 real pixels a unit.
    platform::SetTestWindowSize(1600, 1000);
    const double scale = 1000.0 / 960;
    const int barWidth = (1600 - static_cast<int>(1280 * scale)) / 2;
    EXPECT_EQ(platform::DisplayPixelWidth(), 1333);
    EXPECT_EQ(platform::DisplayPixelHeight(), 1000);
    // Text is rendered again once the size has settled, not at every step of a drag.
    EXPECT_DOUBLE_EQ(platform::FontRealScale(font), 0.625);
    platform::AdvanceVirtualClock(200);
    EXPECT_NEAR(platform::FontRealScale(font), scale, 1e-6);
    platform::SetFont(font);
    EXPECT_GT(platform::TextWidth("Click Here to Start"), 0);
    EXPECT_EQ(platform::LiveHandleCount(), handles) << "no asset was loaded again";

    // The pointer over the middle of the surface is at its middle.
    platform::PushWindowMouseMove(barWidth + static_cast<int>(640 * scale), static_cast<int>(480 * scale));
    EXPECT_NEAR(platform::MouseX(), 640, 1);
    EXPECT_NEAR(platform::MouseY(), 480, 1);

    // Drawing fills the surface and never the bars, even past the surface's
    // edges; grabs (screenshots, the pause menu, the card) hold the surface.
    platform::SetTestRendering(true);
    platform::Cls();
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1);
    platform::DrawRect(-100, -100, 1480, 1160);
    platform::SubmitFrame();
    const int surface = platform::GrabPixmap(0, 0, platform::DisplayPixelWidth(), platform::DisplayPixelHeight());
    for (int x : {0, 1332})
        for (int y : {0, 999}) EXPECT_EQ(platform::PixmapPixel(surface, x, y), 0xFFFFFFFFu) << x << "," << y;
    const int bars = platform::GrabPixmap(-barWidth, 0, 1600, 1000);
    for (int x : {0, barWidth - 1, 1600 - barWidth, 1599})
        EXPECT_EQ(platform::PixmapPixel(bars, x, 500), 0x000000FFu) << "bar pixel " << x;
    platform::FreePixmap(surface);
    platform::FreePixmap(bars);
    platform::SetTestRendering(false);
    fs::rename(root + "Files/Common.away", root + "Files/Common");
}

TEST_F(GameWindow, AltEnterFillsTheDesktopAndComesBackToTheWindowAsItWas) {
    platform::SetFakeDisplayModes({{800, 600, 32, 60}});
    StartDisplay();
    const int handles = platform::LiveHandleCount();
    platform::SetTestWindowSize(900, 700);
    ASSERT_FALSE(platform::CurrentWindowPlacement().fullScreen);

    for (bool full : {true, false}) {
        platform::ScriptKeyDown(platform::kKeyLAlt);
        platform::ScriptKeyTap(platform::kKeyReturn);
        platform::ScriptKeyUp(platform::kKeyLAlt);
        platform::PollEvents();
        platform::PollEvents();
        EXPECT_EQ(platform::KeyHit(platform::kKeyReturn), 0) << "the game never sees that Enter";
        NoteWindowPlacement();
        const platform::WindowPlacement window = platform::CurrentWindowPlacement();
        EXPECT_EQ(window.fullScreen, full);
        EXPECT_EQ(Settings[kFullScreenSetting], full ? 1 : 0) << "the panel shows it";
        EXPECT_EQ(Settings[kWindowFullScreenSetting], full ? 1 : 0);
        // The window it returns to is the one it left.
        EXPECT_EQ(window.width, 900);
        EXPECT_EQ(window.height, 700);
    }
    EXPECT_EQ(platform::LiveHandleCount(), handles) << "no asset was loaded again";
    EXPECT_EQ(DisplayWidth, 800) << "the chosen size stays";
}

TEST_F(GameWindow, TheWindowLinesAreReadBackAndRestoreTheWindowOrCentreIt) {
    platform::SetFakeDisplayModes({{800, 600, 32, 60}});
    struct Case {
        int left, top;
        bool centred;
    } cases[] = {{40, 30, false}, {-5000, 30, true}, {40, 90000, true}};
    for (const Case& c : cases) {
        SetSettingsDefaults();
        ChangeSetting(kWindowLeftSetting, c.left);
        ChangeSetting(kWindowTopSetting, c.top);
        ChangeSetting(kWindowWidthSetting, 640);
        ChangeSetting(kWindowHeightSetting, 500);
        ChangeSetting(kWindowMaximisedSetting, 1);
        // Written at the end of the file, then read back as they were.
        WriteSetup();
        const std::string file = testenv::ReadFile(root + "Files/Setup.ini");
        EXPECT_NE(file.find("Key=13,86\r\n\r\n[Window]\r\n"), std::string::npos) << file;
        SetSettingsDefaults();
        platform::ChangeDir(root + "Files/");
        ReadSetup();
        platform::ChangeDir(root + "Files/250/");
        EXPECT_EQ(Settings[kWindowLeftSetting], c.left);
        EXPECT_EQ(Settings[kWindowTopSetting], c.top);
        EXPECT_EQ(Settings[kWindowMaximisedSetting], 1);

        StartDisplay();
        const platform::WindowPlacement window = platform::CurrentWindowPlacement();
        EXPECT_EQ(window.width, 640);
        EXPECT_EQ(window.height, 500);
        // (The dummy driver cannot maximise; the real-window suite shows it.)
        const int centredX = (1024 - 640) / 2;  // the dummy driver's screen is 1024 x 768
        EXPECT_EQ(window.x, c.centred ? centredX : c.left) << c.left << "," << c.top;
        EXPECT_EQ(DisplayWidth, 800) << "the surface stays keyed to the chosen size";
        ReleaseCommonAssets();
        platform::CloseDisplay();
    }
}

struct HiddenRun {
    static int musicSteps, closings;
};
int HiddenRun::musicSteps = 0;
int HiddenRun::closings = 0;

TEST_F(GameWindow, AHiddenWindowPresentsNothingAndTheGameSkipsTheTimeAway) {
    testenv::OpenTestDisplay(800, 600);
    FrameServices services;
    services.howToPlay = [] {};
    services.settingsPanel = [] {};
    services.screenshot = [] {};
    services.pauseMenu = [] { return 0; };
    services.musicStep = [] { ++HiddenRun::musicSteps; };
    services.closing = [] { ++HiddenRun::closings; };
    InstallFrameServices(services);
    HiddenRun::musicSteps = HiddenRun::closings = 0;
    platform::EnableDrawLog(true);
    GameState = kGameRunning;
    for (int i = 0; i < 10; ++i) EndFrame(0);
    const int64_t gameStart = GameStartTime;
    const int rate = FramesPerSecond;

    // Hidden for ten seconds: one EndFrame sleeps them through, the music goes on.
    platform::SetTestWindowShown(false);
    const int64_t hiddenAt = ClockMs();
    platform::ScriptAt(hiddenAt + 10000, [] { platform::ScriptWindowShown(true); });
    platform::ClearDrawLog();
    HiddenRun::musicSteps = 0;
    EndFrame(0);
    EXPECT_GE(ClockMs() - hiddenAt, 10000);
    int flips = 0;
    for (const auto& r : platform::DrawLog()) flips += r.op == "flip";
    EXPECT_EQ(flips, 0) << "nothing is presented for the frame drawn before hiding";
    EXPECT_GE(HiddenRun::musicSteps, 500) << "the music keeps its steps";
    EXPECT_LE(HiddenRun::musicSteps, 1100);
    EXPECT_GE(GameStartTime - gameStart, 10000) << "the time away is no part of the game";
    EXPECT_LE(GameStartTime - gameStart, 10020);
    // The pace resumes where it was, without a jump in the figure.
    EndFrame(0);
    EXPECT_NEAR(FramesPerSecond, rate, 3);

    // A close request ends the sleep.
    platform::SetTestWindowShown(false);
    platform::ScriptAt(ClockMs() + 500, [] { platform::ScriptClose(); });
    EndFrame(0);
    EXPECT_EQ(HiddenRun::closings, 1);
    platform::EnableDrawLog(false);
}

}  // namespace
