#include "main/title_loop.h"

#include <algorithm>
#include <string>

#include "controls/bindings.h"
#include "controls/key_names.h"
#include "frame/closing_screen.h"
#include "frame/draw_helpers.h"
#include "frame/overlay_pointer.h"
#include "music/music_player.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "scores/daily_records.h"
#include "scores/dates.h"
#include "scores/score_panel.h"
#include "services/common_assets.h"
#include "services/frame_service.h"
#include "shared/assets.h"
#include "shared/clock.h"
#include "shared/program_state.h"
#include "shared/settings.h"
#include "shared/surface.h"
#include "wordgame/daily_game.h"
#include "wordgame/game_screen.h"

namespace {

void DrawCredits(const TitleState& t) {
    int width = 320, step = 10;
    if (DisplayWidth < 900) {
        width = 416;
        step = 13;
    }
    int offset = width - t.slide * step;
    SetDrawColour(0, 0, 0, 0.6);
    platform::DrawRect(10 - offset, ScreenHeight - 430, width, 422);
    SetDrawColour(255, 255, 255, 1);
    // Lines 20 apart suit the 16-pixel small font; its taller size on small
    // displays steps them by its height and two more, so they keep clear.
    const int lineStep = std::max(20, platform::TextHeight("") + 2);
    for (int i = 1; i < CreditCount; ++i)
        DrawTextAligned(width / 2 + 5 - offset, ScreenHeight - 428 + (i - 1) * lineStep, Credits[i], 1, 0);
}

// Starts an ordinary game or today's daily game, or, with resume, the game on
// offer; a new game started instead stores the one on offer as a quit game first.
// The title then shows the history of the game just played.
void StartGame(TitleState& t, int mode, bool resume = false) {
    if (t.resumeOffered && !resume) DeclineInterruptedGame();
    t.resumeOffered = 0;
    // The title music's voice stops when a game starts.
    StopMusicVoice(1);
    // A resumed daily game keeps the date and replay mark it was dealt with.
    if (mode == kDailyMode && !resume) BeginDailyGame(TodayDateKey());
    SetGameState(kGameRunning);
    if (MouseMode == 0) platform::MoveMouse(ScreenWidth, ScreenHeight);
    StartGameClock();
    if (resume) PlayResumedGame();
    else PlayGame();
    EndDailyGame();
    SetGameState(kTitleScreen);
    t.escapeHeld = 1;
    t.startHeld = 1;
    t.slide = 0;
    ResetScorePanelView();
    ShowScoreHistory(mode);
}

constexpr int kDailyKey = 'D', kHistoryKey = 'H';

// The second start, under "Click Here to Start": always today's daily game (a past
// date cannot be chosen), by a click or the key D. Once today's first game is
// stored, a note says that another game of the day is a replay; while the clock
// reads a date before the latest daily game stored, it says that this one will
// not count either.
bool DailyStartWanted(const TitleState& t, int d) {
    const int today = TodayDateKey();
    if (today == 0) return false;
    const int y = ScreenHeight / 2 + d + 78;
    bool wanted = false;
    UseFont(Fonts[kButtonFont]);
    SetDrawColour(150, 200, 255, 1);
    if (MouseMode == 1 && MouseIn(ScreenWidth / 2 - 200, y - 28, 400, 56)) {
        SetDrawColour(255, 255, 255);
        wanted = t.startPressed == 1 && t.startHeld == 0;
    }
    DrawTextAligned(ScreenWidth / 2, y, "Daily Game " + DateKeyText(today), 1, 1);
    const int latest = LatestDailyDate();
    if (latest >= today) {
        UseFont(Fonts[kSmallFont]);
        SetDrawColour(170, 170, 200, 1);
        DrawTextAligned(ScreenWidth / 2, y + 28,
                        latest == today ? "Played today: another game is a replay and does not count"
                                        : "Your last daily game was " + DateKeyText(latest) + ": this one will not count",
                        1, 0);
    }
    // The keys are left alone while the settings panel is about: it may be waiting
    // for a key to bind.
    if (SettingsSlide >= -250) return false;
    return wanted || platform::KeyHit(kDailyKey) > 0;
}

// The offer of an interrupted game, between the game's name and the start
// button: a button of its own, answered by a click or by Enter. Returns true
// when the player takes it.
bool ResumeOffer(const TitleState& t, int d) {
    UseFont(Fonts[kButtonFont]);
    const std::string text = InterruptedGameText();
    const int y = ScreenHeight / 2 - 100 + d;
    const int width = std::max(400, platform::TextWidth(text) + 40);
    const bool ready = t.startHeld == 0 && SettingsSlide < -250;
    bool take = false;
    SetDrawColour(150, 230, 255, 1);
    if (MouseIn(ScreenWidth / 2 - width / 2, y - 30, width, 60)) {
        SetDrawColour(255, 255, 255);
        take = t.startPressed == 1 && ready;
    }
    // Enter (or a pad's A) is left to the settings panel while it is open.
    if (SettingsSlide < -250 && (platform::KeyHit(platform::kKeyReturn) > 0 || platform::PadHit(platform::kPadA) > 0))
        take = true;
    DrawTextAligned(ScreenWidth / 2, y, text, 1, 1);
    return take;
}

// Enter, or a game pad's A, starts a game as a click on the button does, once the
// settings panel is out of the way. Both are read every frame, so a press made
// while the panel is open is spent rather than kept for later.
bool StartPressed() {
    const bool enter = platform::KeyHit(platform::kKeyReturn) > 0;
    const bool padA = platform::PadHit(platform::kPadA) > 0;
    return (enter || padA) && SettingsSlide < -250;
}

bool AnyStartControl() {
    static const int controls[8] = {10, 11, 12, 13, 0, 8, 3, 5};
    for (int p = 1; p <= 4; ++p)
        for (int c : controls)
            if (PlayerControlDown(c, p)) return true;
    return false;
}

}  // namespace

void TitleFrame(TitleState& t) {
    StartFrame(1);
    ResetDrawState();
    DrawTitleStripes();
    ResetDrawState();
    if (t.slide < 32) ++t.slide;
    DrawCredits(t);
    if (Settings[kWidthSetting] == 800 && ClockMs() % 800 < 400) SetDrawColour(255, 255, 0, 1);
    DrawTextAligned(4, 4, "Hit [Tab] for settings, [F1] for how to play", 0, 0);
    if (SettingsSlide < -250 && platform::KeyHit(kHistoryKey) > 0) ToggleScoreHistory();
    DrawScorePanel(t.slide * 10, ScoreHistoryShown, CurrentLevel, CurrentGameFlags);

    int d = 800 - t.slide * 25;
    if (t.resumeOffered && ResumeOffer(t, d)) StartGame(t, CurrentGameMode, true);
    if (MouseMode == 1) {
        SetDrawColour(255, 150, 150, 1);
        bool start = false;
        if (MouseIn(ScreenWidth / 2 - 200, ScreenHeight / 2 + d - 40, 400, 80)) {
            SetDrawColour(255, 255, 255);
            start = t.startPressed == 1 && t.startHeld == 0 && SettingsSlide < -250;
        }
        if (StartPressed()) start = true;
        if (start) StartGame(t, kOrdinaryMode);
        UseFont(Fonts[kButtonFont]);
        DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2 + d, "Click Here to Start", 1, 1);
        if (!start && DailyStartWanted(t, d)) StartGame(t, kDailyMode);
        t.startPressed = ScreenMouseDown(1) ? 1 : 0;
    } else {
        SetDrawColour(255, 255, 255, 1);
        UseFont(Fonts[kButtonFont]);
        DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2 + d, "Press Start (" + KeyName(ControlKeys[10]) + ") To Begin",
                        1, 1);
        if (t.startPressed == 1 && t.startHeld == 0 && SettingsSlide < -250) StartGame(t, kOrdinaryMode);
        if (SettingsSlide < -250 && platform::KeyHit(kDailyKey) > 0 && TodayDateKey() != 0) StartGame(t, kDailyMode);
        t.startPressed = AnyStartControl() ? 1 : 0;
    }
    if (t.startPressed == 0) t.startHeld = 0;

    SetDrawColour(255, 255, 255);
    UseFont(Fonts[kBannerFont]);
    DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2 - 200 - d, GameName, 1, 1);
    UseFont(Fonts[kHeadlineFont]);
    DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2 - 140 + d, GameSubtitle, 1, 1);
    EndFrame(1);
    if (!platform::KeyDown(platform::kKeyEscape)) t.escapeHeld = 0;
    if (t.escapeHeld == 0 && platform::KeyDown(platform::kKeyEscape)) t.quit = 1;
}

void TitleLoop() {
    TitleState t;
    t.resumeOffered = OfferInterruptedGame() ? 1 : 0;
    while (t.quit != 1) TitleFrame(t);
    ClosingScreen();
}
