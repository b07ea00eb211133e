/*
 * Hands out uniquely named temporary folders for tests and removes each one, contents included,
 * when its ScratchDir is destroyed. Creating a ScratchDir first sweeps the temp folder of
 * leftovers whose process id no longer runs. ScratchFolder parks each new ScratchDir in a
 * googletest listener, which frees it at the end of the running test or, outside a test, at the
 * end of the suite. Folders remember the process that made them, so a forked child such as
 * RunAsPlayer's never deletes them.
 */
#include "support/scratch_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace testenv {

namespace {

// A process-wide counter for the last name field, atomic so that threads making folders at once
// still get distinct numbers.
std::atomic<int> made{0};

// Signal 0 only checks that the process exists. EPERM means it exists but belongs to another user,
// for example a child that has switched to nobody.
bool ProcessAlive(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// "wordloom-<tag>-<pid>-<n>" of a test process that is gone.
bool LeftByDeadProcess(const std::string& name) {
    if (name.rfind("wordloom-", 0) != 0) return false;
    // The tag may itself contain dashes, so the number and the process id are taken from the
    // right. For example, "wordloom-my-tag-4711-3" gives pid "4711" and n "3".
    size_t last = name.rfind('-');
    if (last == std::string::npos || last + 1 >= name.size()) return false;
    size_t before = name.rfind('-', last - 1);
    if (before == std::string::npos || before < 8) return false;
    const std::string n = name.substr(last + 1), pid = name.substr(before + 1, last - before - 1);
    auto digits = [](const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; };
    // At most nine digits keeps std::stol and the pid_t cast in range.
    if (!digits(n) || !digits(pid) || pid.size() > 9) return false;
    return !ProcessAlive(std::stol(pid));
}

// Folders and files may have been made read-only by a test; they are opened up
// again so that everything can go.
void RemoveTree(const fs::path& root) {
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(root, ignored))) return;
    // Every error is collected and ignored, so removal never throws. The root and each real
    // subdirectory get owner rwx before the iterator descends into it, so read-only folders can be
    // listed and emptied. Symlinks are not followed.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, ignored);
}

void RemoveLeftovers() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ignored))
        if (LeftByDeadProcess(entry.path().filename().string())) RemoveTree(entry.path());
}

// Folders handed out by ScratchFolder, by how long they live.
struct Registry : ::testing::EmptyTestEventListener {
    // Clearing either vector destroys its ScratchDirs and so removes their folders.
    std::vector<std::unique_ptr<ScratchDir>> perTest, perSuite;
    void OnTestEnd(const ::testing::TestInfo&) override { perTest.clear(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { perSuite.clear(); }
};

Registry& Folders() {
    // Owned by the listener list, which deletes it when the test program ends.
    static Registry* registry = [] {
        auto* r = new Registry;
        ::testing::UnitTest::GetInstance()->listeners().Append(r);
        return r;
    }();
    return *registry;
}

}  // namespace

ScratchDir::ScratchDir(const std::string& tag) : owner_(static_cast<long>(getpid())) {
    RemoveLeftovers();
    fs::path dir;
    std::error_code error;
    // create_directory returns false without an error when the name already exists, so the next
    // number is tried. The loop ends on success or on a real error.
    do {
        dir = fs::temp_directory_path() /
              ("wordloom-" + tag + "-" + std::to_string(owner_) + "-" + std::to_string(made++));
    } while (!fs::create_directory(dir, error) && !error);
    path_ = dir.string() + "/";
}

ScratchDir::~ScratchDir() {
    // A forked child's copy of this object has a different pid and leaves the folder alone.
    if (static_cast<long>(getpid()) != owner_) return;
    // A test that left the current folder inside is moved out first.
    std::error_code ignored;
    const std::string here = fs::current_path(ignored).string() + "/";
    // The current folder is moved out when it is the scratch folder or anywhere below it. The
    // trailing '/' on both strings keeps a sibling with a longer name from matching.
    if (here.compare(0, path_.size(), path_) == 0) fs::current_path(fs::temp_directory_path(), ignored);
    RemoveTree(path_);
}

std::string ScratchFolder() {
    Registry& folders = Folders();
    auto dir = std::make_unique<ScratchDir>();
    std::string path = dir->Path();
    // Outside a test, as in suite setup, there is no current test info, so the folder lives until
    // the suite ends.
    const bool inTest = ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    (inTest ? folders.perTest : folders.perSuite).push_back(std::move(dir));
    return path;
}

int RunAsPlayer(const std::function<int()>& fn) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The group is dropped before the user, because after setuid a non-root process can no
        // longer change its group. If either call fails, the child exits with 250.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(250);
        // The result is masked to one byte, and _exit skips destructors and atexit handlers in the
        // child.
        _exit(fn() & 0xFF);
    }
    int status = 0;
    // A failed fork, a failed wait or an end by signal all give -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace testenv
