// The daily game's records and history: which game of a date counts (also when
// the clock is set back), both modes through scores.dat and older files, the
// panel's two lists and its heading, and the title's daily start.
#include <gtest/gtest.h>

#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "main/title_loop.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "scores/daily_records.h"
#include "scores/dates.h"
#include "scores/score_panel.h"
#include "scores/score_records.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/surface.h"
#include "support/test_env.h"
#include "wordgame/daily_game.h"
#include "wordgame/game_screen.h"
#include "wordgame/word_rules.h"

namespace {

// Each test runs in the empty game folder of its own that FreshProgram makes current.
class DailyScores : public ::testing::Test {
protected:
    void SetUp() override { testenv::FreshProgram(); }
    void TearDown() override { testenv::FreshProgram(); }

    // A daily game dealt and ended with this score while the clock reads date and
    // time; returns its record as stored.
    static Scores StoreDaily(const std::string& date, const std::string& time, int score) {
        platform::SetFakeDateTime(date, time);
        BeginDailyGame(TodayDateKey());
        ResetGameState();
        PrepareDailyDeal();
        BeginGameRecord();
        GameScore = score;
        ExitCode = kGameFinished;
        RecordGame();
        EndDailyGame();
        return GameRecord;
    }
    static Scores Daily(int64_t score, int dateKey, bool replay, const std::string& name = "P") {
        Scores r;
        r.Score = score;
        r.Name = name;
        r.Timestamp = static_cast<int64_t>(dateKey) * 100;  // newer dates, newer records
        r.GameMode = kDailyMode;
        r.Best[kDailyDateValue] = dateKey;
        r.Best[kDailyReplayValue] = replay;
        return r;
    }
    static void Reload() {
        ScoresList.clear();
        ReadScoresFile(kScoresFileName);
    }
};

// The mark is decided at the deal from the daily dates stored, and kept in the
// record: a clock set back within the day (an earlier timestamp than the first
// game) or to a date not yet played makes a replay, never a second first game.
TEST_F(DailyScores, TheFirstGameOfADateCountsEvenWhenTheClockIsSetBack) {
    struct Case {
        const char *date, *time;
        int score;
        bool replay;
    } cases[] = {{"13 Dec 2026", "20:00:00", 300, false},
                 {"13 Dec 2026", "21:00:00", 900, true},
                 {"13 Dec 2026", "07:00:00", 950, true},  // clock set back within the day
                 {"10 Dec 2026", "12:00:00", 990, true},  // clock set back to an unplayed date
                 {"14 Dec 2026", "09:00:00", 120, false}};
    for (const Case& c : cases) {
        const Scores r = StoreDaily(c.date, c.time, c.score);
        EXPECT_EQ(IsDailyReplay(r), c.replay) << c.date << " " << c.time;
        EXPECT_EQ(DailyDateOf(r), DateKey(c.date));
    }
    Reload();
    ASSERT_EQ(ScoresList.size(), 5u);
    int firstOf13 = 0;
    for (const Scores& r : ScoresList)
        if (DailyDateOf(r) == 20261213 && !IsDailyReplay(r)) {
            ++firstOf13;
            EXPECT_EQ(r.Score, 300);
            EXPECT_EQ(TimeText(r.Timestamp), "20:00:00");
        }
    EXPECT_EQ(firstOf13, 1);
    EXPECT_TRUE(DailyDatePlayed(20261214));
    EXPECT_FALSE(DailyDatePlayed(20261215));
}

TEST_F(DailyScores, BothModesRoundTripAndOlderFilesReadAsOrdinaryGames) {
    Scores ordinary;
    ordinary.Score = 77;
    ordinary.Name = "Ann";
    ordinary.Timestamp = MakeTimestamp("12 Dec 2026");
    for (const Scores& r : {Daily(1202, 20261213, false, "Bo"), Daily(-50, 20261213, true, "Cy"), ordinary})
        ScoresList.push_back(r);
    SortScores();
    const std::list<Scores> saved = ScoresList;
    ASSERT_TRUE(SaveScores());
    Reload();
    ASSERT_EQ(ScoresList.size(), saved.size());
    auto b = saved.begin();
    for (auto a = ScoresList.begin(); a != ScoresList.end(); ++a, ++b) {
        EXPECT_EQ(a->Name, b->Name);
        EXPECT_EQ(a->Score, b->Score);
        EXPECT_EQ(a->GameMode, b->GameMode);
        EXPECT_EQ(a->Best, b->Best);
    }

    // Older files: a record of four fields (no mode at all) and one of eight with
    // mode 0, as every earlier version wrote them.
    std::ofstream(kScoresFileName, std::ios::binary) << "152|Old|0|65150251200\r\n"
                                                     << "88|Older|0|65150250000|0|0|0|0\r\n"
                                                        "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n";
    Reload();
    ASSERT_EQ(ScoresList.size(), 2u);
    for (const Scores& r : ScoresList) {
        EXPECT_FALSE(IsDailyRecord(r)) << r.Name;
        EXPECT_EQ(DailyDateOf(r), 0);
    }
    EXPECT_FALSE(DailyDatePlayed(20261209));
}

// The panel drawn from the draw log with stand-in fonts: rows as texts of the
// small font, the heading's texts in the panel font.
class DailyPanel : public DailyScores {
protected:
    void SetUp() override {
        DailyScores::SetUp();
        platform::EnableDrawLog(true);
        ScreenWidth = 1280;
        ScreenHeight = 960;
        for (int k = 1; k <= kLastFontRole; ++k) Fonts[k] = 900 + k;
        MouseX = MouseY = -1000;
    }
    static std::vector<platform::DrawRecord> Draw(int mode) {
        platform::ClearDrawLog();
        DrawScorePanel(320, mode, 0, 0);
        std::vector<platform::DrawRecord> texts;
        for (const auto& d : platform::DrawLog())
            if (d.op == "text") texts.push_back(d);
        return texts;
    }
    static std::vector<std::string> Rows(const std::vector<platform::DrawRecord>& texts) {
        std::vector<std::string> rows;
        for (const auto& d : texts)
            if (d.handle == Fonts[kSmallFont]) rows.push_back(d.text);
        return rows;
    }
};

TEST_F(DailyPanel, TheDailyListRanksFirstGamesAndListsReplaysAfterThem) {
    Scores ordinary;
    ordinary.Score = 5000;
    ordinary.Name = "Ordinary";
    ordinary.Timestamp = 2026121500;
    for (const Scores& r : {ordinary, Daily(10, 20261214, true, "Late"), Daily(50, 20261214, false, "Dee"),
                            Daily(999, 20261213, true, "Again"), Daily(300, 20261213, false, "Bo"),
                            Daily(120, 20261209, false, "Cy")})
        ScoresList.push_back(r);
    SortScores();

    const auto daily = Draw(kDailyMode);
    EXPECT_EQ(Rows(daily), (std::vector<std::string>{"13 Dec 2026", "Bo", "000000000300",                 //
                                                     "9 Dec 2026", "Cy", "000000000120",                   //
                                                     "14 Dec 2026", "Dee", "000000000050",                 //
                                                     "13 Dec 2026", "Again (replay)", "000000000999",      //
                                                     "14 Dec 2026", "Late (replay)", "000000000010"}));
    for (const auto& d : daily)
        if (d.handle == Fonts[kSmallFont]) {
            const bool replayRow = d.y >= 960 - 436 + 3 * 17;
            EXPECT_EQ(d.alpha, replayRow ? 0.5 : 1.0) << d.text;
        }
    EXPECT_EQ(ScoreTable[4], nullptr) << "replays are not ranked";

    const auto plain = Draw(kOrdinaryMode);
    EXPECT_EQ(Rows(plain), (std::vector<std::string>{"Ordinary", "000000005000"}));
    // The heading names the history shown: its name lit, the other dim.
    for (const auto& [texts, lit] : {std::pair{daily, "Daily Scores"}, std::pair{plain, "Scores"}}) {
        for (const auto& d : texts) {
            if (d.handle == Fonts[kPanelFont] && (d.text == "Scores" || d.text == "Daily Scores")) {
                EXPECT_EQ(d.b == 0, d.text == lit) << d.text;
            }
        }
    }
}

TEST_F(DailyPanel, AFreshPressOnTheHeadingSwitchesTheHistoryOnce) {
    const int headingY = 960 - 436 - kPanelHeadingHeight / 2;
    // A press begun on the list and dragged onto the heading does not switch.
    MouseX = 1000;
    MouseY = 960 - 300;
    platform::ScriptMouseDown(1);
    platform::PollEvents();
    Draw(ScoreHistoryShown);
    MouseY = headingY;
    Draw(ScoreHistoryShown);
    EXPECT_EQ(ScoreHistoryShown, kOrdinaryMode);
    platform::ScriptMouseUp(1);
    platform::PollEvents();
    Draw(ScoreHistoryShown);
    platform::ScriptMouseDown(1);
    platform::PollEvents();
    for (int f = 0; f < 5; ++f) Draw(ScoreHistoryShown);
    EXPECT_EQ(ScoreHistoryShown, kDailyMode) << "a held press switches once";
    platform::ScriptMouseUp(1);
    platform::PollEvents();
    Draw(ScoreHistoryShown);
    platform::ScriptMouseDown(1);
    platform::PollEvents();
    Draw(ScoreHistoryShown);
    EXPECT_EQ(ScoreHistoryShown, kOrdinaryMode);
    platform::ScriptMouseUp(1);
    platform::PollEvents();
}

// The title's second start is always today's daily game, by the key D or a click
// on its line; the first start stays the ordinary game.
TEST_F(DailyScores, TheTitleStartsTodaysDailyGameByDOrAClick) {
    testenv::OpenTestDisplay(800, 600);
    struct GameStarted {};
    struct Case {
        const char* what;
        std::function<void()> input;
        int mode;
    } cases[] = {{"the key D", [] { platform::ScriptKeyTap('D'); }, kDailyMode},
                 {"a click on the daily line",
                  [] {
                      platform::ScriptMouseMove(ScreenWidth / 2, ScreenHeight / 2 + 78);
                      platform::PollEvents();
                      platform::ScriptMouseDown(1);
                  },
                  kDailyMode},
                 {"a click on the start button",
                  [] {
                      platform::ScriptMouseMove(ScreenWidth / 2, ScreenHeight / 2);
                      platform::PollEvents();
                      platform::ScriptMouseDown(1);
                  },
                  kOrdinaryMode}};
    for (const Case& c : cases) {
        testenv::FreshProgram();
        platform::SetFakeDateTime("13 Dec 2026", "10:00:00");
        int mode = -1, date = -1;
        platform::SetPollHook([&](long long) {
            if (GameState != kGameRunning) return;
            mode = CurrentGameMode;
            date = DailyDate;
            throw GameStarted{};
        });
        TitleState t;
        t.slide = 32;
        c.input();
        try {
            for (int f = 0; f < 4; ++f) TitleFrame(t);
        } catch (const GameStarted&) {
        }
        platform::SetPollHook(nullptr);
        EXPECT_EQ(mode, c.mode) << c.what;
        EXPECT_EQ(date, c.mode == kDailyMode ? 20261213 : 0) << c.what;
    }
    platform::CloseDisplay();
}

TEST(DailyDates, DateKeysOrderDatesAndReadBack) {
    EXPECT_EQ(DateKey("09 Dec 2026"), 20261209);
    EXPECT_LT(DateKey("31 Dec 2026"), DateKey("01 Jan 2027"));
    EXPECT_EQ(DateKeyText(20261209), "9 Dec 2026");
    for (const char* bad : {"xx Dec 2026", "09 Foo 2026", "00 Dec 2026", "32 Dec 2026", "09 Dec"})
        EXPECT_EQ(DateKey(bad), 0) << bad;
    EXPECT_EQ(DateKeyText(0), "?");
    EXPECT_EQ(DailyResultLine(20261213, false, 1202, 17, 100),
              "Wordloom daily 13 Dec 2026: 1202 points, 17 words, 100 tiles");
    EXPECT_EQ(DailyResultLine(20261213, true, 1, 1, 1), "Wordloom daily 13 Dec 2026 (replay): 1 point, 1 word, 1 tile");
}

}  // namespace
