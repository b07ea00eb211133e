// Words played through the game screen: the score and its count-up, the targets
// met and missed, the word multipliers, and the refusals (two runs, a dragged
// tile, an invalid word).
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

// Drives the game screen through its fixture: a start hook rigs the rack, helpers lay tiles on
// board slots and press over the bands, and Check blocks read game globals and drawn text from the
// draw log. The tests cover QI scoring 13 and counting up one point per frame, targets met or
// missed at their edges, the target a first word sets, a triple-word run, and the refusals. Each
// test ends with ClickQuit and RunGame, whose returned record carries the final score.
TEST_F(GameScreen, QiThroughTheLowerBandEarnsThirteenCountedOnePerFrame) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QI"); });
    std::vector<int> scores;
    // Keeps the score of every frame so that the step between frames can be checked once the
    // count-up ends.
    everyFrame_ = [&] { scores.push_back(GameScore); };
    LayWord(2, 2);
    Check([this] {
        EXPECT_EQ(AssembledWord, "QI");
        EXPECT_EQ(WordValid, 1);
        EXPECT_NE(Text("Score : 13"), nullptr);
        EXPECT_EQ(Text("13 x 1"), nullptr);  // no multiplier line for x 1
    });
    // Over the band the word turns green.
    PointAt(ScreenWidth / 2, LowerBandY() + 40);
    Check([this] {
        int green = 0;
        for (const auto& r : LastFrame())
            if (r.op == "rect" && r.r == 0 && r.g == 80 && r.b == 0) ++green;
        // With the pointer over the lower band, exactly two rects of colour (0, 80, 0) must be
        // drawn.
        EXPECT_EQ(green, 2);
        const platform::DrawRecord* score = Text("Score : 13");
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->g, 255);
        EXPECT_EQ(score->r, 180);
    });
    // Checked while the button is still held: the play has already happened, with one met sound,
    // 256 particles and board slots 2 and 3 emptied.
    Press(1);
    Wait(1);
    Check([] {
        EXPECT_EQ(LastResult, 1);
        EXPECT_EQ(LastWord, "QI");
        EXPECT_EQ(CountEffect(kWordMetSound, 1), 1);
        EXPECT_EQ(Particles.size(), 256u);
        EXPECT_EQ(TargetScore, 13);
        EXPECT_EQ(TilesLeft, 89);
        EXPECT_EQ(BoardTile[2] + BoardTile[3], 0);
    });
    Release(1);
    // The count-up has finished once PendingPoints reaches zero.
    Until([] { return PendingPoints == 0; });
    Check([&] {
        EXPECT_EQ(GameScore, 13);
        // Thirteen point sounds, one for each point counted.
        EXPECT_EQ(CountEffect(kPointSound, 2.0), 13);
        for (const Effect& e : Effects()) {
            if (e.n == kPointSound) {
                EXPECT_DOUBLE_EQ(e.volume, 0.3);
            }
        }
        // No frame adds more than one point, so the 13 points take at least 13 frames.
        for (size_t k = 1; k < scores.size(); ++k) EXPECT_LE(scores[k] - scores[k - 1], 1);
        EXPECT_NE(Text("Last Word : QI (13)  Earned"), nullptr);
        EXPECT_NE(Text("Best Word : QI (13)"), nullptr);
        std::string target = (TargetDirection == kMoreThan ? "Target : More than " : "Target : Less than ") + std::string("13");
        EXPECT_NE(Text(target), nullptr);
    });
    ClickQuit();
    EXPECT_EQ(RunGame().Score, 13);
}

// A case rigs letters, a target direction (1 or -1) and a target value, then lays the letters from
// firstSlot on; score and result (1 met, 0 missed) are what it expects.
struct TargetCase {
    const char* name;
    int direction, target;
    const char* letters;
    int firstSlot;
    int score, result;
};

// Named in test output by its case name rather than its bytes.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class GameTargets : public GameFixture, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(GameTargets, PlayedWordMeetsOrMissesItsTarget) {
    const TargetCase& c = GetParam();
    SetGameStartHook([&] {
        RigRack(c.letters);
        TargetDirection = c.direction;
        TargetScore = c.target;
    });
    // Rack tile k+1 goes to slot firstSlot+k, so the letters lie in consecutive slots; the loop
    // stops at the string's terminator.
    for (int k = 0; c.letters[k]; ++k) DragToSlot(k + 1, c.firstSlot + k);
    Settle();
    ClickLowerBand();
    Check([&] {
        EXPECT_EQ(LastWordScore, c.score);
        EXPECT_EQ(LastResult, c.result);
        EXPECT_EQ(CountEffect(c.result == 1 ? kWordMetSound : kWordMissedSound), 1);
        // A met target adds the score, either still pending or already counted, while a miss adds
        // nothing.
        EXPECT_EQ(PendingPoints + GameScore, c.result == 1 ? c.score : 0);
    });
    ClickQuit();
    RunGame();
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GameTargets,
    ::testing::Values(TargetCase{"TwelveMeetsMoreThanTwelve", 1, 12, "QI", 8, 12, 1},
                      TargetCase{"TwelveMeetsLessThanTwelve", -1, 12, "QI", 8, 12, 1},
                      TargetCase{"ElevenMissesMoreThanTwelve", 1, 12, "XI", 2, 11, 0},
                      TargetCase{"ThirteenMissesLessThanTwelve", -1, 12, "QI", 2, 13, 0},
                      TargetCase{"BlanksOnlyMissTheOpeningTarget", 1, 1, "??", 2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreen, AWordOfFiveAlwaysLeadsToMoreThanFive) {
    // Six seeds, so the outcome cannot depend on one draw of the random source.
    for (int seed = 1; seed <= 6; ++seed) {
        SetGameStartHook([seed] {
            RigRack("AD");
            platform::SeedRnd(seed);
        });
        LayWord(2, 8);  // A plain, D doubled: 1 + 4
        ClickLowerBand();
        Check([seed] {
            EXPECT_EQ(LastWordScore, 5) << seed;
            EXPECT_EQ(TargetDirection, 1) << seed;
            EXPECT_EQ(TargetScore, 5) << seed;
        });
        ClickQuit();
        RunGame();
    }
}

TEST_F(GameScreen, WordOnSlotsOneToFourIsTripledWithItsThirdLetterTripled) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QUIT"); });
    LayWord(4, 1);
    Check([this] {
        // Q 10 + U 1 + I 1 x 3 + T 1 = 15, triple word.
        EXPECT_EQ(WordMultiplier, 3);
        EXPECT_NE(Text("15 x 3"), nullptr);
        EXPECT_NE(Text("Score : 45"), nullptr);
        EXPECT_NE(Text("QUIT"), nullptr);
    });
    ClickQuit();
    RunGame();
}

TEST_F(GameScreen, TwoRunsCannotBePlayedUntilTheGapIsGone) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QIX"); });
    // Rack tiles 1 to 3 go to slots 2, 3 and 5, leaving slot 4 empty between two runs.
    LayTiles({{1, 2}, {2, 3}, {3, 5}});
    ClickLowerBand();
    Check([this] {
        // A click with two runs plays nothing and sounds nothing, not even the refusal.
        EXPECT_EQ(RunState, 3);
        EXPECT_EQ(LastResult, -1);
        EXPECT_EQ(CountEffect(kWordMetSound) + CountEffect(kWordMissedSound) + CountEffect(kRefusalSound), 0);
        EXPECT_EQ(Text("QI"), nullptr);
    });
    // X is dropped off the board in the lower-left corner and goes home, leaving QI as one run.
    DragTo(3, 40, ScreenHeight - 40);
    Settle();
    ClickLowerBand();
    Check([] {
        EXPECT_EQ(LastResult, 1);
        EXPECT_EQ(LastWord, "QI");
    });
    ClickQuit();
    RunGame();
}

TEST_F(GameScreen, ADraggedTileBlocksPlayingAndTheRefusal) {
    SetGameStartHook([] { RigRack("QXI"); });
    // Carries rack tile i into the lower band with the left button, presses the
    // right one too, and drops it there (away from the board: it goes home).
    auto carryIntoBand = [this](int i) {
        PickUp(i);
        PointAt(ScreenWidth / 2, LowerBandY() + 40);
        Press(2);
        Wait(4);
        // While the right button goes down over the band, the tile is still carried.
        Check([] { EXPECT_NE(DraggedTile, 0); });
        Release(2);
        Wait(2);
        Release(1);
        Wait(3);
    };
    LayWord(2, 2);  // QX: not a word
    // QX is invalid, yet the carry's right press sounds no refusal, only the away sound as the
    // tile returns.
    carryIntoBand(3);
    Check([] {
        EXPECT_EQ(CountEffect(kRefusalSound), 0);
        EXPECT_EQ(CountEffect(kTileAwaySound), 1);
    });
    DragTo(2, 40, ScreenHeight - 40);
    DragToSlot(3, 3);  // QI
    carryIntoBand(2);
    Check([] {
        // Even with a valid word, the right press made while carrying a tile does not play it.
        EXPECT_EQ(LastResult, -1);
        EXPECT_EQ(CountEffect(kRefusalSound), 0);
        EXPECT_EQ(WordValid, 1);
    });
    ClickLowerBand();
    Check([] { EXPECT_EQ(LastWord, "QI"); });
    ClickQuit();
    RunGame();
}

TEST_F(GameScreen, AnInvalidWordSoundsTheRefusalOncePerPress) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QX"); });
    LayWord(2, 2);
    Check([this] {
        const platform::DrawRecord* word = Text("QX");
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->r, 255);
        EXPECT_EQ(word->g, 0);
    });
    PointAt(ScreenWidth / 2, 40);  // upper band
    Press(1);
    // Each button is held for ten frames, yet each press sounds the refusal only once, two in all.
    Wait(10);
    Release(1);
    Wait(2);
    Press(2);
    Wait(10);
    Release(2);
    Wait(2);
    Check([] {
        EXPECT_EQ(CountEffect(kRefusalSound), 2);
        EXPECT_EQ(LastResult, -1);
        // The refused word stays on the board.
        EXPECT_EQ(BoardTile[2], 1);
    });
    ClickQuit();
    RunGame();
}

}  // namespace
}  // namespace gametest
