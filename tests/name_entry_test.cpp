#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/testing.h"
#include "scores/name_entry.h"
#include "scores/score_records.h"
#include "support/test_env.h"
#include "services/common_assets.h"
#include "services/display_setup.h"
#include "shared/assets.h"
#include "shared/surface.h"

namespace {

// Drives the name entry with the scripted player: each step scripts some input
// and the next one starts once the name reads as that step expects, so the test
// does not depend on how many polls a frame takes.
class NameEntryTest : public ::testing::Test {
protected:
    struct Step {
        std::function<void()> act;
        std::string expect;  // the name once the step took effect; "*" for any
    };

    void SetUp() override {
        testenv::FreshProgram();
        platform::EnableDrawLog(true);
        ScreenWidth = 1280;
        ScreenHeight = 960;
        for (int k = 1; k <= kLastFontRole; ++k) Fonts[k] = 900 + k;
    }
    void TearDown() override { testenv::FreshProgram(); }

    // Runs EnterName for a game of the score with the steps; returns false when
    // it had to be stopped.
    bool Run(const std::vector<Step>& steps, int64_t score = 0) {
        testenv::Script& player = testenv::Player();
        player.pollLimit = 6000;
        for (const Step& step : steps) {
            player.Do([this, act = step.act] {
                act();
                lastActPoll_ = testenv::Player().polls;
            });
            const std::string expect = step.expect;
            player.Until([expect] { return expect == "*" || PlayerName == expect; });
        }
        player.Start();
        try {
            EnterName(score);
        } catch (const testenv::TimedOut&) {
            player.Stop();
            return false;
        }
        player.Stop();
        stepsLeft_ = player.StepsLeft();
        pollsAfterLastAct_ = player.polls - lastActPoll_;
        return true;
    }

    static std::function<void()> Type(char c) {
        return [c] { platform::ScriptChar(static_cast<unsigned char>(c)); };
    }
    static std::function<void()> Tap(int key) {
        return [key] { platform::ScriptKeyTap(key); };
    }
    // Holds a key or the button for a few polls, then lets go.
    static std::vector<Step> Hold(std::function<void()> down, std::function<void()> up) {
        std::vector<Step> steps{{down, "*"}};
        for (int k = 0; k < 8; ++k) steps.push_back({[] {}, "*"});
        steps.push_back({up, "*"});
        return steps;
    }
    size_t stepsLeft_ = 0;
    long long lastActPoll_ = 0, pollsAfterLastAct_ = 0;
};

TEST_F(NameEntryTest, TypingAppendsToTheNameAndEnterConfirms) {
    bool title = false, name = false, score = false, hint = false;
    testenv::Player().everyPoll = [&] {
        for (const platform::DrawRecord& d : testenv::Player().LastFrame()) {
            title |= d.handle == Fonts[kHeadlineFont] && d.text == "Enter Your Name";
            name |= d.handle == Fonts[kBannerFont] && (d.text == "PlayerXy_" || d.text == "PlayerXy ");
            // The game's score above the heading, how to confirm under the name.
            score |= d.text == "Final Score : -35" && d.y < 960 / 2 - 100;
            hint |= d.text == "Enter to confirm" && d.y > 960 / 2;
        }
        return true;
    };
    ASSERT_TRUE(Run({
        {Type('X'), "PlayerX"},
        {[] { platform::ScriptChar('|'); platform::ScriptChar('y'); }, "PlayerXy"},  // "|" is not taken
        {Type('\t'), "*"},  // control characters are not taken either
        {Type('z'), "PlayerXyz"},
        {Tap(platform::kKeyBackspace), "PlayerXy"},
        {Tap(platform::kKeyReturn), "*"},
    }, -35));
    EXPECT_EQ(PlayerName, "PlayerXy");
    EXPECT_TRUE(title);
    EXPECT_TRUE(name);
    EXPECT_TRUE(score);
    EXPECT_TRUE(hint);
}

TEST_F(NameEntryTest, BackspaceOnEmptyNameDoesNothingAndEscapeConfirms) {
    PlayerName = "";
    std::vector<Step> steps = {
        {Tap(platform::kKeyBackspace), "*"},
        {[] {}, "*"},
        {[] {}, "*"},
        {Type('a'), "a"},
        {Tap(platform::kKeyBackspace), ""},
        {Tap(platform::kKeyBackspace), "*"},
    };
    for (const Step& s : Hold([] { platform::ScriptKeyDown(platform::kKeyEscape); },
                              [] { platform::ScriptKeyUp(platform::kKeyEscape); }))
        steps.push_back(s);
    ASSERT_TRUE(Run(steps));
    EXPECT_EQ(PlayerName, "");  // an empty name is accepted
    EXPECT_FALSE(platform::KeyDown(platform::kKeyEscape));  // returned only once it was let go
}

// A loaded system shows 25 frames a second while the player types 50
// characters: the entry takes one a frame, and the rest wait in order. A name
// of 5,000 characters is stored whole (names have no length limit).
TEST_F(NameEntryTest, CharactersTypedFasterThanFramesAllArriveInOrder) {
    PlayerName = "";
    std::string typed;
    for (int i = 0; i < 5000; ++i) typed += static_cast<char>('a' + (i * 7) % 26);
    for (int i = 0; i < 5000; ++i) platform::ScriptAt(20 * (i + 1), [c = typed[i]] { platform::ScriptChar(c); });
    testenv::Script& player = testenv::Player();
    player.pollLimit = 20000;
    bool confirmed = false;
    player.everyPoll = [&] {
        platform::AdvanceVirtualClock(24);  // with the frame's own 16 ms: 40 ms a frame
        if (!confirmed && PlayerName.size() >= typed.size()) {
            confirmed = true;
            platform::ScriptKeyTap(platform::kKeyReturn);
        }
        return true;
    };
    player.Start();
    EnterName(0);
    player.Stop();
    EXPECT_EQ(PlayerName.size(), typed.size());
    EXPECT_EQ(PlayerName, typed);
    EXPECT_EQ(CleanScoreName(PlayerName), typed) << "stored as typed";
}

TEST_F(NameEntryTest, ClickConfirmsAndBothEndsWaitForRelease) {
    // The button is still held from the game: it must not confirm the name at once.
    platform::ScriptMouseDown(1);
    platform::ScriptFrameMark();
    platform::PollEvents();
    std::vector<Step> steps = {
        {[] { platform::ScriptMouseUp(1); }, "*"},
        {Type('Z'), "PlayerZ"},
    };
    for (const Step& s : Hold([] { platform::ScriptMouseDown(1); }, [] { platform::ScriptMouseUp(1); }))
        steps.push_back(s);
    ASSERT_TRUE(Run(steps));
    EXPECT_EQ(PlayerName, "PlayerZ");
    // The release was the last thing it saw: it returned at the poll that took it.
    EXPECT_EQ(stepsLeft_, 1u);
    EXPECT_EQ(pollsAfterLastAct_, 0);
    EXPECT_FALSE(platform::MouseDown(1));
}
}  // namespace
