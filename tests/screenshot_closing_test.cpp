// Screenshots (F11) and the closing screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/closing_screen.h"
#include "frame/debug_log.h"
#include "frame/draw_helpers.h"
#include "frame/setup_file.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "scores/score_records.h"
#include "services/common_assets.h"
#include "services/frame_service.h"
#include "frame/messages.h"
#include "services/screenshot.h"
#include "support/scratch_install_test.h"
#include "support/test_env.h"
#include "shared/assets.h"

namespace fs = std::filesystem;

namespace {

TEST(Screenshot, FileNameLosesTheCharactersAFileNameMustNotHold) {
    // The time loses its colons (19:32:27 becomes 193227), and two blanks stand before the
    // parenthesis.
    EXPECT_EQ(ScreenshotFileName("09 Dec 2026", "19:32:27"), "Wordloom  (Screenshot_09 Dec 2026_193227).png");
    EXPECT_EQ(SanitiseFileName("a#b'c,d`e.f\\g/h:i|j*k?l\"m"), "abcdefghijklm");
    // Dropping ':', '#', '/' and '?' from "Word: #1 / the?" leaves the blanks on both sides of the
    // slash, hence the double blank in "Word 1  the".
    EXPECT_EQ(SanitiseFileName("Word: #1 / the?"), "Word 1  the");
}

class ScreenAndClose : public testenv::ScratchInstallTest {
protected:
    void SetUp() override {
        ScratchInstallTest::SetUp();
        testenv::OpenTestDisplay(800, 600);
        CommonAssetsLoaded = 1;
        LoadCommonAssets();
    }
};

TEST_F(ScreenAndClose, F11SavesAValidPngOfTheDisplaySizeAndASecondOneGetsAFreeName) {
    platform::SetTestRendering(true);
    // A fixed date and time make the file name predictable.
    platform::SetFakeDateTime("09 Dec 2026", "19:32:27");
    platform::ScriptKeyTap(platform::kKeyF11);
    // Two frames pass, so the scripted tap is seen and acted on before the file is checked.
    EndFrame(0);
    EndFrame(0);
    std::string first = root + "Files/Wordloom  (Screenshot_09 Dec 2026_193227).png";
    ASSERT_EQ(platform::FileType(first), platform::kPlainFile);
    std::string png = testenv::ReadFile(first);
    ASSERT_GT(png.size(), 24u);
    // A PNG file starts with one byte followed by the letters PNG.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Reads a big-endian 32-bit number; in a PNG the IHDR chunk puts the width at byte 16 and the
    // height at byte 20.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 800);
    EXPECT_EQ(be32(20), 600);
    ASSERT_FALSE(Comments.empty());
    EXPECT_EQ(Comments.back().txt, "Saved Screenshot");
    // Saving into Files/ must leave the current folder at Files/250/.
    EXPECT_EQ(platform::CurrentDir(), root + "Files/250/");
    platform::ScriptKeyTap(platform::kKeyF11);
    EndFrame(0);
    EndFrame(0);
    // Same time, same name: the second shot gets " (2)" appended instead of replacing the first.
    EXPECT_EQ(platform::FileType(root + "Files/Wordloom  (Screenshot_09 Dec 2026_193227) (2).png"), platform::kPlainFile);
    EXPECT_EQ(testenv::ReadFile(first), png) << "the first screenshot is kept";
    CloseDebugLog();
    std::string log = testenv::ReadFile(root + "Files/Debug.txt");
    EXPECT_NE(log.find("\tSaving Screenshot : Wordloom  (Screenshot_09 Dec 2026_193227).png\r\n"), std::string::npos);
    EXPECT_NE(log.find("\tSaved Screenshot 1\r\n"), std::string::npos);
}

TEST_F(ScreenAndClose, AFailedSaveIsLoggedAndShownAsFailed) {
    platform::SetTestRendering(true);
    platform::SetFakeDateTime("10 Dec 2026", "08:00:00");
    // The player may not write into Files/: the screenshot cannot be saved.
    fs::permissions(root + "Files", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(root, fs::perms::all);
    // The lambda's result is the outcome: 0 when the last message is the failure text, 1 for any
    // other message, 2 when there is none.
    const int result = testenv::RunAsPlayer([] {
        platform::ScriptKeyTap(platform::kKeyF11);
        EndFrame(0);
        EndFrame(0);
        return Comments.empty() ? 2 : (Comments.back().txt == "Screenshot could not be saved!" ? 0 : 1);
    });
    // Owner rights on Files/ come back before the checks, so the rest of the test and the clean-up
    // can write there again.
    fs::permissions(root + "Files", fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(platform::FileType(root + "Files/Wordloom  (Screenshot_10 Dec 2026_080000).png"), platform::kNoFile);
    CloseDebugLog();
    // The described line, followed by the system's reason.
    EXPECT_NE(testenv::ReadFile(root + "Files/Debug.txt")
                  .find("\tSaved Screenshot 0\r\n\tScreenshot could not be saved: Permission denied\r\n"),
              std::string::npos);
}

TEST_F(ScreenAndClose, TheClosingPageSaysWhatCouldNotBeSaved) {
    // Folders where scores.dat and its side file should be: neither can be written.
    fs::create_directories(root + "Files/250/scores.dat/inside");
    fs::create_directories(root + "Files/250/scores.dat.kept/inside");
    ScoresList.clear();
    Scores game;
    game.Name = "Lost";
    ScoresList.push_back(game);
    platform::EnableDrawLog(true);
    // The click comes only after the second poll, so the closing page is drawn before it ends.
    platform::SetPollHook([](long long poll) {
        if (poll > 2) platform::ScriptMouseDown(1);
    });
    // The closing screen is expected to end the process with status 0 even when the scores cannot
    // be saved.
    EXPECT_EQ(testenv::RunUntilExit([] { ClosingScreen(); }), 0);
    bool said = false;
    for (const auto& r : platform::DrawLog()) said = said || r.text == "Scores could not be saved: see Debug.txt";
    EXPECT_TRUE(said);
    // The log records why: the scores file could not be read.
    EXPECT_NE(testenv::ReadFile(root + "Files/Debug.txt").find("\tScores file unreadable; "), std::string::npos);
    ScoresList.clear();
    // The closing screen closes the window, so the display is opened again for the fixture's
    // teardown.
    testenv::OpenTestDisplay(800, 600);
}

TEST_F(ScreenAndClose, EveryWayOutSavesTheSameFilesAndExitsZero) {
    // Right Alt+F4, the window's close request, and a direct call to the closing screen.
    enum Way { kAltF4, kWindowClose, kDirect };
    std::string previousSetup, previousScores;
    for (Way way : {kAltF4, kWindowClose, kDirect}) {
        // Each way starts from fresh program state inside the same scratch install.
        testenv::FreshProgram();
        testenv::EnterScratchInstall(root);
        testenv::OpenTestDisplay(800, 600);
        Settings[kMasterVolumeSetting] = 37;
        // Setup.ini is deleted, so the file read afterwards can only have been written on this way
        // out.
        platform::DeleteFile(root + "Files/Setup.ini");
        if (way == kAltF4) {
            platform::ScriptKeyDown(platform::kKeyRAlt);
            platform::ScriptKeyDown(platform::kKeyF4);
        } else if (way == kWindowClose) {
            // Every poll asks the window to close.
            platform::SetPollHook([](long long) { platform::ScriptClose(); });
        } else {
            platform::SetPollHook([](long long poll) {
                if (poll > 3) platform::ScriptMouseDown(1);
            });
        }
        platform::EnableDrawLog(true);
        int status = testenv::RunUntilExit([&] {
            if (way == kDirect) ClosingScreen();
            // For the Alt+F4 and window-close ways the exit has to come from inside these frames.
            for (int i = 0; i < 5; ++i) EndFrame(0);
        });
        EXPECT_EQ(status, 0) << way;
        std::string setup = testenv::ReadFile(root + "Files/Setup.ini");
        EXPECT_NE(setup.find("Master = 37\r\n"), std::string::npos);
        // Every way out must write a Setup.ini identical to the one before it.
        if (!previousSetup.empty()) {
            EXPECT_EQ(setup, previousSetup);
        }
        previousSetup = setup;
        EXPECT_EQ(platform::FileType(root + "Files/250/scores.dat"), platform::kPlainFile);
        // The shadows stand two pixels right of and below the white texts.
        double shadowX = -1, shadowY = -1, whiteX = -1, whiteY = -1;
        for (const auto& r : platform::DrawLog()) {
            if (r.text != "Thanks for Playing") continue;
            // The copy drawn with red 0 is the shadow, expected at 0.8 alpha.
            if (r.r == 0) {
                shadowX = r.x;
                shadowY = r.y;
                EXPECT_DOUBLE_EQ(r.alpha, 0.8);
            } else {
                whiteX = r.x;
                whiteY = r.y;
            }
        }
        EXPECT_EQ(shadowX - whiteX, 2);
        EXPECT_EQ(shadowY - whiteY, 2);
        EXPECT_EQ(platform::DisplayPixelWidth(), 0) << "the page's window is closed at the end";
        // Reopen for the next way out.
        testenv::OpenTestDisplay(800, 600);
        // The debug log is reopened so the next way out has a log to write to.
        testenv::OpenScratchDebugLog(root);
    }
    CloseDebugLog();
}

}  // namespace
