// The pause menu: latch, wrapping selection, Escape's answer, the fixed scatter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/draw_helpers.h"
#include "shared/program_state.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "services/frame_service.h"
#include "services/pause_menu.h"
#include "support/test_env.h"
#include "shared/clock.h"
#include "shared/surface.h"

namespace {

// Runs the menu with held[i] the keys held from poll i + 1 on (one poll per frame).
int RunMenu(const std::vector<std::vector<int>>& held) {
    // The poll hook is a lambda that captures nothing, so the script and the poll it started at
    // live in statics that each call overwrites.
    static std::vector<std::vector<int>> script;
    static long long firstPoll;
    script = held;
    // A negative value makes the first poll the hook sees become index 0, so held[0] is what is
    // down on the menu's first poll.
    firstPoll = -1;
    platform::SetPollHook([](long long poll) {
        if (firstPoll < 0) firstPoll = poll;
        long long i = poll - firstPoll;
        // Past the end of the script no key is held.
        std::vector<int> now = i < static_cast<long long>(script.size()) ? script[i] : std::vector<int>{};
        // Each of the five keys is set down or up on every poll, so a key missing from held[i] is
        // released: with {{}, {Down}, {}}, Down is pressed at index 1 and let go at index 2.
        for (int code : {platform::kKeyEscape, platform::kKeyUp, platform::kKeyDown, platform::kKeySpace,
                         platform::kKeyReturn}) {
            bool down = false;
            for (int c : now) down = down || c == code;
            if (down) platform::ScriptKeyDown(code);
            else platform::ScriptKeyUp(code);
        }
        // Never hang a test: Escape ends the menu after 400 frames.
        if (i > 400 && i < 403) platform::ScriptKeyDown(platform::kKeyEscape);
    });
    GameState = kPauseMenuOpen;
    int result = PauseMenu();
    // Removing the hook keeps later polls, in this test or the next case, free of the script.
    platform::SetPollHook(nullptr);
    return result;
}

// Each test starts from a fresh program with an 800 by 600 test display, which is closed before
// the program is reset again.
class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::FreshProgram();
        testenv::OpenTestDisplay(800, 600);
    }
    void TearDown() override {
        platform::CloseDisplay();
        testenv::FreshProgram();
    }
};

constexpr int Esc = platform::kKeyEscape, Up = platform::kKeyUp, Down = platform::kKeyDown,
              Space = platform::kKeySpace, Enter = platform::kKeyReturn;

// "holding down moves one step only" holds Down for four polls and still lands on Quit, so the
// menu moves once per press, not once per poll.
TEST_F(PauseMenuTest, ChoicesByKeys) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> held;
        int result;
    } cases[] = {
        {"space chooses Continue", {{}, {}, {Space}, {}}, kPauseContinue},
        {"up wraps to Quit", {{}, {}, {Up}, {}, {Space}, {}}, kPauseQuit},
        {"down then down comes back to Continue", {{}, {Down}, {}, {Down}, {}, {Space}}, kPauseContinue},
        {"escape with Continue highlighted", {{}, {}, {Esc}}, kPauseContinue},
        {"escape with Quit highlighted", {{}, {Down}, {}, {Esc}}, kPauseQuit},
        {"holding down moves one step only", {{}, {Down}, {Down}, {Down}, {Down}, {}, {Space}}, kPauseQuit},
        {"enter chooses as space does", {{}, {Down}, {}, {Enter}}, kPauseQuit},
        {"enter held at opening needs a fresh press", {{Enter}, {Enter}, {Enter}, {}, {Enter}}, kPauseContinue},
    };
    // Each case resets the program, so the highlight and the held-key latch of one case do not
    // carry into the next.
    for (const Case& c : cases) {
        testenv::FreshProgram();
        EXPECT_EQ(RunMenu(c.held), c.result) << c.what;
    }
}

// The mouse: the highlight follows the pointer once it moves onto an item (not
// because it rests where an item appears), a click on an item chooses it, and a
// click elsewhere or a button held from the game chooses nothing.
TEST_F(PauseMenuTest, TheHighlightFollowsThePointerAndAClickChooses) {
    // The pointer's x and the two items' centres; for an 800 by 600 screen this gives x 140,
    // Continue at y 305 and Quit at 365.
    const int x = ScreenWidth / 10 + 60;
    const int continueY = static_cast<int>(0.375 * ScreenHeight) + 60 + 20, quitY = continueY + 60;
    // The highlighted item of the frames drawn since the last look: drawn in yellow.
    auto highlighted = [] {
        std::string item;
        // Only the yellow item is drawn with a blue of zero; the last match wins, so the result is
        // the highlight of the latest frame logged.
        for (const auto& r : platform::DrawLog())
            if (r.op == "text" && (r.text == "Continue" || r.text == "Quit") && r.b == 0) item = r.text;
        return item;
    };
    struct Case {
        const char* what;
        bool heldAtOpening;
        int restY;   // where the pointer rests when the menu opens
        int clickY;  // where the click is made
        int result;
    } cases[] = {
        {"a click on Quit", false, quitY, quitY, kPauseQuit},
        {"a click on Continue", false, quitY, continueY, kPauseContinue},
        {"a click beside the items, then Escape", false, quitY, 40, kPauseQuit},
        {"a button held from the game on Continue, then a click on Quit", true, continueY, quitY, kPauseQuit},
    };
    // Static for the same reason as in RunMenu: the hook passed to SetPollHook captures nothing,
    // and it reaches this case's script through this variable.
    static std::function<void(long long)> script;
    for (const Case& c : cases) {
        testenv::FreshProgram();
        testenv::OpenTestDisplay(800, 600);
        platform::EnableDrawLog(true);
        platform::ScriptMouseMove(x, c.restY);
        if (c.heldAtOpening) platform::ScriptMouseDown(1);
        platform::PollEvents();
        // Ending a frame before the menu opens records where the pointer rests, so resting there
        // does not count as a move.
        EndFrame(1);  // the frame notes where the pointer is
        std::string atOpening, afterMove;
        // The timeline: at poll 1 it looks and nudges the pointer one pixel, at 4 it looks again
        // and lets go of a held button, at 7 it moves to the click spot, and it clicks over polls
        // 10 to 12. Escape at 18 ends the cases whose click chose nothing. Clearing the log each
        // poll leaves highlighted() with only the frames drawn since.
        script = [&](long long poll) {
            if (poll == 1) atOpening = highlighted();
            if (poll == 1) platform::ScriptMouseMove(x, c.restY + 1);
            if (poll == 4) afterMove = highlighted();
            if (poll == 4 && c.heldAtOpening) platform::ScriptMouseUp(1);
            if (poll == 7) platform::ScriptMouseMove(x, c.clickY);
            if (poll == 10) platform::ScriptMouseDown(1);
            if (poll == 12) platform::ScriptMouseUp(1);
            if (poll == 18) platform::ScriptKeyTap(Esc);
            platform::ClearDrawLog();
        };
        static long long first;
        first = -1;
        platform::SetPollHook([](long long poll) {
            // Subtracting one makes the first poll the hook sees arrive in the script as poll 1.
            if (first < 0) first = poll - 1;
            script(poll - first);
        });
        platform::ClearDrawLog();
        GameState = kPauseMenuOpen;
        EXPECT_EQ(PauseMenu(), c.result) << c.what;
        platform::SetPollHook(nullptr);
        EXPECT_EQ(atOpening, "Continue") << c.what << ": the pointer resting on an item moves nothing";
        // The one-pixel nudge keeps the pointer on the item it rested on, so that item becomes
        // highlighted. For the click beside the items this is why Escape then answers Quit.
        EXPECT_EQ(afterMove, c.restY == quitY ? "Quit" : "Continue") << c.what << ": the highlight follows the pointer";
        EXPECT_FALSE(platform::MouseDown(1)) << c.what << ": returned once the button was let go";
    }
}

TEST_F(PauseMenuTest, OpeningWithSpaceHeldNeedsAFreshPress) {
    // Poll 1 is the wait for Escape's release; Space is held from then on.
    std::vector<std::vector<int>> held(30, std::vector<int>{Space});
    held.push_back({});
    held.push_back({Space});
    platform::SetVirtualClock(0);
    platform::ScriptKeyDown(Space);  // held when the menu opens
    platform::PollEvents();
    int result = RunMenu(held);
    EXPECT_EQ(result, kPauseContinue);
    // Choosing only after the release and fresh press means the 30 polls of held Space have all
    // passed on the clock, which starts from zero here.
    EXPECT_GE(ClockMs(), 30 * 15) << "Space held at opening did not choose at once";
}

TEST_F(PauseMenuTest, TheScatterIsTheSameInEveryFrameAndPauseAndTheClockReseedsAfter) {
    platform::EnableDrawLog(true);
    auto scatter = [] {
        std::vector<std::pair<double, double>> places;
        for (const auto& r : platform::DrawLog())
            if (r.op == "text" && r.text == AppTitleText) places.emplace_back(r.x, r.y);
        return places;
    };
    RunMenu({{}, {}, {}, {Space}});
    auto first = scatter();
    // Each frame draws the title 180 times, so the log holds whole frames, at least two of them,
    // and the first two must match.
    ASSERT_EQ(first.size() % 180, 0u);
    ASSERT_GE(first.size(), 360u);
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 180, first.begin() + 180));
    platform::ClearDrawLog();
    // The clock moves on between the two pauses, yet the second pause draws the same first frame:
    // the scatter does not follow the clock.
    platform::AdvanceVirtualClock(12345);
    RunMenu({{}, {}, {Space}});
    auto second = scatter();
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 180, second.begin()));
    int afterFirst = platform::Rand(0, 1000000);
    platform::AdvanceVirtualClock(777);
    RunMenu({{}, {}, {Space}});
    // After a pause the clock reseeds the game's draws, so a different clock gives a different
    // next number.
    EXPECT_NE(platform::Rand(0, 1000000), afterFirst) << "the game's draws after a pause do not repeat";
}

}  // namespace
