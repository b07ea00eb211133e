// The whole program headless, from start-up to the closing screen: the start-up
// log, the title screen's press rules, a game quit from the quit button and one
// from the pause menu, and the files left behind.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "shared/program_state.h"
#include "main/start_up.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "scores/score_records.h"
#include "services/display_setup.h"
#include "services/common_assets.h"
#include "support/scripted_player.h"
#include "support/test_env.h"
#include "shared/assets.h"

namespace {


using testenv::Drew;

struct GameCount {
    int games = 0;
    int lastGameState = 0;
};
GameCount counter;

TEST(StartUp, AWholeRunFromLoadingToTheClosingPage) {
    testenv::FreshProgram();
    std::string root = testenv::UseScratchInstall();
    platform::SetFakeDisplayModes({{800, 600, 32, 60}, {1024, 768, 32, 60}});
    platform::EnableDrawLog(true);
    int titleFrames = 0;
    auto onTitle = [&] {
        if (Drew("Click Here to Start") && GameState == kTitleScreen) ++titleFrames;
        return titleFrames > 40;
    };
    auto inGame = [] { return GameState == kGameRunning && Drew("Score so Far : 0"); };
    auto inNameEntry = [] { return Drew("Enter Your Name"); };
    int heldTitleFrames = 0;
    testenv::Script& player = testenv::Player();
    player.onLimit = [] { platform::ScriptClose(); };
    player.pollLimit = 200000;
    counter = GameCount{};
    player.everyPoll = [] {
        if (GameState == kGameRunning && counter.lastGameState == kTitleScreen) ++counter.games;
        counter.lastGameState = GameState;
        return true;
    };
    auto always = [] { return true; };
    // 1. The title has settled: press the start button and let go.
    player.When(onTitle, [] { platform::ScriptMouseMove(640, 480); });
    player.Wait(2);
    player.Press(1);
    player.Wait(3);
    player.Release(1);
    // 2. In the game: the quit button, with a fresh press.
    player.When(inGame, [] { platform::ScriptMouseMove(640 - 550 + 48, 960 - 204 + 48); });
    player.Wait(3);
    player.Press(1);
    player.Wait(3);
    player.Release(1);
    // 3. The name entry: type, confirm with Enter, and move back over the start button.
    player.When(inNameEntry, [] { platform::ScriptChar('X'); });
    player.Wait(2);
    player.When(always, [] {
        platform::ScriptKeyTap(platform::kKeyReturn);
        platform::ScriptMouseMove(640, 480);
    });
    player.Wait(2);
    // 4. Back on the title, which animates in again from the start.
    player.Until([&] {
        if (GameState == kTitleScreen && Drew("Click Here to Start")) ++heldTitleFrames;
        return heldTitleFrames > 40;
    });
    // 5. A fresh click starts a game; leave it through the pause menu's Quit.
    player.Press(1);
    player.Wait(3);
    player.Release(1);
    player.When(inGame, [] { platform::ScriptKeyDown(platform::kKeyEscape); });
    player.Wait(2);
    player.Do([] { platform::ScriptKeyUp(platform::kKeyEscape); });
    player.Wait(3);
    player.When([] { return Drew("Quit"); }, [] { platform::ScriptKeyTap(platform::kKeyDown); });
    player.Wait(3);
    player.Tap(platform::kKeySpace);
    player.When(inNameEntry, [] { platform::ScriptKeyTap(platform::kKeyReturn); });
    // 6. Escape leaves the title; the closing page ends on a key.
    player.When([&] { return GameState == kTitleScreen && Drew("Click Here to Start"); },
                [] { platform::ScriptKeyDown(platform::kKeyEscape); });
    player.Start();
    int status = testenv::RunUntilExit([] { StartUp(); });
    player.Stop();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(player.Finished()) << "the script stopped with " << player.StepsLeft() << " steps left";
    EXPECT_EQ(counter.games, 2) << "one game per press of the start button";
    EXPECT_EQ(AppTitleText, "#250 : Wordloom ");

    std::string log = testenv::ReadFile(root + "Files/Debug.txt");
    const char* opening[] = {"Marrowby's Emberlane Engine", "----------------------------", "Week #250",
                             "----------------------------", "#250 : Wordloom ", "----------------------------",
                             "", "Loading"};
    std::string expected;
    for (const char* line : opening) expected += std::string(line) + "\r\n";
    EXPECT_EQ(log.substr(0, expected.size()), expected);
    size_t loaded = log.find("Finished Loading\r\n"), closing = log.find("Closing Up\r\n");
    EXPECT_NE(loaded, std::string::npos);
    EXPECT_GT(closing, loaded);
    EXPECT_NE(log.find("Bye!\r\n\r\nPlay again, soon!!\r\n"), std::string::npos);

    // Both games are in the file, the quit ones marked, the typed name kept.
    std::string scores = testenv::ReadFile(root + "Files/250/scores.dat");
    EXPECT_NE(scores.find("0|PlayerX|0|"), std::string::npos) << scores;
    size_t records = 0;
    for (size_t at = scores.find("|0|0|0|1\r\n"); at != std::string::npos; at = scores.find("|0|0|0|1\r\n", at + 1))
        ++records;
    EXPECT_EQ(records, 2u);
    EXPECT_NE(testenv::ReadFile(root + "Files/Setup.ini").find("Width=800\r\n"), std::string::npos);
    testenv::FreshProgram();
}

}  // namespace
