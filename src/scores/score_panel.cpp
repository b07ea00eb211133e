#include "scores/score_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/draw_helpers.h"
#include "frame/overlay_pointer.h"
#include "frame/text_fit.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "scores/daily_records.h"
#include "scores/dates.h"
#include "shared/assets.h"
#include "shared/clock.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/surface.h"

Scores* ScoreTable[50] = {};
Scores* ScoreSelected = nullptr;
int ScoreHighlight = 0;
int ScoreScroll = 0;
int ScoreHistoryShown = kOrdinaryMode;
const char* const MakerWebAddress = "marrowby.example.net";

namespace {
constexpr int kTableSize = kKeptBestGames;
constexpr int kListRows = 16;
constexpr int kKeptNewest = kKeptNewestGames;
const char* const kQuitMark = "quit";

bool Matches(const Scores& r, int gameMode, int level, int gameFlags) {
    return r.Level == level && r.GameMode == gameMode && r.GameFlags == gameFlags;
}

// The games that take part in the ranking: every ordinary game, and of the daily
// games the first of each date (replays do not count).
bool Ranked(const Scores& r) { return !IsDailyReplay(r); }

bool InScoreTable(const Scores* r) {
    for (int k = 1; k <= kTableSize; ++k)
        if (ScoreTable[k] == r) return true;
    return false;
}

// Rank of the record on the graph: v = score × 150 / best. Worked out in 128 bits
// because scores read from a file may be near the 64-bit limits, and held within
// a range that keeps every coordinate and colour sum far from overflow; a marker
// that far off lies outside the screen either way.
int GraphHeight(int64_t score, int64_t best) {
    __int128 v = static_cast<__int128>(score) * 150 / best;
    if (v > 1000000) v = 1000000;
    if (v < -1000000) v = -1000000;
    return static_cast<int>(v);
}

// The score with leading zeros, twelve characters: 000000000152, 000000000-50.
std::string PaddedScore(int64_t score) {
    std::string s = "000000000000" + std::to_string(score);
    return s.substr(s.size() - 12);
}

// Step 1: the best 25 ranked games in descending order; of equal scores the newer
// stays ahead. The graph's scale takes every matching game, replays too.
int64_t BuildScoreTable(int gameMode, int level, int gameFlags) {
    for (int k = 1; k <= kTableSize; ++k) ScoreTable[k] = nullptr;
    int64_t best = 0;
    for (Scores& r : ScoresList) {
        if (!Matches(r, gameMode, level, gameFlags)) continue;
        if (r.Score > best) best = r.Score;
        if (!Ranked(r)) continue;
        int pos = 0;
        for (int k = 1; k <= kTableSize && pos == 0; ++k)
            if (ScoreTable[k] && ScoreTable[k]->Score < r.Score) pos = k;
        for (int k = 1; k <= kTableSize && pos == 0; ++k)
            if (!ScoreTable[k]) pos = k;
        if (pos == 0) continue;
        for (int k = kTableSize; k > pos; --k) ScoreTable[k] = ScoreTable[k - 1];
        ScoreTable[pos] = &r;
    }
    // All scores zero or negative (or no games): keeps the graph's division safe.
    return best == 0 ? 1 : best;
}

// The rows of the best list: the ranked games of the table, then, while rows are
// left, the replays by score (newer first among equals), never ranked among them.
std::vector<Scores*> ListRows(int gameMode, int level, int gameFlags) {
    std::vector<Scores*> rows;
    for (int k = 1; k <= kListRows; ++k)
        if (ScoreTable[k]) rows.push_back(ScoreTable[k]);
    std::vector<Scores*> replays;
    for (Scores& r : ScoresList)
        if (Matches(r, gameMode, level, gameFlags) && !Ranked(r)) replays.push_back(&r);
    std::stable_sort(replays.begin(), replays.end(), [](const Scores* a, const Scores* b) { return a->Score > b->Score; });
    for (Scores* r : replays)
        if (rows.size() < static_cast<size_t>(kListRows)) rows.push_back(r);
    return rows;
}

// The heading over the list and the graph: the two histories side by side, the
// one shown lit, and how to switch. A fresh press on it switches.
void DrawHeading(int gameMode, int W, int H, int s, double rowScale) {
    const int top = H - 436 - kPanelHeadingHeight;
    SetDrawColour(0, 0, 0, 0.6);
    platform::DrawRect(W - 8 - s, top, 322, kPanelHeadingHeight + 4);
    UseFont(Fonts[kPanelFont]);
    SetDrawScale(rowScale);
    const int y = top + 3;
    const char* const ordinary = "Scores";
    const char* const daily = "Daily Scores";
    const int x = W - 6 - s;
    const int dailyX = x + static_cast<int>(platform::TextWidth(ordinary) * rowScale) + 18;
    if (gameMode == kDailyMode) SetDrawColour(150, 150, 150, 1);
    else SetDrawColour(255, 255, 0, 1);
    DrawTextAligned(x, y, ordinary, 0, 0);
    if (gameMode == kDailyMode) SetDrawColour(255, 255, 0, 1);
    else SetDrawColour(150, 150, 150, 1);
    DrawTextAligned(dailyX, y, daily, 0, 0);
    SetDrawColour(150, 150, 200, 1);
    const std::string hint = "click or H to switch";
    DrawTextAligned(W + 314 - s - static_cast<int>(platform::TextWidth(hint) * rowScale), y, hint, 0, 0);
    SetDrawScale(1);

    // Each press is looked at in the first frame it is seen: on the heading it
    // switches once, however long it is held; one begun elsewhere never does.
    static long long seenPress = -1;
    if (ScreenMouseDown(1) && platform::MousePressNumber(1) != seenPress) {
        seenPress = platform::MousePressNumber(1);
        if (MouseIn(W - 8 - s, top, 322, kPanelHeadingHeight)) ToggleScoreHistory();
    }
}

// The box's lines stand 18 apart for a font of that height; a taller font (the
// 24-pixel text font, larger on small displays) spreads the lines and the box by
// the same ratio, so that the lines do not run into each other.
void DrawThankYouBox(int W, int s) {
    UseFont(Fonts[kTextFont]);
    const double spread = std::max(1.0, platform::TextHeight("") / 18.0);
    auto at = [spread](int y) { return 20 + static_cast<int>((y - 20) * spread); };
    if (ClockMs() % 10000 > 5000)
        SetDrawColour(0, 0, 110, 0.7);
    else
        SetDrawColour(0, 0, 80, 0.6);
    platform::DrawRect(W - 12 - s, 0, 330, static_cast<int>(200 * spread));
    const int cx = W - 10 - (s + 2) / 2;
    struct Line {
        int y, r, g, b;
        std::string text;
    };
    const Line lines[] = {
        {20, 255, 255, 0, "You've been enjoying"},
        {38, 255, 255, 0, GameName},
        {56, 255, 255, 0, GameSubtitle},
        {90, 255, 128, 0, "Why not thank Marrowby"},
        {108, 255, 128, 0, "for making yet another"},
        {126, 255, 128, 0, "free downloadable game!"},
        {165, 0, 128, 255, MakerWebAddress},
    };
    for (const Line& line : lines) {
        SetDrawColour(line.r, line.g, line.b);
        DrawTextAligned(cx, at(line.y), line.text, 1, 1);
    }
}

// The box stands over the heading, as high as the heading is.
void DrawDetailBox(const Scores& r, int W, int H0, int s) {
    const int H = H0 - kPanelHeadingHeight;
    SetDrawColour(255, 255, 255, 0.6);
    platform::DrawRect(W - 12 - s, H - 576, 330, 140);
    UseFont(Fonts[kTextFont]);
    // The name shares its lines with the score at the right: it keeps clear of it.
    const std::string score = std::to_string(r.Score);
    const int nameRoom = (W + 314 - s - platform::TextWidth(score) - 12) - (W - 6 - s);
    SetDrawColour(80, 80, 0);
    DrawTextAligned(W - 6 - s, H - 572, FitToWidth(r.Name, nameRoom), 0, 0);
    SetDrawColour(0, 0, 80);
    DrawTextAligned(W + 314 - s, H - 551, score, 2, 0);
    UseFont(Fonts[kNoteFont]);
    SetDrawColour(0, 80, 0);
    if (r.Best[30] == 1) DrawTextAligned(W - 6 - s, H - 526, "Complete!", 0, 1);
    SetDrawColour(0, 0, 0);
    UseFont(Fonts[kSmallFont]);
    DrawTextAligned(W - 6 - s, H - 440, DateText(r.Timestamp) + ", " + TimeText(r.Timestamp), 0, 2);
    // A daily game names its date (and a replay says so) on the line above.
    if (IsDailyRecord(r)) {
        SetDrawColour(0, 80, 0);
        if (IsDailyReplay(r)) SetDrawColour(90, 90, 90);
        const std::string what = IsDailyReplay(r) ? "Replay of the daily game of " : "Daily game of ";
        DrawTextAligned(W - 6 - s, H - 442 - platform::TextHeight(""), what + DateKeyText(DailyDateOf(r)), 0, 2);
    }
    // Only the badges earned in that game, small, in a row.
    SetDrawScale(0.28);
    SetDrawColour(255, 255, 255);
    const int badges = std::min(BadgeCount, 31);
    for (int k = 1; k <= badges; ++k)
        if ((static_cast<unsigned>(r.Badges) >> (k - 1)) & 1u)
            DrawCountedImage(BadgesImage, W - 4 - s + (k - 1) * 20, H - 486, k - 1, kMainImages);
    SetDrawScale(1);
}
}  // namespace

void ResetScorePanelView() {
    ScoreScroll = 0;
    ScoreHighlight = 0;
}

void ShowScoreHistory(int gameMode) {
    if (gameMode != ScoreHistoryShown) ResetScorePanelView();
    ScoreHistoryShown = gameMode == kDailyMode ? kDailyMode : kOrdinaryMode;
}

void ToggleScoreHistory() { ShowScoreHistory(ScoreHistoryShown == kDailyMode ? kOrdinaryMode : kDailyMode); }

int DrawScorePanel(int s, int gameMode, int level, int gameFlags) {
    const int W = ScreenWidth, H = ScreenHeight;
    const int64_t best = BuildScoreTable(gameMode, level, gameFlags);

    // Frame and the graph's top line.
    SetDrawColour(0, 0, 0, 0.6);
    platform::DrawRect(W - 8 - s, H - 432, 322, 422);
    SetDrawColour(0, 0, 80, 1);
    platform::DrawLine(W - 8 - s, H - 160, W - 8, H - 160);

    // The graph: one column per game, newest at the right. Games past the 50
    // newest that are not among the best 25 are pruned, but only after the whole
    // panel is drawn, so nothing drawn this frame refers to a removed record.
    int complete = 0;
    ScoreSelected = nullptr;
    std::vector<std::list<Scores>::iterator> pruned;
    int x = W + 306 - s + ScoreScroll;
    bool hasPrev = false;
    int prevX = 0, prevY = 0;
    int n = 0;
    for (auto it = ScoresList.begin(); it != ScoresList.end(); ++it) {
        Scores& r = *it;
        if (!Matches(r, gameMode, level, gameFlags)) continue;
        ++n;
        if (r.Best[30] == 1) complete = 1;
        if (n == ScoreHighlight && !ScoreSelected) ScoreSelected = &r;
        if (n > kKeptNewest && !InScoreTable(&r)) pruned.push_back(it);
        if (x <= W - 14 - s) continue;  // past the panel's left edge: not drawn
        const int v = GraphHeight(r.Score, best);
        const int y = H - 10 - v;
        SetDrawColour(255 - v, 255, 80, Ranked(r) ? 1 : 0.35);
        DrawCountedImage(IconsImage, x - 8, y - 8, kGraphMarkerFrame, kMainImages);
        SetDrawColour(255, 80 + v, 80);
        if (hasPrev) platform::DrawLine(x, y, prevX, prevY);
        SetDrawColour(0, 0, 0, 0.3);
        platform::DrawLine(x - 9, H - 160, x - 9, H - 11);
        hasPrev = true;
        prevX = x;
        prevY = y;
        if (MouseIn(x - 9, H - 160, 19, 150)) {
            ScoreSelected = &r;
            if (platform::MouseDown(1)) ScoreHighlight = n;
        }
        if (ScoreSelected == &r) {
            SetDrawColour(255, 255, 255, 0.3);
            platform::DrawRect(x - 9, H - 160, 19, 150);
        }
        x -= 18;
    }

    // Scrolling: the left end brings older games into view, the right end newer.
    if (MouseIn(W - 12 - s, H - 160, 32, 150) && ScoreScroll < 1000) ScoreScroll = std::min(ScoreScroll + 8, 1000);
    if (MouseIn(W + 270 - s, H - 160, 62, 150) && ScoreScroll > 0) ScoreScroll = std::max(ScoreScroll - 8, 0);

    // The best sixteen, rows 17 apart. A font taller than the row step (the small
    // font on small displays) is drawn scaled to it, so rows do not run into each
    // other; names keep clear of their scores. Daily rows begin with their date.
    UseFont(Fonts[kSmallFont]);
    const int rowFont = platform::TextHeight("");
    const double rowScale = rowFont > 17 ? 17.0 / rowFont : 1.0;
    // The heading's strip goes under the top of the first row, which stands a
    // little above the frame.
    DrawHeading(gameMode, W, H, s, rowScale);
    UseFont(Fonts[kSmallFont]);
    const std::vector<Scores*> listRows = ListRows(gameMode, level, gameFlags);
    const bool daily = gameMode == kDailyMode;
    double dateWidth = 0;
    if (daily)
        for (const Scores* r : listRows)
            dateWidth = std::max(dateWidth, platform::TextWidth(DateKeyText(DailyDateOf(*r))) * rowScale);
    const std::string replayMark = " (replay)";
    int rows = 0;
    for (int k = 1; k <= static_cast<int>(listRows.size()); ++k) {
        Scores* r = listRows[k - 1];
        ++rows;
        const int y = H - 436 + (k - 1) * 17;
        if (k == ScoreHighlight - 1000 && !ScoreSelected) ScoreSelected = r;
        SetDrawColour(255, 255, 255, Ranked(*r) ? 1 : 0.5);
        if (MouseIn(W - 6 - s, y, 320, 18)) {
            ScoreSelected = r;
            if (platform::MouseDown(1)) ScoreHighlight = 1000 + k;
        }
        const std::string score = PaddedScore(r->Score);
        const double scoreWidth = platform::TextWidth(score) * rowScale;
        // A game the player quit reads dimmer, with "quit" before its score.
        const double markWidth = r->Quit ? (platform::TextWidth(kQuitMark) + 8) * rowScale : 0;
        const int nameX = W - 6 - s + (daily ? static_cast<int>(dateWidth) + 8 : 0);
        double nameRoom = W + 314 - s - scoreWidth - markWidth - 8 - nameX;
        std::string name = r->Name.substr(0, 24);
        if (!Ranked(*r)) {
            nameRoom -= platform::TextWidth(replayMark) * rowScale;
            name = FitToWidth(name, nameRoom, rowScale) + replayMark;
        } else {
            name = FitToWidth(name, nameRoom, rowScale);
        }
        SetDrawScale(rowScale);
        if (r->Quit) SetDrawColour(170, 170, 170, Ranked(*r) ? 1 : 0.5);
        if (daily) DrawTextAligned(W - 6 - s, y, DateKeyText(DailyDateOf(*r)), 0, 0);
        DrawTextAligned(nameX, y, name, 0, 0);
        DrawTextAligned(W + 314 - s - static_cast<int>(scoreWidth), y, score, 0, 0);
        if (r->Quit) {
            SetDrawColour(255, 150, 150, 1);
            DrawTextAligned(W + 314 - s - static_cast<int>(scoreWidth + markWidth), y, kQuitMark, 0, 0);
        }
        SetDrawScale(1);
        if (ScoreSelected == r) {
            SetDrawColour(255, 255, 255, 0.3);
            platform::DrawRect(W - 6 - s, y, 320, 17);
        }
    }

    // A first run: the empty list says so, in the middle of the list's room.
    if (n == 0) {
        UseFont(Fonts[kTextFont]);
        SetDrawColour(200, 200, 200, 1);
        DrawTextAligned(W + 153 - s, H - 300, "No scores yet", 1, 1);
    }

    if (rows > 10) DrawThankYouBox(W, s);
    if (ScoreSelected) DrawDetailBox(*ScoreSelected, W, H, s);

    for (auto it : pruned) {
        if (ScoreSelected == &*it) ScoreSelected = nullptr;
        PruneScoreRecord(it);
    }
    return complete;
}
