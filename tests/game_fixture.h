// A headless game screen for tests: the virtual clock, a 1280 x 960 surface, the
// real word bank, stand-in images and sounds (one sound per effect, so the sound
// log tells the effects apart), and the scripted player (support/scripted_player)
// driving the mouse frame by frame from the poll hook, with the game's own words
// for it: settle, drag a tile to a slot, lay a word, click a band, quit.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/draw_helpers.h"
#include "frame/setup_file.h"
#include "main/seams.h"
#include "shared/program_state.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "scores/score_records.h"
#include "services/common_assets.h"
#include "services/display_setup.h"
#include "services/frame_service.h"
#include "frame/messages.h"
#include "services/sound_effects.h"
#include "wordgame/dictionary.h"
#include "wordgame/game_layout.h"
#include "wordgame/game_screen.h"
#include "wordgame/game_sounds.h"
#include "wordgame/particles.h"
#include "wordgame/rack_tiles.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_bank.h"
#include "wordgame/word_rules.h"
#include "support/test_env.h"
#include "shared/assets.h"
#include "shared/channels.h"
#include "shared/frame_state.h"
#include "shared/surface.h"

namespace gametest {

constexpr int kA = 1, kD = 4, kI = 9, kQ = 17, kX = 24;

using testenv::TimedOut;
constexpr int kDisplayPixels = 64;

inline int Letter(char c) { return c == '?' ? kBlankLetter : c - 'A' + 1; }

// A 16-bit mono WAV of a few samples, enough for the mixer to take it as a sound.
inline void WriteTinyWav(const std::string& path) { testenv::WriteTestWav(path, 64); }

class GameFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testenv::FreshProgram();
        testenv::LoadWordBankOnce();
        oldDir_ = platform::CurrentDir();
        // Laid out as the program's folders, so that what the game writes
        // (scores.dat here, Setup.ini in Files/) lands inside.
        scratch_ = std::make_unique<testenv::ScratchDir>("game");
        workDir_ = scratch_->Path() + "Files/250/";
        std::filesystem::create_directories(workDir_);
        platform::ChangeDir(workDir_);
    }
    static void TearDownTestSuite() {
        platform::ChangeDir(oldDir_);
        scratch_.reset();
    }

    void SetUp() override { OpenSurface(1280, 960); }

    void TearDown() override {
        // Leave the program as a fresh start has it for the tests that follow.
        testenv::FreshProgram();
        ScreenWidth = 1280;
        ScreenHeight = 960;
    }

    // keepFiles: the next start of the program, with the files (scores, the game
    // in progress) as the run before left them.
    void OpenSurface(int width, int height, bool keepFiles = false) {
        testenv::FreshProgram();
        // A small real display: the draw log records virtual coordinates, and
        // clearing and presenting a few pixels keeps long scripted runs fast.
        if (!platform::DisplayOpen() || platform::DisplayPixelWidth() != kDisplayPixels) {
            platform::CloseDisplay();
            platform::OpenDisplay(kDisplayPixels, kDisplayPixels * 3 / 4, 0, 60);
            GfxImage = StarImage = SwapImage = CrossImage = 0;
        }
        platform::SetVirtualResolution(width, height);
        ScreenWidth = width;
        ScreenHeight = height;
        DisplayWidth = width;
        DisplayHeight = height;
        Settings[kSlowSystemSetting] = 0;
        Settings[kMasterVolumeSetting] = Settings[kSoundVolumeSetting] = 100;
        for (int k = 1; k <= 3; ++k) SpriteLimit[k] = 1000000;
        GameState = kGameRunning;
        for (int k = 0; k < 100; ++k) FontGrid[k] = 0;
        for (int family = kPlainFamily; family <= kFancyFamily; ++family)
            for (int size = 0; size <= 8; ++size) FontGrid[FontGridSlot(family, size)] = 5000 + family * 10 + size;
        for (int k = 1; k <= kLastFontRole; ++k) Fonts[k] = 6000 + k;
        if (GfxImage == 0) {
            GfxImage = platform::CreateImage(kTileSize, kTileSize, 0);
            StarImage = platform::CreateImage(32, 32, 0);
            SwapImage = platform::CreateImage(kTileSize, kTileSize, 0);
            CrossImage = platform::CreateImage(kTileSize, kTileSize, 0);
        }
        if (SoundEffects[1] == 0) {
            std::string wav = workDir_ + "/tick.wav";
            WriteTinyWav(wav);
            for (int n = 1; n <= 7; ++n) SoundEffects[n] = platform::LoadSound(wav);
        }
        // Each test starts without the games an earlier test stored.
        platform::ChangeDir(workDir_);
        if (!keepFiles) {
            platform::DeleteFile(workDir_ + kScoresFileName);
            platform::DeleteFile(workDir_ + kCheckpointFileName);
        }
        PlayerName = "Tester";
        platform::ClearSoundLog();
    }

    // --- Sounds -------------------------------------------------------------
    struct Effect {
        int n;
        double rate, volume;
    };
    static std::vector<Effect> Effects() {
        std::vector<Effect> out;
        for (const auto& s : platform::SoundLog()) {
            if (s.op != "play") continue;
            for (int n = kPointSound; n <= kRefusalSound; ++n)
                if (SoundEffects[n] == s.sound) out.push_back({n, s.rate, s.volume});
        }
        return out;
    }
    static int CountEffect(int n, double rate = 0) {
        int count = 0;
        for (const Effect& e : Effects())
            if (e.n == n && (rate == 0 || std::abs(e.rate - rate) < 1e-9)) ++count;
        return count;
    }

    // --- The scripted player, in the game's words ------------------------------
    using Step = testenv::Script::Step;
    static testenv::Script& Player() { return testenv::Player(); }
    void Then(Step s) { Player().Then(std::move(s)); }
    void Do(std::function<void()> f) { Player().Do(std::move(f)); }
    void Wait(int frames) { Player().Wait(frames); }
    void Until(std::function<bool()> done) { Player().Until(std::move(done)); }
    void MoveTo(int x, int y) { Player().MoveTo(x, y); }
    void Press(int button = 1) { Player().Press(button); }
    void Release(int button = 1) { Player().Release(button); }
    void PointAt(int x, int y) { Player().PointAt(x, y); }
    void Click(int x, int y, int button = 1) { Player().Click(x, y, button); }
    void Tap(int key) { Player().Tap(key); }
    void Type(const std::string& text) { Player().Type(text); }
    void PadTap(int pad, int button) { Player().PadTap(pad, button); }
    // Checks made inside a scripted step.
    void Check(std::function<void()> f) { Do(std::move(f)); }
    // Runs at every frame of RunGame before the steps (a test's own watch).
    std::function<void()> everyFrame_;
    // Plans the next steps when none is left (a bot player).
    std::function<void()> planner_;

    // Every tile at rest where it belongs and none in the pointer's hand.
    static bool TilesSettled() {
        if (DraggedTile != 0) return false;
        for (int i = 1; i <= kRackTiles; ++i)
            if (RackLetter[i] >= 0 && (RackX[i] != static_cast<int>(RackTargetX[i]) ||
                                       RackY[i] != static_cast<int>(RackTargetY[i])))
                return false;
        return true;
    }
    void Settle() { Until(TilesSettled); }
    // Presses the left button on rack tile i's centre once the tiles have settled.
    void PickUp(int i) {
        Settle();
        Then([i] {
            platform::ScriptMouseMove(RackX[i] + 48, RackY[i] + 48);
            return true;
        });
        Wait(3);
        Press(1);
        Wait(2);
    }
    // Picks rack tile i up at its centre and lets go over (x, y).
    void DragTo(int i, int x, int y) {
        PickUp(i);
        PointAt(x, y);
        Wait(2);
        Release(1);
        Wait(2);
    }
    void DragToSlot(int i, int s) { DragTo(i, SlotX(s) + 48, SlotY() + 48); }
    void LayTiles(const std::vector<std::pair<int, int>>& tileOnSlot) {
        for (auto [i, s] : tileOnSlot) DragToSlot(i, s);
        Settle();
    }
    // Lays rack tiles 1..n on the slots from first on.
    void LayWord(int n, int first) {
        for (int k = 0; k < n; ++k) DragToSlot(k + 1, first + k);
        Settle();
    }
    void ClickLowerBand() { Click(ScreenWidth / 2, LowerBandY() + 40); }
    // Escape, then Down to "Quit" and Space, as a player leaves through the pause menu.
    void QuitThroughThePauseMenu() {
        Wait(2);
        Do([] { platform::ScriptKeyTap(platform::kKeyEscape); });
        Until([] { return GameState == kPauseMenuOpen; });
        Wait(3);
        Do([] { platform::ScriptKeyTap(platform::kKeyDown); });
        Wait(3);
        Do([] { platform::ScriptKeyTap(platform::kKeySpace); });
    }
    // The game ends on the press; the name entry lets go of the button.
    void ClickQuit() {
        Settle();
        PointAt(QuitButtonX() + 48, ButtonY() + 48);
        Press(1);
    }

    // Plays one game through the screen; after "Game Over" the name entry is
    // confirmed with Enter. Returns the record the game left.
    Scores RunGame() {
        testenv::Script& player = Player();
        player.polls = 0;
        player.planner = planner_;
        player.everyPoll = [this, &player] {
            if (everyFrame_) everyFrame_();
            if (ExitCode != kStillPlaying) {
                // "Game Over": let go of everything before the name entry, then confirm.
                platform::ScriptMouseUp(1);
                platform::ScriptMouseUp(2);
            }
            if (GameState == kTitleScreen) {
                platform::ScriptMouseUp(1);
                platform::ScriptMouseUp(2);
                if (player.polls % 2 == 0) platform::ScriptKeyTap(platform::kKeyReturn);
                return false;
            }
            return true;
        };
        player.Start();
        size_t before = ScoresList.size();
        GameState = kGameRunning;
        PlayGame();
        player.Stop();
        EXPECT_EQ(ScoresList.size(), before + 1);
        EXPECT_TRUE(player.Finished()) << player.StepsLeft() << " scripted steps never ran";
        return ScoresList.empty() ? Scores{} : ScoresList.front();
    }

    // --- Rigging --------------------------------------------------------------
    // Puts the letter on rack position i by exchanging it with the same letter
    // elsewhere in the rack (above i) or in the bag, so that all 100 tiles stay.
    static void PutInRack(int i, int letter) {
        if (RackLetter[i] == letter) return;
        for (int j = i + 1; j <= kRackTiles; ++j)
            if (RackLetter[j] == letter) {
                std::swap(RackLetter[i], RackLetter[j]);
                return;
            }
        for (int n = 1; n <= TilesLeft; ++n)
            if (TileBag[n] == letter) {
                std::swap(RackLetter[i], TileBag[n]);
                return;
            }
        ADD_FAILURE() << "letter " << letter << " is not to be had";
    }
    static void RigRack(const std::string& letters) {
        for (size_t k = 0; k < letters.size(); ++k) PutInRack(static_cast<int>(k) + 1, Letter(letters[k]));
    }
    // Leaves only the given letters in the rack and nothing in the bag; the rest
    // count as played.
    static void RigLastTiles(const std::string& letters) {
        for (int letter = 1; letter <= kBlankLetter; ++letter) PlayedTiles[letter] = LetterCount[letter];
        TilesLeft = 0;
        for (int i = 1; i <= kRackTiles; ++i) {
            RackLetter[i] = i <= static_cast<int>(letters.size()) ? Letter(letters[i - 1]) : kNoTile;
            if (RackLetter[i] > 0) --PlayedTiles[RackLetter[i]];
        }
    }

    // The thirteen slots as letters, "." for an empty slot, "?" for a blank.
    static std::string BoardLetters() {
        std::string board;
        for (int s = 1; s <= kBoardSlots; ++s) {
            const int letter = BoardTile[s] != 0 ? RackLetter[BoardTile[s]] : 0;
            board += letter == kBlankLetter ? '?' : letter > 0 ? static_cast<char>('A' + letter - 1) : '.';
        }
        return board;
    }
    // The letters in the rack, left to right, "." for a place whose tile is away.
    static std::string RackLetters() {
        std::string rack;
        for (int i = 1; i <= kRackTiles; ++i) {
            const int letter = RackSlot[i] == 0 ? RackLetter[i] : 0;
            rack += letter == kBlankLetter ? '?' : letter > 0 ? static_cast<char>('A' + letter - 1) : '.';
        }
        return rack;
    }

    // --- Draw log -------------------------------------------------------------
    // What the frame before the current poll drew.
    static const std::vector<platform::DrawRecord>& LastFrame() { return Player().LastFrame(); }
    // Images of one handle drawn in the last frame, optionally of given frames.
    std::vector<platform::DrawRecord> Images(int handle, int firstFrame = -1, int lastFrame = -1) const {
        return Player().Images(handle, firstFrame, lastFrame);
    }
    const platform::DrawRecord* Text(const std::string& text) const { return Player().Text(text); }

    static std::string oldDir_;
    static std::string workDir_;
    static std::unique_ptr<testenv::ScratchDir> scratch_;
};
inline std::string GameFixture::oldDir_;
inline std::string GameFixture::workDir_;
inline std::unique_ptr<testenv::ScratchDir> GameFixture::scratch_;

// The game screen's tests, in one suite over the files of its themes.
class GameScreen : public GameFixture {};

}  // namespace gametest
