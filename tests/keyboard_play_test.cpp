// Playing the game screen from the keyboard: typed letters lay tiles at the typing
// place, Backspace and Delete lift them, Left and Right slide the word, Enter plays
// or refuses the word, Space shuffles the rack and F3 twice swaps it; the keyboard
// and the mouse mix freely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "frame/messages.h"
#include "game_fixture.h"
#include "wordgame/keyboard_play.h"
#include "wordgame/refusal_shake.h"
#include "wordgame/word_moves.h"

namespace gametest {
namespace {

class Keyboard : public GameFixture {
protected:
    // Presses the keys one frame after another: a run of letters is typed in one
    // frame; <BS> <DEL> <L> <R> <SP> <EN> <F3> are key taps.
    void PressKeys(const std::string& keys) {
        static const std::pair<const char*, int> kNamed[] = {
            {"<BS>", platform::kKeyBackspace}, {"<DEL>", platform::kKeyDelete}, {"<L>", platform::kKeyLeft},
            {"<R>", platform::kKeyRight},      {"<SP>", platform::kKeySpace},   {"<EN>", platform::kKeyReturn},
            {"<F3>", platform::kKeyF3}};
        size_t at = 0;
        while (at < keys.size()) {
            if (keys[at] == '<') {
                const size_t end = keys.find('>', at);
                const std::string name = keys.substr(at, end - at + 1);
                for (const auto& [text, code] : kNamed)
                    if (name == text) Tap(code);
                at = end + 1;
            } else {
                const size_t end = std::min(keys.find('<', at), keys.size());
                Type(keys.substr(at, end - at));
                at = end;
            }
            Wait(1);
        }
    }
    static bool YellowRectAtSlot(const std::vector<platform::DrawRecord>& frame, int s) {
        for (const auto& r : frame)
            if (r.op == "rect" && r.r == 255 && r.g == 255 && r.b == 0 && r.x >= SlotX(s) && r.x < SlotX(s) + kTileSize)
                return true;
        return false;
    }
};

struct TypingCase {
    const char* name;
    const char* rack;   // the nine tiles dealt, left to right
    const char* keys;   // as PressKeys reads them
    const char* board;  // the thirteen slots afterwards
    const char* tiles;  // the rack places of the laid tiles, left to right ("" unchecked)
    int refusals;       // refusal sounds, each with a shake of the rack
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class Typing : public Keyboard, public ::testing::WithParamInterface<TypingCase> {};

const char* const kRack = "QIZATEONS";
const char* const kRackWithBlank = "QIZATEON?";

TEST_P(Typing, KeysLayLiftAndSlideTiles) {
    const TypingCase& c = GetParam();
    SetGameStartHook([&] { RigRack(c.rack); });
    int shake = 0;
    everyFrame_ = [&] { shake = std::max(shake, std::abs(RackShakeOffset())); };
    Settle();
    PressKeys(c.keys);
    Settle();
    Check([&] {
        EXPECT_EQ(BoardLetters(), c.board);
        if (*c.tiles != 0) {
            std::string tiles;
            for (int s = 1; s <= kBoardSlots; ++s)
                if (BoardTile[s] != 0) tiles += static_cast<char>('0' + BoardTile[s]);
            EXPECT_EQ(tiles, c.tiles);
        }
        EXPECT_EQ(CountEffect(kRefusalSound), c.refusals);
        EXPECT_EQ(shake > 0, c.refusals > 0) << "the rack shakes with a refusal, and only then";
        EXPECT_EQ(BrokenTileRule(), "");
        EXPECT_EQ(LastResult, kNoWordYet);
    });
    ClickQuit();
    RunGame();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(
        TypingCase{"LettersOfEitherCaseLayTheirTilesFromSlotOne", kRack, "qI", "QI...........", "12", 0},
        TypingCase{"ARepeatedLetterTakesTheLeftmostTileLeft", "TAXAEEOOS", "aa", "AA...........", "24", 0},
        TypingCase{"ALetterTheRackLacksLaysTheBlank", kRackWithBlank, "qu", "Q?...........", "19", 0},
        TypingCase{"AQuestionMarkLaysTheBlank", kRackWithBlank, "?", "?............", "9", 0},
        TypingCase{"ALetterNeitherTileNorBlankGivesIsRefused", kRack, "xq", "Q............", "1", 1},
        TypingCase{"AQuestionMarkWithoutABlankIsRefused", kRack, "?", ".............", "", 1},
        TypingCase{"DigitsAndSignsLayNothing", kRack, "4-!q", "Q............", "1", 0},
        TypingCase{"ALetterPastTheLastSlotIsRefused", kRack, "<R><R><R><R><R><R><R><R><R><R><R>qiz",
                   "...........QI", "12", 1},
        TypingCase{"BackspaceLiftsTheLastTile", kRack, "qiz<BS>", "QI...........", "12", 0},
        TypingCase{"BackspaceAndDeleteOnAnEmptyBoardDoNothing", kRack, "<BS><DEL>", ".............", "", 0},
        TypingCase{"DeleteLiftsAllAndTypingGoesOnWhereTheWordWas", kRack, "<R><R>qi<DEL>z", "..Z..........", "3", 0},
        TypingCase{"RightSlidesTheWord", kRack, "qi<R><R>", "..QI.........", "12", 0},
        TypingCase{"LeftStopsAtTheFirstSlot", kRack, "<R>qi<L><L>", "QI...........", "12", 0},
        TypingCase{"RightStopsAtTheLastSlot", kRack, "<R><R><R><R><R><R><R><R><R><R>qi<R><R>", "...........QI",
                   "12", 0},
        TypingCase{"ArrowsMoveTheCursorOnAnEmptyBoardWithinIt", kRack, "<L><R><R><L>q", ".Q...........", "1", 0},
        TypingCase{"TheCursorStopsAtTheLastSlot", kRack, "<R><R><R><R><R><R><R><R><R><R><R><R><R><R>q",
                   "............Q", "1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A typed tile is a tile like a dragged one: the two make one word, Backspace
// lifts a dragged tile, and Enter plays the word as a click on a band does.
TEST_F(Keyboard, EnterPlaysAValidWordAsABandClickDoesAndShakesAnInvalidOne) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack(kRack); });
    int wordShake = 0;
    everyFrame_ = [&] { wordShake = std::max(wordShake, std::abs(WordShakeOffset())); };
    Settle();
    PressKeys("zq<EN>");
    Settle();
    Check([&] {
        EXPECT_EQ(AssembledWord, "ZQ");
        EXPECT_EQ(LastResult, kNoWordYet) << "an invalid word is not played";
        EXPECT_EQ(CountEffect(kRefusalSound), 1);
        EXPECT_GT(wordShake, 0) << "the word shakes";
        EXPECT_EQ(RackShakeOffset(), 0);
    });
    // Two runs cannot be played either.
    PressKeys("<DEL>q");
    DragToSlot(2, 4);
    PressKeys("<EN>");
    Check([] {
        EXPECT_EQ(BoardLetters(), "Q..I.........");
        EXPECT_EQ(LastResult, kNoWordYet);
        EXPECT_EQ(CountEffect(kRefusalSound), 2);
    });
    // Dragged next to the typed Q, the I makes one word with it, whose last tile
    // Backspace lifts; dragged back, Enter plays the word.
    DragToSlot(2, 2);
    Check([] { EXPECT_EQ(BoardLetters(), "QI..........."); });
    PressKeys("<BS>");
    Check([] { EXPECT_EQ(BoardLetters(), "Q............"); });
    DragToSlot(2, 2);
    Check([] { EXPECT_EQ(WordValid, 1); });
    PressKeys("<EN>");
    Check([] {
        EXPECT_EQ(LastWord, "QI");
        EXPECT_EQ(LastResult, kWordEarned);
        EXPECT_EQ(LastWordScore, 33) << "Q on the triple word slot: (10 + 1) x 3";
        EXPECT_EQ(CountEffect(kWordMetSound), 1);
        EXPECT_EQ(TilesLeft, 89);
        EXPECT_EQ(BoardLetters(), ".............");
    });
    Until([] { return PendingPoints == 0; });
    // Enter on an empty board does nothing at all.
    PressKeys("<EN>");
    Check([] {
        EXPECT_EQ(GameScore, 33);
        EXPECT_EQ(CountEffect(kRefusalSound), 2);
        EXPECT_EQ(LastWord, "QI");
    });
    ClickQuit();
    EXPECT_EQ(RunGame().Score, 33);
}

TEST_F(Keyboard, SpaceShufflesTheRackAndLeavesTheBoard) {
    SetGameStartHook([] { RigRack(kRack); });
    std::string before;
    Settle();
    PressKeys("qi");
    Settle();
    Check([&] { before = RackLetters(); });
    Tap(platform::kKeySpace);
    Wait(1);
    Check([&] {
        const std::string after = RackLetters();
        EXPECT_NE(after, before) << "the tiles changed places";
        std::string a = after, b = before;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "the same tiles, every place still held or free as before";
        EXPECT_EQ(after.substr(0, 2), "..") << "the places of the tiles on the board stay free";
        EXPECT_EQ(BoardLetters(), "QI...........");
        EXPECT_FALSE(TilesSettled()) << "the tiles glide to their new places";
        EXPECT_EQ(BrokenTileRule(), "");
    });
    Settle();
    // Letters find their tiles wherever the shuffle put them.
    PressKeys("z");
    Check([] { EXPECT_EQ(BoardLetters(), "QIZ.........."); });
    ClickQuit();
    RunGame();
}

TEST_F(Keyboard, F3SwapsTheRackOnlyWhenPressedAgainWithinTwoSeconds) {
    SetGameStartHook([] { RigRack(kRack); });
    // Each message is counted in the first frame that shows it.
    int asks = 0;
    everyFrame_ = [&] {
        for (const Comment& c : Comments)
            if (c.txt == kSwapQuestion && c.tick == 1) ++asks;
    };
    auto asked = [&] { return asks; };
    Settle();
    PressKeys("<F3>");
    Check([&] {
        EXPECT_EQ(asked(), 1);
        EXPECT_EQ(PendingPoints, 0) << "one press does not swap";
    });
    Wait(150);  // over two seconds at 15 ms a frame
    PressKeys("<F3>");
    Check([&] {
        EXPECT_EQ(asked(), 2) << "a press after two seconds asks again";
        EXPECT_EQ(PendingPoints, 0);
        EXPECT_EQ(RackLetters(), kRack);
    });
    Wait(60);
    PressKeys("<F3>");
    Check([] {
        EXPECT_EQ(GameScore + PendingPoints, -50) << "the second press within two seconds swaps";
        EXPECT_EQ(TilesLeft, 91);
        EXPECT_EQ(BrokenTileRule(), "");
    });
    // With a valid word on the board there is no swap to ask for.
    Settle();
    Do([] {
        RigRack(kRack);
        for (int i = 1; i <= kRackTiles; ++i) SendTileHome(i);
    });
    PressKeys("qi<F3><F3>");
    Check([&] {
        EXPECT_EQ(WordValid, 1);
        EXPECT_EQ(asked(), 2);
        EXPECT_EQ(CountEffect(kRefusalSound), 2) << "each press is refused";
        EXPECT_EQ(GameScore + PendingPoints, -50);
    });
    ClickQuit();
    EXPECT_EQ(RunGame().Score, -50);
}

TEST_F(Keyboard, TheSpaceThatAnswersThePauseMenuDoesNotShuffleTheRack) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack(kRack); });
    Settle();
    Do([] { platform::ScriptKeyDown(platform::kKeyEscape); });
    Wait(2);
    Do([] { platform::ScriptKeyUp(platform::kKeyEscape); });
    Until([] { return testenv::Drew("Continue"); });
    Tap(platform::kKeySpace);
    Wait(5);
    Check([] {
        EXPECT_EQ(GameState, kGameRunning);
        EXPECT_EQ(RackLetters(), kRack);
        EXPECT_TRUE(TilesSettled());
    });
    ClickQuit();
    RunGame();
}

TEST_F(Keyboard, TheTypingPlaceIsMarkedWhileTheKeyboardWasUsedLast) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack(kRack); });
    Settle();
    PointAt(ScreenWidth / 2, ScreenHeight / 2 + 100);
    Check([this] { EXPECT_FALSE(YellowRectAtSlot(LastFrame(), 1)) << "the mouse was used last"; });
    PressKeys("<R>");
    Check([this] {
        EXPECT_TRUE(YellowRectAtSlot(LastFrame(), 2));
        EXPECT_FALSE(YellowRectAtSlot(LastFrame(), 1));
    });
    PressKeys("qi");
    Check([this] { EXPECT_TRUE(YellowRectAtSlot(LastFrame(), 4)) << "right after the word"; });
    PointAt(ScreenWidth / 2, ScreenHeight / 2 + 140);
    Check([this] { EXPECT_FALSE(YellowRectAtSlot(LastFrame(), 4)); });
    ClickQuit();
    RunGame();
}

}  // namespace
}  // namespace gametest
