// The coach on the game screen: the top play of each played word's rack, the notice
// when no word can meet the target, the searches run only when the rack or the
// target changes, and the review of the game after "Game Over".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game_fixture.h"
#include "platform/testing.h"
#include "wordgame/best_play.h"
#include "wordgame/game_review.h"
#include "wordgame/rack_coach.h"
#include "wordgame/turn_log.h"
#include "wordgame/word_moves.h"

namespace gametest {
namespace {

const char* const kNotice = "No word can meet this target";

// The next draws from the bag give these letters in this order (tiles exchanged
// within the bag, so all 100 stay).
void StackBag(const std::string& letters) {
    for (size_t k = 0; k < letters.size(); ++k) {
        const int at = TilesLeft - static_cast<int>(k);
        int n = at;
        while (n >= 1 && TileBag[n] != Letter(letters[k])) --n;
        ASSERT_GE(n, 1) << letters[k] << " is not in the bag";
        std::swap(TileBag[n], TileBag[at]);
    }
}

bool DrewTextStarting(const std::vector<platform::DrawRecord>& frame, const std::string& start) {
    for (const auto& r : frame)
        if (r.op == "text" && r.text.rfind(start, 0) == 0) return true;
    return false;
}

std::string TopPlayText(const BestPlay& play) {
    return "Top play : " + ShownWord(play) + " (" + std::to_string(play.score) + ")";
}

// A game of three words, then a quit: a failed word whose rack allowed nothing
// against its target, an earned word and a failed word whose rack allowed a
// play; each time the line shows what the rack allowed before the refill and the
// next target. The review then adds up the turns.
TEST_F(GameScreen, TopPlayLineNoticeAndReviewFollowTheTurns) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] {
        // Nine vowels: no word of them scores 40 anywhere on the board.
        RigRack("EEUUOAIIA");
        StackBag("ST");
        TargetDirection = kMoreThan;
        TargetScore = 40;
    });
    BestPlay second, third;
    long long searches = 0;
    Settle();
    Check([&] {
        EXPECT_NE(Text(kNotice), nullptr);
        EXPECT_FALSE(DrewTextStarting(LastFrame(), "Top play"));
        searches = TopPlaySearches();
    });
    // No search while nothing changes, tiles laid on the board included.
    LayTiles({{5, 2}, {1, 3}});  // O E: 1 + 1 x 3
    Wait(20);
    Check([&] { EXPECT_EQ(TopPlaySearches(), searches); });
    ClickLowerBand();
    Check([&] {
        EXPECT_EQ(TopPlaySearches(), searches + 1) << "one search for the new rack and target together";
        EXPECT_NE(Text("Last Word : OE (4)  Failed"), nullptr);
        EXPECT_NE(Text("Top play : none met the target"), nullptr);
        EXPECT_EQ(Text(kNotice), nullptr) << "the refilled rack meets More than 4";
        EXPECT_EQ(RackLetter[1], Letter('S'));
        EXPECT_EQ(RackLetter[5], Letter('T'));
        second = FindGameBestPlay();
    });
    LayTiles({{1, 2}, {2, 3}, {6, 4}});  // S E A: 1 + 1 x 3 + 1
    ClickLowerBand();
    Check([&] {
        EXPECT_NE(Text("Last Word : SEA (5)  Earned"), nullptr);
        EXPECT_NE(Text(TopPlayText(second)), nullptr);
        third = FindGameBestPlay();
        EXPECT_TRUE(third.found);
    });
    LayTiles({{7, 2}, {5, 3}});  // I T: 1 + 1 x 3, short of More than 5
    ClickLowerBand();
    Wait(30);
    Check([&] {
        EXPECT_NE(Text("Last Word : IT (4)  Failed"), nullptr);
        EXPECT_NE(Text(TopPlayText(third)), nullptr) << "the line stays until the next word";
    });
    // A swap gives a new rack: the notice is worked out for it.
    Click(SwapButtonX() + 48, ButtonY() + 48);
    Check([&] {
        EXPECT_EQ(TopPlaySearches(), searches + 4);
        EXPECT_EQ(Text(kNotice) != nullptr, !FindGameBestPlay().found);
    });
    // A shuffle moves the letters, it does not change them: no search.
    Check([] { ASSERT_TRUE(ShuffleRack()); });
    Wait(20);
    Check([&] { EXPECT_EQ(TopPlaySearches(), searches + 4); });

    // The top plays are known once the steps above have run.
    auto total = [&] { return "You scored 5 of a possible " + std::to_string(second.score + third.score); };
    bool reviewShown = false;
    everyFrame_ = [&] {
        if (GameState == kTitleScreen && Text(total())) {
            reviewShown = true;
            EXPECT_NE(Text("More than 40"), nullptr);
            EXPECT_NE(Text("OE (4)  Failed"), nullptr);
            EXPECT_NE(Text("none met the target"), nullptr);
            EXPECT_NE(Text("SEA (5)"), nullptr);
            EXPECT_NE(Text(ShownWord(third) + " (" + std::to_string(third.score) + ")"), nullptr);
        }
    };
    ClickQuit();
    EXPECT_EQ(RunGame().Score, 5 - kSwapCost);
    EXPECT_TRUE(reviewShown);

    const std::vector<Turn>& turns = Turns();
    ASSERT_EQ(turns.size(), 3u);
    const int targets[] = {40, 4, 5}, scores[] = {4, 5, 4};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(turns[k].direction, kMoreThan) << k;
        EXPECT_EQ(turns[k].target, targets[k]) << k;
        EXPECT_EQ(turns[k].score, scores[k]) << k;
        EXPECT_EQ(turns[k].earned, k == 1) << k;
    }
    EXPECT_FALSE(turns[0].top.found);
    EXPECT_EQ(turns[1].top.score, second.score);
    EXPECT_EQ(turns[2].top.word, ShownWord(third));
    EXPECT_EQ(ReviewTotalLine(turns), total());
}

// A click or the pad's A or B closes the card as well as a key, and the closing
// press does not reach the name entry; a game without a word shows none.
TEST_F(GameScreen, ReviewClosesOnAClickOrThePadAndIsLeftOutWithoutAWord) {
    platform::EnableDrawLog(true);
    const int pad = platform::AttachTestPad();
    ASSERT_GE(pad, 0) << "SDL made no virtual pad";
    struct Closer {
        const char* name;
        std::function<void(bool)> press;  // down, then up at the next frame
    } closers[] = {
        {"click", [](bool down) { down ? platform::ScriptMouseDown(1) : platform::ScriptMouseUp(1); }},
        {"pad A", [pad](bool down) { platform::SetTestPadButton(pad, platform::kPadA, down); }},
        {"pad B", [pad](bool down) { platform::SetTestPadButton(pad, platform::kPadB, down); }},
    };
    for (const Closer& closer : closers) {
        SetGameStartHook([] { RigRack("QI"); });
        LayWord(2, 2);
        ClickLowerBand();
        ClickQuit();
        int reviewFrames = 0, afterClose = 0;
        bool nameEntered = false;
        testenv::Script& player = Player();
        player.polls = 0;
        player.everyPoll = [&] {
            // Every press is let go at the next frame: the quit's, and the closer below.
            if (ExitCode != kStillPlaying) platform::ScriptMouseUp(1);
            if (GameState != kTitleScreen || Turns().empty()) return true;
            if (Text("You scored 13 of a possible " + std::to_string(Turns().back().top.score))) {
                if (++reviewFrames == 3) closer.press(true);
            } else if (reviewFrames >= 3) {
                if (afterClose++ == 0) closer.press(false);
                // The name entry stands a while before Enter confirms it.
                nameEntered = nameEntered || Text("Enter Your Name") != nullptr;
                if (afterClose > 20 && player.polls % 2 == 0) platform::ScriptKeyTap(platform::kKeyReturn);
            }
            return false;
        };
        player.Start();
        GameState = kGameRunning;
        PlayGame();
        player.Stop();
        EXPECT_LE(reviewFrames, 4) << closer.name << " closed the card";
        EXPECT_TRUE(nameEntered) << closer.name << ": the name entry was shown, not passed by the closing press";
        ASSERT_FALSE(ScoresList.empty());
        EXPECT_EQ(ScoresList.front().Score, 13) << closer.name;
        ResetGameState();
    }
    platform::DetachTestPad(pad);

    // Quit before any word: the name entry follows "Game Over" directly.
    SetGameStartHook(nullptr);
    bool reviewSeen = false;
    everyFrame_ = [&] { reviewSeen = reviewSeen || DrewTextStarting(LastFrame(), "You scored"); };
    ClickQuit();
    RunGame();
    EXPECT_FALSE(reviewSeen);
}

}  // namespace
}  // namespace gametest
