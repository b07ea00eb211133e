#include "services/frame_service.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/draw_helpers.h"
#include "frame/frame_pointer.h"
#include "frame/messages.h"
#include "frame/settings_panel.h"
#include "frame/setup_file.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shared/assets.h"
#include "shared/clock.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"

int StatsOverlay = 1;
int64_t FrameStartTime = 0;
int64_t FrameDuration = 0;
int FpsAverage = 0;
int FramesPerSecond = 0;
int64_t CollectionFigure = 0;

namespace {

FrameServices Services;
int AwayDepth = 0;

// How often a hidden window's program wakes when nothing arrives: often enough
// for the music's steps (a few per second) to keep their beat.
constexpr int kHiddenWakeMs = 10;

// The window cannot be seen: nothing is drawn or presented until it can, the
// music and the input go on, a close request ends the sleep. The time away is
// no part of a running game, and the frame pace starts afresh from now.
void SleepWhileHidden() {
    {
        AwayFromGame away;
        while (!platform::WindowShown() && !platform::AppTerminate()) {
            platform::WaitForInput(kHiddenWakeMs);
            Services.musicStep();
        }
    }
    FrameStartTime = ClockMs();
}

// A service missing from the table is a fault of the program's wiring, not of
// anything a player did: say which and stop rather than skip part of a frame.
void RequireServices() {
    if (FrameServicesComplete()) return;
    std::fprintf(stderr, "Wordloom: the frame services are not all installed\n");
    std::abort();
}

// The overlay's lines stand 20 apart at scale 1.5 for the 16-pixel small font. On a
// small display that font is taller, so the lines are drawn smaller by the same
// ratio and keep their places. A dark backing keeps them readable over any screen.
void DrawStatsOverlay() {
    UseFont(Fonts[kPanelFont]);
    const int small = platform::TextHeight("");
    const double scale = 1.5 * (small > 16 ? 16.0 / small : 1.0);
    const std::string lines[6] = {
        "Collection : " + std::to_string(CollectionFigure),
        "Used Memory : " + std::to_string(platform::MemoryInUse()),
        "Drawn Images : " + std::to_string(SpritesDrawn[kMainImages]) + "/" + std::to_string(SpriteLimit[kMainImages]),
        "Drawn Glow : " + std::to_string(SpritesDrawn[kGlowImages]) + "/" + std::to_string(SpriteLimit[kGlowImages]),
        "Drawn Particles : " + std::to_string(SpritesDrawn[kParticleImages]) + "/" + std::to_string(SpriteLimit[kParticleImages]),
        "Hit F12 to remove this"};
    const int ys[6] = {40, 60, 80, 100, 120, 150};
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, platform::TextWidth(line));
    SetDrawScale(1);
    SetDrawColour(0, 0, 0, 0.9);
    platform::DrawRect(0, 0, 4 + width * scale + 4, 150 + small * scale + 4);
    SetDrawColour(255, 255, 255, 1);
    SetDrawScale(scale);
    UseFont(Fonts[kTextFont]);
    const int large = platform::TextHeight("");
    if (large > 24) SetDrawScale(1.5 * 24.0 / large);
    DrawTextAligned(2, 2, std::to_string(FramesPerSecond), 0, 0);
    UseFont(Fonts[kPanelFont]);
    SetDrawScale(scale);
    for (int i = 0; i < 6; ++i) DrawTextAligned(2, ys[i], lines[i], 0, 0);
    SetDrawScale(1.5);
}
}  // namespace

void InstallFrameServices(const FrameServices& services) { Services = services; }

bool FrameServicesComplete() {
    return Services.howToPlay && Services.settingsPanel && Services.screenshot && Services.pauseMenu &&
           Services.musicStep && Services.closing;
}

void SetGameState(int state) { GameState = state; }
void StartGameClock() { GameStartTime = ClockMs(); }
void ShiftGameClock(int64_t ms) { GameStartTime += ms; }

AwayFromGame::AwayFromGame() : since_(ClockMs()) { ++AwayDepth; }
AwayFromGame::~AwayFromGame() {
    if (--AwayDepth == 0 && GameState == kGameRunning) ShiftGameClock(ClockMs() - since_);
}
void StartFrameClock() { FrameStartTime = ClockMs(); }
void HideStatsOverlay() { StatsOverlay = 0; }

int EndFrame(int showPointer) {
    RequireServices();
    int result = 0;
    Services.howToPlay();
    if (platform::KeyHit(platform::kKeyTab)) {
        ToggleSettingsPanel();
        WriteSetup();
    }
    if (SkipFrame == 1) CollectionFigure = platform::MemoryCollect();
    if (SkipFrame == 0 || Settings[kSlowSystemSetting] == 0) {
        if (platform::KeyHit(platform::kKeyF11)) Services.screenshot();
        // A tap of Escape is down for one frame only; in slow-system mode that may be
        // a frame that does not look, so a press since the last look counts too.
        bool escape = platform::KeyHit(platform::kKeyEscape) > 0;
        if (platform::KeyDown(platform::kKeyEscape)) escape = true;
        // A game pad's Start opens it as Escape does.
        if (platform::PadHit(platform::kPadStart) > 0) escape = true;
        // Not over a card that has taken the game away (how to play): its own loop
        // would pass over the menu's answer and the pause would be counted twice.
        if (escape && GameState == kGameRunning && AwayDepth == 0) {
            GameState = kPauseMenuOpen;
            int64_t opened = ClockMs();
            result = Services.pauseMenu();
            GameState = kGameRunning;
            ShiftGameClock(ClockMs() - opened);
            platform::KeyHit(platform::kKeyEscape);  // the press that answered the menu is spent
            platform::PadHit(platform::kPadStart);
        }
    }
    Services.settingsPanel();
    ResetDrawState();
    SetDrawScale(1.5);
    UseFont(Fonts[kTextFont]);
    if (platform::KeyHit(platform::kKeyF12)) StatsOverlay = 1 - StatsOverlay;
    if (StatsOverlay == 1) DrawStatsOverlay();
    if (showPointer == 1 || SettingsOpen == 1)
        platform::DrawImage(IconsImage, platform::MouseX() + 12, platform::MouseY() + 12, kPointerFrame);
    NoteFramePointer();
    // The frame's drawing goes to the renderer before the wait, so rasterising
    // overlaps it; the messages drawn after the wait join it at the present.
    platform::SubmitFrame();
    // What was drawn before the window was hidden is not shown when it comes
    // back: the next frame, drawn for the window as it is then, is.
    const bool slept = !platform::WindowShown();
    if (slept) SleepWhileHidden();
    int64_t t;
    do {
        platform::Delay(1);
        t = ClockMs();
    } while (static_cast<double>(t) < FrameStartTime - 2 + 1000.0 / 60.0);
    Services.musicStep();
    DrawComments();
    if (!slept && (Settings[kSlowSystemSetting] == 0 || (Settings[kSlowSystemSetting] == 1 && SkipFrame == 0))) {
        platform::Flip(false);
    } else {
        // A frame that is not presented still takes the frame's input.
        platform::PollEvents();
    }
    FrameDuration = ClockMs() - FrameStartTime;
    int instant = FrameDuration > 0 ? static_cast<int>(1000 / FrameDuration) : 1000;
    FpsAverage = (instant + 2 * FpsAverage) / 3;
    FramesPerSecond = FpsAverage;
    FrameStartTime = ClockMs();
    SkipFrame = 1 - SkipFrame;
    // The window's place, size and state (and an Alt+Enter) as the settings keep them.
    NoteWindowPlacement();
    bool altF4 = platform::KeyDown(platform::kKeyF4) &&
                 (platform::KeyDown(platform::kKeyLAlt) || platform::KeyDown(platform::kKeyRAlt));
    if (altF4 || platform::AppTerminate()) Services.closing();
    return result;
}
