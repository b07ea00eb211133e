// The end-of-frame service: pacing and the frame rate figure, the overlay, the
// pointer, the pause menu hook and the quit request.
#include <gtest/gtest.h>

#include <vector>

#include "frame/draw_helpers.h"
#include "frame/setup_file.h"
#include "shared/program_state.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "services/common_assets.h"
#include "services/frame_service.h"
#include "frame/messages.h"
#include "support/test_env.h"
#include "shared/clock.h"
#include "shared/frame_state.h"

namespace {

// Fixture for the end-of-frame tests: each test starts from a fresh program state, a scratch
// install and an 800 x 600 test display.
class FrameService : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::FreshProgram();
        root = testenv::UseScratchInstall();
        testenv::OpenTestDisplay(800, 600);
    }
    // Closing the display and resetting again keeps what one test changed from reaching the next.
    void TearDown() override {
        platform::CloseDisplay();
        testenv::FreshProgram();
    }
    std::string root;
};

TEST_F(FrameService, FrameRateSettlesTwoBelowTheSteadyRate) {
    // Each present takes one more virtual millisecond, so frames last 16 ms.
    platform::SetPollHook([](long long) { platform::AdvanceVirtualClock(1); });
    std::vector<int> rates;
    for (int i = 0; i < 10; ++i) {
        EndFrame(0);
        EXPECT_EQ(FrameDuration, 16);
        rates.push_back(FramesPerSecond);
    }
    // The figure climbs over several frames rather than jumping, and settles at 60: 1000 / 16 is
    // 62.5, and the settled figure sits two below that rounded down.
    EXPECT_EQ(rates, (std::vector<int>{20, 34, 43, 49, 53, 56, 58, 59, 60, 60}));
}

// Two virtual milliseconds per present make each frame 17 ms long; 1000 / 17 is 58.8, and two
// below 58 gives the expected 56.
TEST_F(FrameService, SteadySeventeenMillisecondFramesSettleAtFiftySix) {
    platform::SetPollHook([](long long) { platform::AdvanceVirtualClock(2); });
    for (int i = 0; i < 20; ++i) EndFrame(0);
    EXPECT_EQ(FrameDuration, 17);
    EXPECT_EQ(FramesPerSecond, 56);
}

TEST_F(FrameService, PacingSleepsAtLeastOnceEvenWhenLate) {
    FrameStartTime = 0;
    platform::SetVirtualClock(100);  // the frame is already late
    EndFrame(0);
    // A frame that started at 0 and is already at 100 still sleeps one millisecond, so the next
    // frame's start is taken after that sleep, at 101.
    EXPECT_EQ(FrameStartTime, 101);
}

TEST_F(FrameService, F12TogglesTheOverlayAndSkipFrameAlternates) {
    StatsOverlay = 0;
    platform::ScriptKeyTap(platform::kKeyF12);
    // The F12 toggle takes effect one frame after the tap, while SkipFrame flips between 1 and 0
    // on every call.
    EndFrame(0);  // the tap arrives with this frame's present
    EXPECT_EQ(StatsOverlay, 0);
    EXPECT_EQ(SkipFrame, 1);
    EndFrame(0);
    EXPECT_EQ(StatsOverlay, 1);
    EXPECT_EQ(SkipFrame, 0);
    platform::EnableDrawLog(true);
    platform::ClearDrawLog();
    // The second tap turns the overlay off only on the next frame, so this frame still draws its
    // seven lines at x = 2.
    platform::ScriptKeyTap(platform::kKeyF12);
    EndFrame(0);
    int overlayLines = 0;
    for (const auto& r : platform::DrawLog())
        if (r.op == "text" && r.x == 2) ++overlayLines;
    EXPECT_EQ(overlayLines, 7);
    EndFrame(0);
    EXPECT_EQ(StatsOverlay, 0);
}

TEST_F(FrameService, PointerIsDrawnWhenAskedOrWhileTheSettingsPanelIsOpen) {
    platform::EnableDrawLog(true);
    auto pointers = [] {
        int n = 0;
        for (const auto& r : platform::DrawLog())
            if (r.op == "image" && r.frame == 63) ++n;
        return n;
    };
    // The move is delivered during the first present, so the second call already knows the pointer
    // position.
    platform::ScriptMouseMove(100, 200);
    EndFrame(0);
    platform::ClearDrawLog();
    // An argument of 1 asks for the pointer (image frame 63), drawn 12 pixels right of and below
    // the pointer at 1.5 scale, while MouseX and MouseY keep the unshifted position.
    EndFrame(1);
    ASSERT_EQ(pointers(), 1);
    for (const auto& r : platform::DrawLog())
        if (r.frame == 63) {
            EXPECT_EQ(r.x, 112);
            EXPECT_EQ(r.y, 212);
            EXPECT_EQ(r.sx, 1.5);
        }
    EXPECT_EQ(MouseX, 100);
    EXPECT_EQ(MouseY, 200);
    platform::ClearDrawLog();
    EndFrame(0);
    EXPECT_EQ(pointers(), 0);
}

TEST_F(FrameService, SlowSystemPresentsEveryOtherFrame) {
    Settings[kSlowSystemSetting] = 1;
    platform::EnableDrawLog(true);
    for (int i = 0; i < 6; ++i) EndFrame(0);
    int flips = 0;
    for (const auto& r : platform::DrawLog())
        if (r.op == "flip") ++flips;
    // With the slow-system setting, only every other call flips, so six calls give three presents.
    EXPECT_EQ(flips, 3);
}

TEST_F(FrameService, EscapeDuringAGameOpensThePauseMenuOnceAndMovesTheStartTime) {
    GameState = kGameRunning;
    GameStartTime = 5;
    platform::ScriptKeyDown(platform::kKeyEscape);  // poll 1
    platform::ScriptFrameMark();
    platform::ScriptKeyUp(platform::kKeyEscape);  // poll 2: the menu waits for this
    platform::ScriptFrameMark();
    platform::ScriptFrameMark();                   // poll 3: a frame with nothing held
    platform::ScriptKeyTap(platform::kKeySpace);  // poll 4: choose "Continue"
    // The first call only sees Escape go down; the menu opens on the second call, which returns 1
    // once Continue is chosen.
    EXPECT_EQ(EndFrame(0), 0);
    int64_t before = ClockMs();
    EXPECT_EQ(EndFrame(0), 1);
    EXPECT_EQ(GameState, 1);
    // The game start time is pushed forward by the time spent in the menu, so it lies above 5 + 30
    // but no further than the elapsed time during that call.
    EXPECT_GT(GameStartTime, 5 + 30);  // at least the menu's frames
    EXPECT_LE(GameStartTime, 5 + (ClockMs() - before));
    // The Escape release and the Space that answered the menu do not open it again.
    EXPECT_EQ(EndFrame(0), 0);
}

TEST_F(FrameService, AnEscapeTapOnAFrameSlowSystemModeSkipsStillPausesOnce) {
    // The tap is down only during the second call, which does not look at Escape;
    // the third looks and opens the menu. The press that answers the menu (Space
    // or Escape) does not open it again.
    for (int answer : {platform::kKeySpace, platform::kKeyEscape}) {
        testenv::FreshProgram();
        testenv::OpenTestDisplay(800, 600);
        Settings[kSlowSystemSetting] = 1;
        GameState = kGameRunning;
        platform::ScriptAt(5, [] { platform::ScriptKeyTap(platform::kKeyEscape); });
        platform::ScriptAt(400, [answer] { platform::ScriptKeyTap(answer); });
        EXPECT_EQ(EndFrame(0), 0);
        EXPECT_EQ(EndFrame(0), 0);
        EXPECT_EQ(EndFrame(0), 1) << answer;
        EXPECT_GT(ClockMs(), 400);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(EndFrame(0), 0) << answer;
    }
}

TEST_F(FrameService, EscapeOnTheTitleScreenDoesNothing) {
    GameState = kTitleScreen;
    platform::ScriptKeyDown(platform::kKeyEscape);
    EndFrame(0);
    EXPECT_EQ(EndFrame(0), 0);
    EXPECT_EQ(GameState, 0);
}

// Each way starts over in the same scratch install and runs the frames inside RunUntilExit, which
// returns the exit status of the program once the closing screen ends it.
TEST_F(FrameService, AltF4AndTheWindowCloseLeadToTheClosingScreen) {
    for (int way = 0; way < 2; ++way) {
        testenv::FreshProgram();
        testenv::EnterScratchInstall(root);
        testenv::OpenTestDisplay(800, 600);
        if (way == 0) {
            platform::ScriptKeyDown(platform::kKeyLAlt);
            platform::ScriptKeyDown(platform::kKeyF4);
        } else {
            // The first close request reaches the closing screen; the page then
            // waits for a request to close its own window.
            platform::SetPollHook([](long long) { platform::ScriptClose(); });
        }
        int status = testenv::RunUntilExit([] {
            for (int i = 0; i < 5; ++i) EndFrame(0);
        });
        EXPECT_EQ(status, 0) << "way " << way;
    }
}

TEST_F(FrameService, MessagesStackAgeAndVanishTogether) {
    platform::EnableDrawLog(true);
    AddComment("one", 1);
    AddComment("two", 1);
    AddComment("three", 1);
    platform::ClearDrawLog();
    EndFrame(0);
    std::vector<double> boxes;
    bool highlighted = false;
    for (const auto& r : platform::DrawLog())
        if (r.op == "rect" && r.x == 0 && r.y > 800) {
            boxes.push_back(r.y);
            highlighted = r.r == 255 && r.g == 255 && r.b == 0;
        }
    // The three boxes stack upward 14 pixels apart from 960 - 16, in the order the messages were
    // added.
    EXPECT_EQ(boxes, (std::vector<double>{960 - 16, 960 - 30, 960 - 44}));
    // The last box drawn is yellow while its message is new; only that one is checked because the
    // flag is overwritten on each match.
    EXPECT_TRUE(highlighted);
    EXPECT_EQ(Comments[0].tick, 1);
    // The tick counts the frames a message has been shown, one per call.
    for (int i = 2; i < 60; ++i) EndFrame(0);
    EXPECT_EQ(Comments[0].tick, 59);
    platform::ClearDrawLog();
    EndFrame(0);  // tick 60: black box, white text
    for (const auto& r : platform::DrawLog()) {
        if (r.op == "text" && r.text == "one") {
            EXPECT_EQ(r.r, 255);
        }
    }
    // After this loop the messages have lived 179 frames and are all still there; the next call,
    // at 180, removes all three at once.
    for (int i = 61; i < 180; ++i) EndFrame(0);
    EXPECT_EQ(Comments.size(), 3u);
    EndFrame(0);
    EXPECT_TRUE(Comments.empty());
}

TEST_F(FrameService, TheFrameIsSubmittedBeforeTheWaitAndMessagesJoinItAtThePresent) {
    platform::EnableDrawLog(true);
    AddComment("late", 1);
    platform::ClearDrawLog();
    EndFrame(1);
    std::vector<std::string> order;
    for (const auto& r : platform::DrawLog()) {
        if (r.op == "image" && r.frame == 63) order.push_back("pointer");
        if (r.op == "submit" || r.op == "flip") order.push_back(r.op);
        if (r.op == "text" && r.text == "late") order.push_back("message");
    }
    // The pointer is drawn and the frame submitted before the pacing wait, while messages are
    // drawn after it, just before the flip.
    EXPECT_EQ(order, (std::vector<std::string>{"pointer", "submit", "message", "flip"}));
}

}  // namespace
