// A long scripted session headless: 30 games, 20 display changes through the
// settings panel, pause menus and screenshots. Memory stays flat after warm-up,
// every display handle is released on each change, and every game reaches
// scores.dat.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/settings_panel.h"
#include "shared/program_state.h"
#include "main/start_up.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "scores/score_records.h"
#include "services/common_assets.h"
#include "support/scripted_player.h"
#include "support/test_env.h"
#include "shared/assets.h"

namespace {

using testenv::Drew;

struct Sample {
    int64_t memory;
    int handles;
};
std::vector<Sample> samples;

TEST(Soak, ThirtyGamesAndTwentyDisplayChangesKeepMemoryFlat) {
    testenv::FreshProgram();
    std::string root = testenv::UseScratchInstall();
    platform::SetFakeDisplayModes({{800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 960, 32, 60}});
    samples.clear();
    auto onTitle = [] { return GameState == kTitleScreen && Drew("Click Here to Start"); };
    auto inGame = [] { return GameState == kGameRunning && Drew("Score so Far : 0"); };
    auto inNameEntry = [] { return Drew("Enter Your Name"); };
    testenv::Script& player = testenv::Player();
    player.onLimit = [] { platform::ScriptClose(); };
    player.pollLimit = 2000000;
    auto key = [&player](std::function<bool()> ready, int code) {
        player.When(ready, [code] { platform::ScriptKeyTap(code); });
        player.Wait(3);
    };
    auto always = [] { return true; };
    // A click once ready: point, let three frames pass, hold the button for three.
    auto clickWhen = [&player](std::function<bool()> ready, std::function<void(double&, double&)> where) {
        player.When(ready, [where] {
            double x = 0, y = 0;
            where(x, y);
            platform::ScriptMouseMove(x, y);
        });
        player.Wait(3);
        player.Press(1);
        player.Wait(3);
        player.Release(1);
    };
    auto at = [](double x, double y) { return [x, y](double& px, double& py) { px = x, py = y; }; };
    // A click at panel position y, found when the click begins.
    auto panelClick = [&](int x, int y) {
        clickWhen(always, [x, y](double& px, double& py) {
            px = x;
            py = SettingsPanelY(y);
        });
    };
    for (int game = 1; game <= 30; ++game) {
        player.When(onTitle, [] { samples.push_back({platform::MemoryInUse(), platform::LiveHandleCount()}); });
        player.Wait(40);  // let the title settle
        if (game <= 20) {
            // The settings panel: next resolution, then Apply (a display change).
            key(always, platform::kKeyTab);
            player.Until([] { return SettingsSlide == 20; });
            // Panel rows stand where the panel puts them for its font (spread on
            // this 800 x 600 display): the resolution row, then Apply.
            panelClick(30, 70 + 16);
            panelClick(24, 264);
            player.Until(onTitle);
            player.Wait(40);
        }
        if (game % 5 == 0) key(always, platform::kKeyF11);
        clickWhen(onTitle, at(640, 480));
        if (game % 3 == 0) {
            // A pause and back.
            player.When(inGame, [] { platform::ScriptKeyDown(platform::kKeyEscape); });
            player.Wait(2);
            player.Do([] { platform::ScriptKeyUp(platform::kKeyEscape); });
            player.Wait(3);
            key([] { return Drew("Continue"); }, platform::kKeySpace);
        }
        clickWhen(inGame, at(640 - 550 + 48, 960 - 204 + 48));
        key(inNameEntry, platform::kKeyReturn);
    }
    player.When(onTitle, [] {
        samples.push_back({platform::MemoryInUse(), platform::LiveHandleCount()});
        platform::ScriptKeyDown(platform::kKeyEscape);
    });
    player.Start();
    int status = testenv::RunUntilExit([] { StartUp(); });
    testenv::FreshProgram();
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(player.Finished()) << "the script stopped with " << player.StepsLeft() << " steps left";
    ASSERT_EQ(samples.size(), 31u);
    // Start, after warm-up (five games and display changes), and end.
    const Sample& warm = samples[5];
    const Sample& end = samples.back();
    std::printf("[ soak     ] memory in use: start %lld, after warm-up %lld, end %lld bytes; handles %d, %d, %d\n",
                static_cast<long long>(samples[0].memory), static_cast<long long>(warm.memory),
                static_cast<long long>(end.memory), samples[0].handles, warm.handles, end.handles);
    EXPECT_LT(end.memory - warm.memory, 4 * 1024 * 1024) << "memory grows with games and display changes";
    for (const Sample& s : samples) EXPECT_EQ(s.handles, samples[0].handles) << "display handles are released";
    std::ifstream in(root + "Files/250/scores.dat", std::ios::binary);
    std::string line;
    int records = 0;
    for (int n = 0; std::getline(in, line); ++n)
        if (n % 2 == 0 && line.find('|') != std::string::npos) ++records;
    EXPECT_EQ(records, 30);
    int screenshots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root + "Files"))
        if (entry.path().extension() == ".png") ++screenshots;
    EXPECT_EQ(screenshots, 6);
}

}  // namespace
