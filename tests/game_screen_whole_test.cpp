// Whole games through the game screen: a bot that plays out all hundred tiles
// without a swap, and a long run of random input that must keep every tile rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "frame/settings_panel.h"
#include "game_fixture.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/settings.h"
#include "shared/surface.h"

namespace gametest {
namespace {

// Words of two to five letters, for the bot below.
const std::set<std::string>& ShortWords() {
    static std::set<std::string> words;
    if (words.empty())
        for (const char* pattern : {"??", "???", "????", "?????"}) {
            FindWords(pattern, 1);
            for (const WordType& w : WordList) words.insert(w.word);
        }
    return words;
}

bool IsShortWord(std::string w) {
    size_t blank = w.find('?');
    if (blank == std::string::npos) return ShortWords().count(w) > 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        w[blank] = c;
        if (IsShortWord(w)) return true;
    }
    return false;
}

bool IsVowel(int letter) { return letter == 1 || letter == 5 || letter == 9 || letter == 15 || letter == 21; }

// Every word the rack tiles allow, as rack indices in word order.
void RackWords(const std::vector<int>& present, std::vector<int>& pick, std::vector<std::vector<int>>& out) {
    if (pick.size() >= 2) {
        std::string w;
        for (int i : pick) w += RackLetter[i] == kBlankLetter ? '?' : char(RackLetter[i] + 64);
        if (IsShortWord(w)) out.push_back(pick);
    }
    if (pick.size() == 5) return;
    for (int i : present) {
        if (std::find(pick.begin(), pick.end(), i) != pick.end()) continue;
        pick.push_back(i);
        RackWords(present, pick, out);
        pick.pop_back();
    }
}

// True when the tiles can all be played as a sequence of words.
bool PlaysOut(const std::vector<int>& present) {
    if (present.empty()) return true;
    std::vector<std::vector<int>> words;
    std::vector<int> pick;
    RackWords(present, pick, words);
    for (const auto& w : words) {
        std::vector<int> rest;
        for (int i : present)
            if (std::find(w.begin(), w.end(), i) == w.end()) rest.push_back(i);
        if (PlaysOut(rest)) return true;
    }
    return false;
}

// A bot that plays every turn through the screen, laid from slot 2: it saves its
// vowels while the bag lasts and plays the rack out exactly once the bag is empty.
// It never swaps.
TEST_F(GameScreen, AWholeGameWithoutSwapsUsesAllHundredTiles) {
    int words = 0;
    bool stuck = false;
    std::string stuckRack;
    auto findWord = [](std::vector<int>& use) {
        std::vector<int> present;
        for (int i = 1; i <= kRackTiles; ++i)
            if (RackLetter[i] > 0) present.push_back(i);
        std::vector<std::vector<int>> candidates;
        std::vector<int> pick;
        RackWords(present, pick, candidates);
        int best = -1000;
        for (const auto& w : candidates) {
            int value = 0;
            for (int i : w) value += RackLetter[i] == kBlankLetter ? -3 : (IsVowel(RackLetter[i]) ? -2 : 2);
            if (TilesLeft == 0) {
                std::vector<int> rest;
                for (int i : present)
                    if (std::find(w.begin(), w.end(), i) == w.end()) rest.push_back(i);
                if (!PlaysOut(rest)) continue;
            }
            if (value > best) {
                best = value;
                use = w;
            }
        }
        return best > -1000;
    };
    planner_ = [&] {
        if (ExitCode != kStillPlaying || RackTileCount() == 0 || stuck) return;
        if (!TilesSettled()) return;
        std::vector<int> use;
        if (!findWord(use)) {
            stuck = true;
            for (int i = 1; i <= kRackTiles; ++i) stuckRack += RackLetter[i] > 0 ? char(RackLetter[i] + 64) : '-';
            stuckRack += " bag " + std::to_string(TilesLeft);
            ClickQuit();
            return;
        }
        for (size_t k = 0; k < use.size(); ++k) DragToSlot(use[k], 2 + static_cast<int>(k));
        Settle();
        ClickLowerBand();
        Do([&] { ++words; });
    };
    Player().pollLimit = 200000;
    // Without swaps a rack can run out of vowels; such a deal is quit and another
    // one played.
    Scores record;
    int deal = 0;
    do {
        ++deal;
        stuck = false;
        stuckRack.clear();
        words = 0;
        SetGameStartHook([deal] { platform::SeedRnd(deal); });
        record = RunGame();
    } while (stuck && deal < 20);
    ASSERT_FALSE(stuck) << "no word left in the rack after " << words << " words: " << stuckRack;
    int played = 0;
    for (int letter = 1; letter <= kBlankLetter; ++letter) played += PlayedTiles[letter];
    EXPECT_EQ(played, 100);
    EXPECT_EQ(TilesLeft, 0);
    EXPECT_EQ(DrawTile(), kNoTile);
    EXPECT_EQ(record.Quit, 0);
    EXPECT_EQ(record.Score, GameScore);
    EXPECT_GE(GameScore, 100);
}

// Random clicks, drags and keys at any speed: tiles are never lost, never doubled
// up on a slot, and nothing crashes. The games that end are followed by new ones.
TEST_F(GameScreen, RandomInputKeepsEveryTileRule) {
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    long long total = 0;
    std::string broken;
    auto randomInput = [&] {
        int roll = pick(100);
        if (roll < 30) {
            // Somewhere that matters most of the time: a tile, a slot, a band, a button.
            int x, y;
            switch (pick(6)) {
                case 0: x = RackHomeX(1 + pick(9)) + pick(96); y = RackHomeY() + pick(96); break;
                case 1: x = SlotX(1 + pick(13)) + pick(96); y = SlotY() + pick(96); break;
                case 2: x = pick(ScreenWidth); y = pick(ScreenHeight); break;
                case 3: x = pick(ScreenWidth); y = LowerBandY() + pick(140); break;
                case 4: x = (pick(2) ? SwapButtonX() : QuitButtonX()) + pick(96); y = ButtonY() + pick(96); break;
                default: x = pick(ScreenWidth + 400) - 200; y = pick(ScreenHeight + 400) - 200; break;  // outside
            }
            platform::ScriptMouseMove(x, y);
        } else if (roll < 45) {
            platform::ScriptMouseDown(1 + pick(2));
        } else if (roll < 62) {
            platform::ScriptMouseUp(1 + pick(2));
        } else if (roll < 63) {
            platform::ScriptKeyTap('1');
        } else if (roll < 64 && pick(20) == 0) {
            platform::ScriptKeyTap(platform::kKeyEscape);
        } else if (roll < 66) {
            platform::ScriptKeyTap(pick(2) ? platform::kKeySpace : platform::kKeyDown);
        }
    };
    int games = 0;
    while (total < 100000) {
        platform::SetPollHook([&](long long) {
            ++total;
            if (GameState != kTitleScreen && broken.empty()) {
                broken = BrokenTileRule();
                if (broken.empty() && (DraggedTile < 0 || DraggedTile > kRackTiles)) broken = "dragged tile out of range";
            }
            // Quitting is part of random play, but keep most games long.
            bool nearQuit = MouseX > QuitButtonX() && MouseX < QuitButtonX() + 96 && MouseY > ButtonY();
            if (GameState == kGameRunning && nearQuit && total % 50 != 0) platform::ScriptMouseMove(ScreenWidth / 2, 100);
            else randomInput();
            if (total > 100000 && GameState == kGameRunning) ExitCode = kGameQuit;
            if (ExitCode != kStillPlaying) {
                platform::ScriptMouseUp(1);
                platform::ScriptMouseUp(2);
            }
            if (GameState == kTitleScreen && total % 2 == 0) platform::ScriptKeyTap(platform::kKeyReturn);
        });
        PlayGame();
        ++games;
        ASSERT_EQ(broken, "") << "after " << total << " frames";
        platform::SetPollHook(nullptr);
        platform::ResetInputForTests();
        Comments.clear();
        GameState = kGameRunning;
    }
    EXPECT_GE(total, 100000);
    EXPECT_EQ(ScoresList.size(), static_cast<size_t>(games));
    // The run did reach every kind of move: picks, drops on the board and off it,
    // played words, refusals and swaps (counted down).
    for (int effect : {kTileOnSlotSound, kPickUpSound, kTileAwaySound, kRefusalSound}) EXPECT_GT(CountEffect(effect), 0) << effect;
    EXPECT_GT(CountEffect(kWordMetSound, 1) + CountEffect(kWordMissedSound), 0);
    EXPECT_GT(CountEffect(kPointSound, 1.8), 0);
}

}  // namespace
}  // namespace gametest
