// How a game goes on and ends on the game screen: the swap and its price, the
// all-tiles bonus and the natural end, the quit button and the pause menu's Quit,
// "Game Over", and keys of one game or screen never reaching the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "frame/settings_panel.h"
#include "game_fixture.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/settings.h"
#include "shared/surface.h"

namespace gametest {
namespace {

TEST_F(GameScreen, ASwapAtZeroCountsDownToMinusFiftyWithNewTiles) {
    std::vector<int> before;
    std::vector<int> scores;
    everyFrame_ = [&] { scores.push_back(GameScore); };
    DragToSlot(1, 4);  // a lone tile on the board goes back too
    Settle();
    Check([&] { before.assign(RackLetter + 1, RackLetter + 10); });
    Click(SwapButtonX() + 48, ButtonY() + 48);
    Until([] { return PendingPoints == 0; });
    Check([&] {
        EXPECT_EQ(GameScore, -50);
        EXPECT_EQ(CountEffect(kPointSound, 1.8), 50);
        for (size_t k = 1; k < scores.size(); ++k) EXPECT_GE(scores[k] - scores[k - 1], -1);
        EXPECT_EQ(TilesLeft, 91);
        EXPECT_EQ(RackTileCount(), 9);
        EXPECT_EQ(BoardTile[4], 0);
        EXPECT_EQ(BrokenTileRule(), "");
    });
    ClickQuit();
    EXPECT_EQ(RunGame().Score, -50);
}

TEST_F(GameScreen, QuittingDuringTheCountDownStillPaysForTheSwap) {
    Click(SwapButtonX() + 48, ButtonY() + 48);
    Check([] { EXPECT_LT(PendingPoints, -40); });
    PointAt(QuitButtonX() + 48, ButtonY() + 48);
    Press(1);
    Scores record = RunGame();
    EXPECT_EQ(record.Quit, 1);
    EXPECT_EQ(record.Score, -50);
}

TEST_F(GameScreen, NoSwapOverAValidWordNorWithAnEmptyBag) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QI"); });
    LayWord(2, 2);
    Click(SwapButtonX() + 48, ButtonY() + 48);
    Check([this] {
        EXPECT_TRUE(Images(SwapImage).empty());
        EXPECT_EQ(PendingPoints, 0);
        EXPECT_EQ(TilesLeft, 91);
        EXPECT_EQ(BoardTile[2], 1);
    });
    ClickQuit();
    RunGame();

    SetGameStartHook([] { RigLastTiles("QIX"); });
    Wait(2);
    Click(SwapButtonX() + 48, ButtonY() + 48);
    Check([this] {
        EXPECT_TRUE(Images(SwapImage).empty());
        EXPECT_EQ(PendingPoints, 0);
        EXPECT_EQ(RackTileCount(), 3);
    });
    ClickQuit();
    RunGame();
}

TEST_F(GameScreen, BonusAndEndWaitForTheStarsAndLeaveTheRecord) {
    SetGameStartHook([] { RigLastTiles("QI"); });
    size_t starsAtBonus = 0;
    bool bonusSeen = false, endSeen = false;
    size_t starsAtEnd = 1;
    int pendingAtEnd = -1;
    everyFrame_ = [&] {
        if (!bonusSeen && !BonusMessage.empty()) {
            bonusSeen = true;
            starsAtBonus = Particles.size();
        }
        if (!endSeen && ExitCode == kGameFinished) {
            endSeen = true;
            starsAtEnd = Particles.size();
            pendingAtEnd = PendingPoints;
        }
    };
    LayWord(2, 2);
    ClickLowerBand();
    Check([] {
        EXPECT_EQ(TilesLeft, 0);
        EXPECT_EQ(RackTileCount(), 0);
        EXPECT_TRUE(BonusMessage.empty());  // the word's stars are still up
    });
    Scores record = RunGame();
    EXPECT_TRUE(bonusSeen);
    EXPECT_EQ(starsAtBonus, 256u);  // only the bonus burst itself
    EXPECT_EQ(CountEffect(kWordMetSound, 2.0), 1);
    EXPECT_TRUE(endSeen);
    EXPECT_EQ(starsAtEnd, 0u);
    EXPECT_EQ(pendingAtEnd, 0);
    EXPECT_EQ(record.Score, 113);
    EXPECT_EQ(record.Quit, 0);
    EXPECT_EQ(record.Name, "Tester");
    EXPECT_EQ(BonusMessage, kBonusText);
}

TEST_F(GameScreen, QuitButtonNeedsAFreshPress) {
    SetGameStartHook([] { RigRack("QX"); });
    LayWord(2, 2);
    PointAt(ScreenWidth / 2, 40);
    Press(1);  // refused word: the press has acted
    Wait(2);
    PointAt(QuitButtonX() + 48, ButtonY() + 48);
    Wait(5);
    Check([] { EXPECT_EQ(ExitCode, 0); });
    Release(1);
    Wait(2);
    Press(1);
    Scores record = RunGame();
    EXPECT_EQ(record.Quit, 1);
}

TEST_F(GameScreen, QuitFromThePauseMenuEndsTheGameAsAQuit) {
    QuitThroughThePauseMenu();
    Scores record = RunGame();
    EXPECT_EQ(record.Quit, 1);
    EXPECT_EQ(ExitCode, 99);
}

TEST_F(GameScreen, KeyOnePostsTheTestMessageAndGameOverIsShown) {
    platform::EnableDrawLog(true);
    Wait(2);
    Do([] { platform::ScriptKeyTap('1'); });
    Wait(2);
    Check([] {
        ASSERT_EQ(Comments.size(), 1u);
        EXPECT_EQ(Comments[0].txt, "This is a Test Comment");
    });
    std::vector<platform::DrawRecord> banner;
    bool captured = false;
    everyFrame_ = [&] {
        // The banner frame ends at the second of its two presents.
        if (ExitCode != kStillPlaying && !captured) {
            for (const auto& r : LastFrame())
                if (r.op == "text" && r.text == "Game Over") banner.push_back(r);
            if (!banner.empty()) captured = true;
        }
    };
    ClickQuit();
    RunGame();
    ASSERT_EQ(banner.size(), 75u);
    EXPECT_EQ(banner.back().r, 255);
    EXPECT_EQ(banner.back().b, 0);
    EXPECT_EQ(banner[0].r, 255);
    EXPECT_EQ(banner[0].b, 255);
    EXPECT_EQ(banner[49].r, 8);
    EXPECT_EQ(banner[0].handle, Fonts[kBannerFont]);
}

TEST_F(GameScreen, AOneTypedInTheNameEntryDoesNotReachTheNextGame) {
    // The name entry reads the typed character, not the key's press: the press
    // must not post the test message in the game that follows.
    bool typed = false;
    everyFrame_ = [&typed] {
        if (GameState == kTitleScreen && !typed) {
            platform::ScriptKeyDown('1');
            platform::ScriptChar('1');
            platform::ScriptKeyUp('1');
            typed = true;
        }
    };
    ClickQuit();
    EXPECT_EQ(RunGame().Name, "Tester1");
    everyFrame_ = nullptr;
    Wait(5);
    Check([] {
        for (const Comment& c : Comments) EXPECT_NE(c.txt, "This is a Test Comment");
    });
    ClickQuit();
    RunGame();
}

}  // namespace
}  // namespace gametest
