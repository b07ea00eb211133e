/*
 * Tests the score panel by reading the platform draw log after each DrawScorePanel call, with the
 * panel drawn at kS and the screen set to kW by kH. The fixture fills ScoresList newest first and
 * gives each font role and each image a fake handle, so Ops and Texts can pick out one role's
 * draws by handle. A test sets the pointer with MouseX and MouseY and presses the button by
 * scripted events before calling Draw, because each Draw clears the log and the panel reads the
 * pointer and button during that frame. The tests cover best-list ranking, pruning, graph geometry
 * and colour, extreme scores, the thank-you box, the detail box, hover and pinning, edge
 * scrolling, an empty history and quit games.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "support/test_env.h"
#include "frame/draw_helpers.h"
#include "frame/setup_file.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "scores/score_panel.h"
#include "services/common_assets.h"
#include "services/display_setup.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/surface.h"

namespace {
using platform::DrawRecord;

// Every expected x position subtracts kS from kW, so these tests pin the layout only at this one
// slide position.
constexpr int kW = 1280, kH = 960, kS = 320;  // panel fully in

// The panel drawn from the draw log, with fake font and image handles so that each
// text and image can be told by its role.
class ScorePanelTest : public ::testing::Test {
protected:
    // Fonts get handles 901 upward and the two images get 801 and 802, which keeps every handle
    // distinct so filtering by handle separates the roles.
    void SetUp() override {
        testenv::FreshProgram();
        platform::EnableDrawLog(true);
        ScreenWidth = kW;
        ScreenHeight = kH;
        for (int k = 1; k <= kLastFontRole; ++k) Fonts[k] = 900 + k;
        IconsImage = 801;
        BadgesImage = 802;
        // Far off screen, so no column or row is hovered until a test moves the pointer.
        PointAt(-1000, -1000);
    }
    void TearDown() override {
        // Releasing the button first means a press from a test that stopped early cannot reach the
        // next test.
        ReleaseMouse();
        IconsImage = BadgesImage = 0;
        testenv::FreshProgram();
    }

    // Level defaults to 0, which these tests treat as this game's history; records with any other
    // level are left out of the list and graph.
    static void Add(int64_t score, int64_t timestamp, const std::string& name = "P", int level = 0) {
        Scores r;
        r.Score = score;
        r.Timestamp = timestamp;
        r.Name = name;
        r.Level = level;
        ScoresList.push_back(r);  // callers add newest first
    }
    static void PointAt(int x, int y) {
        MouseX = x;
        MouseY = y;
    }
    // PollEvents makes the scripted press visible before the next Draw reads the button.
    static void PressMouse() {
        platform::ScriptMouseDown(1);
        platform::PollEvents();
    }
    static void ReleaseMouse() {
        platform::ScriptMouseUp(1);
        platform::PollEvents();
    }
    // The log is cleared first, so Ops sees only this frame. The return value is 1 when the shown
    // game is complete and 0 otherwise, including when the history is empty.
    static int Draw() {
        platform::ClearDrawLog();
        SpritesDrawn[kMainImages] = 0;
        return DrawScorePanel(kS, 0, 0, 0);
    }
    // A handle of -1 matches draws of every handle.
    static std::vector<DrawRecord> Ops(const std::string& op, int handle = -1) {
        std::vector<DrawRecord> out;
        for (const DrawRecord& d : platform::DrawLog())
            if (d.op == op && (handle < 0 || d.handle == handle)) out.push_back(d);
        return out;
    }
    static std::vector<std::string> Texts(int font) {
        std::vector<std::string> out;
        for (const DrawRecord& d : Ops("text", font)) out.push_back(d.text);
        return out;
    }
    static bool Drew(const std::string& text) {
        for (const DrawRecord& d : Ops("text"))
            if (d.text == text) return true;
        return false;
    }
    // The detail box's name line: font 1 at the box's first line.
    static std::string DetailName() {
        for (const DrawRecord& d : Ops("text", Fonts[kTextFont]))
            if (d.y == kH - 572 - kPanelHeadingHeight) return d.text;
        return "<none>";
    }
    // Pointer inside graph column c (1 = newest) or best-list row k.
    static void PointAtColumn(int c) { PointAt(kW + 306 - kS - (c - 1) * 18, kH - 100); }
    // Row 1 gives x 1054 and y 532, which is 8 pixels into a 17-pixel row starting at 524.
    static void PointAtRow(int k) { PointAt(kW - 6 - kS + 100, kH - 436 + (k - 1) * 17 + 8); }
};

// A and C tie at 5, and A (timestamp 500) ranks above C (300). Scores are padded to 12 characters,
// so -50 prints as "000000000-50".
TEST_F(ScorePanelTest, BestListRanksByScoreWithNewerTiesFirst) {
    Add(5, 500, "A");
    Add(9, 400, "B");
    Add(5, 300, "C");
    Add(-50, 200, "D");
    Add(12, 100, "E");
    Add(99, 50, "OtherLevel", 1);  // not this game's records
    Draw();
    EXPECT_EQ(Texts(Fonts[kSmallFont]), (std::vector<std::string>{"E", "000000000012", "B", "000000000009", "A",
                                                          "000000000005", "C", "000000000005", "D", "000000000-50"}));
    const auto rows = Ops("text", Fonts[kSmallFont]);
    EXPECT_EQ(rows[0].y, kH - 436);
    // Index 8 is D's name, the fifth row, so it is 4 * 17 pixels below the first.
    EXPECT_EQ(rows[8].y, kH - 436 + 4 * 17);
    EXPECT_EQ(rows[0].x, kW - 6 - kS);
    EXPECT_EQ(ScoreTable[1]->Name, "E");
    // ScoreTable starts at index 1, so five games fill 1 to 5 and slot 6 stays null.
    EXPECT_EQ(ScoreTable[6], nullptr);
    EXPECT_EQ(Ops("image", IconsImage).size(), 5u);  // one marker per matching game
}

TEST_F(ScorePanelTest, PruningKeepsFiftyNewestPlusOldTopScores) {
    struct Case {
        int64_t oldTopScore;  // score of the 55th newest game
        size_t kept;
    };
    for (const Case c : {Case{3, 50u}, Case{5000, 51u}}) {
        ScoresList.clear();
        // The 50 newest score 1001 to 1050. Older games score i, except the 55th, which gets the
        // case's score: 3 loses to all fifty and is dropped, while 5000 beats them and survives,
        // giving 51.
        for (int i = 1; i <= 60; ++i) Add(i <= 50 ? 1000 + i : (i == 55 ? c.oldTopScore : i), 10000 - i);
        Add(1, 1, "OtherLevel", 7);  // other modes are never pruned here
        Draw();
        EXPECT_EQ(ScoresList.size(), c.kept + 1) << c.oldTopScore;
        bool oldTopKept = false;
        for (const Scores& r : ScoresList) oldTopKept |= r.Score == 5000;
        EXPECT_EQ(oldTopKept, c.oldTopScore == 5000);
        // Nothing further goes at the next frame.
        Draw();
        EXPECT_EQ(ScoresList.size(), c.kept + 1);
    }
}

// The best score, 300, rises 150 pixels above the baseline at kH - 10, so heights scale by half.
// That puts -50 25 pixels below the baseline, and each marker is offset by 8 to its centre.
TEST_F(ScorePanelTest, GraphHeightsAndColoursFollowTheBestScore) {
    Add(0, 300);    // newest, rightmost column
    Add(300, 200);  // the best: 150 pixels up
    Add(-50, 100);
    Draw();
    const auto markers = Ops("image", IconsImage);
    ASSERT_EQ(markers.size(), 3u);
    const int x1 = kW + 306 - kS;
    EXPECT_EQ(markers[0].frame, 7);
    EXPECT_EQ(markers[0].x, x1 - 8);
    EXPECT_EQ(markers[0].y, kH - 10 - 8);
    EXPECT_EQ(markers[1].x, x1 - 18 - 8);
    EXPECT_EQ(markers[1].y, kH - 160 - 8);
    EXPECT_EQ(markers[2].y, kH - 10 + 25 - 8);
    EXPECT_EQ((std::vector<int>{markers[0].r, markers[0].g, markers[0].b}), (std::vector<int>{255, 255, 80}));
    // Red falls with height: 255 - 150 = 105 for the best, and 255 - (-25) = 280 clamps to 255 for
    // -50.
    EXPECT_EQ(markers[1].r, 105);
    EXPECT_EQ(markers[2].r, 255);  // 255 + 25 clamped
    // Lines join each marker to the newer one.
    const auto lines = Ops("line");
    bool joined = false;
    for (const DrawRecord& d : lines)
        joined |= d.x == x1 - 18 && d.y == kH - 160 && d.w == x1 && d.h == kH - 10 && d.g == 80 + 150;
    EXPECT_TRUE(joined);
}

// The cases include the full int64 range, a best that is itself negative, and a near-minimum
// value. Every colour must stay within 0 to 255 and every y within 1e7 of zero.
TEST_F(ScorePanelTest, ExtremeScoresDrawWithinRangeAndNegativeBestIsSafe) {
    for (const std::vector<int64_t>& scores : std::vector<std::vector<int64_t>>{
             {INT64_MAX, INT64_MIN, 0, 1}, {-5, INT64_MIN, -1}, {INT64_MIN + 1, 1}}) {
        ScoresList.clear();
        int64_t t = 1000;
        for (int64_t s : scores) Add(s, t--);
        Draw();
        EXPECT_EQ(Ops("image", IconsImage).size(), scores.size());
        for (const DrawRecord& d : platform::DrawLog()) {
            EXPECT_GE(d.r, 0);
            EXPECT_LE(d.r, 255);
            EXPECT_GE(d.g, 0);
            EXPECT_LE(d.g, 255);
            EXPECT_LT(std::abs(d.y), 1e7);
        }
    }
}

TEST_F(ScorePanelTest, ThankYouBoxFromElevenRows) {
    // The box appears only once the list holds 11 games; at 10 it is absent.
    for (int rows : {10, 11}) {
        ScoresList.clear();
        for (int i = 1; i <= rows; ++i) Add(i, 100 - i);
        Draw();
        EXPECT_EQ(Drew("You've been enjoying"), rows == 11) << rows;
        EXPECT_EQ(Drew(MakerWebAddress), rows == 11) << rows;
    }
    const auto title = Ops("text", Fonts[kTextFont]);
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title[1].text, "Wordloom");
}

// The 30-character name is cut to 24 in the list but shown whole in the detail box. Best[30] set
// to 1 gives "Complete!" and a return of 1, and badge bits 0 and 2 give frames 0 and 2.
TEST_F(ScorePanelTest, DetailBoxShowsTheWholeRecord) {
    const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";  // 30 characters
    Add(152, 65150251200LL, longName);
    ScoresList.front().Best[30] = 1;
    ScoresList.front().Badges = 0b101;
    PointAtRow(1);
    EXPECT_EQ(Draw(), 1);  // a completed game is listed
    EXPECT_EQ(Texts(Fonts[kSmallFont])[0], longName.substr(0, 24));
    EXPECT_EQ(DetailName(), longName);
    EXPECT_TRUE(Drew("152"));
    EXPECT_TRUE(Drew("Complete!"));
    EXPECT_TRUE(Drew("09-12-2026, 20:00:00"));
    const auto badges = Ops("image", BadgesImage);
    ASSERT_EQ(badges.size(), 2u);  // only the badges earned
    EXPECT_EQ(badges[0].frame, 0);
    EXPECT_EQ(badges[1].frame, 2);
    EXPECT_EQ(badges[1].x, kW - 4 - kS + 40);
    EXPECT_DOUBLE_EQ(badges[0].sx, 0.28);

    ScoresList.front().Best[30] = 0;
    EXPECT_EQ(Draw(), 0);
    EXPECT_FALSE(Drew("Complete!"));
}

// A graph column pins as ScoreHighlight 2, while best-list row 1 pins as 1001. A hovered game
// replaces the pinned one only while the pointer stays there.
TEST_F(ScorePanelTest, HoverShowsWhileThereAndClickPins) {
    Add(10, 300, "Newest");
    Add(20, 200, "Middle");
    Add(30, 100, "Oldest");

    PointAtColumn(2);
    Draw();
    EXPECT_EQ(DetailName(), "Middle");
    PointAt(10, 10);
    Draw();
    EXPECT_EQ(DetailName(), "<none>");  // hovering does not pin

    PointAtColumn(2);
    PressMouse();
    Draw();
    ReleaseMouse();
    PointAt(10, 10);
    Draw();
    EXPECT_EQ(ScoreHighlight, 2);
    EXPECT_EQ(DetailName(), "Middle");
    PointAtColumn(1);
    Draw();
    EXPECT_EQ(DetailName(), "Newest");  // hovering shows another game over the pinned one

    PointAtRow(1);  // the best: Oldest
    PressMouse();
    Draw();
    ReleaseMouse();
    PointAt(10, 10);
    Draw();
    EXPECT_EQ(ScoreHighlight, 1001);
    EXPECT_EQ(DetailName(), "Oldest");
}

// With 80 games the scroll caps at 1000, and each frame at the right end takes 8 off it. 1000 / 8
// = 125 frames, so 200 frames are enough to return it to 0.
TEST_F(ScorePanelTest, EdgesOfTheGraphScroll) {
    for (int i = 1; i <= 80; ++i) Add(i, 1000 - i);
    PointAt(kW - 12 - kS + 10, kH - 100);  // left end
    for (int f = 0; f < 200; ++f) Draw();
    EXPECT_EQ(ScoreScroll, 1000);
    PointAt(kW + 270 - kS + 10, kH - 100);  // right end
    Draw();
    EXPECT_EQ(ScoreScroll, 992);
    for (int f = 0; f < 200; ++f) Draw();
    EXPECT_EQ(ScoreScroll, 0);
}

TEST_F(ScorePanelTest, AnEmptyHistorySaysNoScoresYet) {
    // No game at all, or only games of another history: the frame, the heading's
    // strip, the top line and the one line that says so.
    for (bool otherLevel : {false, true}) {
        if (otherLevel) Add(500, 1, "Other", 3);
        EXPECT_EQ(Draw(), 0);
        EXPECT_EQ(Ops("rect").size(), 2u);  // the frame and the heading's strip
        EXPECT_EQ(Ops("line").size(), 1u);
        EXPECT_TRUE(Texts(Fonts[kSmallFont]).empty()) << "no rows";
        EXPECT_EQ(Texts(Fonts[kTextFont]), std::vector<std::string>{"No scores yet"}) << "no detail box";
        EXPECT_TRUE(Ops("image").empty());
    }
    Add(0, 2, "Ann");
    Draw();
    EXPECT_FALSE(Drew("No scores yet"));
}

TEST_F(ScorePanelTest, AQuitGameIsMarkedAndDimmer) {
    Add(120, 3, "Quitter");
    ScoresList.back().Quit = 1;
    Add(90, 2, "Finisher");
    Draw();
    // After recording a failure it returns an empty record, so the remaining checks still run.
    auto row = [](const std::string& text) {
        for (const DrawRecord& d : Ops("text", Fonts[kSmallFont]))
            if (d.text == text) return d;
        ADD_FAILURE() << text << " not drawn";
        return DrawRecord{};
    };
    const DrawRecord quitter = row("Quitter"), finisher = row("Finisher"), mark = row("quit");
    EXPECT_EQ(mark.y, quitter.y) << "the mark stands in the quit game's row";
    EXPECT_LT(mark.x, row("000000000120").x) << "before its score";
    // Five small-font texts: two names, two scores and the single "quit" mark.
    EXPECT_EQ(Texts(Fonts[kSmallFont]).size(), 5u) << "one mark only";
    EXPECT_LT(quitter.r, 255);
    EXPECT_EQ(finisher.r, 255);
}
}  // namespace
