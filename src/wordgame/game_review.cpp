// The card is a table of one row per turn. A game has at most 50 turns (every
// word takes two or more of the 100 tiles), so the rows go into one column, or two
// side by side once one would be too tall, in the text font or, when that is still
// too large, a smaller one. All turns are then on one card with nothing to scroll,
// and a key can close it. Only where even that does not fit (a display small
// enough for the fonts to grow past it) are the earliest turns summed up in one
// line above the rest.
#include "wordgame/game_review.h"

#include <algorithm>
#include <array>
#include <string>

#include "frame/draw_helpers.h"
#include "frame/overlay_pointer.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "services/frame_service.h"
#include "services/how_to_play.h"
#include "shared/assets.h"
#include "shared/surface.h"

namespace {

struct Cell {
    std::string text;
    int r = 255, g = 255, b = 255;
};
using Row = std::array<Cell, 4>;  // turn, target, word played, top play

Row HeaderRow() {
    const Cell head{"", 180, 255, 255};
    Row row{head, head, head, head};
    row[1].text = "Target";
    row[2].text = "You played";
    row[3].text = "Top play";
    return row;
}

std::string PlayText(const std::string& word, int score) { return word + " (" + std::to_string(score) + ")"; }

// Coloured as the game colours them: the target as its line, an earned word as
// "Earned", a failed one as "Failed".
Row TurnRow(int number, const Turn& t) {
    Row row;
    row[0] = Cell{std::to_string(number), 160, 160, 200};
    if (t.direction == -1) row[1] = Cell{"Less than " + std::to_string(t.target), 255, 180, 180};
    else row[1] = Cell{"More than " + std::to_string(t.target), 180, 180, 255};
    if (t.earned) row[2] = Cell{PlayText(t.word, t.score), 180, 255, 180};
    else row[2] = Cell{PlayText(t.word, t.score) + "  Failed", 255, 180, 180};
    if (t.top.found) row[3] = Cell{PlayText(t.top.word, t.top.score), 255, 230, 150};
    else row[3] = Cell{"none met the target", 150, 150, 170};
    return row;
}

const char* const kHeading = "Your game, turn by turn";
const char* const kFooter = "A key or a click goes on";
const char* const kBlankNote = "Letters in lower case are laid with a blank";

// A top play that uses a blank shows its letter in lower case; the card says so.
bool AnyBlankShown(const std::vector<Turn>& turns) {
    for (const Turn& t : turns)
        for (char c : t.top.word)
            if (c >= 'a' && c <= 'z') return true;
    return false;
}

int HeadingFont() { return FontGrid[FontGridSlot(kDisplayFamily, 5)]; }
int TotalFont() { return FontGrid[FontGridSlot(kDisplayFamily, 4)]; }
int FooterFont() { return Fonts[kTextFont]; }

int Width(int font, const std::string& text) {
    UseFont(font);
    return platform::TextWidth(text);
}
int Height(int font) {
    UseFont(font);
    return platform::TextHeight("");
}
// A line and a quarter of it below.
int LineStep(int font) { return Height(font) + Height(font) / 4; }

struct Layout {
    int font = 0;  // of the table
    int rowStep = 0, cellGap = 0, blockGap = 0;
    std::array<int, 4> cellWidth{};
    int blockWidth = 0;  // one column of rows
    int columns = 1, perColumn = 0;
    int folded = 0;  // the earliest turns, summed up in one line above the table
    int margin = 32;
    bool blankNote = false;
    int width = 0, height = 0;
};

std::string FoldedLine(const std::vector<Turn>& turns, int folded) {
    std::vector<Turn> early(turns.begin(), turns.begin() + folded);
    return "Turns 1 to " + std::to_string(folded) + " : you scored " + std::to_string(PointsScored(early)) +
           " of a possible " + std::to_string(PointsPossible(early));
}

Layout Measure(const std::vector<Turn>& turns, int font, int columns, int folded) {
    Layout l;
    l.font = font;
    l.columns = columns;
    l.folded = folded;
    l.blankNote = AnyBlankShown(turns);
    const int h = Height(font);
    l.rowStep = h + h / 5;
    l.cellGap = h;
    l.blockGap = 2 * h;
    std::vector<Row> rows{HeaderRow()};
    for (size_t k = folded; k < turns.size(); ++k) rows.push_back(TurnRow(static_cast<int>(k) + 1, turns[k]));
    for (const Row& row : rows)
        for (int c = 0; c < 4; ++c) l.cellWidth[c] = std::max(l.cellWidth[c], Width(font, row[c].text));
    l.blockWidth = l.cellWidth[0] + l.cellWidth[1] + l.cellWidth[2] + l.cellWidth[3] + 3 * l.cellGap;
    const int shown = static_cast<int>(turns.size()) - folded;
    l.perColumn = (shown + columns - 1) / columns;
    int inner = columns * l.blockWidth + (columns - 1) * l.blockGap;
    inner = std::max({inner, Width(HeadingFont(), kHeading), Width(TotalFont(), ReviewTotalLine(turns)),
                      Width(FooterFont(), kFooter)});
    if (folded > 0) inner = std::max(inner, Width(font, FoldedLine(turns, folded)));
    if (l.blankNote) inner = std::max(inner, Width(font, kBlankNote));
    l.width = inner + 2 * l.margin;
    l.height = l.margin + LineStep(HeadingFont()) + (1 + l.perColumn) * l.rowStep + (folded > 0 ? l.rowStep : 0) +
               l.rowStep / 2 + (l.blankNote ? l.rowStep : 0) + LineStep(TotalFont()) + Height(FooterFont()) + l.margin;
    return l;
}

bool Fits(const Layout& l) { return l.width <= ScreenWidth - 16 && l.height <= ScreenHeight - 16; }

// The largest table font first, one column before two.
Layout ChooseLayout(const std::vector<Turn>& turns) {
    const int fonts[] = {Fonts[kTextFont], FontGrid[FontGridSlot(kPlainFamily, 2)]};
    for (int font : fonts)
        for (int columns = 1; columns <= 2; ++columns) {
            Layout l = Measure(turns, font, columns, 0);
            if (Fits(l)) return l;
        }
    // Fold the earliest turns until the rest fit.
    const int n = static_cast<int>(turns.size());
    Layout l = Measure(turns, fonts[1], 2, 0);
    for (int folded = 1; folded < n; ++folded) {
        l = Measure(turns, fonts[1], 2, folded);
        if (l.height <= ScreenHeight - 16) break;
    }
    return l;
}

void DrawCell(const Cell& cell, int x, int y) {
    SetDrawColour(cell.r, cell.g, cell.b, 1);
    DrawTextAligned(x, y, cell.text, 0, 0);
}

// A row: the turn's number right-aligned, the rest from the left of their cells.
void DrawRow(const Row& row, const Layout& l, int x, int y) {
    SetDrawColour(row[0].r, row[0].g, row[0].b, 1);
    DrawTextAligned(x + l.cellWidth[0], y, row[0].text, 2, 0);
    x += l.cellWidth[0] + l.cellGap;
    for (int c = 1; c < 4; ++c) {
        DrawCell(row[c], x, y);
        x += l.cellWidth[c] + l.cellGap;
    }
}

// Letter codes of keys that belong to every screen (the card, settings,
// screenshot, statistics) or only modify others: they do not close the review.
bool ClosingKey(int code) {
    switch (code) {
        case kHowToPlayKey: case platform::kKeyTab: case platform::kKeyF11: case platform::kKeyF12:
        case platform::kKeyF4: case platform::kKeyLAlt: case platform::kKeyRAlt:
        case 16: case 17: case 18: case 20: case 91: case 92: case 93:  // shift, control, alt, caps lock, system keys
        case 160: case 161: case 162: case 163:                         // left and right shift and control
            return false;
        default: return true;
    }
}

// The key that closes the card, 0 when none was pressed.
int ClosingKeyHit() {
    for (int code = 1; code <= 255; ++code)
        if (ClosingKey(code) && platform::KeyHit(code) > 0) return code;
    return 0;
}

bool ButtonDown() { return platform::MouseDown(1) || platform::MouseDown(2); }

}  // namespace

std::string ReviewTotalLine(const std::vector<Turn>& turns) {
    return "You scored " + std::to_string(PointsScored(turns)) + " of a possible " +
           std::to_string(PointsPossible(turns));
}

namespace {
// Measuring a layout sets some hundreds of texts several times over; the turns
// stay as they are while the card stands, so it is chosen again only when the
// surface changes size.
struct ChosenLayout {
    int width = 0, height = 0;
    Layout layout;
};

void DrawReview(const std::vector<Turn>& turns, const Layout& l) {
    const int x = (ScreenWidth - l.width) / 2, y = (ScreenHeight - l.height) / 2;
    ResetDrawState();
    SetDrawColour(0, 0, 0, 0.6);
    platform::DrawRect(0, 0, ScreenWidth, ScreenHeight);
    SetDrawColour(180, 255, 180, 1);
    platform::DrawRect(x - 2, y - 2, l.width + 4, l.height + 4);
    SetDrawColour(20, 20, 70, 1);
    platform::DrawRect(x, y, l.width, l.height);

    int lineY = y + l.margin;
    UseFont(HeadingFont());
    SetDrawColour(255, 255, 0, 1);
    DrawTextAligned(ScreenWidth / 2, lineY, kHeading, 1, 0);
    lineY += LineStep(HeadingFont());

    UseFont(l.font);
    const int tableWidth = l.columns * l.blockWidth + (l.columns - 1) * l.blockGap;
    const int tableX = (ScreenWidth - tableWidth) / 2;
    if (l.folded > 0) {
        SetDrawColour(160, 160, 200, 1);
        DrawTextAligned(tableX, lineY, FoldedLine(turns, l.folded), 0, 0);
        lineY += l.rowStep;
    }
    const Row header = HeaderRow();
    for (int c = 0; c < l.columns; ++c) {
        const int blockX = tableX + c * (l.blockWidth + l.blockGap);
        DrawRow(header, l, blockX, lineY);
        const int first = l.folded + c * l.perColumn;
        const int last = std::min(static_cast<int>(turns.size()), first + l.perColumn);
        for (int k = first; k < last; ++k) DrawRow(TurnRow(k + 1, turns[k]), l, blockX, lineY + (k - first + 1) * l.rowStep);
    }
    // A faint rule between the two columns.
    if (l.columns == 2) {
        SetDrawColour(180, 255, 180, 0.3);
        const int ruleX = tableX + l.blockWidth + l.blockGap / 2;
        platform::DrawLine(ruleX, lineY, ruleX, lineY + (1 + l.perColumn) * l.rowStep);
    }
    lineY += (1 + l.perColumn) * l.rowStep + l.rowStep / 4;
    if (l.blankNote) {
        SetDrawColour(150, 150, 170, 1);
        DrawTextAligned(ScreenWidth / 2, lineY, kBlankNote, 1, 0);
        lineY += l.rowStep;
    }
    lineY += l.rowStep / 4;

    UseFont(TotalFont());
    SetDrawColour(255, 255, 255, 1);
    DrawTextAligned(ScreenWidth / 2, lineY, ReviewTotalLine(turns), 1, 0);
    lineY += LineStep(TotalFont());
    UseFont(FooterFont());
    SetDrawColour(255, 180, 180, 1);
    DrawTextAligned(ScreenWidth / 2, lineY, kFooter, 1, 0);
    ResetDrawState();
}

// A press that closes the card: a key, or the pad's A or B.
bool PadClosed() {
    const bool a = platform::PadHit(platform::kPadA) > 0;
    const bool b = platform::PadHit(platform::kPadB) > 0;
    return a || b;
}
bool PadHeld() { return platform::PadDown(platform::kPadA) || platform::PadDown(platform::kPadB); }
}  // namespace

void DrawGameReview(const std::vector<Turn>& turns) { DrawReview(turns, ChooseLayout(turns)); }

void ShowGameReview(const std::function<void()>& drawBehind) {
    const std::vector<Turn>& turns = Turns();
    if (turns.empty()) return;
    // The press that ended the game must be let go first, or it would close the
    // card at once; keys count from here on.
    while (ButtonDown() && !platform::AppTerminate()) {
        platform::Delay(10);
        platform::PollEvents();
    }
    platform::FlushKeys();
    platform::FlushMouse();
    PadClosed();  // pad presses of the game are spent
    int key = 0;
    bool clicked = false, padded = false;
    ChosenLayout chosen;
    while (!platform::AppTerminate()) {
        StartFrame(1);
        ResetDrawState();
        if (drawBehind) drawBehind();
        if (chosen.width != ScreenWidth || chosen.height != ScreenHeight)
            chosen = {ScreenWidth, ScreenHeight, ChooseLayout(turns)};
        DrawReview(turns, chosen.layout);
        key = ClosingKeyHit();
        clicked = ScreenMouseDown(1) || ScreenMouseDown(2);
        padded = PadClosed();
        EndFrame(1);
        if (key != 0 || clicked || padded) break;
    }
    // Nothing of the closing press reaches the name entry (which takes the pad's A).
    while ((ButtonDown() || PadHeld() || (key != 0 && platform::KeyDown(key))) && !platform::AppTerminate()) {
        platform::Delay(10);
        platform::PollEvents();
    }
    platform::FlushKeys();
    platform::FlushMouse();
}
