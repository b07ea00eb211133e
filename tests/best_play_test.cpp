// The best-play search against a brute force over the whole word list: every word
// the rack's letters allow, on every slot, with every choice of blanks, scored
// plainly from the letter values and slot bonuses. The proposals are then laid on
// the real board and played through the game's own assembly, score and lookup.
#include "wordgame/best_play.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "platform/system.h"
#include "support/test_env.h"
#include "wordgame/dictionary.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_bank.h"
#include "wordgame/word_rules.h"

namespace {

// The word as it reads on the board while laid, blanks as "?" (the form of
// AssembledWord).
std::string LaidForm(const BestPlay& play) {
    std::string laid = play.word;
    for (size_t i = 0; i < laid.size() && i < 32; ++i)
        if (play.blankMask >> i & 1) laid[i] = '?';
    return laid;
}

struct Play {
    bool found = false;
    std::string word;
    int slot = 0, score = 0;
    unsigned mask = 0;
};

// "QI?" is a Q, an I and a blank.
std::vector<int> RackOf(const std::string& letters) {
    std::vector<int> rack;
    for (char ch : letters) rack.push_back(ch == '?' ? kBlankLetter : ch - 'A' + 1);
    return rack;
}

std::string LettersOf(const std::vector<int>& rack) {
    std::string letters;
    for (int code : rack) letters += code == kBlankLetter ? '?' : static_cast<char>('A' + code - 1);
    return letters;
}

const std::vector<std::string>& SearchedWords() {
    static std::vector<std::string> words;
    if (words.empty()) {
        for (size_t n = 0; n < kSearchedRecords; ++n) {
            size_t at = n * kWordRecordBytes;
            std::string w = DecodeWordRecord(static_cast<uint32_t>(WordBank.PeekInt(at)),
                                             static_cast<uint32_t>(WordBank.PeekInt(at + 4)),
                                             static_cast<uint32_t>(WordBank.PeekInt(at + 8)));
            if (w.size() >= 2) words.push_back(w);
        }
    }
    return words;
}

// The score of a word laid from slot, blanks at the mask's letters.
int PlainScore(const std::string& word, unsigned mask, int slot, const int* bonus) {
    int sum = 0, factor = 1;
    for (size_t k = 0; k < word.size(); ++k) {
        int kind = bonus[slot + k];
        int value = (mask >> k & 1) ? 0 : LetterValue[word[k] - 'A' + 1];
        sum += value * (kind == 2 ? 2 : kind == 3 ? 3 : 1);
        factor *= kind == 4 ? 2 : kind == 5 ? 3 : 1;
    }
    return sum * factor;
}

// Score, then shorter, leftmost, alphabetical, fewer blanks, blanks on earlier letters.
bool Better(const Play& a, const Play& b) {
    if (!b.found) return true;
    if (a.score != b.score) return a.score > b.score;
    if (a.word.size() != b.word.size()) return a.word.size() < b.word.size();
    if (a.slot != b.slot) return a.slot < b.slot;
    if (a.word != b.word) return a.word < b.word;
    if (std::popcount(a.mask) != std::popcount(b.mask)) return std::popcount(a.mask) < std::popcount(b.mask);
    return a.mask < b.mask;
}

// True when the rack holds the letters of word not covered by blanks.
bool RackHolds(const std::string& word, unsigned mask, const int* count, int blanks) {
    if (std::popcount(mask) > blanks) return false;
    int used[27] = {};
    for (size_t k = 0; k < word.size(); ++k)
        if (!(mask >> k & 1) && ++used[word[k] - 'A' + 1] > count[word[k] - 'A' + 1]) return false;
    return true;
}

bool FitsWithBlanks(const std::string& word, const int* count, int blanks) {
    int used[27] = {}, lacking = 0;
    for (char ch : word)
        if (++used[ch - 'A' + 1] > count[ch - 'A' + 1]) ++lacking;
    return lacking <= blanks;
}

struct OracleResult {
    Play best;
    int meeting = 0;          // plays that meet the target
    unsigned meetingSlots = 0;  // bit s: some play from slot s meets it
};

OracleResult Oracle(const std::vector<int>& rack, const int* bonus, int direction, int target) {
    int count[28] = {}, tiles = 0;
    for (int code : rack) ++count[code], ++tiles;
    OracleResult result;
    for (const std::string& word : SearchedWords()) {
        int length = static_cast<int>(word.size());
        if (length > tiles || length > kBoardSlots) continue;
        // Every letter the rack lacks takes a blank.
        if (!FitsWithBlanks(word, count, count[kBlankLetter])) continue;
        for (unsigned mask = 0; mask < (1u << length); ++mask) {
            if (!RackHolds(word, mask, count, count[kBlankLetter])) continue;
            for (int slot = 1; slot + length - 1 <= kBoardSlots; ++slot) {
                Play play{true, word, slot, PlainScore(word, mask, slot, bonus), mask};
                bool met = direction == 1 ? play.score >= target : play.score <= target;
                if (!met) continue;
                ++result.meeting;
                result.meetingSlots |= 1u << slot;
                if (Better(play, result.best)) result.best = play;
            }
        }
    }
    return result;
}

std::string Describe(const Play& p) {
    if (!p.found) return "none";
    std::string laid = p.word;
    for (size_t k = 0; k < laid.size(); ++k)
        if (p.mask >> k & 1) laid[k] = '?';
    return p.word + " laid " + laid + " at " + std::to_string(p.slot) + " for " + std::to_string(p.score);
}

Play Searched(const std::vector<int>& rack, const int* bonus, int direction, int target) {
    BestPlay b = FindBestPlay(rack, std::span<const int>(bonus, 20), direction, target);
    return Play{b.found, b.word, b.slot, b.score, b.blankMask};
}

// Lays the play from the rack onto the game's board and reads back what the game
// makes of it.
void ExpectPlayableInGame(const std::vector<int>& rack, const BestPlay& play) {
    ClearBoard();
    for (int i = 1; i <= kRackTiles; ++i) {
        RackSlot[i] = 0;
        RackLetter[i] = i <= static_cast<int>(rack.size()) ? rack[i - 1] : kNoTile;
    }
    for (size_t k = 0; k < play.word.size(); ++k) {
        int want = (play.blankMask >> k & 1) ? kBlankLetter : play.word[k] - 'A' + 1;
        int tile = 0;
        for (int i = 1; i <= kRackTiles && tile == 0; ++i)
            if (RackLetter[i] == want && RackSlot[i] == 0) tile = i;
        ASSERT_NE(tile, 0) << play.word << ": no tile for letter " << k + 1;
        ASSERT_TRUE(PlaceTile(tile, play.slot + static_cast<int>(k)));
    }
    AssembleWord();
    LastCheckedWord.clear();
    CheckWord();
    EXPECT_TRUE(WordPlayable());
    EXPECT_EQ(AssembledWord, LaidForm(play));
    EXPECT_EQ(WordValid, 1) << LaidForm(play);
    EXPECT_EQ(WordScore(), play.score) << LaidForm(play);
}

class BestPlaySearch : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::FreshProgram();
        testenv::LoadWordBankOnce();
        SetBonusLayout();
        ClearBoard();
    }
    void TearDown() override {
        ClearBoard();
        ResetGameState();
    }
};

struct RackCase {
    const char* label;
    std::string rack;
    int direction, target;
    int onlySlot = 0;  // when not 0: every play that meets the target starts there
};

TEST_F(BestPlaySearch, AgreesWithTheBruteForceOverTheWordList) {
    std::vector<RackCase> cases = {
        {"two blanks", "??AEIRST", 1, 1},
        {"two blanks, low Less than", "??ZQXJKVW", -1, 6},
        {"Q without U", "QAEINRST", 1, 1},
        {"Q without U, no other vowel", "QTSRNLMCB", 1, 1},
        {"no vowel", "BCDFGHKLM", 1, 1},
        {"no vowel, a blank", "BCDFGHKL?", 1, 1},
        {"Q and a blank", "Q?EINRST", 1, 1},
        {"a target one above the best", "Q?EINRST", 1, 217},
        {"Less than met exactly", "QAEINRST", -1, 20},
        {"Less than below every word", "ZQXJKWVFH", -1, 6},
        // FINALIZES with its Z on the triple letter of slot 11; from slot 1 it makes 150.
        {"fits only from slot 5", "AEFIILNSZ", 1, 276, 5},
    };
    // Racks dealt from a full bag shuffled with a fixed seed.
    platform::SeedRnd(2024);
    FillTileBag();
    const int targets[][2] = {{1, 1}, {-1, 12}, {1, 30}, {-1, 6}, {1, 60}, {-1, 25}, {1, 15}, {-1, 40}};
    for (const auto& t : targets) {
        std::vector<int> rack;
        for (int i = 0; i < kRackTiles; ++i) rack.push_back(DrawTile());
        cases.push_back({"dealt rack", LettersOf(rack), t[0], t[1]});
    }

    for (const RackCase& c : cases) {
        std::vector<int> rack = RackOf(c.rack);
        OracleResult oracle = Oracle(rack, BoardBonus, c.direction, c.target);
        const Play& expected = oracle.best;
        Play found = Searched(rack, BoardBonus, c.direction, c.target);
        std::string what = std::string(c.label) + " " + c.rack + (c.direction == 1 ? " >= " : " <= ") +
                           std::to_string(c.target);
        EXPECT_EQ(Describe(found), Describe(expected)) << what << " (" << oracle.meeting << " plays meet it)";
        if (c.onlySlot != 0) {
            EXPECT_EQ(oracle.meetingSlots, 1u << c.onlySlot) << what;
        }
        if (!expected.found) continue;

        BestPlay play = FindBestPlay(rack, BoardBonus, c.direction, c.target);
        ExpectPlayableInGame(rack, play);
        // The game's own rack, board and target give the same play.
        TargetDirection = c.direction;
        TargetScore = c.target;
        BestPlay inGame = FindGameBestPlay();
        EXPECT_EQ(Describe(Play{inGame.found, inGame.word, inGame.slot, inGame.score, inGame.blankMask}),
                  Describe(found)) << what;
    }
}

TEST_F(BestPlaySearch, EqualScoresGoToTheShorterWordTheLeftmostSlotThenTheAlphabet) {
    int plain[20];
    for (int& kind : plain) kind = 1;
    struct TieCase {
        const char* label;
        const char* rack;
        int direction, target;
        const char* word;
        int slot, score;
        unsigned mask;
    };
    const TieCase cases[] = {
        // AT and TA score 2 on every slot, as do the three-letter words a blank makes.
        {"shorter, leftmost, alphabetical", "AT?", 1, 1, "AT", 1, 2, 0},
        // Only a blank beside the A or the T scores 1; AA comes first, its blank on
        // the first A.
        {"blank on the earlier letter", "AT?", -1, 1, "AA", 1, 1, 1},
        {"nothing to lay", "?", 1, 0, "", 0, 0, 0},
    };
    for (const TieCase& c : cases) {
        std::vector<int> rack = RackOf(c.rack);
        Play found = Searched(rack, plain, c.direction, c.target);
        Play want{c.word[0] != 0, c.word, c.slot, c.score, c.mask};
        EXPECT_EQ(Describe(found), Describe(want)) << c.label;
        EXPECT_EQ(Describe(found), Describe(Oracle(rack, plain, c.direction, c.target).best)) << c.label;
    }
}

}  // namespace
