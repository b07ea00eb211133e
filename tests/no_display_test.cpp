// The built program without a display it can show itself on: one line on standard
// error and exit status 1, never a silent run on a headless video driver. --help
// and --version need no display: they answer and end before anything is opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;  // exit status, or -1 when it did not end by itself
    std::string err, out;
};

// Runs the program with exactly this environment and these arguments; kills it after 20 s.
Outcome RunProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& env,
                   const std::vector<std::string>& args = {}) {
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string errPath = folder + "stderr", outPath = folder + "stdout";
    pid_t child = fork();
    if (child == 0) {
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || out < 0 || dup2(err, 2) < 0 || dup2(out, 1) < 0 || chdir("/") != 0) _exit(127);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    Outcome outcome;
    int wstatus = 0;
    for (int waited = 0; waited < 2000; ++waited) {
        if (waitpid(child, &wstatus, WNOHANG) == child) {
            if (WIFEXITED(wstatus)) outcome.status = WEXITSTATUS(wstatus);
            outcome.err = testenv::ReadFile(errPath);
            outcome.out = testenv::ReadFile(outPath);
            return outcome;
        }
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, &wstatus, 0);
    outcome.err = testenv::ReadFile(errPath);
    return outcome;
}

// A scratch folder (removed with the test) holding a copy of the built program,
// empty when the program is not built.
std::string ProgramCopyFolder() {
    const fs::path built = fs::path(WORDLOOM_BUILD_DIR) / "wordloom";
    if (!fs::exists(built)) return "";
    const std::string folder = testenv::ScratchFolder();
    fs::copy_file(built, folder + "wordloom");
    return folder;
}

TEST(NoDisplay, TheProgramSaysSoInOneLineAndStops) {
    // A copy on its own, so its files go to the scratch HOME and not the build's Files/.
    const std::string folder = ProgramCopyFolder();
    if (folder.empty()) GTEST_SKIP() << "the program is not built";
    const std::string program = folder + "wordloom";
    const std::string home = "HOME=" + folder + "home", path = "PATH=/usr/bin:/bin";

    struct Case {
        const char* name;
        std::vector<std::string> env;
        const char* says;
    } cases[] = {
        {"no display named", {home, path}, "no display found (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {"a display that does not answer", {home, path, "DISPLAY=:997"}, "cannot reach the display server (DISPLAY=:997)"},
        {"the dummy driver asked for", {home, path, "SDL_VIDEODRIVER=dummy"}, "SDL_VIDEODRIVER=dummy shows nothing on screen"},
        {"the offscreen driver with a dead display",
         {home, path, "SDL_VIDEODRIVER=offscreen", "DISPLAY=:997"},
         "SDL_VIDEODRIVER=offscreen shows nothing on screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> env = c.env;
        env.push_back("ASAN_OPTIONS=detect_leaks=0");  // the sanitizer build: SDL's own allocations at exit
        Outcome o = RunProgram(program, folder, env);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err.rfind("Wordloom: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << "one line: " << o.err;
        EXPECT_EQ(o.out, "");
        // The reason is also in the player's debug log.
        const std::string log = testenv::ReadFile(folder + "home/.local/share/wordloom/Files/Debug.txt");
        EXPECT_NE(log.find(std::string("\t") + c.says), std::string::npos) << log;
    }
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputAndOtherArgumentsAreIgnored) {
    // A copy without a Files/ beside it: a start of the game would write under HOME.
    const std::string folder = ProgramCopyFolder();
    if (folder.empty()) GTEST_SKIP() << "the program is not built";
    const std::string program = folder + "wordloom";
    const std::vector<std::string> env = {"HOME=" + folder + "home", "PATH=/usr/bin:/bin",
                                          "ASAN_OPTIONS=detect_leaks=0"};

    const std::regex version("Wordloom [0-9]+\\.[0-9]+\\.[0-9]+\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* shows;  // a line of the answer; nullptr for the version line
    } answers[] = {
        {"help", {"--help"}, "Usage: wordloom [--help | --version]\n"},
        {"version", {"--version"}, nullptr},
        {"the first of the two, after another argument", {"-x", "--help", "--version"}, "  F1       how to play\n"},
    };
    for (const Case& c : answers) {
        SCOPED_TRACE(c.name);
        Outcome o = RunProgram(program, folder, env, c.args);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        if (c.shows)
            EXPECT_NE(o.out.find(c.shows), std::string::npos) << o.out;
        else
            EXPECT_TRUE(std::regex_match(o.out, version)) << o.out;
        // Nothing written: no player's folder, nothing new beside the program.
        EXPECT_FALSE(fs::exists(folder + "home"));
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"stderr", "stdout", "wordloom"}));
    }

    // Any other argument is ignored: the game starts as usual, here without a display.
    Outcome o = RunProgram(program, folder, env, {"--helpful", "-h", "--version=2"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("no display found"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
}

}  // namespace
