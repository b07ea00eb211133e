// The tests' scratch folders go with their guards, read-only parts included, and
// what a crashed test process left is removed by the next one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(ScratchDir, GoesWithItsGuardReadOnlyPartsIncluded) {
    std::string path;
    {
        testenv::ScratchDir dir("guard");
        path = dir.Path();
        fs::create_directories(dir / "locked/inner");
        std::ofstream(dir / "locked/inner/file") << "x";
        // The inner folder loses its write right and the outer one every right, so the guard can
        // only delete the tree by first giving those rights back.
        fs::permissions(dir / "locked/inner", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(dir / "locked", fs::perms::none);
        // The process is left standing inside the folder; the check below expects the guard to
        // have moved it out before removing it.
        fs::current_path(dir / "");
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(fs::current_path().string() + "/", path) << "moved out of the folder before removing it";
}

TEST(ScratchDir, FoldersOfEndedTestProcessesAreRemovedByTheNext) {
    // A child that exits at once and is reaped leaves a pid that belongs to no running process, so
    // a folder named with it counts as left over.
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const fs::path left = fs::temp_directory_path() / ("wordloom-crashed-" + std::to_string(child) + "-0");
    // The parent of the test process is still running, so its folder must survive the sweep.
    const fs::path alive = fs::temp_directory_path() / ("wordloom-running-" + std::to_string(getppid()) + "-0");
    fs::create_directories(left / "inside");
    fs::create_directories(alive);
    // Only constructing a new guard is needed for the left-over folder to be removed.
    testenv::ScratchDir next("next");
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(alive)) << "a live process's folder stays";
    fs::remove_all(alive);
}

}  // namespace
