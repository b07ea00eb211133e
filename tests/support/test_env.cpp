#include "support/test_env.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "controls/bindings.h"
#include "frame/closing_screen.h"
#include "frame/debug_log.h"
#include "frame/messages.h"
#include "frame/setup_file.h"
#include "main/seams.h"
#include "music/music_player.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "scores/result_copy.h"
#include "scores/score_panel.h"
#include "scores/score_records.h"
#include "services/display_setup.h"
#include "services/frame_service.h"
#include "services/sound_effects.h"
#include "shared/channels.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/surface.h"
#include "wordgame/daily_game.h"
#include "wordgame/game_checkpoint.h"
#include "wordgame/game_screen.h"
#include "wordgame/particles.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_bank.h"
#include "wordgame/word_rules.h"

namespace fs = std::filesystem;

namespace testenv {

void FreshProgram() {
    static bool started = false;
    if (!started) {
        platform::EnableTestMode();
        started = true;
    }
    // Every test starts in a game folder of its own, laid out as the program's
    // (Files/250/ of a scratch folder), not in a folder an earlier test made current
    // and removed: whatever the program writes beside it or in Files/ stays there.
    platform::CloseDataFolders();
    ReleaseCheckpointClaim();
    const std::string scratch = ScratchFolder();
    fs::create_directories(scratch + "Files/250");
    fs::current_path(scratch + "Files/250");
    // The platform: input, hooks, logs, clock, fakes.
    Player().Reset();
    platform::ResetInputForTests();
    platform::SetVirtualClock(0);
    platform::SetFakeDateTime("09 Dec 2026", "19:32:27");
    platform::EnableDrawLog(false);
    platform::ClearDrawLog();
    platform::ClearSoundLog();
    platform::DiagLog().clear();
    platform::SetTestRendering(false);
    platform::SetFakeJoysticks({});
    platform::SetFakeDisplayModes({});
    platform::SetFailingBackEnds({});
    platform::SetFullScreenRefused(false);
    platform::SetProblemLog(nullptr);
    platform::CaptureMixedAudio(nullptr);
    platform::UseAudioDeviceInTests(false);
    SetGameStartHook(nullptr);
    // The seams start-up installs; the savers are registered by their owners below
    // (the settings' start values, the scores' loading, the game state's reset).
    InstallSeams();
    // The tables, as start-up makes them.
    SetSettingsDefaults();
    SetControlDefaults();
    SurveyJoysticks();
    for (int& v : SpriteLimit) v = 0;
    for (int& v : SpritesDrawn) v = 0;
    // Budgets no test's frame reaches, so nothing is left undrawn unless a test says so.
    SpriteLimit[kMainImages] = SpriteLimit[kGlowImages] = SpriteLimit[kParticleImages] = 100000;
    SkipFrame = 0;
    MouseX = MouseY = PrevMouseX = PrevMouseY = 0;
    MouseClicked = RightClicked = 0;
    FrameStartTime = 0;
    FpsAverage = 0;
    FramesPerSecond = 0;
    StatsOverlay = 0;
    SettingsOpen = 0;
    SettingsSlide = -300;
    GameState = kTitleScreen;
    GameStartTime = 0;
    MouseMode = 1;
    CommonAssetsLoaded = 0;
    Comments.clear();
    // Scores and the game.
    ScoresList.clear();
    ScoresLoaded = 0;
    PlayerName = "Player";
    ResetScorePanelView();
    ShowScoreHistory(kOrdinaryMode);
    OfferResultLine("");
    RegisterSaver(kSaveScores, SaveScores);
    EndDailyGame();
    ResetGameState();
    GameRecordPending = 0;
    ClearParticles();
    StopSong();
    for (int& channel : Channels) channel = 0;
    SfxSlot = kFirstEffectChannel;
}

std::string UseScratchInstall() {
    std::string root = ScratchFolder();
    fs::path staged = fs::path(WORDLOOM_BUILD_DIR) / "Files";
    if (fs::exists(staged)) fs::copy(staged, fs::path(root) / "Files", fs::copy_options::recursive);
    fs::create_directories(fs::path(root) / "Files" / "250");
    fs::create_directories(fs::path(root) / "Files" / "Common");
    for (const char* stale : {"Setup.ini", "Debug.txt"}) fs::remove(fs::path(root) / "Files" / stale);
    fs::remove(fs::path(root) / "Files" / "250" / "scores.dat");
    for (const char* written : {"crash.dat", "game.dat", "game.lock", "game.dat.refused"})
        fs::remove(fs::path(root) / "Files" / "250" / written);
    EnterScratchInstall(root);
    return root;
}

void EnterScratchInstall(const std::string& root) {
    platform::SetBaseFolder(root);
    platform::ChangeDir(root + "Files/250/");
}

void OpenScratchDebugLog(const std::string& root) {
    CloseDebugLog();
    platform::ChangeDir(root + "Files/");
    OpenDebugLog();
    platform::ChangeDir(root + "Files/250/");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void OpenTestDisplay(int width, int height) {
    platform::OpenDisplay(width, height, 0, 60);
    DisplayWidth = width;
    DisplayHeight = height;
    ChooseVirtualSurface();
}

void LoadWordBankOnce() {
    static bool loaded = false;
    if (!loaded) {
        CreateWordBank();
        LoadWordBank();
        loaded = true;
    }
    FillLetterTables();
}

}  // namespace testenv
