#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_env.h"
#include "frame/text_fields.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "scores/score_records.h"
#include "frame/messages.h"
#include "support/scratch_dir.h"

namespace {
namespace fs = std::filesystem;

// Each test runs in an empty folder of its own, which is the current folder, with
// an empty list and the start name.
class ScoreRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::FreshProgram();
        oldDir_ = fs::current_path();
        fs::current_path(scratch_.Path());
    }
    void TearDown() override {
        fs::current_path(oldDir_);
        testenv::FreshProgram();
    }
    static void WriteFile(const std::string& bytes) {
        std::ofstream(kScoresFileName, std::ios::binary) << bytes;
    }
    static std::string ReadFile() {
        std::ifstream in(kScoresFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static Scores Record(int64_t score, const std::string& name, int64_t timestamp) {
        Scores r;
        r.Score = score;
        r.Name = name;
        r.Timestamp = timestamp;
        return r;
    }
    testenv::ScratchDir scratch_{"scores"};
    fs::path oldDir_;
};

void ExpectSameRecord(const Scores& a, const Scores& b) {
    EXPECT_EQ(a.Score, b.Score);
    EXPECT_EQ(a.Timestamp, b.Timestamp);
    EXPECT_EQ(a.Badges, b.Badges);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Best, b.Best);
    EXPECT_EQ(a.Level, b.Level);
    EXPECT_EQ(a.GameMode, b.GameMode);
    EXPECT_EQ(a.GameFlags, b.GameFlags);
    EXPECT_EQ(a.Quit, b.Quit);
}

TEST_F(ScoreRecordsTest, CompareOrdersNewestFirstWithoutOverflow) {
    const Scores older = Record(0, "a", 100), newer = Record(0, "b", 200);
    EXPECT_GT(older.Compare(newer), 0);
    EXPECT_LT(newer.Compare(older), 0);
    EXPECT_EQ(older.Compare(Record(5, "c", 100)), 0);
    // A plain subtraction would wrap here and put the records the wrong way round.
    EXPECT_LT(Record(0, "x", INT64_MAX).Compare(Record(0, "y", INT64_MIN)), 0);
    EXPECT_GT(Record(0, "x", INT64_MIN).Compare(Record(0, "y", INT64_MAX)), 0);
}

TEST_F(ScoreRecordsTest, SavedFileHasTheTwoLineLayout) {
    ScoresList.push_back(Record(152, "Player", 65150251200LL));
    ASSERT_TRUE(SaveScores());
    EXPECT_EQ(ReadFile(), "152|Player|0|65150251200|0|0|0|0\r\n0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n");
    // Renamed into place: nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(ScoreRecordsTest, RoundTripKeepsEveryFieldAndTheOrder) {
    Scores a = Record(-50, "Zoe", 300), b = Record(INT64_MAX, "\xe9lan 2", 200), c = Record(7, "", 100);
    a.Badges = 0x8001;
    a.Best[1] = 3;
    a.Best[30] = 1;
    a.Level = 2;
    a.GameMode = 3;
    a.GameFlags = 4;
    a.Quit = 1;
    for (int i = 1; i <= 30; ++i) b.Best[i] = i * 1000;
    b.Timestamp = INT64_MIN + 1;  // extreme but still ordered
    // Stored out of order: saving sorts newest first.
    ScoresList = {c, b, a};
    ASSERT_TRUE(SaveScores());
    EXPECT_NE(ReadFile().find("-50|Zoe|"), std::string::npos);

    ScoresList.clear();
    ReadScoresFile(kScoresFileName);
    ASSERT_EQ(ScoresList.size(), 3u);
    auto it = ScoresList.begin();
    ExpectSameRecord(*it++, a);
    ExpectSameRecord(*it++, c);
    ExpectSameRecord(*it++, b);
    EXPECT_EQ(PlayerName, "Zoe");
}

TEST_F(ScoreRecordsTest, OutOfOrderFileReadsNewestFirstAndNamesTheNewest) {
    WriteFile("5|Old|0|100|0|0|0|0\r\n\r\n9|Newest|0|900|0|0|0|0\r\n\r\n7|Middle|0|500|0|0|0|0\r\n\r\n");
    ReadScoresFile(kScoresFileName);
    ASSERT_EQ(ScoresList.size(), 3u);
    EXPECT_EQ(ScoresList.front().Name, "Newest");
    EXPECT_EQ(ScoresList.back().Name, "Old");
    EXPECT_EQ(PlayerName, "Newest");
}

TEST_F(ScoreRecordsTest, DamagedLinesReadWhatTheyCan) {
    // Stray text and a short first line; the file ends right after the last first line.
    WriteFile("garbage\r\n\r\n  12 | Ann |-3\r\n1|2|x|4\r\n-7|Bob|1|50|-2|0|0|0");
    ReadScoresFile(kScoresFileName);
    ASSERT_EQ(ScoresList.size(), 2u);
    const Scores& bob = ScoresList.front();  // timestamp 50 against Ann's 0
    EXPECT_EQ(bob.Score, -7);
    EXPECT_EQ(bob.Level, 2);  // stored as its absolute value
    EXPECT_EQ(bob.Best, (std::array<int, 31>{}));
    const Scores& ann = ScoresList.back();
    EXPECT_EQ(ann.Score, 12);
    EXPECT_EQ(ann.Name, "Ann");
    EXPECT_EQ(ann.Badges, 3);
    EXPECT_EQ(ann.Timestamp, 0);
    EXPECT_EQ(ann.Best[1], 1);
    EXPECT_EQ(ann.Best[2], 2);
    EXPECT_EQ(ann.Best[3], 0);
    EXPECT_EQ(ann.Best[4], 4);
    EXPECT_EQ(ann.Best[5], 0);
}

TEST_F(ScoreRecordsTest, HostileFilesNeverCrashAndStayBounded) {
    std::string bytes;
    // Huge numbers saturate, binary bytes and a megabyte line are survived.
    bytes += "99999999999999999999999|Big|99999999999|-99999999999999999999|-2147483648|0|0|0\r\n";
    bytes += "-99999999999|2147483648\r\n";
    bytes += std::string("\x01\x02\xff|\x00|\x7f\r\n", 9);
    bytes += "1|" + std::string(1 << 20, 'y') + "|0|5\r\n\r\n";
    for (int i = 0; i < 12000; ++i) bytes += std::to_string(i) + "|N|0|" + std::to_string(i) + "|0|0|0|0\r\n\r\n";
    WriteFile(bytes);
    ReadScoresFile(kScoresFileName);
    EXPECT_EQ(ScoresList.size(), kMaxScoreRecords);
    bool sawBig = false;
    for (const Scores& r : ScoresList) {
        EXPECT_LE(r.Name.size(), platform::TextReader::kMaxLine);
        EXPECT_GE(r.Level, 0);
        EXPECT_GE(r.Badges, 0);
        for (int i = 1; i <= 30; ++i) EXPECT_GE(r.Best[i], 0);
        if (r.Name == "Big") {
            sawBig = true;
            EXPECT_EQ(r.Score, INT64_MAX);
            EXPECT_EQ(r.Timestamp, INT64_MIN + 1);
            EXPECT_EQ(r.Best[2], INT_MAX);
        }
    }
    EXPECT_TRUE(sawBig);
}

TEST_F(ScoreRecordsTest, MissingFileLeavesListAndName) {
    ScoresList.push_back(Record(1, "Kept", 1));
    PlayerName = "Me";
    ReadScoresFile(kScoresFileName);
    EXPECT_EQ(ScoresList.size(), 1u);
    EXPECT_EQ(PlayerName, "Me");
}

TEST_F(ScoreRecordsTest, NamesWithSeparatorsReadBackAsStored) {
    // A name typed elsewhere than the name entry may still hold "|" or a line break.
    AddScoreRecord(Record(10, " Al|ice\n ", 100));
    EXPECT_EQ(ScoresList.front().Name, "Alice");
    Scores direct = Record(20, "Bo|b", 200);
    direct.Quit = 1;
    ScoresList.push_front(direct);
    ASSERT_TRUE(SaveScores());
    ScoresList.clear();
    ReadScoresFile(kScoresFileName);
    ASSERT_EQ(ScoresList.size(), 2u);
    EXPECT_EQ(ScoresList.front().Name, "Bob");
    EXPECT_EQ(ScoresList.front().Quit, 1);  // fields did not shift
    EXPECT_EQ(ScoresList.back().Name, "Alice");
    EXPECT_EQ(ScoresList.back().Score, 10);
}

TEST_F(ScoreRecordsTest, AddScoreRecordSavesAtOnceNewestFirst) {
    AddScoreRecord(Record(1, "First", 500));
    AddScoreRecord(Record(2, "Second", 500));  // same second: the later game leads
    AddScoreRecord(Record(3, "Older", 100));
    ScoresList.clear();
    ReadScoresFile(kScoresFileName);
    ASSERT_EQ(ScoresList.size(), 3u);
    auto it = ScoresList.begin();
    EXPECT_EQ((it++)->Name, "Second");
    EXPECT_EQ((it++)->Name, "First");
    EXPECT_EQ((it++)->Name, "Older");
}

TEST_F(ScoreRecordsTest, DisplayChangeReloadKeepsTheGamesOfThisRun) {
    WriteFile("5|FromFile|0|100|0|0|0|0\r\n\r\n");
    LoadScores();  // start-up
    ASSERT_EQ(ScoresList.size(), 1u);
    ScoresList.push_front(Record(9, "ThisRun", 200));  // not saved yet
    PlayerName = "ThisRun";
    LoadScores();  // a later common asset loading
    ASSERT_EQ(ScoresList.size(), 2u);
    EXPECT_EQ(ScoresList.front().Name, "ThisRun");
    EXPECT_EQ(PlayerName, "ThisRun");
}

TEST_F(ScoreRecordsTest, AZeroByteInANameIsAnOrdinaryByte) {
    // Ending the line at the zero byte would split the record and shift every
    // record after it.
    const char newest[] = "9|Ne\0west|0|900|0|0|0|0\r\n1|2\r\n";
    WriteFile(std::string(newest, sizeof newest - 1) + "7|Middle|0|500|0|0|0|0\r\n\r\n5|Old|0|100|0|0|0|1\r\n\r\n");
    LoadScores();
    ASSERT_EQ(ScoresList.size(), 3u);
    auto it = ScoresList.begin();
    EXPECT_EQ(it->Name, "Newest");  // kept as it is stored: without the zero byte
    EXPECT_EQ(it->Best[2], 2);
    EXPECT_EQ((++it)->Name, "Middle");
    EXPECT_EQ((++it)->Name, "Old");
    EXPECT_EQ(it->Quit, 1);
}

// The names of a file's records in file order, read straight from its lines
// (a line of fields and a line of per-game values each).
std::vector<std::string> NamesIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> names;
    std::string line;
    for (int n = 0; std::getline(in, line); ++n)
        if (n % 2 == 0) names.push_back(GetField(line, '|', 2));
    return names;
}

TEST_F(ScoreRecordsTest, AnUnreadableFileIsNeverReplacedAndTheGamesWaitAside) {
    WriteFile("5|A|0|500|0|0|0|0\r\n\r\n4|B|0|400|0|0|0|0\r\n\r\n3|C|0|300|0|0|0|0\r\n\r\n"
              "2|D|0|200|0|0|0|0\r\n\r\n1|E|0|100|0|0|0|0\r\n\r\n");
    const std::string before = ReadFile();
    fs::permissions(scratch_.Path(), fs::perms::all);
    fs::permissions(kScoresFileName, fs::perms::none);
    // The player cannot read the file: the games of the run must neither replace
    // its five records nor be lost.
    const int failures = testenv::RunAsPlayer([] {
        int failed = 0;
        LoadScores();
        if (!ScoresList.empty()) failed |= 1;
        if (Comments.empty() || Comments.back().txt != "Scores file unreadable: it is left as it is") failed |= 2;
        AddScoreRecord(Record(60, "Run1", 600));
        // A game kept under the name on offer, then renamed when the name is
        // confirmed: it stays one game.
        RenameScoreRecord(AddScoreRecord(Record(70, "Player", 700)), "Run2");
        if (Comments.back().txt != "Scores file unreadable: games kept in scores.dat.kept") failed |= 4;
        return failed;
    });
    EXPECT_EQ(failures, 0);
    fs::permissions(kScoresFileName, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(), before);
    EXPECT_EQ(NamesIn(AsideFileName(kScoresFileName)), (std::vector<std::string>{"Run2", "Run1"}));
    // Readable again: the games kept aside join the five, and the side file goes
    // once the scores file holds them.
    LoadScores();
    EXPECT_EQ(ScoresList.size(), 7u);
    EXPECT_EQ(PlayerName, "Run2");
    ASSERT_TRUE(SaveScores());
    EXPECT_EQ(NamesIn(kScoresFileName), (std::vector<std::string>{"Run2", "Run1", "A", "B", "C", "D", "E"}));
    EXPECT_EQ(platform::FileType(AsideFileName(kScoresFileName)), platform::kNoFile);
}

TEST_F(ScoreRecordsTest, TwoCopiesOnOneFileKeepEachOthersGames) {
    WriteFile("1|A|0|100|0|0|0|0\r\n\r\n2|B|0|200|0|0|0|0\r\n\r\n");
    LoadScores();
    // The other copy read the same file when this one did; its saves fall
    // between this copy's.
    auto otherCopy = [](std::function<void()> play) {
        return testenv::RunAsPlayer([&] {
            play();
            return 0;
        });
    };
    fs::permissions(scratch_.Path(), fs::perms::all);
    fs::permissions(kScoresFileName, fs::perms::all);
    ASSERT_EQ(otherCopy([] { AddScoreRecord(Record(3, "C", 300)); }), 0);
    AddScoreRecord(Record(4, "D", 400));
    EXPECT_EQ(NamesIn(kScoresFileName), (std::vector<std::string>{"D", "C", "B", "A"}));
    EXPECT_EQ(ScoresList.size(), 4u) << "the other copy's game joins the list";
    // Records removed here (pruned, renamed) stay removed, games added there stay.
    ScoresList.remove_if([](const Scores& r) { return r.Name == "B"; });
    RenameScoreRecord(ScoresList.front(), "Dee");
    ASSERT_EQ(otherCopy([] { AddScoreRecord(Record(5, "E", 500)); }), 0);
    AddScoreRecord(Record(6, "F", 600));
    EXPECT_EQ(NamesIn(kScoresFileName), (std::vector<std::string>{"F", "E", "Dee", "C", "A"}));
}

// Another copy of the game only removes records by pruning or renaming them; a
// file emptied, cut short or put back to an older copy while this copy runs
// has lost records nobody removed, and this copy's next save brings them back.
TEST_F(ScoreRecordsTest, AFileEmptiedCutOrMadeOlderUnderARunningCopyCostsNothing) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& whole, const std::string& older)> damage;
    } cases[] = {
        {"emptied", [](const std::string&, const std::string&) { return std::string(); }},
        // Cut inside a record: what is left of its line is no game.
        {"cut short", [](const std::string& whole, const std::string&) { return whole.substr(0, whole.find("3|C|0") + 5); }},
        {"an older copy", [](const std::string&, const std::string& older) { return older; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(kScoresFileName);
        ScoresList.clear();
        ScoresLoaded = 0;
        LoadScores();
        for (int i = 1; i <= 3; ++i) AddScoreRecord(Record(i, std::string(1, 'A' + i - 1), 100 * i));
        const std::string older = ReadFile();
        for (int i = 4; i <= 5; ++i) AddScoreRecord(Record(i, std::string(1, 'A' + i - 1), 100 * i));
        WriteFile(c.damage(ReadFile(), older));
        AddScoreRecord(Record(6, "F", 600));
        EXPECT_EQ(NamesIn(kScoresFileName), (std::vector<std::string>{"F", "E", "D", "C", "B", "A"}));
        EXPECT_EQ(ScoresList.size(), 6u);
    }
}

TEST_F(ScoreRecordsTest, AnotherCopysPrunesAndRenamesStillCount) {
    // Fifty-five games of one score: the score panel keeps the fifty newest.
    for (int i = 1; i <= 55; ++i) ScoresList.push_back(Record(0, "G" + std::to_string(i), 1000 + i));
    SortScores();
    ASSERT_TRUE(SaveScores());
    fs::permissions(scratch_.Path(), fs::perms::all);
    fs::permissions(kScoresFileName, fs::perms::all);
    // The other copy's panel prunes the five oldest; its player names the newest.
    ASSERT_EQ(testenv::RunAsPlayer([] {
                  ScoresList.remove_if([](const Scores& r) { return r.Timestamp <= 1005; });
                  SaveScores();
                  RenameScoreRecord(ScoresList.front(), "Named");
                  return 0;
              }),
              0);
    AddScoreRecord(Record(9, "New", 2000));
    std::vector<std::string> expected = {"New", "Named"};
    for (int i = 54; i >= 6; --i) expected.push_back("G" + std::to_string(i));
    EXPECT_EQ(NamesIn(kScoresFileName), expected);
}

TEST_F(ScoreRecordsTest, TwoCopiesSavingAtTheSameMomentTakeTurns) {
    WriteFile("1|A|0|100|0|0|0|0\r\n\r\n");
    LoadScores();
    {
        // One copy is in the middle of its save, which stores its game C; the
        // other saves its game B meanwhile (both closing at a logout).
        platform::FolderLock saving(kScoresFileName);
        ASSERT_TRUE(saving.Held());
        const pid_t other = fork();
        if (other == 0) {
            AddScoreRecord(Record(2, "B", 200));
            _exit(0);
        }
        ASSERT_GT(other, 0);
        usleep(300 * 1000);
        WriteFile("3|C|0|300|0|0|0|0\r\n\r\n1|A|0|100|0|0|0|0\r\n\r\n");
        // The save ends here, and the other copy's may begin.
        int status = 0;
        ASSERT_EQ(waitpid(other, &status, WNOHANG), 0) << "the other copy did not wait its turn";
    }
    int status = 0;
    ASSERT_EQ(waitpid(-1, &status, 0) > 0 && WIFEXITED(status), true);
    EXPECT_EQ(NamesIn(kScoresFileName), (std::vector<std::string>{"C", "B", "A"}));
}

// Something at scores.dat that is no file (a FIFO, a link that leads nowhere or
// in a loop) is a file that cannot be read: never replaced, and this run's
// games wait aside. A link to a file is read through and replaced by the file.
TEST_F(ScoreRecordsTest, WhatIsNoFileAtScoresDatIsLeftStanding) {
    const std::string elsewhere = scratch_.Path() + "elsewhere.dat";
    const struct {
        const char* what;
        std::function<void()> make;
        bool readable;
    } things[] = {
        {"fifo", [] { ASSERT_EQ(mkfifo(kScoresFileName, 0644), 0); }, false},
        {"dangling link", [&] { fs::create_symlink(scratch_.Path() + "unmounted/scores.dat", kScoresFileName); }, false},
        {"link loop", [] { fs::create_symlink(kScoresFileName, kScoresFileName); }, false},
        {"link to a file",
         [&] {
             std::ofstream(elsewhere, std::ios::binary) << "5|Linked|0|500|0|0|0|0\r\n\r\n";
             fs::create_symlink(elsewhere, kScoresFileName);
         },
         true},
    };
    for (const auto& thing : things) {
        SCOPED_TRACE(thing.what);
        ScoresList.clear();
        ScoresLoaded = 0;
        Comments.clear();
        thing.make();
        const fs::file_type kind = fs::symlink_status(kScoresFileName).type();
        LoadScores();
        AddScoreRecord(Record(6, "Run", 600));
        if (thing.readable) {
            EXPECT_EQ(NamesIn(kScoresFileName), (std::vector<std::string>{"Run", "Linked"}));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kScoresFileName)));
            EXPECT_EQ(NamesIn(elsewhere), std::vector<std::string>{"Linked"});
        } else {
            EXPECT_EQ(fs::symlink_status(kScoresFileName).type(), kind) << "replaced";
            ASSERT_FALSE(Comments.empty());
            EXPECT_EQ(Comments.front().txt, "Scores file unreadable: it is left as it is");
            EXPECT_EQ(NamesIn(AsideFileName(kScoresFileName)), std::vector<std::string>{"Run"});
        }
        fs::remove(kScoresFileName);
        fs::remove(AsideFileName(kScoresFileName));
    }
}

TEST_F(ScoreRecordsTest, EveryFailedSaveTellsThePlayer) {
    // A folder the player may not write to keeps both the file and the side file out.
    fs::permissions(scratch_.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const int shown = testenv::RunAsPlayer([] {
        AddScoreRecord(Record(1, "A", 100));
        AddScoreRecord(Record(2, "B", 200));
        int count = 0;
        for (const Comment& c : Comments) count += c.txt == "Scores could not be saved!";
        return SaveScores() ? 100 : count;
    });
    EXPECT_EQ(shown, 2);
    fs::permissions(scratch_.Path(), fs::perms::owner_all);
    EXPECT_EQ(platform::FileType(kScoresFileName), platform::kNoFile);
    // A folder in the file's place: the games go to the side file, and the player is told.
    fs::create_directories(fs::path(kScoresFileName) / "inside");
    ScoresList.clear();
    AddScoreRecord(Record(3, "C", 300));
    ASSERT_FALSE(Comments.empty());
    EXPECT_EQ(Comments.back().txt, "Scores file unreadable: games kept in scores.dat.kept");
    EXPECT_EQ(NamesIn(AsideFileName(kScoresFileName)), (std::vector<std::string>{"C"}));
}
}  // namespace
