// State shared by the platform's own files (never included outside src/platform).
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing.h"

struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace platform::detail {

struct TestState {
    bool enabled = false;
    int64_t clock = 0;
    std::string date = "09 Dec 2026";
    std::string time = "19:32:27";
    bool drawLog = false;
    std::vector<DrawRecord> draws;
    std::vector<SoundRecord> sounds;
    std::vector<std::string> diag;
    std::function<void(long long)> pollHook;
    long long polls = 0;
    std::vector<FakeJoystick> joysticks;
};
TestState& Test();

// Starts SDL's video on a display a player can see (test mode: the dummy driver).
bool StartVideo();

// Reads SDL's waiting events into the input queue (real mode).
void PumpSdlEvents();
// During a sleep: takes the input that has arrived (SDL's events, or scripted
// events that have fallen due on the virtual clock) as far as the frame may see
// it, so wait loops that only sleep still see input.
void TakeInputWhileWaiting();
// The open display's window (null when none).
SDL_Window* DisplayWindow();
// True while test mode's fake display modes stand in for the display's own.
bool FakeDisplayModes();
// The window's real pixels changed (a resize, full screen): the surface is
// scaled anew and text is rendered again for the new pixels once they settle.
void OutputSizeChanged();

// The display's window (window.cpp). CreateDisplayWindow makes the window
// OpenDisplay asks for, placed as PlaceNextWindow wished when that wish is
// pending (the game's own window); DisplayWindowOpened takes the wish and starts
// following the window, DisplayWindowClosed stops. WindowEvent follows moves,
// resizes and the maximised state.
SDL_Window* CreateDisplayWindow(const std::string& title, int width, int height, bool exclusive, uint32_t extraFlags);
// Gives a parked window (of an earlier display) the shape CreateDisplayWindow
// would give a new one; false when the window system refuses.
bool ReshapeDisplayWindow(SDL_Window* window, const std::string& title, int width, int height, bool exclusive);
void DisplayWindowOpened(SDL_Window* window);
void DisplayWindowClosed();
void WindowEvent(const SDL_WindowEvent& event);
// Game pads (pads.cpp). TakePadEvent opens and closes pads as SDL reports them
// and turns their buttons and left stick into presses and releases of the pad
// buttons (PendPadChange, input.cpp); it returns false for events of other kinds.
// In test mode only pads attached through SDL's virtual joystick count, and
// PumpTestPads takes SDL's pad events alone, as the rest of the input is scripted.
bool TakePadEvent(const SDL_Event& e);
void PumpTestPads();
int OpenPadCount();
// Tests: virtual pads detached, every pad closed and its state forgotten.
void ForgetPads();
void PendPadChange(int button, bool down);

// Records for the draw log (no-op unless enabled).
void LogDraw(const DrawRecord& record);

// Remembers which file a handle was loaded from (for tests and the log).
void NoteHandlePath(int handle, const std::string& path);
void ForgetHandle(int handle);

// Handles of all kinds come from one counter, so a handle is never reused.
int NewHandle();

// Writing a file through a temporary (files.cpp). OpenFreshTemp removes stale
// temporaries of path, creates a new one exclusively (never through a symlink)
// and names it in temp; CommitTemp flushes, syncs, closes and renames it over
// path, removing it on failure. Both leave the system's reason in problem.
// OpenFreshTemp refuses a target that is not a file (a FIFO, a device, a link
// that leads nowhere or in a loop) unless replaceAnything.
FILE* OpenFreshTemp(const std::string& path, std::string& temp, std::string& problem, bool replaceAnything = false);
bool CommitTemp(FILE* file, const std::string& temp, const std::string& path, std::string& problem);
void DiscardTemp(FILE* file, const std::string& temp);
// Removes the files named to RemoveWhenProcessEnds (EndProcess and an unhandled
// exception call it).
void RemoveFilesAtEnd();

// Refused assets and similar problems go to the problem log (system.cpp).
void ReportProblem(const std::string& text);

// Bounds on what loading may cost (asset_limits.cpp). SoundWithinLimits reads
// the WAV file into bytes (its data length cut to what the file holds) when it
// is within bounds; both report a refused file to the problem log.
constexpr size_t kMaxSoundFileBytes = 32u << 20;
constexpr uint32_t kMinSoundRate = 2000, kMaxSoundRate = 384000;
constexpr int kMaxSoundSeconds = 300;
constexpr uint64_t kMaxImageSide = 8192, kMaxImagePixels = 4096u * 4096u;
bool SoundWithinLimits(const std::string& path, std::vector<uint8_t>& bytes);
bool ImageWithinLimits(const std::string& path);

// Process signals that ask the program to end (signals.cpp).
void InstallCloseSignals();

// Answers the X server going away like a close request (display_lost.cpp);
// installed once SDL runs on its X11 driver.
void WatchX11Connection();

}  // namespace platform::detail
