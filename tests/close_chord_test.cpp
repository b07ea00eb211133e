// Alt+F4 closes the program from every screen, however quickly it is tapped: the
// chord counts when F4 comes down while Alt is held, whatever the frames see of
// the two keys (a quick tap often shows a frame F4 without Alt).
#include <gtest/gtest.h>

#include <vector>

#include "frame/closing_screen.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "scores/name_entry.h"
#include "services/frame_service.h"
#include "services/pause_menu.h"
#include "shared/program_state.h"
#include "support/test_env.h"

namespace {

constexpr int LAlt = platform::kKeyLAlt, RAlt = platform::kKeyRAlt, F4 = platform::kKeyF4;

struct KeyEvent {
    int ms;  // virtual time
    int key;
    bool down;
};

// The virtual time the closing began at (its first saver runs first), -1 if never.
int64_t closedAt = -1;

void StartScreen() {
    testenv::FreshProgram();
    testenv::OpenTestDisplay(800, 600);
    closedAt = -1;
    RegisterSaver(kSaveGameInProgress, [] {
        closedAt = platform::Millisecs();
        return true;
    });
}

void Script(const std::vector<KeyEvent>& events) {
    for (const KeyEvent& e : events)
        platform::ScriptAt(e.ms, [e] { e.down ? platform::ScriptKeyDown(e.key) : platform::ScriptKeyUp(e.key); });
    // Any press ends the thank-you page once the closing has shown it.
    platform::ScriptAt(1000, [] { platform::ScriptMouseDown(1); });
}

// Frames of 16 ms (the frame service's pace): a frame's poll comes at its present.
TEST(CloseChord, AQuickAltF4ClosesWhateverItsTiming) {
    struct Case {
        const char* what;
        std::vector<KeyEvent> events;
        bool closes;
    } cases[] = {
        {"tapped within one frame", {{3, LAlt, true}, {4, F4, true}, {5, F4, false}, {6, LAlt, false}}, true},
        {"Alt let go first, within one frame", {{3, LAlt, true}, {4, F4, true}, {5, LAlt, false}, {6, F4, false}},
         true},
        // A quick tap as the window system sends it: Alt reaches one frame, F4 and
        // Alt's release the next, F4's release later.
        {"Alt in one frame, F4 with Alt's release in the next",
         {{10, LAlt, true}, {20, F4, true}, {20, LAlt, false}, {21, F4, false}}, true},
        {"across frames, F4 let go first", {{10, LAlt, true}, {20, F4, true}, {36, F4, false}, {37, LAlt, false}},
         true},
        {"held for frames with the right Alt", {{3, RAlt, true}, {20, F4, true}, {90, F4, false}, {91, RAlt, false}},
         true},
        // Seen by the frame: both keys down together.
        {"F4 held, then Alt", {{3, F4, true}, {10, LAlt, true}, {20, LAlt, false}, {21, F4, false}}, true},
        {"Alt let go before F4 came down", {{3, LAlt, true}, {10, LAlt, false}, {12, F4, true}, {13, F4, false}},
         false},
        {"F4 alone", {{3, F4, true}, {4, F4, false}}, false},
    };
    for (const Case& c : cases) {
        StartScreen();
        Script(c.events);
        int64_t chordAt = -1;
        for (const KeyEvent& e : c.events)
            if (e.key == F4 && e.down) chordAt = e.ms;
        const int status = testenv::RunUntilExit([] {
            for (int frame = 0; frame < 20; ++frame) EndFrame(1);
        });
        if (c.closes) {
            EXPECT_EQ(status, 0) << c.what;
            // At the end of the frame during which the chord came.
            EXPECT_GE(closedAt, chordAt) << c.what;
            EXPECT_LE(closedAt, chordAt + 17) << c.what;
        } else {
            EXPECT_EQ(status, -1) << c.what;
            EXPECT_EQ(closedAt, -1) << c.what;
        }
    }
}

// Screens that wait for a key to be let go before (or after) their frames, and
// the frames of the pause menu and the name entry: a quick chord closes from each
// within a frame, without waiting for the key.
TEST(CloseChord, AQuickAltF4ClosesFromThePauseMenuAndTheNameEntryAndTheirWaits) {
    struct Case {
        const char* what;
        int held;  // a key held from before the screen, never let go (0 none)
        int state;
        void (*run)();
    } cases[] = {
        {"pause menu", 0, kPauseMenuOpen, [] { PauseMenu(); }},
        {"pause menu waiting for Escape to be let go", platform::kKeyEscape, kPauseMenuOpen, [] { PauseMenu(); }},
        {"name entry", 0, kTitleScreen, [] { EnterName(120); }},
        {"name entry waiting for Enter to be let go", platform::kKeyReturn, kTitleScreen, [] { EnterName(120); }},
    };
    for (const Case& c : cases) {
        StartScreen();
        if (c.held) {
            platform::ScriptKeyDown(c.held);
            platform::PollEvents();
        }
        Script({{50, LAlt, true}, {60, F4, true}, {60, LAlt, false}, {61, F4, false}});
        // Should the chord go unheard, the screen still ends (and the case fails).
        const int held = c.held;
        platform::ScriptAt(1100, [held] {
            if (held) platform::ScriptKeyUp(held);
            platform::ScriptMouseUp(1);
        });
        platform::ScriptAt(1150, [] { platform::ScriptKeyTap(platform::kKeyEscape); });
        SetGameState(c.state);
        const int status = testenv::RunUntilExit(c.run);
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_GE(closedAt, 60) << c.what;
        EXPECT_LE(closedAt, 60 + 17) << c.what;
    }
}

}  // namespace
