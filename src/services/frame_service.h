// The end-of-frame service that every screen calls: settings panel toggle,
// screenshot and pause keys, statistics overlay, pointer, mouse bookkeeping,
// 60-per-second pacing, music, messages, presenting and the quit request. While
// the window is minimised or hidden, EndFrame presents nothing and sleeps until
// it is shown again, waking only for the music, input and the close request.
// This module is the one writer of GameState and GameStartTime
// (shared/program_state.h) and of SkipFrame (shared/frame_state.h).
#pragma once
#include <cstdint>

extern int StatsOverlay;
extern int64_t FrameStartTime;
extern int64_t FrameDuration;
extern int FpsAverage;
extern int FramesPerSecond;
extern int64_t CollectionFigure;

// The services EndFrame runs at their fixed places in the frame. They sit on
// floors above the frame service (or beside it), so start-up installs them
// (main/seams); EndFrame ends the program, saying so, when one is missing.
struct FrameServices {
    void (*howToPlay)() = nullptr;      // first: F1 brings up the card
    void (*settingsPanel)() = nullptr;  // the panel, drawn every frame
    void (*screenshot)() = nullptr;     // F11
    int (*pauseMenu)() = nullptr;       // Escape in a game: kPauseContinue or kPauseQuit
    void (*musicStep)() = nullptr;      // after the wait: one step of the music
    void (*closing)() = nullptr;        // Alt+F4 or a close request; never returns
};
void InstallFrameServices(const FrameServices& services);
// True when every service is installed.
bool FrameServicesComplete();

// The pause menu's answers, as EndFrame passes them on.
constexpr int kPauseContinue = 1;
constexpr int kPauseQuit = 99;

// Returns the pause menu's answer when it ran during this call (kPauseContinue,
// kPauseQuit), else 0.
int EndFrame(int showPointer);

// The program state EndFrame acts on (Escape opens the pause menu only in a game).
void SetGameState(int state);
// A game starts now: GameStartTime is the clock.
void StartGameClock();
// Time spent away from the game (the pause menu, the card) moves its start on.
void ShiftGameClock(int64_t ms);
// While one stands, the player is away from the game (the card, a window nobody
// can see): when the outermost ends in a running game, the time it lasted moves
// the game's start on, once, however they nest.
class AwayFromGame {
public:
    AwayFromGame();
    ~AwayFromGame();
    AwayFromGame(const AwayFromGame&) = delete;
    AwayFromGame& operator=(const AwayFromGame&) = delete;

private:
    int64_t since_;
};
// The start of the first frame is now (start-up).
void StartFrameClock();
// The statistics overlay goes off (the engine test measures without it).
void HideStatsOverlay();
