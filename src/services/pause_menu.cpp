#include "services/pause_menu.h"

#include <algorithm>
#include <cmath>

#include "controls/bindings.h"
#include "controls/pad_controls.h"
#include "frame/draw_helpers.h"
#include "frame/overlay_pointer.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "services/frame_service.h"
#include "shared/assets.h"
#include "shared/clock.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/surface.h"

namespace {

// A game pad steers as a player's bound controls do.
bool AnyPlayerDown(int control) {
    for (int player = 1; player <= 4; ++player)
        if (PlayerControlDown(control, player)) return true;
    return PadHoldsControl(control);
}

// Waits until Escape (and, after a choice made with a click, the left button)
// is let go, so the press does not act again on the game.
void WaitForRelease(bool button) {
    // A close request does not wait for the key: the menu's first frame answers it.
    while ((platform::KeyDown(platform::kKeyEscape) || (button && platform::MouseDown(1))) &&
           !platform::AppTerminate()) {
        platform::PollEvents();
        platform::Delay(1);
    }
}

double SinDegrees(double degrees) { return std::sin(degrees * M_PI / 180.0); }

// The title line scattered over the screen, from a fixed seed so that it stands
// still from frame to frame.
void DrawTitles(int from, int to, double spin) {
    for (int i = from; i <= to; ++i) {
        SetDrawRotation(spin + 2 * i);
        int r = platform::Rand(1, 5) * 50, g = platform::Rand(1, 5) * 50, b = platform::Rand(1, 5) * 50;
        SetDrawColour(r, g, b, 0.4);
        int x = platform::Rand(0, ScreenWidth), y = platform::Rand(0, ScreenHeight);
        DrawTextAligned(x, y, AppTitleText, 1, 1);
    }
}

const char* const kItems[2] = {"Continue", "Quit"};
constexpr int kItemStep = 60;

int FirstItemY() { return static_cast<int>(0.375 * ScreenHeight) + kItemStep; }

// The item under the pointer (0 "Continue", 1 "Quit"), -1 for none: each item's
// row is its step high and reaches across the dark box, or further to the end
// of its text when that is longer.
int ItemUnderPointer() {
    UseFont(Fonts[kButtonFont]);
    const int left = static_cast<int>(0.1 * ScreenWidth);
    for (int item = 0; item <= 1; ++item) {
        const int width = std::max(ScreenWidth / 6, 10 + 20 + platform::TextWidth(kItems[item]) + 10);
        if (MouseIn(left, FirstItemY() + item * kItemStep, width, kItemStep)) return item;
    }
    return -1;
}

// The keys, under the dark box, on a backing of their own, over the scattered
// titles so that nothing hides them.
void DrawKeysLine() {
    SetDrawRotation(0);
    SetDrawScale(1);
    const char* const lines[2] = {"Up, Down: choose", "Space, Enter or a click: confirm"};
    UseFont(Fonts[kSmallFont]);
    const int h = platform::TextHeight("");
    const int width = std::max(platform::TextWidth(lines[0]), platform::TextWidth(lines[1]));
    const int x = static_cast<int>(0.1 * ScreenWidth);
    const int y = static_cast<int>(0.375 * ScreenHeight) + ScreenHeight / 4 + 8;
    SetDrawColour(0, 0, 0, 0.85);
    platform::DrawRect(x, y, width + 20, 2 * h + 12);
    SetDrawColour(180, 255, 255, 1);
    DrawTextAligned(x + 10, y + 4, lines[0], 0, 0);
    DrawTextAligned(x + 10, y + 6 + h, lines[1], 0, 0);
}

}  // namespace

int PauseMenu() {
    WaitForRelease(false);
    // The picture holds the surface's real pixels as the window has them now, and
    // is drawn as large as a picture of the chosen display size would be.
    const int pixelW = platform::DisplayPixelWidth(), pixelH = platform::DisplayPixelHeight();
    int picture = platform::CreateImage(pixelW, pixelH, platform::kImageFilter);
    platform::SetImageHandle(picture, pixelW / 2.0, pixelH / 2.0);
    platform::GrabImage(picture, 0, 0);
    const double fitX = pixelW > 0 ? static_cast<double>(DisplayWidth) / pixelW : 1;
    const double fitY = pixelH > 0 ? static_cast<double>(DisplayHeight) / pixelH : 1;
    double spin = 0, phase = 0;
    int selection = 0, result = 0, latch = 1;
    // The mouse's own latch: a button held when the menu opens chooses nothing
    // until it is let go. The highlight follows the pointer only once it moves
    // over the menu, not because it rests where an item appears.
    int mouseLatch = 1;
    int seenX = MouseX, seenY = MouseY;
    bool chosenByClick = false;
    while (result == 0) {
        StartFrame(1);
        ResetDrawState();
        SetBlendKind(platform::kAlphaBlend);
        phase += 0.4;
        double scaleX = 1.5 + 0.5 * SinDegrees(phase), scaleY = 1.5 + 0.5 * SinDegrees(1.3 * phase);
        spin += 0.1;
        SetDrawRotation(spin);
        UseFont(Fonts[kButtonFont]);
        SetDrawScale(scaleX * fitX, scaleY * fitY);
        platform::DrawImage(picture, ScreenWidth / 2, ScreenHeight / 2, 0);
        SetDrawScale(scaleX, scaleY);
        platform::SeedRnd(37171650);
        DrawTitles(1, 140, spin);
        SetDrawRotation(0);
        SetDrawScale(1);
        SetDrawColour(0, 0, 0, 0.5);
        platform::DrawRect(0.1 * ScreenWidth, 0.375 * ScreenHeight, ScreenWidth / 6, ScreenHeight / 4);
        bool up = AnyPlayerDown(0) || platform::KeyDown(platform::kKeyUp);
        bool down = AnyPlayerDown(8) || platform::KeyDown(platform::kKeyDown);
        if (up && latch == 0) {
            --selection;
            latch = 1;
        }
        if (down && latch == 0) {
            ++selection;
            latch = 1;
        }
        // Enter chooses as Space does.
        bool action = AnyPlayerDown(10) || AnyPlayerDown(11) || platform::KeyDown(platform::kKeySpace) ||
                      platform::KeyDown(platform::kKeyReturn);
        if (!action && !AnyPlayerDown(8) && !AnyPlayerDown(0) && !platform::KeyDown(platform::kKeyDown) &&
            !platform::KeyDown(platform::kKeyUp))
            latch = 0;
        const int pointed = ItemUnderPointer();
        if (pointed >= 0 && (MouseX != seenX || MouseY != seenY)) selection = pointed;
        seenX = MouseX;
        seenY = MouseY;
        bool clicked = false;
        if (ScreenMouseDown(1)) {
            if (mouseLatch == 0 && pointed >= 0) {
                selection = pointed;
                clicked = true;
            }
            mouseLatch = 1;
        } else {
            mouseLatch = 0;
        }
        int y = static_cast<int>(0.375 * ScreenHeight);
        SetDrawColour(255, 255, 255);
        UseFont(Fonts[kButtonFont]);
        if (selection < 0) selection = 1;
        for (int item = 0; item <= 1; ++item) {
            y += kItemStep;
            int indent = 0;
            if (item == selection) {
                SetDrawColour(255, 255, 0, 1);
                indent = 20;
                if ((action && latch == 0) || clicked) {
                    latch = 1;
                    chosenByClick = clicked;
                    result = item == 0 ? kPauseContinue : kPauseQuit;
                }
            } else {
                SetDrawColour(255, 255, 255, 1);
            }
            DrawTextAligned(static_cast<int>(0.1 * ScreenWidth + indent + 10), y, kItems[item], 0, 0);
        }
        if (selection > 1) selection = 0;
        SetDrawScale(scaleX, scaleY);
        DrawTitles(141, 180, spin);
        DrawKeysLine();
        EndFrame(1);
        if (platform::KeyDown(platform::kKeyEscape)) result = selection == 1 ? kPauseQuit : kPauseContinue;
    }
    platform::SeedRnd(static_cast<int32_t>(ClockMs()));
    WaitForRelease(chosenByClick);
    // The Enter or Space that chose is spent: the game does not read it as well.
    platform::KeyHit(platform::kKeyReturn);
    platform::KeyHit(platform::kKeySpace);
    platform::FreeImage(picture);
    return result;
}
