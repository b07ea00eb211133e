// A game pad through SDL's virtual joystick and SDL's own game-controller code:
// the test pad numbers its buttons unlike their names and has its d-pad on a hat,
// so every press here went through SDL's mapping. A pad plugged in mid-game plays
// the game; a pad plugged in before start-up goes through every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "game_fixture.h"
#include "main/start_up.h"
#include "services/how_to_play.h"
#include "wordgame/pad_play.h"
#include "wordgame/refusal_shake.h"
#include "wordgame/word_moves.h"

namespace gametest {
namespace {

using namespace platform;  // the pad buttons

const char* const kPadLine =
    "Pad: d-pad or stick  pick a tile     A  lay it     B  lift     shoulders  slide     X  play     Y  shuffle";

bool HighlightDrawnAt(const std::vector<DrawRecord>& frame, int i) {
    for (const auto& r : frame)
        if (r.op == "rect" && r.r == 255 && r.g == 255 && r.b == 0 && r.x == RackHomeX(i) - 6 && r.y == RackHomeY() - 6)
            return true;
    return false;
}

TEST_F(GameScreen, APadPluggedInMidGameLaysLiftsSlidesPlaysShufflesAndSwaps) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QIZATEONS"); });
    int pad = -1;
    int wordShake = 0;
    everyFrame_ = [&] { wordShake = std::max(wordShake, std::abs(WordShakeOffset())); };
    Settle();
    Check([] { EXPECT_EQ(PadCount(), 0); });
    Do([&] { pad = AttachTestPad(); });
    Wait(2);
    Check([&] {
        ASSERT_GE(pad, 0) << "SDL made no virtual pad";
        EXPECT_EQ(PadCount(), 1) << "the pad is seen once plugged in";
    });
    // A lays the highlighted tile (Q) at slot 1 and the highlight moves on to I.
    PadTap(0, kPadA);
    Wait(2);
    Check([this] {
        EXPECT_EQ(BoardLetters(), "Q............");
        EXPECT_EQ(PadHighlight, 2);
        EXPECT_TRUE(HighlightDrawnAt(LastFrame(), 2)) << "the pad was used last: the highlight shows";
    });
    // The d-pad (the hat) and the stick step the highlight.
    PadTap(0, kPadRight);
    Wait(2);
    Check([] { EXPECT_EQ(PadHighlight, 3); });
    Do([] { SetTestPadStick(0, -1, 0); });
    Wait(2);
    Do([] { SetTestPadStick(0, 0, 0); });
    Wait(2);
    Check([] { EXPECT_EQ(PadHighlight, 2) << "the stick pushed left"; });
    PadTap(0, kPadA);
    Wait(2);
    Check([] { EXPECT_EQ(BoardLetters(), "QI..........."); });
    // The shoulders slide the word; B lifts its last tile.
    PadTap(0, kPadRightShoulder);
    Wait(2);
    Check([] { EXPECT_EQ(BoardLetters(), ".QI.........."); });
    PadTap(0, kPadLeftShoulder);
    Wait(2);
    PadTap(0, kPadB);
    Wait(2);
    Check([] {
        EXPECT_EQ(BoardLetters(), "Q............");
        EXPECT_EQ(PadHighlight, 3) << "on Z, the next tile after the I laid";
    });
    // X refuses an invalid word with a shake, and plays a valid one.
    PadTap(0, kPadA);
    Wait(2);
    PadTap(0, kPadX);
    Wait(2);
    Check([&] {
        EXPECT_EQ(BoardLetters(), "QZ...........");
        EXPECT_EQ(LastResult, kNoWordYet);
        EXPECT_EQ(CountEffect(kRefusalSound), 1);
        EXPECT_GT(wordShake, 0);
    });
    PadTap(0, kPadB);
    Wait(2);
    PadTap(0, kPadLeft);
    Wait(2);
    PadTap(0, kPadLeft);
    Wait(2);
    Check([] { EXPECT_EQ(PadHighlight, 2); });
    PadTap(0, kPadA);
    Wait(2);
    PadTap(0, kPadX);
    Wait(2);
    Check([] {
        EXPECT_EQ(LastWord, "QI");
        EXPECT_EQ(LastResult, kWordEarned);
    });
    // Y shuffles the rack.
    Settle();
    std::string before;
    Check([&] { before = RackLetters(); });
    PadTap(0, kPadY);
    Wait(2);
    Check([&] {
        EXPECT_NE(RackLetters(), before);
        EXPECT_EQ(BrokenTileRule(), "");
    });
    // Down on the d-pad asks for the swap; pressed again at once, it swaps.
    int pointsBefore = 0;
    Check([&] { pointsBefore = GameScore + PendingPoints; });
    PadTap(0, kPadDown);
    Wait(2);
    Check([&] {
        EXPECT_EQ(GameScore + PendingPoints, pointsBefore) << "one press does not swap";
        EXPECT_TRUE(std::any_of(Comments.begin(), Comments.end(), [](const Comment& c) { return c.txt == kSwapQuestion; }));
    });
    PadTap(0, kPadDown);
    Wait(2);
    Check([&] {
        EXPECT_EQ(GameScore + PendingPoints, pointsBefore - 50);
        EXPECT_EQ(BrokenTileRule(), "");
    });
    // Unplugged while A is held, the pad lets go of it.
    Do([] { SetTestPadButton(0, kPadA, true); });
    Wait(2);
    Check([] { EXPECT_TRUE(PadDown(kPadA)); });
    Do([] { DetachTestPad(0); });
    Wait(2);
    Check([] {
        EXPECT_EQ(PadCount(), 0);
        EXPECT_FALSE(PadDown(kPadA));
    });
    ClickQuit();
    RunGame();
}

// The card lists the pad only while one is connected; the pad's Back opens it and
// B closes it without lifting a tile in the game beneath.
TEST_F(GameScreen, TheCardNamesThePadOnlyWhileOneIsConnected) {
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QIZATEONS"); });
    bool padLine = false, keysLine = false;
    everyFrame_ = [&] {
        padLine = padLine || testenv::Drew(kPadLine);
        keysLine = keysLine || testenv::Drew("Enter  play the word, start a game        Space  shuffle the rack        F3 twice  swap");
    };
    Settle();
    Type("e");
    Tap(kHowToPlayKey);
    Until(HowToPlayOpen);
    Wait(3);
    Tap(kKeyEscape);
    Until([] { return !HowToPlayOpen(); });
    Check([&] {
        EXPECT_TRUE(keysLine);
        EXPECT_FALSE(padLine);
        ASSERT_GE(AttachTestPad(), 0);
    });
    Wait(2);
    PadTap(0, kPadBack);
    Until(HowToPlayOpen);
    Wait(3);
    // Start does not open the pause menu over the card, whose loop would pass over its answer.
    PadTap(0, kPadStart);
    Wait(5);
    Check([] { EXPECT_NE(GameState, kPauseMenuOpen); });
    PadTap(0, kPadB);
    Until([] { return !HowToPlayOpen(); });
    Wait(3);
    Check([&] {
        EXPECT_TRUE(padLine);
        EXPECT_EQ(WordFirstSlot(), 1) << "the B that closed the card lifted no tile";
        EXPECT_EQ(ExitCode, kStillPlaying);
    });
    ClickQuit();
    RunGame();
}

// Two pads act as one: a button is held while either holds it and pressed once.
// The stick leans past half way to count and back within a third to let go.
TEST(GamePad, TwoPadsActAsOneAndTheStickNeedsAClearPush) {
    testenv::FreshProgram();
    const int first = AttachTestPad(), second = AttachTestPad();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    auto frame = [] { PollEvents(); };
    frame();
    EXPECT_EQ(PadCount(), 2);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool down;
        int hits;
    } steps[] = {
        {"first holds A", [&] { SetTestPadButton(first, kPadA, true); }, true, 1},
        {"second holds A too", [&] { SetTestPadButton(second, kPadA, true); }, true, 0},
        {"first lets go", [&] { SetTestPadButton(first, kPadA, false); }, true, 0},
        {"second lets go", [&] { SetTestPadButton(second, kPadA, false); }, false, 0},
    };
    for (const Step& step : steps) {
        step.act();
        frame();
        EXPECT_EQ(PadDown(kPadA), step.down) << step.what;
        EXPECT_EQ(PadHit(kPadA), step.hits) << step.what;
    }
    const struct {
        double x;
        bool right;
    } leans[] = {{0.45, false}, {0.6, true}, {0.4, true}, {0.3, false}, {-0.6, false}};
    for (const auto& lean : leans) {
        SetTestPadStick(first, lean.x, 0);
        frame();
        EXPECT_EQ(PadDown(kPadStickRight), lean.right) << "stick at " << lean.x;
    }
    EXPECT_TRUE(PadDown(kPadStickLeft));
    DetachTestPad(first);
    frame();
    EXPECT_EQ(PadCount(), 1);
    EXPECT_FALSE(PadDown(kPadStickLeft)) << "an unplugged pad lets go";
    testenv::FreshProgram();
    EXPECT_EQ(PadCount(), 0) << "a fresh program has no test pads";
}

// Plugged in before start-up, the pad goes through every screen: A starts a game
// on the title and lays a tile, Start opens the pause menu where the d-pad and A
// choose Quit, A confirms the name, Back and B open and close the card on the
// title, and A leaves the closing page.
TEST(GamePad, PlaysThroughEveryScreenFromTitleToClosingPage) {
    testenv::FreshProgram();
    const std::string root = testenv::UseScratchInstall();
    const int pad = AttachTestPad();
    ASSERT_GE(pad, 0) << "SDL made no virtual pad";
    testenv::Script& player = testenv::Player();
    player.pollLimit = 200000;
    auto onTitle = [] { return GameState == kTitleScreen && testenv::Drew("Click Here to Start"); };
    bool laid = false, paused = false, named = false, carded = false;
    player.Until(onTitle);
    player.Wait(40);
    player.PadTap(pad, kPadA);
    player.Until([] { return GameState == kGameRunning && testenv::Drew("Score so Far : 0"); });
    player.Wait(30);
    player.PadTap(pad, kPadA);
    player.Wait(3);
    player.Do([&] { laid = WordFirstSlot() == 1; });
    player.PadTap(pad, kPadStart);
    player.Until([] { return testenv::Drew("Continue"); });
    player.Do([&] { paused = true; });
    player.PadTap(pad, kPadDown);
    player.Wait(3);
    player.PadTap(pad, kPadA);
    player.Until([] { return testenv::Drew("Enter Your Name"); });
    player.Do([&] { named = true; });
    player.Wait(3);
    player.PadTap(pad, kPadA);
    player.Until(onTitle);
    player.Wait(5);
    player.PadTap(pad, kPadBack);
    player.Until([] { return testenv::Drew(kPadLine); });
    player.Do([&] { carded = true; });
    player.PadTap(pad, kPadB);
    player.Until([] { return !HowToPlayOpen() && testenv::Drew("Click Here to Start"); });
    player.Wait(3);
    player.Tap(kKeyEscape);  // the title is left from the keyboard
    player.Until([] { return testenv::Drew("Thanks for Playing"); });
    // The page ends the program while A is down.
    player.Do([pad] { SetTestPadButton(pad, kPadA, true); });
    player.Start();
    const int status = testenv::RunUntilExit([] { StartUp(); });
    const bool finished = player.Finished();
    const size_t left = player.StepsLeft();
    testenv::FreshProgram();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(finished) << left << " steps left";
    EXPECT_TRUE(laid) << "A laid a tile";
    EXPECT_TRUE(paused) << "Start opened the pause menu";
    EXPECT_TRUE(named) << "the pause menu's Quit ended the game";
    EXPECT_TRUE(carded) << "Back showed the card with the pad's keys";
    const std::string scores = testenv::ReadFile(root + "Files/250/scores.dat");
    const std::string record = scores.substr(0, scores.find('\n'));
    EXPECT_EQ(record.substr(0, 9), "0|Player|") << record;
    EXPECT_EQ(record.substr(record.find_last_not_of("\r\n") - 1, 2), "|1") << "stored as a quit game: " << record;
}

}  // namespace
}  // namespace gametest
