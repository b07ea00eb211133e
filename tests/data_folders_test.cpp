// Where the program's files live: the portable Files/ beside the program, or the
// installed data read beneath the player's own folder under XDG_DATA_HOME; folder
// changes that never leave Files/; and whole runs of the program with a missing
// Common/, a file standing where 250/ or Files/ belongs, and a stale crash marker.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/debug_log.h"
#include "frame/setup_file.h"
#include "main/start_up.h"
#include "platform/data_folders.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "scores/score_records.h"
#include "services/common_assets.h"
#include "support/scripted_player.h"
#include "support/test_env.h"
#include "shared/assets.h"

namespace fs = std::filesystem;

namespace {

// An environment variable set for one test and put back afterwards.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvSetting() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A scratch tree removed when the test ends, whatever happened in it; the data
// folders are closed again so later tests see plain folders.
struct ScratchTree {
    std::string root = testenv::ScratchFolder();
    ~ScratchTree() {
        platform::CloseDataFolders();
        platform::SetBaseFolder("");
        CloseDebugLog();
        (void)chdir("/");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& rel, const std::string& bytes) const {
        fs::create_directories(fs::path(root + rel).parent_path());
        std::ofstream(root + rel, std::ios::binary) << bytes;
    }
    // Every file below the root, relative to it.
    std::set<std::string> Files() const {
        std::set<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (!e.is_directory()) found.insert(fs::relative(e.path(), root).string());
        return found;
    }
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DataFolders, FolderChangesNeverLeaveFiles) {
    testenv::FreshProgram();
    ScratchTree tree;
    fs::create_directories(tree.root + "Files/250");
    fs::create_directories(tree.root + "Files/Common");
    platform::SetBaseFolder(tree.root);
    const platform::DataFolders folders = platform::OpenDataFolders();
    ASSERT_FALSE(folders.installed) << "a writable Files/ beside the program is used as it is";
    const std::string files = tree.root + "Files/";
    ASSERT_EQ(platform::CurrentDir(), files);

    struct Case {
        const char* name;
        std::vector<const char*> changes;  // from the root of Files/
        bool lastResult;
        const char* endsIn;  // relative to Files/
    };
    const std::string outside = tree.root;
    const Case cases[] = {
        {"into the game folder", {"250/"}, true, "250/"},
        {"up from the root is refused", {"../"}, false, ""},
        {"up and over is refused whole", {"250/", "../../Files/250/"}, false, "250/"},
        {"common folder and back", {"250/", "../", "Common/", "../", "250/"}, true, "250/"},
        {"an absolute folder of the tree", {"250/", files.c_str()}, true, ""},
        {"an absolute folder outside is refused", {"250/", outside.c_str()}, false, "250/"},
        {"a missing folder is reported but named", {"Nowhere/"}, false, "Nowhere/"},
        {"back out of a missing folder", {"Nowhere/", "../250/"}, true, "250/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::ChangeDir(files));
        bool result = true;
        for (const char* change : c.changes) result = platform::ChangeDir(change);
        EXPECT_EQ(result, c.lastResult);
        EXPECT_EQ(platform::CurrentDir(), files + c.endsIn);
    }

    // Files named from a missing folder are not written anywhere else, and names
    // that climb out of the tree are refused.
    ASSERT_TRUE(platform::ChangeDir(files));
    platform::ChangeDir("Nowhere/");
    {
        platform::TextWriter w("scores.dat");
        EXPECT_FALSE(w.Commit());
    }
    platform::ChangeDir("../");
    {
        platform::TextWriter w("../escaped.txt");
        EXPECT_FALSE(w.Commit());
    }
    EXPECT_FALSE(platform::CreateDir("../made"));
    EXPECT_EQ(tree.Files(), std::set<std::string>{}) << "nothing was written";
}

TEST(DataFolders, UserFolderFollowsXdgDataHome) {
    EnvSetting home("HOME", "/home/ann");
    struct Case {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/data/ann", "/data/ann/wordloom/Files/"},
        {"/data/ann/", "/data/ann/wordloom/Files/"},
        {nullptr, "/home/ann/.local/share/wordloom/Files/"},
        {"", "/home/ann/.local/share/wordloom/Files/"},
        {"relative/share", "/home/ann/.local/share/wordloom/Files/"},  // not absolute: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        EnvSetting xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(platform::UserDataRoot(), c.expected);
    }
}

TEST(DataFolders, InstalledLayoutReadsTheDataAndWritesForThePlayer) {
    testenv::FreshProgram();
    ScratchTree tree;
    // The program in P/bin, its data in P/share/wordloom/Files, nothing beside it.
    fs::create_directories(tree.root + "prefix/bin");
    tree.Write("prefix/share/wordloom/Files/Common/logo.png", "installed logo");
    tree.Write("prefix/share/wordloom/Files/250/001.wav", "installed sound");
    EnvSetting xdg("XDG_DATA_HOME", (tree.root + "xdg").c_str());
    platform::SetBaseFolder(tree.root + "prefix/bin/");
    const platform::DataFolders folders = platform::OpenDataFolders();
    ASSERT_TRUE(folders.installed);
    EXPECT_EQ(folders.readRoot, tree.root + "prefix/share/wordloom/Files/");
    EXPECT_EQ(folders.writeRoot, tree.root + "xdg/wordloom/Files/");
    EXPECT_TRUE(folders.createdWriteRoot);
    EXPECT_TRUE(folders.writeRootReady);
    EXPECT_EQ(folders.besideProgram, "");

    // The game folder is made in the player's tree only; assets come from the data.
    EXPECT_EQ(platform::FileType(platform::PathForWriting("250/")), platform::kNoFile);
    EXPECT_TRUE(platform::CreateDir("250/"));
    EXPECT_TRUE(platform::ChangeDir("250/"));
    EXPECT_EQ(platform::PathForReading("001.wav"), tree.root + "prefix/share/wordloom/Files/250/001.wav");
    EXPECT_TRUE(platform::ChangeDir("../"));
    EXPECT_TRUE(platform::ChangeDir("Common/")) << "the common folder exists in the installed data";
    EXPECT_EQ(testenv::ReadFile(platform::PathForReading("logo.png")), "installed logo");
    platform::ChangeDir("../");
    {
        platform::TextWriter w("Setup.ini");
        w.WriteLine("Width=1024");
        EXPECT_TRUE(w.Commit());
    }
    platform::ChangeDir("250/");
    {
        platform::TextWriter w("scores.dat");
        w.WriteLine("1|Ann|0|5|0|0|0|0");
        EXPECT_TRUE(w.Commit());
    }
    // A copy the player keeps in their own tree is read before the installed one.
    tree.Write("xdg/wordloom/Files/250/001.wav", "player's sound");
    EXPECT_EQ(testenv::ReadFile(platform::PathForReading("001.wav")), "player's sound");

    const std::set<std::string> expected = {
        "prefix/share/wordloom/Files/Common/logo.png", "prefix/share/wordloom/Files/250/001.wav",
        "xdg/wordloom/Files/Setup.ini", "xdg/wordloom/Files/250/scores.dat", "xdg/wordloom/Files/250/001.wav"};
    EXPECT_EQ(tree.Files(), expected);
}

// Without XDG_DATA_HOME and without a home (HOME unset, no passwd entry for the
// user) the installed program keeps nothing, rather than its player's files in
// the shared temporary folder, where another user could have prepared them.
TEST(DataFolders, WithoutAHomeNothingIsKept) {
    if (getuid() != 0) GTEST_SKIP() << "a user without a passwd entry needs root to become";
    uid_t nobody = 54321;
    while (getpwuid(nobody)) ++nobody;
    testenv::FreshProgram();
    ScratchTree tree;
    fs::create_directories(tree.root + "prefix/bin");
    tree.Write("prefix/share/wordloom/Files/Common/logo.png", "installed logo");
    fs::permissions(tree.root, fs::perms::all, fs::perm_options::add);
    const bool tmpHadIt = fs::exists("/tmp/.local/share/wordloom");
    EnvSetting home("HOME", nullptr), xdg("XDG_DATA_HOME", nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(100);
        platform::SetBaseFolder(tree.root + "prefix/bin/");
        const platform::DataFolders folders = platform::OpenDataFolders();
        int failed = 0;
        if (!folders.installed || folders.writeRootReady) failed |= 1;
        if (!folders.writeRoot.empty()) failed |= 2;
        platform::TextWriter setup("Setup.ini");
        setup.WriteLine("Width=800");
        if (setup.Commit() || setup.Problem() != "no folder to keep the player's files in") failed |= 4;
        if (platform::CreateDir("250/")) failed |= 8;
        // The installed data is still read.
        platform::ChangeDir("Common/");
        if (testenv::ReadFile(platform::PathForReading("logo.png")) != "installed logo") failed |= 16;
        _exit(failed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const bool madeInTmp = !tmpHadIt && fs::exists("/tmp/.local/share/wordloom");
    if (madeInTmp) {
        std::error_code ec;
        fs::remove_all("/tmp/.local/share/wordloom", ec);
        fs::remove("/tmp/.local/share", ec);  // only when nothing else is there
        fs::remove("/tmp/.local", ec);
    }
    EXPECT_FALSE(madeInTmp) << "the player's files went to the shared temporary folder";
    EXPECT_EQ(tree.Files(), std::set<std::string>{"prefix/share/wordloom/Files/Common/logo.png"});
}

// One whole run of the program in a scratch tree: start-up, the title screen (which
// must show the stored history when the test expects it), Escape, the closing page.
struct RunResult {
    int status = -1;
    bool titleShown = false;
    bool historyShown = false;
    std::string fontPath;  // the file the first font was loaded from
};

RunResult RunTheProgram(const std::string& base, const std::string& storedName) {
    testenv::FreshProgram();
    platform::SetBaseFolder(base);
    platform::SetFakeDisplayModes({{800, 600, 32, 60}, {1024, 768, 32, 60}});
    static RunResult result;
    result = RunResult{};
    static std::string name;
    name = storedName;
    static int titleFrames;
    titleFrames = 0;
    testenv::Script& player = testenv::Player();
    player.onLimit = [] { platform::ScriptClose(); };
    player.When(
        [] {
            if (testenv::Drew("Click Here to Start")) ++titleFrames;
            if (!name.empty() && testenv::Drew(name)) result.historyShown = true;
            return titleFrames > 40;
        },
        [] {
            result.titleShown = true;
            result.fontPath = platform::HandlePath(Fonts[kTextFont]);
            platform::ScriptKeyDown(platform::kKeyEscape);
        });
    player.pollLimit = 200000;
    player.Start();
    int status = testenv::RunUntilExit([] { StartUp(); });
    player.Stop();
    testenv::FreshProgram();
    result.status = status;
    return result;
}

// A scratch copy of the built program's Files/ with its written files removed.
void StageFiles(const std::string& folder) {
    fs::create_directories(folder);
    fs::copy(fs::path(WORDLOOM_BUILD_DIR) / "Files", folder, fs::copy_options::recursive);
    for (const char* written : {"Setup.ini", "Debug.txt", "250/scores.dat", "250/crash.dat", "250/game.dat",
                                "250/game.lock", "250/game.dat.refused"})
        fs::remove(fs::path(folder) / written);
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".png") fs::remove(e.path());
}

// What a run wrote: files not in the staged copy, relative to the tree's root.
std::set<std::string> Written(const ScratchTree& tree, const std::set<std::string>& before) {
    std::set<std::string> now = tree.Files(), added;
    for (const std::string& f : now)
        if (!before.count(f)) added.insert(f);
    return added;
}

const char kStoredScores[] = "321|Seeded|0|1000|0|0|0|0\r\n0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n";

TEST(DataFolders, MissingCommonFolderAndStaleCrashMarker) {
    ScratchTree tree;
    StageFiles(tree.root + "Files");
    fs::remove_all(tree.root + "Files/Common");
    tree.Write("Files/250/scores.dat", kStoredScores);
    tree.Write("Files/250/crash.dat", "");
    const std::set<std::string> before = tree.Files();

    RunResult run = RunTheProgram(tree.root, "Seeded");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.titleShown);
    EXPECT_TRUE(run.historyShown) << "the stored history is shown on the title screen";

    const std::string log = testenv::ReadFile(tree.root + "Files/Debug.txt");
    EXPECT_TRUE(Contains(log, "\tMissing folder Common/: its fonts, icons and logos are skipped\r\n"));
    EXPECT_TRUE(Contains(log, "\tUsing DirectX 9 Driver\r\n")) << "the stale marker still gives way once";
    // Setup.ini and Debug.txt in Files/, the scores in the game folder with the stored
    // game kept (and the empty game.lock of the copy owning the game in progress), and
    // the marker gone so the next start is not switched again.
    EXPECT_EQ(Written(tree, before),
              (std::set<std::string>{"Files/Setup.ini", "Files/Debug.txt", "Files/250/game.lock"}));
    EXPECT_FALSE(fs::exists(tree.root + "Files/250/crash.dat"));
    EXPECT_TRUE(Contains(testenv::ReadFile(tree.root + "Files/250/scores.dat"), "321|Seeded|0|1000|"));
}

TEST(DataFolders, StaleCrashMarkerIsRemovedByTheNextStart) {
    ScratchTree tree;
    StageFiles(tree.root + "Files");
    tree.Write("Files/250/crash.dat", "");
    RunResult run = RunTheProgram(tree.root, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Contains(testenv::ReadFile(tree.root + "Files/Debug.txt"), "\tUsing DirectX 9 Driver\r\n"));
    EXPECT_FALSE(fs::exists(tree.root + "Files/250/crash.dat"));
    // Back to OpenGL by hand: with the marker gone, the next start keeps it.
    tree.Write("Files/Setup.ini", "GFX Engine = OpenGL\r\n");
    run = RunTheProgram(tree.root, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Contains(testenv::ReadFile(tree.root + "Files/Debug.txt"), "\tUsing OpenGL Driver\r\n"));
}

TEST(DataFolders, AFileWhereTheGameFolderBelongs) {
    ScratchTree tree;
    StageFiles(tree.root + "Files");
    fs::remove_all(tree.root + "Files/250");
    tree.Write("Files/250", "not a folder");
    const std::set<std::string> before = tree.Files();

    RunResult run = RunTheProgram(tree.root, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.titleShown);
    const std::string log = testenv::ReadFile(tree.root + "Files/Debug.txt");
    EXPECT_TRUE(Contains(log, "\t" + tree.root + "Files/250 is a file, not a folder: scores cannot be kept\r\n"))
        << log.substr(0, 600);
    EXPECT_FALSE(Contains(log, "Created")) << "a file is not reported as a created folder";
    // Only the files that belong in Files/ itself: no scores or marker beside them.
    EXPECT_EQ(Written(tree, before), (std::set<std::string>{"Files/Setup.ini", "Files/Debug.txt"}));
    EXPECT_EQ(testenv::ReadFile(tree.root + "Files/250"), "not a folder");
}

TEST(DataFolders, AFileWhereFilesBelongsUsesThePlayersFolder) {
    ScratchTree tree;
    // An installed program whose folder has a stray file named Files beside it.
    fs::create_directories(tree.root + "prefix/bin");
    tree.Write("prefix/bin/Files", "not a folder");
    StageFiles(tree.root + "prefix/share/wordloom/Files");
    tree.Write("xdg/wordloom/Files/250/scores.dat", kStoredScores);
    const std::set<std::string> before = tree.Files();
    EnvSetting xdg("XDG_DATA_HOME", (tree.root + "xdg").c_str());

    RunResult run = RunTheProgram(tree.root + "prefix/bin/", "Seeded");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.historyShown);
    const std::string player = "xdg/wordloom/Files/";
    const std::string log = testenv::ReadFile(tree.root + player + "Debug.txt");
    EXPECT_TRUE(Contains(log, "\t" + tree.root + "prefix/bin/Files is a file, not a folder: the player's files go to " +
                                  tree.root + player + "\r\n"));
    EXPECT_TRUE(Contains(log, "\tGame data : " + tree.root + "prefix/share/wordloom/Files/\r\n"));
    // game.lock: the mark that this copy owns the game in progress (empty).
    EXPECT_EQ(Written(tree, before),
              (std::set<std::string>{player + "Setup.ini", player + "Debug.txt", player + "250/game.lock"}));
    EXPECT_TRUE(Contains(testenv::ReadFile(tree.root + player + "250/scores.dat"), "321|Seeded|"));
    EXPECT_EQ(testenv::ReadFile(tree.root + "prefix/bin/Files"), "not a folder");
    // The fonts and pictures came from the installed data.
    EXPECT_EQ(run.fontPath, tree.root + "prefix/share/wordloom/Files/Common/SVBasicManual.ttf");
}

}  // namespace
