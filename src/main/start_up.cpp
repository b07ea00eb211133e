#include "main/start_up.h"

#include <cstdio>
#include <string>

#include "controls/bindings.h"
#include "frame/closing_screen.h"
#include "frame/debug_log.h"
#include "frame/setup_file.h"
#include "main/identity.h"
#include "main/seams.h"
#include "main/title_loop.h"
#include "platform/audio.h"
#include "platform/data_folders.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "services/display_setup.h"
#include "services/engine_test.h"
#include "services/frame_service.h"
#include "shared/clock.h"
#include "shared/program_state.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_bank.h"
#include "wordgame/word_rules.h"

namespace {

// A folder problem the player should hear of: in the log and on standard error.
void ReportFolderProblem(const std::string& text) {
    LogLine("\t" + text);
    std::fprintf(stderr, "Wordloom: %s\n", text.c_str());
}

// Where this run reads and writes, when that is not simply Files/ beside the program.
void LogDataFolders(const platform::DataFolders& folders) {
    if (!folders.installed) return;
    const std::string beside = platform::BaseFolder() + "Files";
    if (folders.besideProgram == "a file")
        ReportFolderProblem(beside + " is a file, not a folder: the player's files go to " + folders.writeRoot);
    else if (folders.besideProgram == "read-only")
        LogLine("\t" + beside + "/ is read-only: the player's files go to " + folders.writeRoot);
    LogLine("\tGame data : " + folders.readRoot);
    LogLine("\tPlayer files : " + folders.writeRoot);
    if (folders.createdWriteRoot) LogLine("\tCreated the missing folder " + folders.writeRoot);
    if (!folders.writeRootReady)
        ReportFolderProblem((folders.writeRoot.empty() ? "no home folder (HOME is not set and the user has none)"
                                                       : "cannot make the folder " + folders.writeRoot) +
                            ": settings and scores are not kept");
    if (platform::FileType(folders.readRoot) != platform::kFolder)
        ReportFolderProblem("no game data at " + folders.readRoot + ": pictures, fonts and sounds are missing");
}

// The game folder is made in the written tree when it is missing. Something else
// standing in its place is reported and left alone: the game's files are then not
// kept anywhere else.
void EnterGameFolder() {
    const std::string folder = GameFolder();
    // Named without its closing '/', so that a file of that name is seen as one.
    const std::string written = platform::PathForWriting(folder.substr(0, folder.size() - 1));
    // Without a folder for the player's files (no home) there is nothing to make.
    if (written.empty()) return (void)platform::ChangeDir(folder);
    const int kind = platform::FileType(written);
    if (kind == platform::kPlainFile) {
        ReportFolderProblem(written + " is a file, not a folder: scores cannot be kept");
    } else if (kind == platform::kNoFile) {
        if (platform::CreateDir(folder))
            LogLine("\tCreated the missing game folder " + folder);
        else
            ReportFolderProblem("cannot make the game folder " + written + ": scores cannot be kept");
    }
    platform::ChangeDir(folder);
}

// Nobody can go on playing once the display has gone: a game in progress waits on
// disk for the next start, then everything else closes as after a signal.
void CloseForLostDisplay() {
    KeepGameForLater();
    ClosingScreen();
}

}  // namespace

void StartUp() {
    SetIdentity();
    InstallSeams();
    platform::InitSystem();
    platform::SetWindowTitle(AppTitleText);

    platform::ShowPointer(false);
    StartFrameClock();
    SetStartBudgets();

    SurveyJoysticks();
    SetControlDefaults();
    SetSettingsDefaults();

    const platform::DataFolders folders = platform::OpenDataFolders();
    OpenDebugLog();
    platform::SetProblemLog(LogLine);
    // The display server going away closes the game as a signal does, but a game
    // in progress is kept to be resumed rather than stored as a quit game.
    platform::SetDisplayLostHandler(CloseForLostDisplay);
    LogLine("Marrowby's Emberlane Engine");
    LogLine("----------------------------");
    LogLine("Week #" + std::to_string(WeekNumber));
    LogLine("----------------------------");
    LogLine(AppTitleText);
    LogLine("----------------------------");
    LogLine("");
    LogLine("Loading");
    // Without a display there is nothing to play on: say so, and only that, before
    // anything slow.
    if (!platform::DisplayReachable()) StopWithoutDisplay(platform::DisplayProblem());
    LogDataFolders(folders);

    SetAudioDriverNames(platform::AudioDriverNames());
    ReadSetup();
    LogLine("\tRequested Resolution : " + std::to_string(Settings[kWidthSetting]) + "x" + std::to_string(Settings[kHeightSetting]));
    LogLine("\tSetup Loaded");
    LogLine("");
    LogLine("Grabbing Previous Scores");
    LogLine("");

    EnterGameFolder();

    LoadWordBank();

    int64_t loadingEnds = ClockMs() + 2500;
    ApplyGraphicsSettings();
    MouseMode = 1;
    BadgeCount = 16;
    SetGameState(kTitleScreen);

    FillLetterTables();

    LogLine("Finished Loading");
    // A close request ends the wait: the title loop's first frame answers it.
    while (ClockMs() < loadingEnds && !platform::AppTerminate()) platform::Delay(1);
    TitleLoop();
}
