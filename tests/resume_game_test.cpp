// An interrupted game comes back: its checkpoint (game.dat) is written after
// every word and swap, read back whole or refused whole, offered on the title at
// the next start, resumed as it stood, or stored as a quit game when declined,
// and never stored twice.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "frame/text_fields.h"
#include "game_fixture.h"
#include "main/title_loop.h"
#include "scores/daily_records.h"
#include "wordgame/daily_game.h"

namespace gametest {
namespace {

// A program killed where it stands (SIGKILL, a power cut): nothing more runs.
struct Killed {};

// Every one of the 100 tiles once, in letter order.
std::string AllTiles() {
    std::string all;
    for (int letter = 1; letter <= kBlankLetter; ++letter) all.append(LetterCount[letter], CheckpointLetter(letter));
    return all;
}

// Takes each letter of some out of all, once each.
void TakeOut(std::string& all, const std::string& some) {
    for (char c : some) {
        const size_t at = all.find(c);
        ASSERT_NE(at, std::string::npos) << c;
        all.erase(at, 1);
    }
}

// A sound game with every field away from its start value: eight tiles in the
// rack (one place empty), ten played, the rest in the bag (reversed, so its
// order is no accident).
GameCheckpoint SoundGame() {
    GameCheckpoint g;
    g.started = 65190312345;
    g.playedMs = 754321;
    g.rack = "QIZ?EXA-J";
    g.played = "DELLOORRSW";  // in letter order, as the writer keeps it
    std::string bag = AllTiles();
    TakeOut(bag, "QIZ?EXAJ");
    TakeOut(bag, g.played);
    g.bag = std::string(bag.rbegin(), bag.rend());
    g.score = 150;
    g.pending = 7;
    g.lastWord = "WORLDS";
    g.lastWordScore = 33;
    g.lastResult = kWordMissed;
    g.bestWord = "HE?LO";
    g.bestWordScore = 48;
    g.targetDirection = kLessThan;
    g.targetScore = 33;
    g.badges = 5;
    g.best[1] = 3;
    g.best[30] = 1;
    g.words = 2;
    g.turns = {Turn{kMoreThan, 1, "HE?LO", 48, true, TopPlay{true, "HElLO", 48}},
               Turn{kMoreThan, 48, "WORLDS", 33, false, TopPlay{false, "", 0}}};
    return g;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    if (at < text.size()) lines.push_back(text.substr(at));
    return lines;
}

class ResumeGame : public GameFixture {
protected:
    std::string CheckpointPath() const { return workDir_ + kCheckpointFileName; }
    bool CheckpointThere() const { return platform::FileType(CheckpointPath()) != platform::kNoFile; }
    // The checkpoint's value of a key, read straight from the file.
    std::string Stored(const std::string& key) const {
        for (const std::string& line : Lines(testenv::ReadFile(CheckpointPath())))
            if (line.rfind(key + "=", 0) == 0) return TrimBlanks(line.substr(key.size() + 1));
        return "(none)";
    }

    // The records scores.dat holds: score and quit flag of each, newest first.
    std::vector<std::pair<int64_t, int>> StoredRecords() const {
        std::vector<std::pair<int64_t, int>> stored;
        const std::vector<std::string> lines = Lines(testenv::ReadFile(workDir_ + kScoresFileName));
        for (size_t k = 0; k + 1 < lines.size(); k += 2)
            stored.push_back({ReadDecimal(GetField(lines[k], '|', 1)), ReadInt(GetField(lines[k], '|', 8))});
        return stored;
    }

    void WriteCheckpoint(const std::vector<std::string>& lines) {
        std::ofstream out(CheckpointPath(), std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\r\n";
    }

    // The game as the player sees it, and as it must come back.
    struct Seen {
        int points;
        std::string rack, bag, last, best;
        int tilesLeft, targetDirection, targetScore;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& s, std::ostream* out) {
            *out << s.points << " points, rack " << s.rack << ", bag " << s.bag << ", last " << s.last << ", best "
                 << s.best << ", target " << s.targetDirection << " " << s.targetScore;
        }
    };
    static Seen Now() {
        Seen s{GameScore + PendingPoints, "", "", LastWord, BestWord, TilesLeft, TargetDirection, TargetScore};
        for (int i = 1; i <= kRackTiles; ++i) s.rack += CheckpointLetter(RackLetter[i]);
        for (int n = 1; n <= TilesLeft; ++n) s.bag += CheckpointLetter(TileBag[n]);
        return s;
    }

    // The first run: QI, then ZA, 13 points each and both meeting their target,
    // and the program killed three frames later, while the points still count in.
    Seen PlayTwoWordsAndKill() {
        SetGameStartHook([] { RigRack("QIZA"); });
        LayTiles({{1, 2}, {2, 3}});
        ClickLowerBand();
        Check([this] { EXPECT_EQ(Stored("last_word"), "QI") << "a checkpoint after every word"; });
        LayTiles({{3, 2}, {4, 3}});
        ClickLowerBand();
        Wait(3);
        Seen seen{};
        Do([&] {
            EXPECT_GT(PendingPoints, 0);
            seen = Now();
            throw Killed{};
        });
        Player().Start();
        GameState = kGameRunning;
        EXPECT_THROW(PlayGame(), Killed);
        Player().Stop();
        SetGameStartHook(nullptr);
        EXPECT_EQ(seen.points, 26);
        EXPECT_EQ(seen.tilesLeft, 87);
        return seen;
    }

    // The next start: memory as a fresh start has it, the files as the last run
    // left them, the scores read.
    void Restart() {
        OpenSurface(1280, 960, true);
        LoadScores();
    }

    // Runs the title loop as start-up does, with the scripted player, until the
    // program ends (status) or the script kills it (-2).
    int RunTitle() {
        Player().Start();
        int status = -2;
        try {
            status = testenv::RunUntilExit([] { TitleLoop(); });
        } catch (const Killed&) {
        }
        Player().Stop();
        // A kill leaves its own step unfinished.
        EXPECT_EQ(Player().StepsLeft(), status == -2 ? 1u : 0u) << "scripted steps never ran";
        return status;
    }
    // Leaves the settled title with Escape and lets the closing page go.
    void LeaveTitle() {
        Player().Tap(platform::kKeyEscape);
        Until([] { return testenv::Drew("Thanks for Playing"); });
        Press(1);
    }
    void SettleTitle() {
        Until([] { return testenv::Drew("Click Here to Start"); });
        Wait(40);
    }
};

TEST_F(ResumeGame, EveryFieldComesBackFromTheFileAndThroughTheTables) {
    GameCheckpoint g = SoundGame();
    g.mode = 2;
    g.level = 3;
    g.flags = 4;
    g.bonusGiven = 1;
    g.recorded = 65190400000;
    g.recordName = "Ann = Bo";
    g.recordQuit = 1;
    std::string problem;
    ASSERT_TRUE(WriteCheckpointFile(kCheckpointFileName, g, problem)) << problem;
    GameCheckpoint read;
    ASSERT_EQ(ReadCheckpointFile(kCheckpointFileName, read, problem), CheckpointFile::kRead) << problem;
    EXPECT_EQ(CheckpointLines(read), CheckpointLines(g));
    EXPECT_EQ(Stored("rack"), "QIZ?EXA-J");
    EXPECT_EQ(Stored("tiles_left"), std::to_string(g.bag.size()));

    // Into the game's tables and out again, as a resumed game plays on.
    g = SoundGame();
    ASSERT_TRUE(RestoreGameInProgress(g, problem)) << problem;
    EXPECT_EQ(BrokenTileRule(), "");
    EXPECT_EQ(GameRecordPending, 1);
    EXPECT_EQ(InterruptedGameText(), "Resume your game: 157 points, " + std::to_string(g.bag.size()) + " tiles left");
    for (int i = 1; i <= kRackTiles; ++i) {
        EXPECT_EQ(RackSlot[i], 0);
        EXPECT_EQ(RackX[i], RackHomeX(i)) << "every tile at home";
    }
    StartGameClock();
    ShiftGameClock(-g.playedMs);
    EXPECT_EQ(CheckpointLines(CaptureGameInProgress()), CheckpointLines(g));
}

TEST_F(ResumeGame, ADamagedOrHostileFileIsNeverOffered) {
    const std::vector<std::string> good = CheckpointLines(SoundGame());
    auto with = [&](const std::string& key, const std::string& value) {
        std::vector<std::string> lines;
        for (const std::string& line : good)
            if (line.rfind(key + "=", 0) != 0) lines.push_back(line);
        if (!value.empty()) lines.push_back(key + "=" + value);
        return lines;
    };
    const std::string bag = SoundGame().bag;
    GameCheckpoint extraTile = SoundGame(), missingTile = SoundGame();
    extraTile.bag += "Q";
    missingTile.played.pop_back();
    std::vector<std::string> twice = good, manyLines, longLine = good, unknownKeys = good;
    twice.push_back("score=9999");
    for (int k = 0; k < 5000; ++k) manyLines.push_back("x=1");
    manyLines.insert(manyLines.end(), good.begin(), good.end());
    longLine.push_back("last_word=" + std::string(200000, 'Q'));
    unknownKeys.push_back("a_later_key=1234567");
    unknownKeys.push_back("shuffle seed = 99");
    std::string noise;
    for (int k = 0; k < 4096; ++k) noise += static_cast<char>((k * 7919 + 13) % 256);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool offered;
    } cases[] = {
        {"a sound game", good, true},
        {"keys a later version adds", unknownKeys, true},
        {"no file", {}, false},
        {"empty", {""}, false},
        {"noise", {noise}, false},
        {"no score", with("score", ""), false},
        {"a later version", with("version", "2"), false},
        {"a number with more after it", with("score", "12x"), false},
        {"a score beyond any game", with("score", "99999999999999"), false},
        {"eight rack places", with("rack", "QIZ?EXA-"), false},
        {"no letter in the bag", with("bag", "-" + bag.substr(1)), false},
        {"a zero byte in a word", with("last_word", std::string("Q\0I", 3)), false},
        {"a count that disagrees with the bag", with("tiles_left", "3"), false},
        {"a key given twice", twice, false},
        {"no target direction", with("target_direction", "0"), false},
        {"a tile too many", CheckpointLines(extraTile), false},
        {"a tile missing", CheckpointLines(missingTile), false},
        {"too many lines", manyLines, false},
        {"a word of 200,000 letters", longLine, false},
        {"a turn missing its top play", with("turns", "1,1,QI,13,1,1,QI"), false},
        {"a turn against no target", with("turns", "0,1,QI,13,1,1,QI,13"), false},
        {"a turn with a word of digits", with("turns", "1,1,Q1,13,1,1,QI,13"), false},
        {"fifty-one turns", with("turns", [] {
             std::string t;
             for (int k = 0; k < 51; ++k) t += (k ? ";" : "") + std::string("1,1,QI,13,1,1,QI,13");
             return t;
         }()),
         false},
    };
    const std::string refused = CheckpointPath() + ".refused";
    for (const Case& c : cases) {
        OpenSurface(1280, 960);
        platform::DeleteFile(refused);
        if (std::string(c.what) != "no file") WriteCheckpoint(c.lines);
        const std::string before = testenv::ReadFile(CheckpointPath());
        EXPECT_EQ(OfferInterruptedGame(), c.offered) << c.what;
        EXPECT_EQ(GameRecordPending, c.offered ? 1 : 0) << c.what;
        if (!c.offered) {
            // Nothing to store at a close, and the file kept aside as it was, out of
            // the way of the next game's checkpoint.
            EXPECT_TRUE(KeepGameInProgress());
            EXPECT_TRUE(ScoresList.empty()) << c.what;
            EXPECT_FALSE(CheckpointThere()) << c.what;
            EXPECT_EQ(testenv::ReadFile(refused), before) << c.what;
        }
    }
    platform::DeleteFile(refused);
    // A folder standing where the file belongs.
    OpenSurface(1280, 960);
    ASSERT_EQ(mkdir(CheckpointPath().c_str(), 0700), 0);
    EXPECT_FALSE(OfferInterruptedGame());
    rmdir(CheckpointPath().c_str());
}

// The program stopped while a finished game's record was stored: after the
// checkpoint was marked, with the record stored (and even renamed) or not yet.
TEST_F(ResumeGame, ACheckpointOfAStoredGameIsStoredOnceAndNeverOffered) {
    enum Reached { kNotYet, kStored, kStoredAndRenamed };
    for (Reached reached : {kNotYet, kStored, kStoredAndRenamed}) {
        OpenSurface(1280, 960);
        std::string problem;
        ASSERT_TRUE(WriteCheckpointFile(kCheckpointFileName, SoundGame(), problem));
        ASSERT_TRUE(OfferInterruptedGame());
        QuitGame();
        const Scores record = MakeGameRecord();
        MarkCheckpointStored(record);
        EXPECT_EQ(Stored("recorded"), std::to_string(record.Timestamp));
        if (reached != kNotYet) {
            const Scores stored = AddScoreRecord(record);
            if (reached == kStoredAndRenamed) RenameScoreRecord(stored, "Someone Else");
        }
        // Killed here. The next start:
        Restart();
        EXPECT_FALSE(OfferInterruptedGame()) << reached;
        EXPECT_FALSE(CheckpointThere()) << reached;
        EXPECT_EQ(StoredRecords(), (std::vector<std::pair<int64_t, int>>{{157, 1}})) << reached;
        EXPECT_EQ(ScoresList.size(), 1u) << reached;
    }
}

TEST_F(ResumeGame, ASwapKeepsTheCheckpoint) {
    Settle();
    Click(SwapButtonX() + 48, ButtonY() + 48);
    Check([this] {
        EXPECT_EQ(Stored("score"), "0");
        EXPECT_EQ(Stored("pending"), "-50");
        EXPECT_EQ(Stored("rack"), Now().rack);
        EXPECT_EQ(Stored("bag"), Now().bag);
    });
    ClickQuit();
    RunGame();
    EXPECT_FALSE(CheckpointThere()) << "the checkpoint goes with the game's end";
}

// The display lost under a game: one that has had a swap is kept on disk as it
// stands (a tile laid since included, back in the rack) and offered at the next
// start, not stored; one without a word or swap is neither kept nor stored.
TEST_F(ResumeGame, AGameTheDisplayTookAwayWaitsForTheNextStart) {
    for (bool swapped : {true, false}) {
        OpenSurface(1280, 960);
        RemoveCheckpointFile(kCheckpointFileName);
        StartGame();
        if (swapped) SwapRack();
        ASSERT_TRUE(PlaceTile(1, 4));
        const std::string rack = Now().rack;
        KeepGameForLater();
        EXPECT_TRUE(KeepGameInProgress()) << "the closing that follows";
        EXPECT_TRUE(ScoresList.empty()) << "nothing stored";
        EXPECT_EQ(CheckpointThere(), swapped);
        if (!swapped) continue;
        ResetGameState();
        ASSERT_TRUE(OfferInterruptedGame());
        EXPECT_EQ(InterruptedGameText(), "Resume your game: -50 points, 91 tiles left");
        EXPECT_EQ(Now().rack, rack);
        EXPECT_EQ(BrokenTileRule(), "");
        DeclineInterruptedGame();
        ASSERT_EQ(ScoresList.size(), 1u);
        EXPECT_EQ(ScoresList.front().Score, -50);
        EXPECT_EQ(ScoresList.front().Quit, 1);
    }
}

// A second copy started while the first plays: the game in game.dat is the first
// copy's, still running. The second neither offers it nor stores it as a quit game
// nor writes its own game over it; its own game, closed, is stored as ever. Once
// the first copy has gone (its lock goes with it), the next start offers the game.
TEST_F(ResumeGame, ACopyStartedBesideARunningOneLeavesThatCopysGameAlone) {
    OpenSurface(1280, 960);
    std::string problem;
    ASSERT_TRUE(WriteCheckpointFile(kCheckpointFileName, SoundGame(), problem));
    const std::string firstCopys = testenv::ReadFile(CheckpointPath());
    // The first copy, as the system sees it: the lock file held by another open file.
    const int other = open((workDir_ + kCheckpointLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);

    EXPECT_FALSE(OfferInterruptedGame());
    StartGame();
    SwapRack();
    ASSERT_TRUE(PlaceTile(1, 4));
    KeepGameForLater();  // its display lost
    EXPECT_TRUE(KeepGameInProgress());
    EXPECT_EQ(testenv::ReadFile(CheckpointPath()), firstCopys) << "the first copy's game untouched";
    ASSERT_EQ(ScoresList.size(), 1u) << "the second copy's own game stored, not lost";
    EXPECT_EQ(ScoresList.front().Score, -50);

    close(other);
    ReleaseCheckpointClaim();  // a fresh start of a copy
    ResetGameState();
    ASSERT_TRUE(OfferInterruptedGame());
    EXPECT_EQ(InterruptedGameText().rfind("Resume your game: 157 points", 0), 0u) << InterruptedGameText();
}

// After a kill, the next start offers the game; a click on the offer or Enter
// brings it back as it stood, and it plays on to its record.
class ResumeTaken : public ResumeGame, public ::testing::WithParamInterface<bool> {};

TEST_P(ResumeTaken, TheGameComesBackAsItStood) {
    const bool byEnter = GetParam();
    const Seen before = PlayTwoWordsAndKill();
    ASSERT_TRUE(CheckpointThere());
    Restart();
    SettleTitle();
    const std::string offer = "Resume your game: 26 points, 87 tiles left";
    Check([&] { EXPECT_TRUE(testenv::Drew(offer)); });
    if (byEnter) Player().Tap(platform::kKeyReturn);
    else Click(ScreenWidth / 2, ScreenHeight / 2 - 100);
    Until([] { return GameState == kGameRunning && testenv::Drew("Tiles remaining : 87"); });
    Check([&] {
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(BrokenTileRule(), "");
    });
    // The points count on into the score.
    Until([] { return PendingPoints == 0; });
    Check([] { EXPECT_EQ(GameScore, 26); });
    PointAt(QuitButtonX() + 48, ButtonY() + 48);
    Press(1);
    Wait(2);
    Release(1);
    // The review lists the words of the whole game, those before the stop too.
    Until([] { return testenv::Drew("You scored 26 of a possible " + std::to_string(PointsPossible(Turns()))); });
    Check([] { EXPECT_EQ(Turns().size(), 2u); });
    Player().Tap(platform::kKeyReturn);
    Until([] { return testenv::Drew("Enter Your Name"); });
    Player().Tap(platform::kKeyReturn);
    SettleTitle();
    Check([&] { EXPECT_FALSE(testenv::Drew(offer)) << "offered once"; });
    LeaveTitle();
    EXPECT_EQ(RunTitle(), 0);
    EXPECT_EQ(StoredRecords(), (std::vector<std::pair<int64_t, int>>{{26, 1}}));
    EXPECT_FALSE(CheckpointThere());
}

INSTANTIATE_TEST_SUITE_P(Ways, ResumeTaken, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ByEnter" : "ByClick");
                         });

// A daily game dealt yesterday and taken up from today's title goes on as
// yesterday's: its date and replay mark are those it was dealt with.
TEST_F(ResumeGame, AResumedDailyGameKeepsItsOwnDate) {
    GameCheckpoint daily = SoundGame();
    daily.mode = kDailyMode;
    daily.best[kDailyDateValue] = 20261212;
    daily.best[kDailyReplayValue] = 0;
    daily.dailyState = 12345;
    std::string problem;
    ASSERT_TRUE(WriteCheckpointFile(kCheckpointFileName, daily, problem));
    platform::SetFakeDateTime("13 Dec 2026", "08:00:00");
    Restart();
    SettleTitle();
    Player().Tap(platform::kKeyReturn);
    Until([] { return GameState == kGameRunning; });
    Check([] {
        EXPECT_EQ(CurrentGameMode, kDailyMode);
        EXPECT_EQ(DailyDate, 20261212);
        EXPECT_EQ(DailyReplay, 0);
        throw Killed{};
    });
    EXPECT_EQ(RunTitle(), -2);
    EndDailyGame();
}

// A new game started instead, or the title left: the interrupted game is stored
// as a quit game with its points, once, and its checkpoint goes.
class ResumeDeclined : public ResumeGame, public ::testing::WithParamInterface<bool> {};

TEST_P(ResumeDeclined, StoresTheInterruptedGameAsAQuitGame) {
    const bool newGame = GetParam();
    PlayTwoWordsAndKill();
    Restart();
    SettleTitle();
    if (newGame) {
        Click(ScreenWidth / 2, ScreenHeight / 2);
        Until([] { return GameState == kGameRunning; });
        Check([&] {
            EXPECT_EQ(StoredRecords(), (std::vector<std::pair<int64_t, int>>{{26, 1}}));
            EXPECT_FALSE(CheckpointThere());
            EXPECT_EQ(GameScore + PendingPoints, 0) << "a fresh deal";
            EXPECT_EQ(TilesLeft, 91);
            throw Killed{};
        });
    } else {
        LeaveTitle();
    }
    EXPECT_EQ(RunTitle(), newGame ? -2 : 0);
    EXPECT_EQ(StoredRecords(), (std::vector<std::pair<int64_t, int>>{{26, 1}}));
    EXPECT_FALSE(CheckpointThere());
}

INSTANTIATE_TEST_SUITE_P(Ways, ResumeDeclined, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ByANewGame" : "ByLeavingTheTitle");
                         });

}  // namespace
}  // namespace gametest
