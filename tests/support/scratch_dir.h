// Scratch folders for tests. Every folder is removed with all it holds when its
// guard goes, so a test cleans up after itself also when an assertion fails
// part-way; folders left by a test process that crashed are removed by the next
// test process that makes one.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace testenv {

class ScratchDir {
public:
    // A new empty folder <temp>/wordloom-<tag>-<process>-<n>.
    explicit ScratchDir(const std::string& tag = "test");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    // The folder's path, ending in '/'.
    const std::string& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return std::filesystem::path(path_) / name; }

private:
    std::string path_;
    long owner_;  // a forked child never removes its parent's folders
};

// A scratch folder that lives until the end of the running test (or, when made
// outside a test, of its test suite), for helpers that hand out plain paths.
std::string ScratchFolder();

// Runs fn in a child process as an ordinary user (nobody) when the tests run as
// root, so that file permissions apply as they do for a player; as the same user
// otherwise. Returns fn's result (0..255), or -1 when the child did not end
// normally. The child ends with _exit, so it never removes the parent's folders.
int RunAsPlayer(const std::function<int()>& fn);

}  // namespace testenv
