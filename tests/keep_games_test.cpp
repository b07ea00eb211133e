// Every game played leaves its record, however the program is left: the record is
// stored the moment a game ends (and renamed once the name is confirmed), a game
// still being played when the window closes is stored as a quit game, and the
// signals that ask a program to end close it like its window's close button,
// without waiting for a key.
#include <signal.h>

#include <cstring>

#include "frame/closing_screen.h"
#include "frame/debug_log.h"
#include "frame/text_fields.h"
#include "services/display_setup.h"
#include "game_fixture.h"
#include "shared/program_state.h"

namespace gametest {
namespace {

class KeepGames : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        root_ = workDir_.substr(0, workDir_.size() - std::strlen("Files/250/"));
        testenv::OpenScratchDebugLog(root_);
        platform::DeleteFile(root_ + "Files/Setup.ini");
    }
    void TearDown() override {
        CloseDebugLog();
        GameFixture::TearDown();
    }

    // The records scores.dat holds now, read straight from its lines (each record
    // is a line of fields and a line of per-game values), so that the program's
    // own state is left alone.
    std::vector<Scores> StoredRecords() const {
        std::vector<Scores> stored;
        const std::string text = testenv::ReadFile(workDir_ + kScoresFileName);
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        for (size_t k = 0; k + 1 < lines.size(); k += 2) {
            Scores r;
            r.Score = ReadDecimal(GetField(lines[k], '|', 1));
            r.Name = GetField(lines[k], '|', 2);
            r.Timestamp = ReadDecimal(GetField(lines[k], '|', 4));
            r.Quit = ReadInt(GetField(lines[k], '|', 8));
            stored.push_back(r);
        }
        return stored;
    }

    // Plays through the screen until the program ends; atPoll runs at every
    // frame's input poll before the scripted steps. Returns the exit status.
    int PlayUntilExit(std::function<void()> atPoll) {
        testenv::Script& player = Player();
        player.polls = 0;
        player.everyPoll = [atPoll] {
            if (atPoll) atPoll();
            return true;
        };
        player.Start();
        GameState = kGameRunning;
        int status = testenv::RunUntilExit([] { PlayGame(); });
        player.Stop();
        return status;
    }

    // QI through the lower band: 13 points, counted in one per frame.
    void PlayQi() {
        SetGameStartHook([] { RigRack("QI"); });
        LayWord(2, 2);
        ClickLowerBand();
        Wait(3);
    }

    std::string root_;
};

TEST_F(KeepGames, TheGameIsStoredWhenItEndsAndRenamedWhenTheNameIsConfirmed) {
    std::vector<Scores> atNameEntry;
    bool typed = false;
    everyFrame_ = [&] {
        if (GameState != kTitleScreen || typed) return;
        // The name entry's first frame: the game is on disk already.
        typed = true;
        atNameEntry = StoredRecords();
        platform::ScriptChar('s');
    };
    ClickQuit();
    Scores record = RunGame();
    ASSERT_EQ(atNameEntry.size(), 1u);
    EXPECT_EQ(atNameEntry[0].Name, "Tester");
    EXPECT_EQ(atNameEntry[0].Quit, 1);
    EXPECT_EQ(record.Name, "Testers");
    std::vector<Scores> stored = StoredRecords();
    ASSERT_EQ(stored.size(), 1u) << "renamed, not stored twice";
    EXPECT_EQ(stored[0].Name, "Testers");
    EXPECT_EQ(stored[0].Timestamp, atNameEntry[0].Timestamp);
}

TEST_F(KeepGames, ClosingTheNameEntryKeepsTheGameUnderTheOfferedName) {
    ClickQuit();
    bool closed = false;
    int status = PlayUntilExit([&] {
        if (ExitCode != kStillPlaying) platform::ScriptMouseUp(1);
        if (GameState == kTitleScreen && !closed) {
            closed = true;
            platform::ScriptChar('x');
            platform::ScriptKeyDown(platform::kKeyLAlt);
            platform::ScriptKeyDown(platform::kKeyF4);
        } else if (closed) {
            platform::ScriptKeyUp(platform::kKeyF4);
            platform::ScriptMouseDown(1);  // ends the closing page
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(closed);
    std::vector<Scores> stored = StoredRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Name, "Tester");
    EXPECT_EQ(stored[0].Quit, 1);
}

// Ways the program is asked to close while a game runs.
struct CloseWay {
    const char* name;
    int signal;     // 0: the window's close button or Alt+F4
    bool altF4;
    bool paused;    // asked while the pause menu is open
    bool holdEscape;  // Escape stays held, so the pause menu waits for its release
};
void PrintTo(const CloseWay& w, std::ostream* os) { *os << w.name; }

class ClosingDuringAGame : public KeepGames, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(ClosingDuringAGame, StoresItAsAQuitGameWithItsPointsSoFar) {
    const CloseWay& way = GetParam();
    PlayQi();
    if (way.paused) {
        Do([] { platform::ScriptKeyDown(platform::kKeyEscape); });
        if (!way.holdEscape) Do([] { platform::ScriptKeyUp(platform::kKeyEscape); });
        Until([] { return GameState == kPauseMenuOpen; });
    }
    long long askedAt = -1;
    int64_t askedClock = 0;
    Do([&] {
        askedAt = Player().polls;
        askedClock = platform::Millisecs();
        if (way.signal != 0) raise(way.signal);
        else if (way.altF4) {
            platform::ScriptKeyDown(platform::kKeyRAlt);
            platform::ScriptKeyDown(platform::kKeyF4);
        } else {
            platform::ScriptClose();
        }
    });
    platform::EnableDrawLog(true);
    bool pageShown = false;
    int status = PlayUntilExit([&] {
        for (const auto& r : LastFrame()) pageShown = pageShown || r.text == "Thanks for Playing";
        if (pageShown) platform::ScriptMouseDown(1);  // a key ends the page
    });
    EXPECT_EQ(status, 0);
    ASSERT_GE(askedAt, 0) << "the script never asked to close";
    std::vector<Scores> stored = StoredRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Quit, 1);
    EXPECT_EQ(stored[0].Score, 13) << "the points so far, those still counting in included";
    EXPECT_EQ(stored[0].Name, "Tester");
    std::string setup = testenv::ReadFile(root_ + "Files/Setup.ini");
    EXPECT_NE(setup.find("Master = 100\r\n"), std::string::npos);
    std::string log = testenv::ReadFile(root_ + "Files/Debug.txt");
    EXPECT_NE(log.find("Closing Up\r\n\r\nBye!\r\n\r\nPlay again, soon!!\r\n"), std::string::npos);
    if (way.signal != 0) {
        // Nobody is there to press a key: no page, and no frame after the signal's.
        EXPECT_FALSE(pageShown);
        EXPECT_LE(Player().polls - askedAt, 1);
        EXPECT_LT(platform::Millisecs() - askedClock, 20);
        EXPECT_NE(log.find("\tAsked to close by signal " + std::to_string(way.signal) + "\r\n"), std::string::npos);
    } else {
        EXPECT_TRUE(pageShown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingDuringAGame,
    ::testing::Values(CloseWay{"AltF4", 0, true, false, false}, CloseWay{"CloseButton", 0, false, false, false},
                      CloseWay{"CloseButtonInThePauseMenu", 0, false, true, false},
                      CloseWay{"Sigterm", SIGTERM, false, false, false}, CloseWay{"Sigint", SIGINT, false, false, false},
                      CloseWay{"Sighup", SIGHUP, false, false, false},
                      CloseWay{"SigtermWhileThePauseMenuWaitsForEscape", SIGTERM, false, true, true}),
    [](const ::testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

// A game closed before any word was played or tiles swapped scored nothing and
// loses nothing: it joins no history. Anything played keeps it.
TEST_F(KeepGames, AGameClosedBeforeAnyWordOrSwapIsNotStored) {
    struct Case {
        const char* what;
        int signal;   // 0: the window's close button
        int moves;    // 0 nothing, 1 two tiles laid but not played, 2 a swap
        size_t stored;
    } cases[] = {
        {"close button at once", 0, 0, 0},
        {"signal at once", SIGTERM, 0, 0},
        {"close button with tiles laid", 0, 1, 0},
        {"close button after a swap", 0, 2, 1},
        {"signal after a swap", SIGTERM, 2, 1},
    };
    for (const Case& c : cases) {
        OpenSurface(1280, 960);
        testenv::OpenScratchDebugLog(root_);
        Wait(2);
        if (c.moves == 1) LayWord(2, 2);
        if (c.moves == 2) {
            Settle();
            Click(SwapButtonX() + 48, ButtonY() + 48);
            Wait(3);
        }
        Do([&c] {
            if (c.signal != 0) raise(c.signal);
            else platform::ScriptClose();
        });
        bool pageShown = false;
        const int status = PlayUntilExit([&] {
            for (const auto& r : LastFrame()) pageShown = pageShown || r.text == "Thanks for Playing";
            if (pageShown) platform::ScriptMouseDown(1);
        });
        EXPECT_EQ(status, 0) << c.what;
        std::vector<Scores> stored = StoredRecords();
        ASSERT_EQ(stored.size(), c.stored) << c.what;
        if (c.stored == 1) {
            EXPECT_EQ(stored[0].Score, -50) << c.what;
            EXPECT_EQ(stored[0].Quit, 1) << c.what;
        }
    }
}

TEST_F(KeepGames, ADisplayChangeThatFindsNoDisplayStillKeepsTheGame) {
    PlayQi();
    // Apply in the settings panel, on a system where no back end opens any more.
    Do([] {
        platform::SetFailingBackEnds({0, 1, 2});
        ApplyGraphicsSettings();
    });
    const int status = PlayUntilExit(nullptr);
    platform::SetFailingBackEnds({});
    EXPECT_EQ(status, 1);
    std::vector<Scores> stored = StoredRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Quit, 1);
    EXPECT_EQ(stored[0].Score, 13);
}

TEST_F(KeepGames, ASignalDuringGameOverEndsAtOnceWithTheGameStored) {
    platform::EnableDrawLog(true);
    ClickQuit();
    int64_t askedClock = -1;
    int status = PlayUntilExit([&] {
        if (ExitCode != kStillPlaying) platform::ScriptMouseUp(1);
        bool banner = false;
        for (const auto& r : LastFrame()) banner = banner || r.text == "Game Over";
        // The banner is up: the pause that follows only sleeps.
        if (banner && askedClock < 0) {
            askedClock = platform::Millisecs();
            raise(SIGTERM);
        }
    });
    EXPECT_EQ(status, 0);
    ASSERT_GE(askedClock, 0);
    // The banner's 1.5 second pause and the name entry are cut short.
    EXPECT_LT(platform::Millisecs() - askedClock, 100);
    std::vector<Scores> stored = StoredRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Quit, 1);
}

}  // namespace
}  // namespace gametest
