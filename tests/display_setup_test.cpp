// Display setup: the offered resolutions, the virtual surface, the crash marker
// fallback, font sizes, reloading on a display change, and the engine test budgets.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <new>
#include <sstream>
#include <vector>

#include "frame/debug_log.h"
#include "frame/draw_helpers.h"
#include "frame/setup_file.h"
#include "music/music_samples.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "services/common_assets.h"
#include "services/display_setup.h"
#include "services/engine_test.h"
#include "services/frame_service.h"
#include "frame/messages.h"
#include "services/sound_effects.h"
#include "support/scratch_install_test.h"
#include "support/test_env.h"
#include "shared/assets.h"
#include "shared/channels.h"
#include "shared/frame_state.h"
#include "shared/surface.h"

namespace {

using Modes = std::vector<platform::DisplayMode>;

// Trailing carriage returns are stripped, so a log written with CRLF line ends still compares
// equal to the plain expected lines.
std::vector<std::string> ReadLog(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Only whole lines count: a wanted text that is a prefix or a part of a longer line is not found.
bool Contains(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const auto& l : lines)
        if (l == wanted) return true;
    return false;
}

class DisplaySetup : public testenv::ScratchInstallTest {
protected:
    void SetUp() override {
        ScratchInstallTest::SetUp();
        DisplayWidth = 800;
        DisplayHeight = 600;
        // The engine test keeps the rate in the virtual clock: every size passes.
    }
    // The debug log is closed before Files/Debug.txt is read, so a test that reads it more than
    // once reopens it first, as the loops below do with OpenScratchDebugLog.
    std::vector<std::string> Log() {
        CloseDebugLog();
        auto lines = ReadLog(root + "Files/Debug.txt");
        return lines;
    }
};

// The list is indexed from 1. 1024x768 is offered at two refresh rates but listed once. Neither
// 1280x1024 nor 1360x768 is listed, while 800x600 is kept at 16 bits. The saved 1366x768 lands at
// position 2, which becomes the mode position and the display width.
TEST_F(DisplaySetup, OffersFourByThreeAndWidescreenModesOnceEach) {
    platform::SetFakeDisplayModes({{1024, 768, 32, 60}, {1024, 768, 32, 75}, {1280, 1024, 32, 60},
                                   {1366, 768, 32, 60}, {1360, 768, 32, 60}, {1280, 800, 32, 60}, {800, 600, 16, 60}});
    Settings[kWidthSetting] = 1366;
    Settings[kHeightSetting] = 768;
    BuildResolutionList();
    ASSERT_EQ(ResolutionCount, 4);
    EXPECT_EQ(ResolutionWidths[1], 1024);
    EXPECT_EQ(ResolutionWidths[2], 1366);
    EXPECT_EQ(ResolutionWidths[3], 1280);
    EXPECT_EQ(ResolutionHeights[3], 800);
    EXPECT_EQ(ResolutionWidths[4], 800);
    EXPECT_EQ(Settings[kModePositionSetting], 2);
    EXPECT_EQ(DisplayWidth, 1366);
}

// 1920x1080 is not offered, so the size falls back to 800x600. The stored mode position 7 stays as
// it was, even though only two modes are listed.
TEST_F(DisplaySetup, AnUnofferedSizeFallsBackToThePreviousOne) {
    platform::SetFakeDisplayModes({{1024, 768, 32, 60}, {800, 600, 32, 60}});
    Settings[kModePositionSetting] = 7;
    Settings[kWidthSetting] = 1920;
    Settings[kHeightSetting] = 1080;
    BuildResolutionList();
    EXPECT_EQ(Settings[kWidthSetting], 800);
    EXPECT_EQ(Settings[kHeightSetting], 600);
    EXPECT_EQ(Settings[kModePositionSetting], 7);
}

// 16:9 displays, and 1366x768, get a 1600x900 surface. 16:10 gets 1440x900 and logs its own line.
// 4:3 sizes get 1280x960 and leave the widescreen flag at 0.
TEST_F(DisplaySetup, VirtualSurfaceFollowsTheShapeOfTheDisplay) {
    struct Case {
        int w, h, vw, vh, wide;
        const char* line;
    } cases[] = {{1366, 768, 1600, 900, 1, "\tWidescreen mode!"},
                 {1920, 1080, 1600, 900, 1, "\tWidescreen mode!"},
                 {1280, 800, 1440, 900, 1, "\tWidescreen mode B (10:16)!"},
                 {1024, 768, 1280, 960, 0, nullptr},
                 {800, 600, 1280, 960, 0, nullptr}};
    for (const Case& c : cases) {
        testenv::OpenScratchDebugLog(root);
        DisplayWidth = c.w;
        DisplayHeight = c.h;
        ChooseVirtualSurface();
        EXPECT_EQ(ScreenWidth, c.vw) << c.w << "x" << c.h;
        EXPECT_EQ(ScreenHeight, c.vh);
        EXPECT_EQ(Settings[kWidescreenSetting], c.wide);
        auto log = Log();
        if (c.line) {
            EXPECT_TRUE(Contains(log, c.line));
        }
        // For the non-widescreen cases, neither widescreen line may appear in the log.
        EXPECT_FALSE(c.line == nullptr && (Contains(log, "\tWidescreen mode!") ||
                                           Contains(log, "\tWidescreen mode B (10:16)!")));
    }
}

// A marker left from an earlier start moves back end 0 to 1 but leaves back end 2 unchanged.
// Either way the marker is deleted once the setting is applied.
TEST_F(DisplaySetup, LeftoverCrashMarkerMovesOpenGlToTheAlternative) {
    platform::SetFakeDisplayModes({{800, 600, 32, 60}});
    struct Case {
        int engine, after;
        const char* line;
    } cases[] = {{0, 1, "\tUsing DirectX 9 Driver"}, {2, 2, "\tUsing DirectX 7 Driver"}};
    for (const Case& c : cases) {
        { platform::TextWriter marker(root + "Files/250/crash.dat"); marker.Commit(); }
        testenv::OpenScratchDebugLog(root);
        Settings[kBackEndSetting] = c.engine;
        CommonAssetsLoaded = 1;  // no splash for this case
        ApplyGraphicsSettings();
        EXPECT_EQ(Settings[kBackEndSetting], c.after);
        EXPECT_TRUE(Contains(Log(), c.line));
        EXPECT_EQ(platform::FileType(root + "Files/250/crash.dat"), platform::kNoFile) << "the marker is gone after the change";
    }
}

// The only offered mode is 8-bit, so nothing matches the chosen depth. Each pass runs once with
// full screen allowed and once with it refused.
TEST_F(DisplaySetup, FullScreenWithoutAMatchingModeFillsTheDesktopAndOnlyAFailureSaysSo) {
    // No mode of the chosen size and depth: full screen over the desktop, scaled;
    // the message and a window only where that cannot be had either.
    for (bool refused : {false, true}) {
        platform::SetFakeDisplayModes({{800, 600, 8, 60}});
        platform::SetFullScreenRefused(refused);
        testenv::OpenScratchDebugLog(root);
        Settings[kFullScreenSetting] = 1;
        // The message is up during the engine test's frames that follow.
        static bool shown;
        shown = false;
        platform::SetPollHook([](long long) {
            for (const auto& c : Comments) shown = shown || c.txt == "Can't set to fullscreen in this resolution.";
        });
        ApplyGraphicsSettings();
        platform::SetPollHook(nullptr);
        platform::SetFullScreenRefused(false);
        EXPECT_EQ(shown, refused);
        EXPECT_EQ(platform::CurrentWindowPlacement().fullScreen, !refused);
        EXPECT_TRUE(Contains(Log(), "\tResolution : 800x600,0"));
        // Clearing the messages and marking the assets loaded lets the second pass start without
        // the first pass's message and without the splash.
        Comments.clear();
        CommonAssetsLoaded = 1;
    }
}

// The marker is there to catch a crash inside the graphics driver. A hostile
// music sample (the samples load at every display setup), a signal while the
// assets load and an exception nobody handles there are none, and leave no
// marker that would switch the next start to the alternative back end.
TEST_F(DisplaySetup, OnlyACrashLeavesTheCrashMarker) {
    platform::SetFakeDisplayModes({{800, 600, 32, 60}});
    const std::string marker = root + "Files/250/crash.dat";
    // A WAV with two format chunks goes into the music folder, so the very next setup must refuse
    // it, log one line, and leave sample 1 unloaded.
    std::ofstream(root + "Files/250/music/d1-1.wav", std::ios::binary) << testenv::TwoFormatChunkWav();
    std::vector<std::string> problems;
    platform::SetProblemLog([&](const std::string& line) { problems.push_back(line); });
    ApplyGraphicsSettings();
    platform::SetProblemLog(nullptr);
    EXPECT_EQ(problems, std::vector<std::string>{"\tRefused sound d1-1.wav: more than one format chunk"});
    EXPECT_EQ(MusicSamples[1], 0);
    EXPECT_EQ(platform::FileType(marker), platform::kNoFile);

    // Asked to close by a signal in the middle of the engine test.
    platform::SetPollHook([](long long) {
        // SIGTERM is raised only once: afterwards the close signal is pending, so later polls
        // during the engine test do nothing.
        if (EngineTestRunning && platform::CloseSignal() == 0) raise(SIGTERM);
    });
    // An exit status of 0 means the signal led to an orderly close, not a crash.
    const int status = testenv::RunUntilExit([] { ApplyGraphicsSettings(); });
    platform::SetPollHook(nullptr);
    // The pending close signal is cleared so it cannot end a later test.
    platform::ClearCloseSignal();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(platform::FileType(marker), platform::kNoFile);

    // Out of memory in the middle of loading: the program ends as on any
    // exception nobody handles, without the marker.
    EXPECT_EXIT(
        {
            platform::SetPollHook([](long long) {
                // The noexcept wrapper below turns this escaping exception into std::terminate,
                // which aborts the death-test child with SIGABRT. The marker check after it runs
                // in the parent and sees the shared files.
                if (EngineTestRunning) throw std::bad_alloc();
            });
            [&]() noexcept { ApplyGraphicsSettings(); }();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EQ(platform::FileType(marker), platform::kNoFile);
}

// The display height is always three quarters of the width. In these cases every width-dependent
// size shrinks as the width grows, while the fancy huge font stays at 112. Grid slot 9 is expected
// empty and slot 28 filled.
TEST_F(DisplaySetup, FontSizesFollowTheDisplayWidth) {
    struct Case {
        int width, role1, role2, role5, role9, grid0, grid8;
    } cases[] = {{800, 28, 22, 115, 16, 9, 115}, {900, 24, 16, 96, 14, 8, 96}, {560, 36, 32, 144, 21, 12, 144}};
    for (const Case& c : cases) {
        testenv::OpenTestDisplay(c.width, c.width * 3 / 4);
        DisplayWidth = c.width;
        CommonAssetsLoaded = 1;
        LoadCommonAssets();
        if (Fonts[kTextFont] == 0) GTEST_SKIP() << "fonts are not staged in the build";
        EXPECT_EQ(platform::FontSizeOf(Fonts[kTextFont]), c.role1) << c.width;
        EXPECT_EQ(platform::FontSizeOf(Fonts[kPanelFont]), c.role2);
        EXPECT_EQ(platform::FontSizeOf(Fonts[kSmallFont]), c.role2);
        EXPECT_EQ(platform::FontSizeOf(Fonts[kBannerFont]), c.role5);
        EXPECT_EQ(platform::FontSizeOf(Fonts[kPlainSmallFont]), c.role9);
        EXPECT_EQ(platform::FontSizeOf(Fonts[kFancyHugeFont]), 112);
        EXPECT_EQ(platform::FontSizeOf(FontGrid[0]), c.grid0);
        EXPECT_EQ(platform::FontSizeOf(FontGrid[8]), c.grid8);
        EXPECT_EQ(FontGrid[9], 0);
        EXPECT_NE(FontGrid[28], 0);
        ReleaseCommonAssets();
        platform::CloseDisplay();
    }
}

// On the first setup the jingle plays exactly once on channel 256. On the second setup the live
// handle count must equal the first count, so every font and image is released before it is
// reloaded. The log then shows two engine tests and two loads of sound effect 1.
TEST_F(DisplaySetup, SecondSetupReloadsEverythingWithoutSplashAndLeaksNothing) {
    platform::SetFakeDisplayModes({{800, 600, 32, 60}, {1024, 768, 32, 60}});
    platform::EnableDrawLog(true);
    ApplyGraphicsSettings();
    int jingles = 0;
    for (const auto& s : platform::SoundLog())
        if (s.op == "play" && s.channel == Channels[256]) ++jingles;
    EXPECT_EQ(jingles, 1);
    int handlesAfterFirst = platform::LiveHandleCount();
    EXPECT_GT(handlesAfterFirst, 40) << "fonts and images of the display";
    EXPECT_NE(GfxImage, 0);
    platform::ClearSoundLog();
    platform::ClearDrawLog();
    Settings[kWidthSetting] = 1024;
    Settings[kHeightSetting] = 768;
    ApplyGraphicsSettings();
    EXPECT_EQ(platform::LiveHandleCount(), handlesAfterFirst);
    EXPECT_TRUE(platform::SoundLog().empty()) << "no jingle the second time";
    EXPECT_EQ(DisplayWidth, 1024);
    auto log = Log();
    EXPECT_TRUE(Contains(log, "\tChanged Graphics Mode ingame."));
    int engineTests = 0, sfxLines = 0;
    for (const auto& l : log) {
        if (l == "Starting Engine Test") ++engineTests;
        if (l == "\tSFX(1)") ++sfxLines;
    }
    EXPECT_EQ(engineTests, 2);
    EXPECT_EQ(sfxLines, 2);
}

TEST_F(DisplaySetup, SoundEffectsLoadOnlyThoseThatExist) {
    std::string scratch = testenv::ScratchFolder();
    platform::CreateDir(scratch + "Common");
    platform::CreateDir(scratch + "250");
    std::string game = scratch + "250/";
    // The effects are loaded relative to the current directory, so the test changes into the game
    // folder that holds the three WAV files.
    platform::ChangeDir(game);
    for (const char* name : {"001.wav", "002.wav", "010.wav"}) testenv::WriteTestWav(game + name, 100);
    // All slots are zeroed first so that handles left by an earlier test are not counted.
    for (int& s : SoundEffects) s = 0;
    testenv::OpenTestDisplay(800, 600);
    CommonAssetsLoaded = 1;
    LoadCommonAssets();
    int loaded = 0;
    for (int n = 1; n <= 200; ++n) loaded += SoundEffects[n] != 0;
    EXPECT_EQ(loaded, 3);
    EXPECT_NE(SoundEffects[10], 0);
    std::vector<std::string> lines;
    for (const auto& l : Log())
        if (l.rfind("\tSFX(", 0) == 0) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"\tSFX(1)", "\tSFX(2)", "\tSFX(10)"}));
}

// With all three back ends failing, setup ends the program with exit status 1 instead of
// returning.
TEST_F(DisplaySetup, NoBackEndThatOpensEndsTheProgramWithAnError) {
    platform::SetFakeDisplayModes({{800, 600, 32, 60}});
    platform::SetFailingBackEnds({0, 1, 2});
    int status = testenv::RunUntilExit([] { ApplyGraphicsSettings(); });
    EXPECT_EQ(status, 1);
}

// Back ends 0 and 1 fail, so setup falls through to 2 and logs the switch.
TEST_F(DisplaySetup, AnUnavailableBackEndFallsThroughAndIsLogged) {
    platform::SetFakeDisplayModes({{800, 600, 32, 60}});
    platform::SetFailingBackEnds({0, 1});
    Settings[kBackEndSetting] = 0;
    CommonAssetsLoaded = 1;
    ApplyGraphicsSettings();
    EXPECT_EQ(platform::ActiveBackEnd(), 2);
    EXPECT_TRUE(Contains(Log(), "\tOpenGL back end unavailable, using Software"));
}

// Main and glow budgets are two fifths of the best count, and particles one fifth: 20000 gives
// 8000, 8000 and 4000. At 2000 the main share would be 800, under its floor of 1000. The floor is
// used instead, the slow-system flag is set, and TargetFps drops to 30. At 0, glow and particles
// sit at their floors of 500 and 250.
TEST(EngineTestBudgets, BudgetsAndLowerLimits) {
    testenv::FreshProgram();
    struct Case {
        int best, main, glow, particles, slow;
        bool overwritten;
    } cases[] = {{20000, 8000, 8000, 4000, 0, false}, {2500, 1000, 1000, 500, 0, false},
                 {2000, 1000, 800, 400, 1, true},    {0, 1000, 500, 250, 1, true}};
    for (const Case& c : cases) {
        // SetSpriteBudgets may overwrite both values, so each case restores them first.
        Settings[kSlowSystemSetting] = 0;
        TargetFps = 60;
        SetSpriteBudgets(c.best);
        EXPECT_EQ(SpriteLimit[kMainImages], c.main) << c.best;
        EXPECT_EQ(SpriteLimit[kGlowImages], c.glow);
        EXPECT_EQ(SpriteLimit[kParticleImages], c.particles);
        EXPECT_EQ(Settings[kSlowSystemSetting], c.slow);
        EXPECT_EQ(TargetFps, c.overwritten ? 30 : 60);
    }
}

class EngineTestSweep : public DisplaySetup {};

TEST_F(EngineTestSweep, StopsWhereTheRateDropsAndHidesTheOverlay) {
    testenv::OpenTestDisplay(800, 600);
    // Each present costs virtual time in proportion to the images of the frame:
    // 1 ms per 500 images beyond the frame's own 15 ms.
    platform::EnableDrawLog(true);
    platform::SetPollHook([](long long) {
        size_t images = 0;
        for (const auto& r : platform::DrawLog())
            if (r.op == "image") ++images;
        // Clearing the log after each present means each frame is charged only for its own images.
        platform::ClearDrawLog();
        // Integer division makes any frame under 500 images cost no extra time, so 999 images
        // still take 15 ms.
        platform::AdvanceVirtualClock(static_cast<int64_t>(images / 500));
    });
    StatsOverlay = 1;
    EngineTest(60, 2);
    EXPECT_EQ(StatsOverlay, 0);
    // Frames of 15 + n/500 ms: 1000 images keep 58 fps (17 ms), 1500 give 55.
    auto log = Log();
    EXPECT_TRUE(Contains(log, "Aiming for 60,2"));
    EXPECT_TRUE(Contains(log, "\tMain sprites : 400"));
    EXPECT_EQ(SpriteLimit[kMainImages], 1000);
    EXPECT_EQ(Settings[kSlowSystemSetting], 1);
    EXPECT_TRUE(Contains(log, "Settings Overwritten, Set to Default Lower Limits at 30fps."));
}

}  // namespace

