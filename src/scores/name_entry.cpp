#include "scores/name_entry.h"

#include <string>

#include "frame/draw_helpers.h"
#include "frame/overlay_pointer.h"
#include "frame/text_fit.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "scores/result_copy.h"
#include "scores/score_records.h"
#include "services/frame_service.h"
#include "shared/assets.h"
#include "shared/clock.h"
#include "shared/surface.h"

namespace {
// The keys and button that confirm must be let go first, so the press that ended
// the game does not confirm the name at once, and the press that confirms the
// name does not start anything on the title screen.
void WaitForRelease() {
    while ((platform::KeyDown(platform::kKeyEscape) || platform::KeyDown(platform::kKeyReturn) ||
            platform::MouseDown(1) || platform::PadDown(platform::kPadA)) &&
           !platform::AppTerminate()) {
        platform::Delay(10);
        platform::PollEvents();
    }
}

void DrawBackground(int W, int H) {
    SetDrawRotation(-45);
    double v = 50;
    for (int y = 0; y <= H; y += 10) {
        v += 0.5;
        SetDrawColour(100 - v, 0, v);
        platform::DrawRect(-100, 3 * y, W + 1800, 30);
    }
    ResetDrawState();
}
}  // namespace

void EnterName(int64_t finalScore) {
    platform::FlushKeys();
    WaitForRelease();
    bool confirmed = false;
    while (!confirmed) {
        const int W = ScreenWidth, H = ScreenHeight;
        StartFrame(1);
        DrawBackground(W, H);

        // One typed character per frame; "|" separates the fields of the scores
        // file, so it is kept out of names.
        std::string name = PlayerName;
        const int c = platform::GetChar();
        if (c >= 32 && c != '|') name.push_back(static_cast<char>(c));
        if (platform::KeyHit(platform::kKeyBackspace) > 0 && !name.empty()) name.pop_back();
        SetPlayerName(name);

        // The score the name goes with, above the heading.
        SetDrawColour(255, 255, 0);
        UseFont(Fonts[kButtonFont]);
        DrawTextAligned(W / 2, H / 2 - 200, "Final Score : " + std::to_string(finalScore), 1, 1);
        SetDrawColour(0, 255, 0);
        UseFont(Fonts[kHeadlineFont]);
        DrawTextAligned(W / 2, H / 2 - 100, "Enter Your Name", 1, 1);
        UseFont(Fonts[kBannerFont]);
        const std::string cursor = ClockMs() % 600 < 300 ? "_" : " ";
        // A name wider than the screen shows its end, where the typing is, after
        // "..."; the name itself stays whole.
        const std::string shown = FitToWidth(PlayerName, W - 64 - platform::TextWidth("_"), 1.0, true);
        // Placed by the name alone, so the blinking cursor does not shift it.
        DrawTextAligned(W / 2 - platform::TextWidth(shown) / 2, H / 2, shown + cursor, 0, 1);
        // How to leave the screen, under the name (a click or Escape confirm too).
        SetDrawColour(180, 255, 180);
        UseFont(Fonts[kButtonFont]);
        DrawTextAligned(W / 2, H / 2 + 100, "Enter to confirm", 1, 1);

        // A click on the result line (after a daily game) copies it instead.
        const bool onResult = ResultLineFrame();
        confirmed = platform::KeyHit(platform::kKeyReturn) > 0 || (ScreenMouseDown(1) && !onResult) ||
                    platform::KeyDown(platform::kKeyEscape);
        // A game pad's A confirms the name on offer.
        if (platform::PadHit(platform::kPadA) > 0) confirmed = true;
        EndFrame(1);
    }
    WaitForRelease();
}
