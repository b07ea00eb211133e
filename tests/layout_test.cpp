// Every screen in its usual states, drawn with the real fonts at each virtual
// surface (1280 x 960, 1600 x 900, 1440 x 900) and at the default 800 x 600 window:
// from the draw log and the pixels each glyph covers, no two texts touch and no
// text crosses the edge of the surface (or of the closing page).
//
// With WORDLOOM_SCREENS_DIR set, each state is also rendered for real and saved
// there as a PNG (scripts/screens.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/bindings.h"
#include "frame/closing_screen.h"
#include "frame/draw_helpers.h"
#include "frame/settings_panel.h"
#include "frame/setup_file.h"
#include "main/identity.h"
#include "shared/program_state.h"
#include "main/title_loop.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "scores/daily_records.h"
#include "scores/dates.h"
#include "scores/name_entry.h"
#include "scores/result_copy.h"
#include "scores/score_panel.h"
#include "scores/score_records.h"
#include "services/common_assets.h"
#include "services/display_setup.h"
#include "services/frame_service.h"
#include "services/how_to_play.h"
#include "frame/messages.h"
#include "services/pause_menu.h"
#include "support/test_env.h"
#include "wordgame/game_layout.h"
#include "wordgame/game_review.h"
#include "wordgame/game_screen.h"
#include "wordgame/particles.h"
#include "wordgame/rack_tiles.h"
#include "wordgame/tile_bag.h"
#include "wordgame/tiles_view.h"
#include "wordgame/turn_log.h"
#include "wordgame/word_bank.h"
#include "wordgame/word_rules.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/surface.h"

namespace {

struct DisplaySize {
    const char* name;
    int width, height;
};
const DisplaySize kSizes[] = {{"1280x960", 1280, 960}, {"1600x900", 1600, 900}, {"1440x900", 1440, 900},
                              {"800x600", 800, 600}};
void PrintTo(const DisplaySize& size, std::ostream* out) { *out << size.name; }

// One glyph's covered pixels on the surface.
struct Box {
    double left, top, right, bottom;
};

struct PlacedText {
    size_t record;  // index in the frame's records
    std::string text;
    int font;
    double x, y;
    std::vector<Box> glyphs;
};

std::string Describe(const PlacedText& t) {
    std::ostringstream out;
    out << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ")";
    return out.str();
}

// Texts whose glyphs are allowed to meet: the same text in the same font drawn
// again within 3 pixels is one text with its drop shadow or its ring (the closing
// page's shadows lie 2 pixels off, the "Game Over" ring up to 3).
bool SameTextRedrawn(const PlacedText& a, const PlacedText& b) {
    return a.text == b.text && a.font == b.font && std::fabs(a.x - b.x) <= 3 && std::fabs(a.y - b.y) <= 3;
}

// Boxes closer than one clear pixel touch.
bool Touch(const Box& a, const Box& b) {
    return a.left < b.right + 1 && b.left < a.right + 1 && a.top < b.bottom + 1 && b.top < a.bottom + 1;
}

// The problems of one frame: texts that touch, texts past the edge. Rotated
// texts (the pause menu's scattered title lines) are decoration and not checked.
// A filled rectangle at alpha 0.75 or more is a panel over what was drawn before:
// glyphs drawn earlier under it are hidden and take no part.
std::vector<std::string> LayoutProblems(const std::vector<platform::DrawRecord>& records, int width, int height) {
    std::vector<PlacedText> texts;
    for (size_t i = 0; i < records.size(); ++i) {
        const platform::DrawRecord& r = records[i];
        if (r.op == "rect" && r.alpha >= 0.75 && r.rotation == 0) {
            Box cover{std::min(r.x, r.x + r.w * r.sx), std::min(r.y, r.y + r.h * r.sy),
                      std::max(r.x, r.x + r.w * r.sx), std::max(r.y, r.y + r.h * r.sy)};
            for (PlacedText& t : texts) {
                std::vector<Box> visible;
                for (const Box& g : t.glyphs)
                    if (!(g.left < cover.right && cover.left < g.right && g.top < cover.bottom && cover.top < g.bottom))
                        visible.push_back(g);
                t.glyphs = visible;
            }
        }
        if (r.op != "text" || r.rotation != 0 || r.alpha <= 0) continue;
        PlacedText t{i, r.text, r.handle, r.x, r.y, {}};
        for (const platform::TextInkBox& g : platform::TextInk(r.handle, r.text))
            t.glyphs.push_back(Box{r.x + g.left * r.sx, r.y + g.top * r.sy, r.x + g.right * r.sx, r.y + g.bottom * r.sy});
        texts.push_back(t);
    }
    std::vector<std::string> problems;
    for (const PlacedText& t : texts)
        for (const Box& g : t.glyphs)
            if (g.left < 0 || g.top < 0 || g.right > width || g.bottom > height) {
                problems.push_back(Describe(t) + " crosses the edge of the " + std::to_string(width) + " x " +
                                   std::to_string(height) + " surface");
                break;
            }
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b) {
            if (SameTextRedrawn(texts[a], texts[b])) continue;
            bool touching = false;
            for (const Box& ga : texts[a].glyphs) {
                for (const Box& gb : texts[b].glyphs)
                    if (Touch(ga, gb)) {
                        touching = true;
                        break;
                    }
                if (touching) break;
            }
            if (touching) problems.push_back(Describe(texts[a]) + " touches " + Describe(texts[b]));
        }
    return problems;
}

// The records of the n-th presented frame (1 = the first) since the log was cleared:
// from the last clearing of the screen before that present up to it.
std::vector<platform::DrawRecord> PresentedFrame(int n) {
    const auto& log = platform::DrawLog();
    int flips = 0;
    size_t end = log.size();
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].op == "flip" && ++flips == n) {
            end = i;
            break;
        }
    size_t begin = 0;
    for (size_t i = end; i-- > 0;)
        if (log[i].op == "cls") {
            begin = i;
            break;
        }
    return std::vector<platform::DrawRecord>(log.begin() + static_cast<long>(begin), log.begin() + static_cast<long>(end));
}

const char* ScreensFolder() {
    const char* dir = std::getenv("WORDLOOM_SCREENS_DIR");
    return dir && *dir ? dir : nullptr;
}

class Layout : public ::testing::TestWithParam<DisplaySize> {
protected:
    static void SetUpTestSuite() {
        testenv::FreshProgram();
        testenv::LoadWordBankOnce();
        if (CreditCount == 1) SetIdentity();
    }

    void SetUp() override {
        testenv::FreshProgram();
        root_ = testenv::UseScratchInstall();
        OpenDisplay();
        platform::EnableDrawLog(true);
    }

    void TearDown() override {
        ReleaseCommonAssets();
        platform::CloseDisplay();
        testenv::FreshProgram();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void OpenDisplay() {
        const DisplaySize& size = GetParam();
        testenv::OpenTestDisplay(size.width, size.height);
        Settings[kWidthSetting] = size.width;
        Settings[kHeightSetting] = size.height;
        CommonAssetsLoaded = 1;
        LoadCommonAssets();
        LoadGameImages();
        for (int k = 1; k <= 3; ++k) SpriteLimit[k] = 100000;
        Settings[kSlowSystemSetting] = 0;
        StatsOverlay = 0;
        MouseMode = 1;
        if (ScreensFolder()) platform::SetTestRendering(true);
    }

    // Runs a screen and checks the n-th frame it presents; saves that frame as a
    // PNG when screens are wanted.
    void Check(const std::string& state, int frame, const std::function<void()>& run, int pageWidth = 0,
               int pageHeight = 0) {
        platform::ClearDrawLog();
        long long presents = 0;
        std::string png;
        if (const char* dir = ScreensFolder()) png = std::string(dir) + "/" + GetParam().name + "-" + state + ".png";
        auto previous = pollHook_;
        long long calls = 0;
        platform::SetPollHook([&, previous](long long) {
            ++calls;
            // Polls come after each present; count the presents by the log.
            int flips = 0;
            for (const auto& r : platform::DrawLog()) flips += r.op == "flip";
            if (flips != presents) {
                presents = flips;
                if (presents == frame && !png.empty()) {
                    int pixmap = platform::GrabPixmap(0, 0, platform::DisplayPixelWidth(), platform::DisplayPixelHeight());
                    platform::SavePixmapPNG(pixmap, png, 6);
                    platform::FreePixmap(pixmap);
                }
            }
            if (previous) previous(calls);
        });
        run();
        platform::SetPollHook(nullptr);
        pollHook_ = nullptr;
        int width = pageWidth ? pageWidth : ScreenWidth, height = pageHeight ? pageHeight : ScreenHeight;
        std::vector<std::string> problems = LayoutProblems(PresentedFrame(frame), width, height);
        std::string all;
        for (const std::string& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << state << " at " << GetParam().name << ":" << all;
    }

    // Input scripted for screens that run their own loop, by the number of input
    // polls since the check began (one at every present and in every wait loop).
    void OnPoll(std::function<void(long long)> hook) { pollHook_ = std::move(hook); }

    // --- States ----------------------------------------------------------------

    // Forty games of varied names and scores, some of them quit (marked in the
    // list), one row of the best list picked.
    void FortyGames() {
        static const char* const names[] = {"Player", "Jenny Quigley", "Wilhelmina Montgomery-Wyatt",
                                            "Peggy", "Maximilian Wolfgang Bergmann", "Ojo", "Gregory Pyle"};
        for (int i = 0; i < 40; ++i) {
            Scores r;
            r.Name = names[i % 7];
            r.Score = (i * 7919) % 1000 + (i % 5 == 0 ? 987654321012LL : 0);
            r.Timestamp = MakeTimestamp("09 Dec 2026") - i * 3600;
            r.Badges = 0x5A5A;
            r.Best[30] = i % 3 == 0;
            r.Quit = i % 2 == 0;
            ScoresList.push_back(r);
        }
        ScoreHighlight = 1001;
    }

    // Twenty daily games over fifteen dates up to today, every third a replay of
    // its date, long names among them: thirteen ranked rows and three replays.
    void TwentyDailyGames() {
        static const char* const names[] = {"Player", "Wilhelmina Montgomery-Wyatt", "Ojo",
                                            "Maximilian Wolfgang Bergmann", "Peggy"};
        for (int i = 0; i < 20; ++i) {
            Scores r;
            r.Name = names[i % 5];
            r.Score = (i * 7919) % 1500 + (i == 7 ? 987654321012LL : 0);
            r.Timestamp = MakeTimestamp("09 Dec 2026") - i * 20000;
            r.GameMode = kDailyMode;
            r.Best[kDailyDateValue] = i < 6 ? DateKey("09 Dec 2026") : DateKey("28 Nov 2026") - i;
            r.Best[kDailyReplayValue] = i % 3 == 1;
            ScoresList.push_back(r);
        }
        // The newest game was played under a clock a day ahead: the title's note
        // then says that today's game will not count (its longest text).
        ScoresList.front().Best[kDailyDateValue] = DateKey("10 Dec 2026");
        ShowScoreHistory(kDailyMode);
    }

    void SettleTitle(TitleState& t) {
        platform::ScriptMouseMove(ScreenWidth / 2 - 200, ScreenHeight / 2 + 200);  // clear of any text
        for (int i = 0; i < 32; ++i) TitleFrame(t);
    }

    // A game at its most crowded: a nine-letter word on slots 1 to 9 (a blank
    // showing its letter among them), nine-letter last and best words, the
    // all-tiles bonus message and two fresh messages.
    void CrowdedGame() {
        GameState = kGameRunning;
        StartGame();
        const std::string word = "WOMANHO?D";
        for (int i = 1; i <= kRackTiles; ++i) {
            RackLetter[i] = word[i - 1] == '?' ? kBlankLetter : word[i - 1] - 'A' + 1;
            PlaceTile(i, i);
            RackX[i] = SlotX(i);
            RackY[i] = SlotY();
            RackTargetX[i] = SlotX(i);
            RackTargetY[i] = SlotY();
        }
        GameScore = 1234;
        LastWord = "MOONWALKS";
        LastWordScore = 135;
        LastResult = kWordEarned;
        BestWord = "SHOWROOMS";
        BestWordScore = 212;
        TilesLeft = 55;
        TargetDirection = kLessThan;
        TargetScore = 135;
        BonusMessage = kBonusText;
        AddComment("Saved Screenshot", 1);
        AddComment("This is a Test Comment", 1);
        // The pointer rests on the quit button, which shows its label.
        platform::ScriptMouseMove(QuitButtonX() + 48, ButtonY() + 48);
        for (int i = 0; i < 3; ++i) GameFrame();
    }

    // Turns of long words and three-figure scores (fifty is the most a game can
    // have: every word takes two or more of the 100 tiles), with failed words and
    // targets no word could meet among them.
    static void LogLongGame(int turns) {
        static const char* const words[] = {"MOONWALKS", "QI", "SHOWROOMS", "ZAX", "WOMANHOOD", "JOKY"};
        for (int k = 0; k < turns; ++k) {
            const bool none = k % 7 == 3;
            NoteStandingTopPlay(none ? TopPlay{} : TopPlay{true, k % 2 ? "QUIxOTICS" : "BEJEWELs", 900 + k});
            LogTurn(k % 3 == 1 ? kLessThan : kMoreThan, 100 + 17 * k, words[k % 6], 100 + 13 * k, k % 4 != 2);
        }
    }

    // The review card over the game's last frame; Enter closes it.
    void CheckReview(const std::string& state) {
        OnPoll([](long long poll) {
            if (poll == 4) platform::ScriptKeyTap(platform::kKeyReturn);
        });
        Check(state, 1, [] { ShowGameReview(DrawStillGame); });
    }

    std::string root_;
    std::function<void(long long)> pollHook_;
};

TEST_P(Layout, TitleWithFortyGamesAndAPickedRecord) {
    FortyGames();
    TitleState t;
    SettleTitle(t);
    Check("title", 1, [&] { TitleFrame(t); });
}

// A game interrupted in an earlier run offered above the start button.
TEST_P(Layout, TitleWithAResumeOffer) {
    FortyGames();
    GameScore = 12345;
    TilesLeft = 100;
    TitleState t;
    t.resumeOffered = 1;
    SettleTitle(t);
    Check("title-resume", 1, [&] { TitleFrame(t); });
}

// The daily history: dates in every row, replays dimmed and marked after the
// ranked games, the heading naming it, the title's note under the daily start, and
// a replay in the detail box.
TEST_P(Layout, TitleWithTheDailyHistory) {
    TwentyDailyGames();
    TitleState t;
    SettleTitle(t);
    ScoreHighlight = 1016;
    Check("title-daily", 1, [&] { TitleFrame(t); });
    bool replayRow = false, heading = false, note = false;
    for (const auto& r : PresentedFrame(1)) {
        replayRow = replayRow || (r.op == "text" && r.text.find(" (replay)") != std::string::npos);
        heading = heading || (r.op == "text" && r.text == "Daily Scores" && r.g == 255 && r.b == 0);
        note = note || (r.op == "text" && r.text.rfind("Your last daily game was 10 Dec 2026", 0) == 0);
    }
    EXPECT_TRUE(replayRow);
    EXPECT_TRUE(heading) << "the heading names the daily history, lit";
    EXPECT_TRUE(note);
}

TEST_P(Layout, NameEntryOffersTheDailyResult) {
    PlayerName = "Wilhelmina Montgomery-Wy";
    OfferResultLine(DailyResultLine(20261231, true, -987654321012LL, 123, 100));
    OnPoll([](long long poll) {
        if (poll == 4) platform::ScriptKeyTap(platform::kKeyReturn);
    });
    Check("name-entry-daily", 1, [&] { EnterName(-987654321012LL); });
}

TEST_P(Layout, TitleOnAFirstRun) {
    TitleState t;
    SettleTitle(t);
    Check("title-first-run", 1, [&] { TitleFrame(t); });
    bool said = false;
    for (const auto& r : PresentedFrame(1)) said = said || r.text == "No scores yet";
    EXPECT_TRUE(said);
}

TEST_P(Layout, SettingsPanelOverTheTitleAndOverAGame) {
    AudioDriverNames = {"pulseaudio", "alsa", "dummy"};
    Settings[kAudioDriverSetting] = 0;
    Settings[kSlowSystemSetting] = 1;  // "Frameskip|Slow System", the longer two-line label
    JoyPorts = 2;
    JoyNames[1] = "Generic USB Gamepad";
    JoyNames[2] = "Wireless Controller";
    JoyEnabled[1] = 1;
    JoyEnabled[2] = 0;
    FortyGames();
    TitleState t;
    SettleTitle(t);
    SettingsOpen = 1;
    SettingsSlide = 20;
    Check("settings-title", 1, [&] { TitleFrame(t); });
    Settings[kSlowSystemSetting] = 0;
    CrowdedGame();
    SettingsOpen = 1;
    SettingsSlide = 20;
    Check("settings-game", 1, [&] { GameFrame(); });
}

TEST_P(Layout, CrowdedGame) {
    CrowdedGame();
    Check("game", 1, [&] { GameFrame(); });
    bool blankShown = false;
    for (const auto& r : PresentedFrame(1)) blankShown = blankShown || (r.op == "text" && r.text == "O" && r.b == 210);
    EXPECT_TRUE(blankShown) << "the blank shows the letter it stands for";
}

// The top play of the last word on its free line among the texts at the left; then
// a target no word of the rack can meet, with the notice under it.
TEST_P(Layout, TopPlayLineAndTheNoWordNotice) {
    CrowdedGame();
    NoteStandingTopPlay(TopPlay{true, "SHOWROOMs", 212});
    LogTurn(kMoreThan, 120, "MOONWALKS", 135, true);
    Check("game-top-play", 1, [&] { GameFrame(); });
    BonusMessage.clear();  // the bonus comes only with an empty rack, the notice never does
    TargetDirection = kMoreThan;
    TargetScore = 999;
    Check("game-no-word", 1, [&] { GameFrame(); });
    bool notice = false;
    for (const auto& r : PresentedFrame(1)) notice = notice || r.text == "No word can meet this target";
    EXPECT_TRUE(notice);
}

TEST_P(Layout, TilesToComeWhileF2IsHeld) {
    CrowdedGame();
    platform::ScriptKeyDown(kTilesToComeKey);
    Check("tiles-to-come", 2, [&] {
        GameFrame();
        GameFrame();
    });
    platform::ScriptKeyUp(kTilesToComeKey);
}

TEST_P(Layout, ReviewOfAShortAndOfTheLongestGame) {
    CrowdedGame();
    LogLongGame(3);
    CheckReview("review-short");
    CrowdedGame();
    LogLongGame(50);
    CheckReview("review");
}

TEST_P(Layout, StatisticsOverlayOverAGame) {
    CrowdedGame();
    StatsOverlay = 1;
    SpritesDrawn[kParticleImages] = 1024;
    Check("statistics", 1, [&] { GameFrame(); });
}

TEST_P(Layout, PauseMenu) {
    CrowdedGame();
    // Escape opens the menu in the second frame; its second frame is checked, then
    // Escape answers Continue.
    OnPoll([](long long poll) {
        if (poll == 1 || poll == 6) platform::ScriptKeyDown(platform::kKeyEscape);
        if (poll == 3 || poll == 8) platform::ScriptKeyUp(platform::kKeyEscape);
    });
    Check("pause", 3, [&] {
        GameFrame();
        GameFrame();
    });
    EXPECT_EQ(ExitCode, 0);
}

TEST_P(Layout, NameEntryShortensANameWiderThanTheScreen) {
    const std::string name(60, 'W');
    PlayerName = name;
    OnPoll([](long long poll) {
        if (poll == 4) platform::ScriptKeyTap(platform::kKeyReturn);
    });
    Check("name-entry-long", 1, [&] { EnterName(-1234567); });
    EXPECT_EQ(PlayerName, name) << "the stored name stays whole";
    bool shortened = false;
    for (const auto& r : PresentedFrame(1))
        if (r.op == "text" && r.text.rfind("...WWW", 0) == 0) shortened = true;
    EXPECT_TRUE(shortened) << "the end of the name is shown after ...";
}

TEST_P(Layout, NameEntryWithATwentyFourCharacterName) {
    PlayerName = "Wilhelmina Montgomery-Wy";
    ASSERT_EQ(PlayerName.size(), 24u);
    OnPoll([](long long poll) {
        if (poll == 4) platform::ScriptKeyTap(platform::kKeyReturn);
    });
    Check("name-entry", 1, [&] { EnterName(987654321012LL); });
    EXPECT_EQ(PlayerName, "Wilhelmina Montgomery-Wy") << "the stored name stays whole";
}

TEST_P(Layout, HowToPlayCardOverTheTitleAndOverAGame) {
    // With a game pad connected the card also lists the pad's buttons: its longest.
    ASSERT_GE(platform::AttachTestPad(), 0);
    FortyGames();
    TitleState t;
    SettleTitle(t);
    // F1 arrives with the first frame's present and opens the card in the next
    // frame; the third present shows the card; Escape closes it.
    auto closeSoon = [](long long poll) {
        if (poll == 5) platform::ScriptKeyDown(platform::kKeyEscape);
        if (poll == 8) platform::ScriptKeyUp(platform::kKeyEscape);
    };
    OnPoll(closeSoon);
    Check("howto-title", 3, [&] {
        platform::ScriptKeyTap(kHowToPlayKey);
        TitleFrame(t);
        TitleFrame(t);
    });
    EXPECT_EQ(t.quit, 0) << "the Escape that closed the card does not leave the title screen";
    bool padLines = false;
    for (const auto& r : platform::DrawLog()) padLines = padLines || r.text.rfind("Pad:", 0) == 0;
    EXPECT_TRUE(padLines) << "the card lists the pad's buttons";
    CrowdedGame();
    OnPoll(closeSoon);
    Check("howto-game", 3, [&] {
        platform::ScriptKeyTap(kHowToPlayKey);
        GameFrame();
        GameFrame();
    });
}

// "Game Over" stands over the game's final frame drawn again, not over whatever
// the back buffer holds after a present. (The banner is meant to cover the texts
// under it, so this frame is not checked for touching texts.)
TEST_P(Layout, GameOverStandsOverTheFinalFrame) {
    // The crowded state is set up at the game's start (it deals again itself, so
    // the hook runs once).
    bool dealt = false;
    SetGameStartHook([this, &dealt] {
        if (dealt) return;
        dealt = true;
        CrowdedGame();
    });
    std::string png;
    if (const char* dir = ScreensFolder()) png = std::string(dir) + "/" + GetParam().name + "-game-over.png";
    long long calls = 0, savedAt = 0;
    bool saved = false;
    platform::ClearDrawLog();
    platform::SetPollHook([&](long long) {
        ++calls;
        // The pointer rests on the quit button: a press ends the game.
        if (calls == 5) platform::ScriptMouseDown(1);
        if (calls == 7) platform::ScriptMouseUp(1);
        const auto& log = platform::DrawLog();
        if (!saved && !log.empty() && log.back().op == "flip") {
            for (const auto& r : PresentedFrame(static_cast<int>(std::count_if(
                     log.begin(), log.end(), [](const platform::DrawRecord& d) { return d.op == "flip"; }))))
                if (r.op == "text" && r.text == "Game Over") saved = true;
            if (saved) savedAt = calls;
            if (saved && !png.empty()) {
                int pixmap = platform::GrabPixmap(0, 0, platform::DisplayPixelWidth(), platform::DisplayPixelHeight());
                platform::SavePixmapPNG(pixmap, png, 6);
                platform::FreePixmap(pixmap);
            }
        }
        // Enter confirms the name entry that follows, once.
        if (saved && calls == savedAt + 3) platform::ScriptKeyTap(platform::kKeyReturn);
    });
    PlayGame();
    platform::SetPollHook(nullptr);
    SetGameStartHook(nullptr);
    ASSERT_TRUE(saved);
    // The banner's frame: cleared, the board, tiles and texts of the game, then the banner.
    int banner = 0;
    const auto& log = platform::DrawLog();
    for (size_t i = 0, flips = 0; i < log.size(); ++i) {
        if (log[i].op == "flip") ++flips;
        if (log[i].op == "text" && log[i].text == "Game Over") {
            banner = static_cast<int>(flips) + 1;
            break;
        }
    }
    std::vector<platform::DrawRecord> frame = PresentedFrame(banner);
    auto first = [&](const std::function<bool(const platform::DrawRecord&)>& is) {
        for (size_t i = 0; i < frame.size(); ++i)
            if (is(frame[i])) return static_cast<long>(i);
        return -1L;
    };
    const long cleared = first([](const platform::DrawRecord& r) { return r.op == "cls"; });
    const long board = first([](const platform::DrawRecord& r) { return r.op == "image" && r.handle == GfxImage; });
    const long target = first([](const platform::DrawRecord& r) { return r.text == "Target : Less than 135"; });
    const long over = first([](const platform::DrawRecord& r) { return r.text == "Game Over"; });
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(first([](const platform::DrawRecord& r) { return r.op == "flip"; }), -1)
        << "nothing was presented between drawing the game and drawing the banner";
    EXPECT_GT(board, cleared);
    EXPECT_GT(target, board);
    EXPECT_GT(over, target);
}

TEST_P(Layout, ClosingPage) {
    OnPoll([](long long poll) {
        if (poll == 2) platform::ScriptKeyDown(platform::kKeySpace);
    });
    Check(
        "closing", 1, [&] { EXPECT_EQ(testenv::RunUntilExit([] { ClosingScreen(); }), 0); }, 640, 480);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layout, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<DisplaySize>& info) { return std::string("At") + info.param.name; });

}  // namespace
