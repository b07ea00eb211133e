// The settings panel, driven through EndFrame with scripted input.
#include <gtest/gtest.h>

#include <fstream>

#include "controls/bindings.h"
#include "frame/debug_log.h"
#include "frame/draw_helpers.h"
#include "frame/overlay_pointer.h"
#include "frame/settings_panel.h"
#include "frame/setup_file.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "services/common_assets.h"
#include "services/display_setup.h"
#include "services/frame_service.h"
#include "support/test_env.h"
#include "shared/assets.h"
#include "shared/program_state.h"
#include "shared/surface.h"

namespace {

// Each test starts with fresh program state in a scratch install, an 800 x 600 test display and
// the common assets loaded; teardown releases the assets, closes the display and resets the state.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::FreshProgram();
        root = testenv::UseScratchInstall();
        testenv::OpenTestDisplay(800, 600);
        CommonAssetsLoaded = 1;
        LoadCommonAssets();
    }
    void TearDown() override {
        ReleaseCommonAssets();
        platform::CloseDisplay();
        testenv::FreshProgram();
    }
    // Tab starts the slide, and twelve frames cover the tap's own frame plus the ten frames of
    // sliding, so the panel ends fully open at 20.
    void Open() {
        platform::ScriptKeyTap(platform::kKeyTab);
        for (int i = 0; i < 12; ++i) EndFrame(1);
        ASSERT_EQ(SettingsSlide, 20);
    }
    // Moves the pointer and clicks at the next frame; returns after the click.
    void ClickAt(int x, int y, int button = 1) {
        platform::ScriptMouseMove(x, y);
        // Frame marks split the scripted events, so the move, the press and the release each reach
        // a different frame.
        platform::ScriptFrameMark();
        platform::ScriptMouseDown(button);
        platform::ScriptFrameMark();
        platform::ScriptMouseUp(button);
        for (int i = 0; i < 3; ++i) EndFrame(1);
    }
    // Install root, ending in a slash, so paths such as "Files/Setup.ini" are appended directly.
    std::string root;
};

// On a small display the panel's rows are spread for its taller font, so the panel
// reaches lower than its 300 rows: presses down to that edge are the panel's, and
// asking where it lies leaves the screen's font alone.
TEST_F(SettingsPanelTest, HoldsPressesDownToItsLowerEdgeAsDrawn) {
    Open();
    // A font is chosen first to show that asking for a panel position leaves the current font as
    // it was.
    platform::SetFont(Fonts[kButtonFont]);
    const int bottom = SettingsPanelY(300);
    EXPECT_EQ(platform::GetFont(), Fonts[kButtonFont]);
    // Row 300 lies lower than 20 + 300, because the rows are spread on this display.
    EXPECT_GT(bottom, 320);
    EXPECT_TRUE(PointOnOverlay(400, bottom - 1));
    EXPECT_FALSE(PointOnOverlay(400, bottom + 1));
}

TEST_F(SettingsPanelTest, SlidesOpenInTenFramesAndClosesToMinus300AndSavesOnEveryTab) {
    std::vector<int> slides;
    platform::ScriptKeyTap(platform::kKeyTab);
    EndFrame(1);  // the tap arrives with this frame's present
    // The tap's first frame does not save yet.
    EXPECT_EQ(platform::FileType(root + "Files/Setup.ini"), platform::kNoFile);
    for (int i = 0; i < 11; ++i) {
        EndFrame(1);
        slides.push_back(SettingsSlide);
    }
    // The panel moves 32 rows a frame from -300: the first frame gives -268, and the tenth gives
    // -300 + 320 = 20, where it then stays.
    EXPECT_EQ(slides.front(), -268);
    EXPECT_EQ(slides[9], 20);
    EXPECT_EQ(slides[10], 20);
    EXPECT_EQ(platform::FileType(root + "Files/Setup.ini"), platform::kPlainFile) << "opening saved the settings";
    platform::DeleteFile(root + "Files/Setup.ini");
    platform::ScriptKeyTap(platform::kKeyTab);
    for (int i = 0; i < 12; ++i) EndFrame(1);
    // Closing brings it back to -300.
    EXPECT_EQ(SettingsSlide, -300);
    EXPECT_EQ(platform::FileType(root + "Files/Setup.ini"), platform::kPlainFile) << "closing saved them again";
}

TEST_F(SettingsPanelTest, EngineRowCyclesItsThreeValues) {
    Open();
    std::vector<int> values;
    for (int i = 0; i < 3; ++i) {
        // Each click on the engine row at panel row 184 moves on one value, from 0 to 1 to 2 and
        // back to 0.
        ClickAt(30, SettingsPanelY(184) + 16);
        values.push_back(Settings[kBackEndSetting]);
    }
    EXPECT_EQ(values, (std::vector<int>{1, 2, 0}));
}

TEST_F(SettingsPanelTest, ResolutionRowWrapsBothWaysByKeysAndClicks) {
    // Entries start at index 1, and index 0 is left unused.
    ResolutionCount = 3;
    const int widths[4] = {0, 800, 1024, 1280};
    const int heights[4] = {0, 600, 768, 960};
    for (int i = 1; i <= 3; ++i) {
        ResolutionWidths[i] = widths[i];
        ResolutionHeights[i] = heights[i];
    }
    // Starting on the last entry makes the first step forward wrap.
    Settings[kModePositionSetting] = 3;
    Open();
    // The pointer rests on the row so the arrow keys act on it.
    platform::ScriptMouseMove(100, SettingsPanelY(100));  // inside the row's area
    EndFrame(1);
    EndFrame(1);
    // Right wraps from 3 to 1, and the width follows the chosen entry.
    platform::ScriptKeyTap(platform::kKeyRight);
    EndFrame(1);
    EndFrame(1);
    EXPECT_EQ(Settings[kModePositionSetting], 1);
    EXPECT_EQ(Settings[kWidthSetting], 800);
    platform::ScriptKeyTap(platform::kKeyUp);
    EndFrame(1);
    EndFrame(1);
    EXPECT_EQ(Settings[kModePositionSetting], 2);
    // Down steps back to 1, then Left wraps from 1 to 3, whose height is 960.
    platform::ScriptKeyTap(platform::kKeyDown);
    EndFrame(1);
    EndFrame(1);
    platform::ScriptKeyTap(platform::kKeyLeft);
    EndFrame(1);
    EndFrame(1);
    EXPECT_EQ(Settings[kModePositionSetting], 3);
    EXPECT_EQ(Settings[kHeightSetting], 960);
    // The right button steps back and the left button steps forward.
    ClickAt(100, SettingsPanelY(100), 2);
    EXPECT_EQ(Settings[kModePositionSetting], 2);
    ClickAt(100, SettingsPanelY(100), 1);
    EXPECT_EQ(Settings[kModePositionSetting], 3);
}

TEST_F(SettingsPanelTest, VolumesSnapNearTheEnds) {
    Open();
    // Left end of the volume sliders.
    int x = ScreenWidth - 280;
    struct Case {
        int offset, expected;
    } cases[] = {{3, 0}, {5, 0}, {6, 6}, {50, 50}, {94, 94}, {95, 100}, {97, 100}};
    for (const Case& c : cases) {
        platform::ScriptMouseMove(x - 2 + c.offset, SettingsPanelY(70) + 5);
        // Two frames with the pointer in place pass before the press.
        platform::ScriptFrameMark();
        platform::ScriptFrameMark();
        platform::ScriptMouseDown(1);
        platform::ScriptFrameMark();
        platform::ScriptMouseUp(1);
        for (int i = 0; i < 5; ++i) EndFrame(1);
        EXPECT_EQ(Settings[kMasterVolumeSetting], c.expected) << c.offset;
    }
}

TEST_F(SettingsPanelTest, QualityNoteFollowsTheHeight) {
    struct Case {
        int w, h;
        const char* note;
    } cases[] = {{1024, 768, "Small (Bit blurry)"}, {1280, 960, "Native (Crisp, Clear)"},
                 {1920, 1080, "Bigger! (High-Definition!)"}};
    Open();
    platform::EnableDrawLog(true);
    for (const Case& c : cases) {
        Settings[kWidthSetting] = c.w;
        Settings[kHeightSetting] = c.h;
        // The log is cleared so only this frame's draws are searched.
        platform::ClearDrawLog();
        EndFrame(1);
        bool found = false;
        for (const auto& r : platform::DrawLog()) found = found || r.text == c.note;
        EXPECT_TRUE(found) << c.note;
    }
}

TEST_F(SettingsPanelTest, ApplyClosesThePanelSavesAndSetsTheDisplayUpAgain) {
    platform::SetFakeDisplayModes({{800, 600, 32, 60}, {1280, 800, 32, 60}});
    // The debug log is opened in Files/, then the program goes back to Files/250/ to work.
    platform::ChangeDir(root + "Files/");
    OpenDebugLog();
    platform::ChangeDir(root + "Files/250/");
    // The resolution list is built from the two fake modes, and the width and height below select
    // the second.
    BuildResolutionList();
    Settings[kWidthSetting] = 1280;
    Settings[kHeightSetting] = 800;
    Open();
    UseFont(Fonts[kPanelFont]);
    // Apply sits at panel row 262.
    ClickAt(22, SettingsPanelY(262));
    EXPECT_EQ(SettingsOpen, 0);
    EXPECT_EQ(DisplayWidth, 1280);
    EXPECT_EQ(ScreenWidth, 1440);
    CloseDebugLog();
    std::ifstream setup(root + "Files/Setup.ini");
    std::string text((std::istreambuf_iterator<char>(setup)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Width=1280"), std::string::npos);
}

TEST_F(SettingsPanelTest, ClickingAJoystickNameDisablesAndEnablesIt) {
    JoyPorts = 1;
    JoyNames[1] = "Test Pad";
    JoyEnabled[1] = 1;
    // One fake joystick stands behind the listed name.
    platform::SetFakeJoysticks({platform::FakeJoystick{}});
    Open();
    platform::EnableDrawLog(true);
    int x = ScreenWidth - 280;
    // The click lands on the joystick name in panel row 230 of the right-hand column.
    ClickAt(x + 5, SettingsPanelY(230) + 7);
    EXPECT_EQ(JoyEnabled[1], 0);
    platform::ClearDrawLog();
    EndFrame(1);
    for (const auto& r : platform::DrawLog()) {
        if (r.text == "Test Pad") {
            // A disabled pad's name is drawn faded at alpha 0.2.
            EXPECT_DOUBLE_EQ(r.alpha, 0.2);
        }
    }
    ClickAt(x + 5, SettingsPanelY(230) + 7);
    EXPECT_EQ(JoyEnabled[1], 1);
}

}  // namespace
