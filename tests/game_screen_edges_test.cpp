// Edges of the game screen a player meets: "Game Over" over the final frame in
// slow-system mode, the letter a blank stands for, the shake of a refused word,
// and the dragged tile passing over the others.
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "shared/clock.h"
#include "shared/settings.h"
#include "wordgame/refusal_shake.h"

namespace gametest {
namespace {

// In slow-system mode every other frame draws no images; the game's final frame
// drawn again under "Game Over" is presented, so it must draw them whatever the
// frame it follows.
TEST_F(GameScreen, GameOverInSlowSystemModeStandsOverTheBoardAndTheRack) {
    enum Ending { kQuitButton, kPauseMenuQuit, kNaturalEnd };
    for (Ending ending : {kQuitButton, kPauseMenuQuit, kNaturalEnd}) {
        OpenSurface(1280, 960);
        Settings[kSlowSystemSetting] = 1;
        platform::EnableDrawLog(true);
        if (ending == kNaturalEnd) SetGameStartHook([] { RigLastTiles("QI"); });
        std::vector<platform::DrawRecord> banner;
        bool paused = false, forced = false;
        everyFrame_ = [&] {
            // The game's last frame is made one that slow-system mode leaves
            // without images (SkipFrame turns to 1 right after this poll).
            paused = paused || GameState == kPauseMenuOpen;
            const bool last = ExitCode != kStillPlaying || (paused && GameState == kGameRunning);
            if (last && !forced) {
                SkipFrame = 0;
                forced = true;
            }
            if (banner.empty())
                for (const auto& r : LastFrame())
                    if (r.op == "text" && r.text == "Game Over") banner = LastFrame();
        };
        if (ending == kQuitButton) {
            DragToSlot(3, 5);  // a tile on the board too
            ClickQuit();
        } else if (ending == kPauseMenuQuit) {
            QuitThroughThePauseMenu();
        } else {
            LayWord(2, 2);
            ClickLowerBand();
        }
        RunGame();
        SetGameStartHook(nullptr);
        everyFrame_ = nullptr;
        ASSERT_TRUE(forced) << ending;
        ASSERT_FALSE(banner.empty()) << ending;
        int slots = 0, backdrop = 0, tiles = 0;
        size_t lastImage = 0, firstBanner = banner.size();
        for (size_t i = 0; i < banner.size(); ++i) {
            const platform::DrawRecord& r = banner[i];
            if (r.op == "text" && r.text == "Game Over") firstBanner = std::min(firstBanner, i);
            if (r.op != "image" || r.handle != GfxImage) continue;
            lastImage = i;
            if (r.frame >= 28 && r.frame <= 32) ++slots;
            else if (r.frame >= 35 && r.frame <= 47) ++backdrop;
            else if (r.frame <= 26) ++tiles;
        }
        EXPECT_EQ(slots, 13) << ending;
        EXPECT_EQ(backdrop, 12) << ending;
        // The natural end comes once every tile is used.
        EXPECT_EQ(tiles, ending == kNaturalEnd ? 0 : 9) << ending;
        EXPECT_LT(lastImage, firstBanner) << ending << ": the banner goes over the game";
    }
}

// A blank's letter on the board once the word is valid, and the word as played in
// "Last Word" and "Best Word"; the word over the board keeps "?" (it is what is
// looked up) and the score counts the blank as 0.
TEST_F(GameScreen, ABlankShowsTheLetterItStandsForOnceTheWordIsValid) {
    platform::EnableDrawLog(true);
    // The blank's letter: one letter drawn over the blank tile, in blue.
    auto blankLetter = [] {
        for (const auto& r : LastFrame())
            if (r.op == "text" && r.text.size() == 1 && r.b == 210 && r.r == 40) return r.text;
        return std::string();
    };
    SetGameStartHook([] { RigRack("QX?"); });
    LayWord(3, 2);
    Check([&] {
        EXPECT_EQ(AssembledWord, "QX?");
        EXPECT_EQ(WordValid, 0);
        EXPECT_EQ(blankLetter(), "") << "no letter for a word that is not valid";
    });
    ClickQuit();
    RunGame();

    SetGameStartHook([] { RigRack("G?OOVES"); });
    int score = 0;
    LayWord(7, 2);
    Check([&] {
        EXPECT_EQ(AssembledWord, "G?OOVES");
        EXPECT_EQ(WordValid, 1);
        EXPECT_NE(Text("G?OOVES"), nullptr) << "the word over the board is the pattern";
        EXPECT_EQ(blankLetter(), "R");
        // Drawn over the blank tile lying on slot 3.
        for (const auto& r : LastFrame())
            if (r.op == "text" && r.text == "R") {
                EXPECT_GT(r.x, SlotX(3));
                EXPECT_LT(r.x, SlotX(3) + kTileSize);
            }
        score = WordScore();
        EXPECT_EQ(score, LetterSum * WordMultiplier);
    });
    ClickLowerBand();
    Wait(2);
    Check([&] {
        EXPECT_EQ(LastWord, "GROOVES");
        EXPECT_EQ(BestWord, "GROOVES");
        EXPECT_EQ(LastWordScore, score);
        EXPECT_NE(Text("Best Word : GROOVES (" + std::to_string(score) + ")"), nullptr);
        EXPECT_NE(Text("Last Word : GROOVES (" + std::to_string(score) + ")  Earned"), nullptr);
    });
    ClickQuit();
    RunGame();
}

TEST(RefusalShake, SwingsTwelvePixelsAndDiesAwayWithinThreeTenthsOfASecond) {
    testenv::FreshProgram();
    StopShakes();
    platform::SetVirtualClock(1000);
    EXPECT_EQ(WordShakeOffset(), 0) << "still before any shake";
    ShakeWord();
    struct Case {
        int ms;  // since the shake began
        int offset;
    } cases[] = {{0, 0}, {10, 11}, {25, 0}, {35, -10}, {60, 9}, {290, 0}, {300, 0}, {1000, 0}};
    for (const Case& c : cases) {
        platform::SetVirtualClock(1000 + c.ms);
        EXPECT_EQ(WordShakeOffset(), c.offset) << c.ms << " ms";
        EXPECT_EQ(RackShakeOffset(), 0) << "the rack stays still";
    }
    platform::SetVirtualClock(2000);
    ShakeRack();
    platform::SetVirtualClock(2010);
    EXPECT_EQ(RackShakeOffset(), 11);
    StopShakes();
    EXPECT_EQ(RackShakeOffset(), 0);
}

// A band clicked with a word that is not valid: the refusal sound once and the
// word shaking from side to side for a moment, then standing still again.
TEST_F(GameScreen, ARefusedPlayShakesTheWordOverTheBoard) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QX"); });
    LayWord(2, 2);
    std::vector<double> xs;
    everyFrame_ = [&] {
        if (const platform::DrawRecord* word = Text("QX")) xs.push_back(word->x);
    };
    PointAt(ScreenWidth / 2, 40);  // upper band
    Check([&] { xs.clear(); });
    Press(1);
    Wait(30);
    Release(1);
    Check([&] {
        EXPECT_EQ(CountEffect(kRefusalSound), 1);
        ASSERT_GE(xs.size(), 25u);
        const double rest = xs.front();
        double widest = 0;
        int moved = 0;
        for (double x : xs) {
            widest = std::max(widest, std::fabs(x - rest));
            moved += x != rest;
        }
        EXPECT_GT(widest, 4);
        EXPECT_LE(widest, 12);
        // About 300 ms of the 60-per-second frames, then still.
        EXPECT_GE(moved, 10);
        EXPECT_LE(moved, 19);
        EXPECT_EQ(xs.back(), rest);
    });
    ClickQuit();
    RunGame();
}

// While dragged, a tile is drawn after every other tile, so it passes over them.
TEST_F(GameScreen, TheDraggedTileIsDrawnAboveTheOtherTiles) {
    platform::EnableDrawLog(true);
    auto lastTile = [this] {
        auto tiles = Images(GfxImage, 0, 26);
        return tiles.empty() ? platform::DrawRecord{} : tiles.back();
    };
    PickUp(1);
    PointAt(RackHomeX(6) + 48, RackHomeY() + 48);  // over tile 6 in the rack
    Wait(10);
    Check([&] {
        ASSERT_EQ(DraggedTile, 1);
        EXPECT_EQ(Images(GfxImage, 0, 26).size(), 9u);
        const platform::DrawRecord last = lastTile();
        EXPECT_EQ(last.x, RackX[1] + 48);
        EXPECT_EQ(last.y, RackY[1] + 48);
        EXPECT_LT(std::abs(RackX[1] - RackHomeX(6)), 8) << "it lies over tile 6";
    });
    Release(1);
    Settle();
    Check([&] { EXPECT_EQ(lastTile().x, RackX[9] + 48) << "at rest, the rack in its order"; });
    ClickQuit();
    RunGame();
}

}  // namespace
}  // namespace gametest
