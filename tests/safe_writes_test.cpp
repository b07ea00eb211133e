// Every writer of the program goes through a fresh temporary in the target's
// folder: nothing planted under a temporary's name or the target's own name (a
// symlink, a file, a folder) is written through or stands in the way, and what
// crashed writers left behind is cleaned up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frame/debug_log.h"
#include "platform/files.h"
#include "platform/png_writer.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {

struct Writer {
    const char* name;
    const char* file;
    std::function<bool(const std::string& path)> write;
};

void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"TextWriter", "Setup.ini",
         [](const std::string& path) {
             platform::TextWriter out(path);
             out.WriteLine("Width=800");
             return out.Commit();
         }},
        {"SaveBlock", "block.dat",
         [](const std::string& path) {
             platform::ByteBlock block(8);
             block.PokeInt(0, 1234);
             return platform::SaveBlock(path, block);
         }},
        {"Png", "shot.png",
         [](const std::string& path) {
             const unsigned char pixels[4 * 4 * 4] = {};
             return platform::WritePngRgba(path, pixels, 4, 4, 16, 9);
         }},
        {"DebugLog", "Debug.txt",
         [](const std::string& path) {
             const std::string here = fs::current_path().string();
             fs::current_path(fs::path(path).parent_path());
             OpenDebugLog();
             LogLine("Loading");
             CloseDebugLog();
             fs::current_path(here);
             return true;
         }},
    };
    return writers;
}

// The id of a process that has ended.
long DeadProcess() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return static_cast<long>(child);
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SafeWrites : public ::testing::TestWithParam<Writer> {
protected:
    testenv::ScratchDir scratch_{"writes"};
};

TEST_P(SafeWrites, PlantedNamesAreReplacedNeverWrittenThroughAndLeftoversGo) {
    const Writer& w = GetParam();
    const std::string dir = scratch_.Path() + "game/", victim = scratch_.Path() + "victim.txt";
    fs::create_directories(dir);
    { std::ofstream(victim) << "keep"; }
    const std::string target = dir + w.file, legacy = target + ".tmp";
    const std::string dead = target + ".tmp-" + std::to_string(DeadProcess()) + "-0000beef";
    const std::string alive = target + ".tmp-" + std::to_string(static_cast<long>(getppid())) + "-0000cafe";
    for (const std::string& planted : {target, legacy}) fs::create_symlink(victim, planted);
    { std::ofstream(dead) << "left by a crash"; }
    { std::ofstream(alive) << "being written by a live process"; }

    ASSERT_TRUE(w.write(target));
    EXPECT_EQ(testenv::ReadFile(victim), "keep") << "written through a symlink";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_GT(fs::file_size(target), 0u);
    // The legacy fixed name and the crash's leftover are gone; the live writer's stays.
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{fs::path(target).filename().string(),
                                                      fs::path(alive).filename().string()}));
    // The new file takes the usual permissions, not a temporary's private ones.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

// What is no file at the target's name (a FIFO, a link that leads nowhere, say
// to a disk not mounted now, a link loop) is left standing: writing there is
// refused, as it is for a file that cannot be read. The debug log alone is made
// afresh whatever stands there.
TEST_P(SafeWrites, WhatIsNoFileIsNeverReplaced) {
    const Writer& w = GetParam();
    if (std::string(w.name) == "DebugLog") GTEST_SKIP() << "the log is made afresh at every start";
    const std::string dir = scratch_.Path();
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } things[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"dangling", [&](const std::string& p) { fs::create_symlink(dir + "unmounted/disk/file", p); }},
        {"loop", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }},
    };
    for (const auto& thing : things) {
        SCOPED_TRACE(thing.what);
        const std::string target = dir + thing.what + "-" + w.file;
        thing.make(target);
        const fs::file_status before = fs::symlink_status(target);
        EXPECT_FALSE(w.write(target));
        EXPECT_EQ(fs::symlink_status(target).type(), before.type()) << "replaced";
    }
    EXPECT_EQ(Entries(dir).size(), 3u) << "no temporary left";
}

TEST_P(SafeWrites, AStaleTemporaryFolderDoesNotBlockTheWrite) {
    const Writer& w = GetParam();
    const std::string target = scratch_.Path() + w.file;
    fs::create_directories(target + ".tmp/inside");
    ASSERT_TRUE(w.write(target));
    ASSERT_TRUE(w.write(target));
    EXPECT_TRUE(fs::is_regular_file(target));
    EXPECT_TRUE(fs::exists(target + ".tmp/inside")) << "a folder with content is not removed";
}

INSTANTIATE_TEST_SUITE_P(Writers, SafeWrites, ::testing::ValuesIn(Writers()),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

TEST(SafeWrites, TheTemporaryIsAFreshNameInTheTargetsFolder) {
    testenv::ScratchDir scratch("writes");
    const std::string target = scratch.Path() + "scores.dat";
    platform::TextWriter first(target), second(target);
    std::vector<std::string> names = Entries(scratch.Path());
    ASSERT_EQ(names.size(), 2u) << "two writers, two temporaries";
    const std::string prefix = "scores.dat.tmp-" + std::to_string(static_cast<long>(getpid())) + "-";
    for (const std::string& name : names) EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    first.WriteLine("one");
    second.WriteLine("two");
    EXPECT_TRUE(first.Commit());
    EXPECT_TRUE(second.Commit());
    EXPECT_EQ(testenv::ReadFile(target), "two\r\n");
    EXPECT_EQ(Entries(scratch.Path()), (std::vector<std::string>{"scores.dat"}));
}

}  // namespace
