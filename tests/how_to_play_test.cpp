// The How to play card (F1) over a game and over the title screen: nothing pressed
// while it shows, nor the press that closes it, reaches the screen beneath.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "main/title_loop.h"
#include "services/how_to_play.h"
#include "shared/program_state.h"
#include "shared/surface.h"

namespace gametest {
namespace {

class HowToPlay : public GameFixture {
protected:
    void OpenCard() {
        Do([] { platform::ScriptKeyTap(kHowToPlayKey); });
        Wait(3);
        Check([] { ASSERT_TRUE(HowToPlayOpen()); });
    }
    // Presses the button at (x, y) while the card shows: the card closes.
    void ClickCardAway(int x, int y, int button = 1) {
        PointAt(x, y);
        OpenCard();
        Press(button);
        Wait(2);
        Release(button);
        Wait(3);
        Check([] { EXPECT_FALSE(HowToPlayOpen()); });
    }
};

TEST_F(HowToPlay, ClicksAndEscapeThatCloseTheCardDoNotPlayPickUpOrPause) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QI"); });
    bool paused = false;
    everyFrame_ = [&] {
        for (const auto& r : LastFrame())
            if (r.op == "text" && r.text == "Continue") paused = true;
    };
    LayWord(2, 2);
    Check([] { ASSERT_EQ(WordValid, 1); });
    // A click on the lower band would play QI.
    ClickCardAway(ScreenWidth / 2, LowerBandY() + 40);
    Check([] {
        EXPECT_EQ(LastResult, -1) << "the word was not played";
        EXPECT_EQ(RackSlot[1], 2);
    });
    // A press over a rack tile would pick it up.
    int pickups = 0;
    Check([&] { pickups = CountEffect(kPickUpSound); });
    ClickCardAway(RackHomeX(5) + 48, RackHomeY() + 48);
    Check([&] {
        EXPECT_EQ(DraggedTile, 0);
        EXPECT_EQ(CountEffect(kPickUpSound), pickups) << "no tile was picked up";
    });
    // A right click on the band would play the word too.
    ClickCardAway(ScreenWidth / 2, 40, 2);
    Check([] { EXPECT_EQ(LastResult, -1); });
    // Escape closes the card and does not open the pause menu.
    PointAt(ScreenWidth / 2, ScreenHeight / 2 + 200);
    OpenCard();
    Do([] { platform::ScriptKeyDown(platform::kKeyEscape); });
    Wait(3);
    Do([] { platform::ScriptKeyUp(platform::kKeyEscape); });
    Wait(3);
    Check([&] {
        EXPECT_FALSE(HowToPlayOpen());
        EXPECT_FALSE(paused) << "the Escape that closed the card opened the pause menu";
        EXPECT_EQ(ExitCode, 0);
    });
    // The game goes on as before.
    ClickLowerBand();
    Check([] { EXPECT_EQ(LastResult, 1); });
    ClickQuit();
    Scores record = RunGame();
    EXPECT_EQ(record.Quit, 1);
}

TEST_F(HowToPlay, ClosingTheCardOnTheTitleNeitherStartsAGameNorLeaves) {
    GameState = kTitleScreen;
    TitleState t;
    // Settle the title with the pointer on the start button.
    platform::ScriptMouseMove(ScreenWidth / 2, ScreenHeight / 2);
    for (int i = 0; i < 33; ++i) TitleFrame(t);
    // A game that starts is noted and left at once.
    struct GameStarted {};
    bool started = false;
    SetGameStartHook([] { throw GameStarted{}; });
    auto frame = [&] {
        try {
            TitleFrame(t);
        } catch (const GameStarted&) {
            started = true;
        }
    };
    for (bool byEscape : {false, true}) {
        long long polls = 0;
        platform::SetPollHook([&](long long) {
            ++polls;
            if (polls == 1) platform::ScriptKeyTap(kHowToPlayKey);
            if (polls == 5) {
                if (byEscape) platform::ScriptKeyDown(platform::kKeyEscape);
                else platform::ScriptMouseDown(1);
            }
            if (polls == 9) {
                platform::ScriptKeyUp(platform::kKeyEscape);
                platform::ScriptMouseUp(1);
            }
        });
        for (int i = 0; i < 4; ++i) frame();
        platform::SetPollHook(nullptr);
        EXPECT_GE(polls, 9) << "the card ran its frames";
        EXPECT_FALSE(HowToPlayOpen());
        EXPECT_FALSE(started) << (byEscape ? "Escape" : "the click") << " that closed the card started a game";
        EXPECT_EQ(t.quit, 0) << (byEscape ? "Escape" : "the click") << " that closed the card left the title";
    }
    // A fresh click still starts a game.
    platform::ScriptMouseDown(1);
    platform::ScriptFrameMark();
    platform::ScriptMouseUp(1);
    for (int i = 0; i < 3 && !started; ++i) frame();
    EXPECT_TRUE(started);
}

}  // namespace
}  // namespace gametest
