// Input as the frame logic sees it: presses and releases arriving at any moment
// between and within frames (scripted on the virtual clock) are each seen, and
// presses nobody reads do not wait for a later screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/test_env.h"
#include "shared/frame_state.h"

namespace {

constexpr int kFrameMs = 16;
constexpr int kKey = 'Q';

// Runs frames shaped as the game's: the logic reads the input at the frame's
// start (virtual time 16 f), then the frame sleeps in 1 ms steps up to the next
// period and ends with the poll of its present. Returns for each frame "D" or
// "U" for the held state and the number of presses read, e.g. "D1".
std::vector<std::string> RunFrames(int frames, bool button) {
    std::vector<std::string> seen;
    for (int f = 0; f < frames; ++f) {
        bool down = button ? platform::MouseDown(1) : platform::KeyDown(kKey);
        int hits = button ? platform::MouseHit(1) : platform::KeyHit(kKey);
        seen.push_back((down ? "D" : "U") + std::to_string(hits));
        while (platform::Millisecs() < (f + 1) * kFrameMs) platform::Delay(1);
        platform::PollEvents();
    }
    return seen;
}

void PressAt(int ms, bool button) {
    platform::ScriptAt(ms, [button] { button ? platform::ScriptMouseDown(1) : platform::ScriptKeyDown(kKey); });
}
void ReleaseAt(int ms, bool button) {
    platform::ScriptAt(ms, [button] { button ? platform::ScriptMouseUp(1) : platform::ScriptKeyUp(kKey); });
}

TEST(Input, EveryPressAndReleaseReachesTheFrameWhateverItsTiming) {
    struct Case {
        const char* what;
        bool heldBefore;
        std::vector<std::pair<int, bool>> events;  // (virtual ms, true = press)
        std::vector<std::string> frames;
    } cases[] = {
        {"a tap within one frame's sleep", false, {{3, true}, {5, false}}, {"U0", "D1", "U0", "U0"}},
        {"a tap around a present", false, {{15, true}, {17, false}}, {"U0", "D1", "U0", "U0"}},
        {"a tap within the same millisecond", false, {{20, true}, {20, false}}, {"U0", "U0", "D1", "U0"}},
        {"a release and a new press between two frames", true, {{3, false}, {6, true}}, {"D0", "U0", "D1", "D0"}},
        {"a double tap within one frame", false, {{2, true}, {3, false}, {4, true}, {5, false}},
         {"U0", "D1", "U0", "D1", "U0"}},
        {"a hold over several frames", false, {{3, true}, {40, false}}, {"U0", "D1", "D0", "U0", "U0"}},
    };
    for (bool button : {false, true})
        for (const Case& c : cases) {
            testenv::FreshProgram();
            if (c.heldBefore) {
                button ? platform::ScriptMouseDown(1) : platform::ScriptKeyDown(kKey);
                platform::PollEvents();
                button ? platform::MouseHit(1) : platform::KeyHit(kKey);
            }
            for (auto [ms, press] : c.events) press ? PressAt(ms, button) : ReleaseAt(ms, button);
            EXPECT_EQ(RunFrames(static_cast<int>(c.frames.size()), button), c.frames)
                << c.what << (button ? " (mouse button)" : " (key)");
        }
}

TEST(Input, EventsKeepTheirOrderAndAPressIsSeenWhereItWasMade) {
    testenv::FreshProgram();
    // A quick tap of W, then a click at (100, 200) and a move on, all in one frame:
    // what follows W's release waits with it; the click then waits a frame more,
    // until a frame has noted the place the pointer moved to, and is seen there.
    platform::ScriptAt(4, [] {
        platform::ScriptKeyTap('W');
        platform::ScriptMouseMove(100, 200);
        platform::ScriptMouseDown(1);
        platform::ScriptMouseMove(300, 400);
        platform::ScriptMouseUp(1);
    });
    const long long pressesBefore = platform::MousePressNumber(1);
    RunFrames(1, false);
    EXPECT_TRUE(platform::KeyDown('W'));
    EXPECT_FALSE(platform::MouseDown(1));
    RunFrames(1, false);
    EXPECT_FALSE(platform::KeyDown('W'));
    EXPECT_FALSE(platform::MouseDown(1));
    EXPECT_EQ(platform::MouseX(), 100);
    RunFrames(1, false);
    EXPECT_TRUE(platform::MouseDown(1));
    EXPECT_EQ(platform::MousePressNumber(1), pressesBefore + 1);
    EXPECT_EQ(platform::MousePressX(1), 100);
    EXPECT_EQ(platform::MousePressY(1), 200);
    EXPECT_EQ(platform::MouseX(), 300);
    RunFrames(1, false);
    EXPECT_FALSE(platform::MouseDown(1));
}

TEST(Input, TypedCharactersComeWithTheirKeyPresses) {
    testenv::FreshProgram();
    // "aa" typed within one frame, as the window system sends it: each key press
    // with its character, then the release.
    platform::ScriptAt(3, [] {
        for (char c : {'a', 'a'}) {
            platform::ScriptKeyDown('A');
            platform::ScriptChar(c);
            platform::ScriptKeyUp('A');
        }
    });
    std::string typed;
    for (int f = 0; f < 4; ++f) {
        RunFrames(1, false);
        typed += platform::KeyDown('A') ? 'D' : 'U';
        for (int c; (c = platform::GetChar()) != 0;) typed += static_cast<char>(c);
    }
    EXPECT_EQ(typed, "DaUDaU");
}

TEST(Input, PressesNobodyReadsAreDroppedAfterTwoFrames) {
    // A press arriving during frame 0 is readable in frames 1 and 2 (slow-system
    // mode reads some keys on every other frame), and gone from frame 3 on.
    struct Case {
        int readInFrame;
        int hits;
    } cases[] = {{1, 1}, {2, 1}, {3, 0}, {6, 0}};
    for (bool button : {false, true})
        for (const Case& c : cases) {
            testenv::FreshProgram();
            platform::ScriptAt(5, [button] {
                button ? platform::ScriptMouseDown(1) : platform::ScriptKeyDown(kKey);
            });
            for (int f = 0; f < c.readInFrame; ++f) {
                while (platform::Millisecs() < (f + 1) * kFrameMs) platform::Delay(1);
                platform::PollEvents();
            }
            EXPECT_EQ(button ? platform::MouseHit(1) : platform::KeyHit(kKey), c.hits)
                << "read in frame " << c.readInFrame << (button ? " (mouse button)" : " (key)");
        }
}

TEST(Input, AFlushForgetsPressesStillWaitingBehindAnUnseenRelease) {
    // The button that ended a screen is held; during a wait that only sleeps it is
    // let go, clicked again and a key is typed. The new click waits behind the
    // unseen release, so a flush must forget it too, and the typing with it.
    testenv::FreshProgram();
    platform::ScriptMouseDown(1);
    platform::PollEvents();
    platform::ScriptAt(3, [] { platform::ScriptMouseUp(1); });
    platform::ScriptAt(6, [] { platform::ScriptMouseDown(1); });
    platform::ScriptAt(8, [] {
        platform::ScriptKeyDown('X');
        platform::ScriptChar('x');
    });
    while (platform::Millisecs() < 40) platform::Delay(10);
    platform::FlushKeys();
    platform::FlushMouse();
    EXPECT_FALSE(platform::MouseDown(1));
    EXPECT_EQ(RunFrames(3, true), (std::vector<std::string>{"U0", "U0", "U0"}));
    EXPECT_EQ(platform::GetChar(), 0);
}

}  // namespace
