#include "services/how_to_play.h"

#include <algorithm>
#include <string>

#include "frame/draw_helpers.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "services/engine_test.h"
#include "services/frame_service.h"
#include "shared/assets.h"
#include "shared/program_state.h"
#include "shared/surface.h"

namespace {

bool showing = false;
bool closeWanted = false;

// Pad lines are shown only while a game pad is connected.
struct CardLine {
    enum Kind { kHeading, kBody, kKeys, kPad, kFooter, kGap } kind;
    const char* text;
};

// The rules in the order a newcomer meets them, then the keys of every screen.
const CardLine kCard[] = {
    {CardLine::kHeading, "How to play"},
    {CardLine::kBody, "Drag tiles from your rack onto the row of board slots."},
    {CardLine::kBody, "The leftmost run of touching tiles is your word: white when it is a real word, red when not."},
    {CardLine::kBody, "Click above or below the board to play a valid word."},
    {CardLine::kBody, "Letter values add up; DL and TL slots double or triple a letter, DW and TW the word."},
    {CardLine::kBody, "The blank tile is any letter (worth 0); in a valid word it shows its letter in blue."},
    {CardLine::kGap, ""},
    {CardLine::kBody, "Target: your first word must score at least 1. Every later word must score at least"},
    {CardLine::kBody, "(\"More than\") or at most (\"Less than\") what the word before it scored."},
    {CardLine::kBody, "A word that misses its target uses up its tiles and earns nothing."},
    {CardLine::kGap, ""},
    {CardLine::kBody, "Swap button, right of the rack: nine new tiles for 50 points."},
    {CardLine::kBody, "Cross button, left of the rack: ends the game."},
    {CardLine::kBody, "Use all 100 tiles for a 100-point bonus."},
    {CardLine::kBody, "Daily Game: today's tiles and targets, the same for everyone; your first game of the day counts."},
    {CardLine::kGap, ""},
    {CardLine::kKeys, "Tab  settings        F11  screenshot        F12  statistics        F1  this card"},
    {CardLine::kKeys, "Escape  pause menu in a game, leave on the title screen        Alt+F4  quit"},
    {CardLine::kKeys, "Type a letter to lay its tile (? a blank)     Backspace, Delete  lift     Left, Right  slide"},
    {CardLine::kKeys, "Enter  play the word, start a game        Space  shuffle the rack        F3 twice  swap"},
    {CardLine::kPad, "Pad: d-pad or stick  pick a tile     A  lay it     B  lift     shoulders  slide     X  play     Y  shuffle"},
    {CardLine::kPad, "Down twice  swap     Start  pause menu     Back  this card     A  start a game, confirm the name"},
    {CardLine::kKeys, "Alt+Enter  full screen, and back to the window"},
    {CardLine::kKeys, "F2  hold in a game to see the tiles still to come"},
    {CardLine::kKeys, "On the title screen:  D  daily game        H  ordinary or daily scores"},
    {CardLine::kKeys, "Pause menu:  Up, Down  choose        Space, Enter or a click  confirm"},
    {CardLine::kGap, ""},
    {CardLine::kFooter, "F1, Escape or a click closes this card"},
};

int FontOf(CardLine::Kind kind) {
    if (kind == CardLine::kHeading) return FontGrid[FontGridSlot(kDisplayFamily, 5)];
    return Fonts[kTextFont];
}

void ColourOf(CardLine::Kind kind) {
    switch (kind) {
        case CardLine::kHeading: SetDrawColour(255, 255, 0, 1); break;
        case CardLine::kKeys:
        case CardLine::kPad: SetDrawColour(180, 255, 255, 1); break;
        case CardLine::kFooter: SetDrawColour(255, 180, 180, 1); break;
        default: SetDrawColour(255, 255, 255, 1); break;
    }
}

// Lines step by their font's height plus a quarter of it; a gap is half a line.
int LineStep(const CardLine& line) {
    UseFont(FontOf(line.kind == CardLine::kGap ? CardLine::kBody : line.kind));
    int h = platform::TextHeight(line.text);
    return line.kind == CardLine::kGap ? h / 2 : h + h / 4;
}

bool Shown(const CardLine& line) { return line.kind != CardLine::kPad || platform::PadCount() > 0; }

void DrawCard() {
    const int margin = 32;
    int width = 0, height = 0;
    for (const CardLine& line : kCard) {
        if (!Shown(line)) continue;
        UseFont(FontOf(line.kind));
        width = std::max(width, platform::TextWidth(line.text));
        height += LineStep(line);
    }
    width += 2 * margin;
    height += 2 * margin;
    const int x = (ScreenWidth - width) / 2, y = (ScreenHeight - height) / 2;
    ResetDrawState();
    SetDrawColour(0, 0, 0, 0.5);
    platform::DrawRect(0, 0, ScreenWidth, ScreenHeight);
    SetDrawColour(180, 255, 180, 1);
    platform::DrawRect(x - 2, y - 2, width + 4, height + 4);
    SetDrawColour(20, 20, 70, 1);
    platform::DrawRect(x, y, width, height);
    int lineY = y + margin;
    for (const CardLine& line : kCard) {
        if (!Shown(line)) continue;
        if (line.kind != CardLine::kGap) {
            UseFont(FontOf(line.kind));
            ColourOf(line.kind);
            if (line.kind == CardLine::kHeading || line.kind == CardLine::kFooter)
                DrawTextAligned(ScreenWidth / 2, lineY, line.text, 1, 0);
            else
                DrawTextAligned(x + margin, lineY, line.text, 0, 0);
        }
        lineY += LineStep(line);
    }
}

// Presses are counted as well as held, so a tap or click quicker than a frame
// closes the card too.
bool CloseInput() {
    bool f1 = platform::KeyHit(kHowToPlayKey) > 0;
    bool escape = platform::KeyHit(platform::kKeyEscape) > 0 || platform::KeyDown(platform::kKeyEscape);
    bool left = platform::MouseHit(1) > 0 || platform::MouseDown(1);
    bool right = platform::MouseHit(2) > 0 || platform::MouseDown(2);
    // A game pad's Back, which opened the card, or B.
    bool pad = platform::PadHit(platform::kPadBack) > 0;
    if (platform::PadHit(platform::kPadB) > 0) pad = true;
    return f1 || escape || left || right || pad;
}

// The press that closed the card must be let go, and nothing pressed meanwhile
// may be left over for the screen beneath.
void WaitForRelease() {
    while ((platform::KeyDown(kHowToPlayKey) || platform::KeyDown(platform::kKeyEscape) || platform::MouseDown(1) ||
            platform::MouseDown(2) || platform::PadDown(platform::kPadBack) || platform::PadDown(platform::kPadB)) &&
           !platform::AppTerminate()) {
        platform::Delay(1);
        platform::PollEvents();
    }
    platform::FlushKeys();
    platform::FlushMouse();
}

}  // namespace

bool HowToPlayOpen() { return showing; }
void CloseHowToPlay() { closeWanted = true; }

void HowToPlayOnF1() {
    if (showing || EngineTestRunning) return;
    // F1, or a game pad's Back.
    const bool f1 = platform::KeyHit(kHowToPlayKey) > 0;
    const bool back = platform::PadHit(platform::kPadBack) > 0;
    if (!f1 && !back) return;
    // Cleared however the card ends (the program may close from inside it).
    struct Showing {
        Showing() {
            showing = true;
            closeWanted = false;
        }
        ~Showing() {
            showing = false;
            closeWanted = false;
        }
    } open;
    AwayFromGame away;
    // The screen as it stands, shown under the card while it is open.
    const int pixelW = platform::DisplayPixelWidth(), pixelH = platform::DisplayPixelHeight();
    int picture = platform::CreateImage(pixelW, pixelH, platform::kImageFilter);
    platform::SetImageHandle(picture, pixelW / 2.0, pixelH / 2.0);
    platform::GrabImage(picture, 0, 0);
    // F1 may still be held from opening; the card reacts to presses made after it.
    while ((platform::KeyDown(kHowToPlayKey) || platform::PadDown(platform::kPadBack)) && !platform::AppTerminate()) {
        platform::Delay(1);
        platform::PollEvents();
    }
    platform::FlushKeys();
    platform::FlushMouse();
    auto drawPicture = [&] {
        StartFrame(1);
        ResetDrawState();
        if (pixelW > 0 && pixelH > 0) {
            SetDrawScale(static_cast<double>(ScreenWidth) / pixelW, static_cast<double>(ScreenHeight) / pixelH);
            platform::DrawImage(picture, ScreenWidth / 2.0, ScreenHeight / 2.0, 0);
        }
    };
    while (!closeWanted && !CloseInput()) {
        drawPicture();
        DrawCard();
        EndFrame(1);
    }
    WaitForRelease();
    // The frame the card interrupted is presented next, and after the card's own
    // presents the back buffer holds nothing reliable: it gets the screen again.
    drawPicture();
    ResetDrawState();
    platform::FreeImage(picture);
}
