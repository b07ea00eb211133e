// The program's identity and the program-wide state every screen reads.
#pragma once
#include <cstdint>
#include <string>

// Identity. The constants are fixed; the window title and the credits are
// written once, by main/identity (SetIdentity), before anything else runs.
extern const std::string GameName;      // "Wordloom"
extern const std::string GameSubtitle;  // empty
extern const int WeekNumber;            // 250, also the name of the game folder
extern std::string AppTitleText;        // "#250 : Wordloom " (window title)
extern std::string Credits[100];        // used from 1
extern int CreditCount;                 // next free entry (17 once filled)

// The game folder inside Files/, as a relative path: "250/".
std::string GameFolder();

// What the program is doing. Written only by services/frame_service (SetGameState,
// StartGameClock, ShiftGameClock).
enum GameStateKind { kTitleScreen = 0, kGameRunning = 1, kPauseMenuOpen = 2 };
extern int GameState;
// Clock time the running game started, moved on by the time spent paused.
extern int64_t GameStartTime;

// Fixed at start-up by main/start_up and never changed: this game is played with
// the mouse (1); keyboard mode (0) is the framework's other mode.
extern int MouseMode;
// The mode of the game being played, stored into its score record: kOrdinaryMode,
// or kDailyMode from the deal of a daily game until its record is made. Written
// only by wordgame/daily_game (BeginDailyGame, EndDailyGame). Level and flags: 0
// throughout.
enum GameModeKind { kOrdinaryMode = 0, kDailyMode = 1 };
extern int CurrentGameMode, CurrentLevel, CurrentGameFlags;
extern int BadgeCount;  // 16

// The settings panel. Written only by frame/settings_panel (ToggleSettingsPanel,
// and its slide every frame).
extern int SettingsOpen;   // 1 while the panel is wanted open
extern int SettingsSlide;  // -300 closed .. 20 open
