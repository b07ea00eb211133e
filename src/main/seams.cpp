/*
 * Connects lower modules to higher ones at start-up: fills the frame service's table of per-frame
 * services and sets the display-change and score-loading hooks, which StartUp installs before the
 * platform starts.
 */
#include "main/seams.h"

#include "frame/closing_screen.h"
#include "frame/settings_panel.h"
#include "music/music_player.h"
#include "scores/score_records.h"
#include "services/common_assets.h"
#include "services/display_setup.h"
#include "services/frame_service.h"
#include "services/how_to_play.h"
#include "services/pause_menu.h"
#include "services/screenshot.h"

void InstallSeams() {
    FrameServices services;
    services.howToPlay = HowToPlayOnF1;
    services.settingsPanel = SettingsPanel;
    services.screenshot = TakeScreenshot;
    services.pauseMenu = PauseMenu;
    services.musicStep = UpdateMusic;
    services.closing = ClosingScreen;
    // The table is built in full locally, then handed over in one call.
    InstallFrameServices(services);
    // The settings panel's "Apply" reaches the display setup through this hook.
    SetDisplayChanger(ApplyGraphicsSettings);
    SetScoresLoader(LoadScores);
}
