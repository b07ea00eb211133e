// The daily game through the game screen: its bag and targets follow the date and
// the plays alone (not the frames, the bursts, the pauses or the platform's
// generator), its record, the replay mark, and the result line copied at the name
// entry.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/clipboard.h"
#include "scores/daily_records.h"
#include "scores/dates.h"
#include "scores/result_copy.h"
#include "shared/program_state.h"
#include "wordgame/best_play.h"
#include "wordgame/daily_game.h"
#include "wordgame/daily_generator.h"
#include "wordgame/game_checkpoint.h"
#include "wordgame/game_screen.h"

namespace gametest {
namespace {

// What a player sees after each turn: the rack, the target and the bag's count.
struct Seen {
    std::string rack;
    int direction, target, tilesLeft;
    bool operator==(const Seen&) const = default;
};

std::string RackText() {
    std::string rack;
    for (int i = 1; i <= kRackTiles; ++i) rack += RackLetter[i] > 0 ? char(RackLetter[i] + 64) : '-';
    return rack;
}
Seen Now() { return {RackText(), TargetDirection, TargetScore, TilesLeft}; }
void PrintTo(const Seen& s, std::ostream* out) {
    *out << s.rack << " " << (s.direction == kMoreThan ? "more than " : "less than ") << s.target << ", bag "
         << s.tilesLeft;
}

class DailyGame : public GameFixture {
protected:
    // How a run disturbs everything but the plays.
    struct Disturbance {
        int64_t clockStart = 0;
        int waitFrames = 0;            // extra frames between the turns
        bool pauses = false;           // opens and closes the pause menu between turns
        int extraDrawsPerFrame = 0;    // draws of the platform's generator each frame
    };

    // The rack of the deal, then what is seen after each of a fixed sequence of
    // turns: the best word meeting the target, or a swap when there is none; the
    // third turn is a swap whatever the rack. Quits after `turns` turns.
    std::vector<Seen> PlayDaily(const std::string& date, const Disturbance& d, int turns = 7) {
        OpenSurface(1280, 960);
        platform::SetVirtualClock(d.clockStart);
        platform::SetFakeDateTime(date, "08:00:00");
        std::vector<Seen> seen;
        SetGameStartHook([&seen] { seen.push_back(Now()); });
        int turn = 0;
        everyFrame_ = [d] {
            for (int k = 0; k < d.extraDrawsPerFrame; ++k) platform::Rand(1, 1000);
        };
        planner_ = [&, d] {
            if (ExitCode != kStillPlaying || !TilesSettled()) return;
            if (turn == turns) {
                ++turn;
                ClickQuit();
                return;
            }
            ++turn;
            if (d.pauses) {
                Player().Tap(platform::kKeyEscape);
                Wait(8);
                Player().Tap(platform::kKeyEscape);
                Wait(4);
            }
            Wait(d.waitFrames);
            const BestPlay play = FindGameBestPlay();
            if (play.found && turn != 3) {
                std::vector<bool> used(kRackTiles + 1, false);
                for (size_t k = 0; k < play.word.size(); ++k) {
                    const int want = (play.blankMask >> k) & 1u ? kBlankLetter : Letter(play.word[k]);
                    int tile = 0;
                    for (int i = 1; i <= kRackTiles && tile == 0; ++i)
                        if (!used[i] && RackLetter[i] == want) tile = i;
                    ASSERT_NE(tile, 0) << play.word;
                    used[tile] = true;
                    DragToSlot(tile, play.slot + static_cast<int>(k));
                }
                Settle();
                ClickLowerBand();
            } else {
                Settle();
                Click(SwapButtonX() + 48, ButtonY() + 48);
            }
            Settle();
            Do([&seen] { seen.push_back(Now()); });
        };
        BeginDailyGame(DateKey(date));
        RunGame();
        EndDailyGame();
        SetGameStartHook(nullptr);
        return seen;
    }
};

TEST_F(DailyGame, TheSameDateDealsTheSameRacksAndTargetsWhateverTheFramesDo) {
    const std::vector<Seen> first = PlayDaily("13 Dec 2026", {});
    ASSERT_EQ(first.size(), 8u) << "the deal and seven turns";
    const Scores record = ScoresList.front();
    EXPECT_EQ(record.GameMode, kDailyMode);
    EXPECT_EQ(record.Best[kDailyDateValue], 20261213);
    EXPECT_EQ(first[3].tilesLeft, first[2].tilesLeft) << "the third turn swapped";
    EXPECT_NE(first[3].rack, first[2].rack);

    Disturbance shaken;
    shaken.clockStart = 987654;
    shaken.waitFrames = 41;
    shaken.pauses = true;
    shaken.extraDrawsPerFrame = 3;
    const std::vector<Seen> second = PlayDaily("13 Dec 2026", shaken);
    EXPECT_EQ(second, first);

    const std::vector<Seen> otherDay = PlayDaily("14 Dec 2026", {}, 0);
    ASSERT_EQ(otherDay.size(), 1u);
    EXPECT_NE(otherDay[0].rack, first[0].rack) << "another date deals another rack";
}

// An ordinary game keeps the platform's generator: seeded alike it deals alike,
// whatever the date, and the daily generator is left as it was.
TEST_F(DailyGame, AnOrdinaryGameStillDrawsFromThePlatformGenerator) {
    SetDailyGeneratorState(12345);
    std::vector<std::string> racks;
    for (const char* date : {"13 Dec 2026", "14 Dec 2026"}) {
        platform::SetFakeDateTime(date, "08:00:00");
        platform::SeedRnd(77);
        FillTileBag();
        DealRack();
        racks.push_back(RackText());
    }
    EXPECT_EQ(racks[0], racks[1]);
    EXPECT_EQ(DailyGeneratorState(), 12345u);
}

// The generator's state is one number: set back to a value read mid-game, the
// draws repeat from there.
TEST_F(DailyGame, TheGeneratorResumesFromItsState) {
    SetDailyGeneratorState(DailySeed(20261213));
    for (int k = 0; k < 10; ++k) DailyRand(1, 100);
    const uint64_t kept = DailyGeneratorState();
    std::vector<int> draws;
    for (int k = 0; k < 20; ++k) draws.push_back(DailyRand(1, 100));
    SetDailyGeneratorState(kept);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(DailyRand(1, 100), draws[k]);
    EXPECT_NE(DailySeed(20261213), DailySeed(20261214));
    for (int k = 0; k < 1000; ++k) {
        const int v = DailyRand(-3, 3);
        ASSERT_TRUE(v >= -3 && v <= 3) << v;
    }
}

// At the name entry after a daily game, Ctrl+C copies the result line, and so does
// a click on it, which does not confirm the name; Enter does.
TEST_F(DailyGame, TheResultLineIsCopiedAtTheNameEntry) {
    platform::SetFakeDateTime("13 Dec 2026", "08:00:00");
    SetGameStartHook([] { RigRack("QI"); });
    LayWord(2, 2);  // Q on a plain slot, I on a triple letter: 10 + 3
    ClickLowerBand();
    ClickQuit();
    const std::string line = "Wordloom daily 13 Dec 2026: 13 points, 1 word, 2 tiles";
    int phase = 0;
    testenv::Script& player = Player();
    player.everyPoll = [&] {
        if (ExitCode == kStillPlaying) return true;
        if (GameState != kTitleScreen) {
            platform::ScriptMouseUp(1);  // "Game Over": the quit press is let go
            return true;
        }
        // The review of the game comes first: a key closes it.
        for (const auto& r : player.LastFrame())
            if (r.op == "text" && r.text.rfind("You scored ", 0) == 0) {
                platform::ScriptKeyTap(platform::kKeySpace);
                return true;
            }
        if (phase == 0 && !player.Drew("Enter Your Name")) return true;
        // The name entry: Ctrl+C; then a click on the line (its first text line
        // stands at the middle plus 230); then Enter.
        switch (++phase) {
            case 5: platform::ScriptKeyDown(162); platform::ScriptKeyTap('C'); break;
            case 7: platform::ScriptKeyUp(162); break;
            case 10:
                EXPECT_EQ(platform::ClipboardText(), line);
                platform::SetClipboardText("something else");
                platform::ScriptMouseMove(ScreenWidth / 2, ScreenHeight / 2 + 232);
                break;
            case 14: platform::ScriptMouseDown(1); break;
            case 20: platform::ScriptMouseUp(1); break;
            case 30:
                EXPECT_EQ(platform::ClipboardText(), line);
                platform::ScriptKeyTap(platform::kKeyReturn);
                break;
            default: break;
        }
        return true;
    };
    player.Start();
    BeginDailyGame(TodayDateKey());
    GameState = kGameRunning;
    PlayGame();
    EndDailyGame();
    player.Stop();
    EXPECT_GE(phase, 30) << "the click on the line confirmed the name";
    int copied = 0;
    for (const Comment& c : Comments) copied += c.txt == "Result copied to the clipboard";
    EXPECT_EQ(copied, 2) << "once by Ctrl+C and once by the click held over several frames";
    EXPECT_TRUE(OfferedResultLine().empty()) << "the offer ends with the name entry";
}

// A daily game interrupted and taken up again goes on with the same draws as if it
// had never stopped: its mode, date and generator come back with it.
TEST_F(DailyGame, AnInterruptedDailyGameResumesItsOwnDraws) {
    platform::SetFakeDateTime("13 Dec 2026", "08:00:00");
    auto rack = [] {
        std::string letters;
        for (int i = 1; i <= kRackTiles; ++i) letters += static_cast<char>('@' + RackLetter[i]);
        return letters;
    };
    BeginDailyGame(TodayDateKey());
    StartGame();
    SwapRack();  // the checkpoint is written after it, the generator part-way
    const std::string kept = testenv::ReadFile(kCheckpointFileName);
    SwapRack();
    const std::string goingOn = rack();
    const int target = TargetDirection;
    EndDailyGame();
    ResetGameState();

    // The program stopped after the first swap: its checkpoint is what is left.
    std::ofstream(kCheckpointFileName, std::ios::binary) << kept;
    ASSERT_TRUE(OfferInterruptedGame());
    EXPECT_EQ(CurrentGameMode, kDailyMode);
    EXPECT_EQ(DailyDate, 20261213);
    SwapRack();
    EXPECT_EQ(rack(), goingOn) << "the resumed game draws as the game that went on did";
    EXPECT_EQ(TargetDirection, target);
    DeclineInterruptedGame();
    EXPECT_EQ(CurrentGameMode, kOrdinaryMode);
    ASSERT_FALSE(ScoresList.empty());
    EXPECT_EQ(ScoresList.front().GameMode, kDailyMode) << "stored as the daily game it was";
    RemoveCheckpointFile(kCheckpointFileName);
}

}  // namespace
}  // namespace gametest
