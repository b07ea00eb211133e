// The best-play search: one pass over the searched records of the word bank. Each
// record is tested against the rack's letter counts (a blank stands in for a
// missing letter); a word that fits is scored on every slot it fits from, with the
// blanks on the letters where they cost least, or, under a "Less than" target, on
// whichever letters bring the score closest to the target from below.
#include "wordgame/best_play.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include "wordgame/dictionary.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_bank.h"
#include "wordgame/word_rules.h"

namespace {

// Letters 1..12 sit in the first two record groups. A rack of nine never lays
// more, so a record with a third group is passed over on that alone.
constexpr int kMaxLaidLetters = 12;
constexpr uint32_t kGroupLetterBits = 0x3FFFFFFF;  // the dictionary search reads bits 0..29 only

// Everything the pass needs, worked out once per search.
struct SearchSetup {
    int8_t spare[32] = {};  // rack tiles of each letter code; codes 0 and 27..31 stay 0
    // For each run of three letter codes (half a record group), how many of them
    // are letters the rack holds none of. Summed over a word, that many letters at
    // least must be blanks: a cheap first test that turns most words away.
    uint8_t unheldInThree[1 << 15] = {};
    // Letter fields past the longest word the rack can lay, per group.
    uint32_t pastLongest[2] = {};
    int blanks = 0;
    int longest = 0;  // letters in the longest word the rack can lay
    int value[32] = {};
    int letterFactor[kBoardSlots + 1] = {};
    int wordFactor[kBoardSlots + 1][kMaxLaidLetters + 1] = {};  // [slot][length]
    int extraFactor[kBoardSlots + 1][kMaxLaidLetters + 1] = {};  // [slot][length]: sum of (letter factor - 1)
    int direction = kMoreThan;
    int target = 0;
    int cap = INT_MAX;  // the highest score that meets the target
};

// A word of the bank that the rack can lay, with the letters the rack lacks.
struct FittingWord {
    int letter[kMaxLaidLetters];
    int length = 0;
    int valueSum = 0, valueTop = 0;  // of the letters, blanks or not
    int blanks = 0;                  // blanks the lacked letters take
    unsigned lackedAt[kMaxLaidLetters];  // positions of each lacked letter, as a mask
    int lackedBy[kMaxLaidLetters];       // how many of them must be blanks
    int lackedLetters = 0;
};

// One way to lay a word on one slot.
struct Laying {
    int score = 0;
    int blanks = 0;
    unsigned mask = 0;
};

struct Candidate {
    bool found = false;
    int score = 0, length = 0, slot = 0, blanks = 0;
    unsigned mask = 0;
    int letter[kMaxLaidLetters] = {};
};

int BonusKind(std::span<const int> slotBonus, int slot) {
    return slot < static_cast<int>(slotBonus.size()) ? slotBonus[slot] : kPlainSlot;
}

void TallyRack(std::span<const int> rack, SearchSetup& setup) {
    int tiles = 0;
    for (int letter : rack) {
        // No word holds more than twelve of anything, so the counts stay small.
        if (letter >= 1 && letter <= 26) {
            if (setup.spare[letter] < kMaxLaidLetters) ++setup.spare[letter];
        } else if (letter == kBlankLetter) {
            if (setup.blanks < kMaxLaidLetters) ++setup.blanks;
        } else {
            continue;
        }
        ++tiles;
    }
    setup.longest = std::min(tiles, kMaxLaidLetters);
}

// Letter and word factors of the slots as AssembleWord applies them.
void ReadBoard(std::span<const int> slotBonus, SearchSetup& setup) {
    for (int s = 1; s <= kBoardSlots; ++s) {
        int kind = BonusKind(slotBonus, s);
        setup.letterFactor[s] = kind == kDoubleLetter ? 2 : kind == kTripleLetter ? 3 : 1;
        int wordFactor = kind == kDoubleWord ? 2 : kind == kTripleWord ? 3 : 1;
        for (int first = s; first >= 1 && s - first + 1 <= kMaxLaidLetters; --first) {
            int length = s - first + 1;
            int before = length == 1 ? 1 : setup.wordFactor[first][length - 1];
            setup.wordFactor[first][length] = before * wordFactor;
            int extraBefore = length == 1 ? 0 : setup.extraFactor[first][length - 1];
            setup.extraFactor[first][length] = extraBefore + setup.letterFactor[s] - 1;
        }
    }
}

void CountUnheldLetters(SearchSetup& setup) {
    uint8_t unheld[32];
    for (int code = 0; code < 32; ++code) unheld[code] = code != 0 && setup.spare[code] == 0;
    for (unsigned three = 0; three < (1u << 15); ++three)
        setup.unheldInThree[three] = unheld[three & 31] + unheld[three >> 5 & 31] + unheld[three >> 10];
    for (int g = 0; g < 2; ++g) {
        int kept = std::clamp(setup.longest - 6 * g, 0, 6);
        setup.pastLongest[g] = kGroupLetterBits & ~((1u << (5 * kept)) - 1);
    }
}

SearchSetup MakeSetup(std::span<const int> rack, std::span<const int> slotBonus, int direction, int target) {
    SearchSetup setup;
    TallyRack(rack, setup);
    CountUnheldLetters(setup);
    ReadBoard(slotBonus, setup);
    for (int letter = 1; letter <= 26; ++letter) setup.value[letter] = LetterValue[letter];
    setup.direction = direction;
    setup.target = target;
    if (direction == kLessThan) setup.cap = target;
    return setup;
}

inline uint32_t LoadGroup(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v & kGroupLetterBits;
}

// letters: the record's first twelve letter codes, five bits each. Fills word when
// the record is a well-formed word of two or more letters the rack can lay. A gap
// or a code that is no letter is skipped: the dictionary search would not find
// such a record as laid.
bool FitsRack(uint64_t letters, const SearchSetup& setup, FittingWord& word) {
    int8_t spare[32];
    std::memcpy(spare, setup.spare, sizeof spare);
    int blanks = setup.blanks;
    int length = 0;
    word.valueSum = word.valueTop = 0;
    for (; letters != 0; letters >>= 5) {
        unsigned code = letters & 31;
        if (code - 1 >= 26) return false;
        if (--spare[code] < 0 && --blanks < 0) return false;
        word.letter[length++] = static_cast<int>(code);
        word.valueSum += setup.value[code];
        word.valueTop = std::max(word.valueTop, setup.value[code]);
    }
    if (length < 2) return false;
    word.length = length;
    word.blanks = setup.blanks - blanks;
    word.lackedLetters = 0;
    for (int i = 0; i < length; ++i) {
        int code = word.letter[i];
        if (spare[code] >= 0) continue;
        int k = word.lackedLetters++;
        word.lackedBy[k] = -spare[code];
        word.lackedAt[k] = 0;
        for (int j = i; j < length; ++j)
            if (word.letter[j] == code) word.lackedAt[k] |= 1u << j;
        spare[code] = 0;
    }
    return true;
}

// What each letter adds to the letter sum on the word's slots.
struct SlotScoring {
    int add[kMaxLaidLetters];
    int sum = 0;
    int factor = 1;
};

SlotScoring ScoreOnSlot(const FittingWord& word, const SearchSetup& setup, int slot) {
    SlotScoring scoring;
    for (int i = 0; i < word.length; ++i) {
        scoring.add[i] = setup.value[word.letter[i]] * setup.letterFactor[slot + i];
        scoring.sum += scoring.add[i];
    }
    scoring.factor = setup.wordFactor[slot][word.length];
    return scoring;
}

// The highest score: blanks only for the letters the rack lacks, each on the
// occurrence worth least there (the earlier one when equal).
Laying HighestLaying(const FittingWord& word, const SlotScoring& scoring) {
    Laying laying;
    int loss = 0;
    for (int k = 0; k < word.lackedLetters; ++k) {
        for (int n = 0; n < word.lackedBy[k]; ++n) {
            int pick = -1;
            for (int i = 0; i < word.length; ++i) {
                if (!(word.lackedAt[k] >> i & 1) || (laying.mask >> i & 1)) continue;
                if (pick < 0 || scoring.add[i] < scoring.add[pick]) pick = i;
            }
            laying.mask |= 1u << pick;
            loss += scoring.add[pick];
        }
    }
    laying.blanks = word.blanks;
    laying.score = (scoring.sum - loss) * scoring.factor;
    return laying;
}

// Set bits of a mask of a few letters (the build targets no popcount instruction).
int CountBits(unsigned mask) {
    int n = 0;
    for (; mask != 0; mask &= mask - 1) ++n;
    return n;
}

bool CoversLackedLetters(const FittingWord& word, unsigned mask) {
    for (int k = 0; k < word.lackedLetters; ++k)
        if (CountBits(mask & word.lackedAt[k]) < word.lackedBy[k]) return false;
    return true;
}

bool BetterLaying(const Laying& a, const Laying& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.blanks != b.blanks) return a.blanks < b.blanks;
    return a.mask < b.mask;
}

struct CappedSearch {
    const FittingWord& word;
    const SlotScoring& scoring;
    int cap;
    bool found = false;
    Laying pick;
};

// Every choice of up to `left` more blanks on letters from `from` on.
void TryBlanks(CappedSearch& search, int from, int left, unsigned mask, int loss) {
    if (CoversLackedLetters(search.word, mask)) {
        Laying laying{(search.scoring.sum - loss) * search.scoring.factor, CountBits(mask), mask};
        if (laying.score <= search.cap && (!search.found || BetterLaying(laying, search.pick))) {
            search.pick = laying;
            search.found = true;
        }
    }
    if (left == 0) return;
    for (int i = from; i < search.word.length; ++i)
        TryBlanks(search, i + 1, left - 1, mask | 1u << i, loss + search.scoring.add[i]);
}

// The lowest score any choice of blanks can reach on this slot.
int LowestScore(const SlotScoring& scoring, int length, int blanks) {
    unsigned taken = 0;
    int loss = 0;
    for (int n = 0; n < blanks && n < length; ++n) {
        int top = -1;
        for (int i = 0; i < length; ++i)
            if (!(taken >> i & 1) && (top < 0 || scoring.add[i] > scoring.add[top])) top = i;
        taken |= 1u << top;
        loss += scoring.add[top];
    }
    return (scoring.sum - loss) * scoring.factor;
}

// The best laying whose score does not pass the cap; false when there is none.
bool CappedLaying(const FittingWord& word, const SlotScoring& scoring, const SearchSetup& setup, Laying& out) {
    if (LowestScore(scoring, word.length, setup.blanks) > setup.cap) return false;
    CappedSearch search{word, scoring, setup.cap, false, Laying{}};
    TryBlanks(search, 0, setup.blanks, 0, 0);
    out = search.pick;
    return search.found;
}

int CompareLetters(const int* a, const int* b, int length) {
    for (int i = 0; i < length; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// The order of plays: score, then the shorter word, the leftmost slot, the word
// alphabetically, fewer blanks, blanks on earlier letters.
bool Beats(const FittingWord& word, int slot, const Laying& laying, const Candidate& best) {
    if (!best.found) return true;
    if (laying.score != best.score) return laying.score > best.score;
    if (word.length != best.length) return word.length < best.length;
    if (slot != best.slot) return slot < best.slot;
    int order = CompareLetters(word.letter, best.letter, word.length);
    if (order != 0) return order < 0;
    if (laying.blanks != best.blanks) return laying.blanks < best.blanks;
    return laying.mask < best.mask;
}

// False when no score up to `highest` on this slot could overtake the best so far.
bool CouldBeat(int highest, int length, int slot, const Candidate& best) {
    if (!best.found || highest > best.score) return true;
    if (highest < best.score) return false;
    return length < best.length || (length == best.length && slot <= best.slot);
}

void Keep(const FittingWord& word, int slot, const Laying& laying, Candidate& best) {
    best.found = true;
    best.score = laying.score;
    best.length = word.length;
    best.slot = slot;
    best.blanks = laying.blanks;
    best.mask = laying.mask;
    std::copy(word.letter, word.letter + word.length, best.letter);
}

// No laying of the word from slot scores more: every bonus on its dearest letter.
int ScoreBound(const FittingWord& word, const SearchSetup& setup, int slot) {
    int extra = setup.extraFactor[slot][word.length];
    return (word.valueSum + word.valueTop * extra) * setup.wordFactor[slot][word.length];
}

void ScoreWord(const FittingWord& word, const SearchSetup& setup, Candidate& best) {
    for (int slot = 1; slot + word.length - 1 <= kBoardSlots; ++slot) {
        if (!CouldBeat(std::min(ScoreBound(word, setup, slot), setup.cap), word.length, slot, best)) continue;
        SlotScoring scoring = ScoreOnSlot(word, setup, slot);
        Laying laying = HighestLaying(word, scoring);
        if (!CouldBeat(std::min(laying.score, setup.cap), word.length, slot, best)) continue;
        if (laying.score > setup.cap && !CappedLaying(word, scoring, setup, laying)) continue;
        if (!MeetsTarget(laying.score, setup.direction, setup.target)) continue;
        if (Beats(word, slot, laying, best)) Keep(word, slot, laying, best);
    }
}

// Letters of the first twelve the rack holds none of (codes 27..31 count too).
inline int UnheldLetters(uint32_t group0, uint32_t group1, const SearchSetup& setup) {
    const uint8_t* three = setup.unheldInThree;
    return three[group0 & 0x7FFF] + three[group0 >> 15] + three[group1 & 0x7FFF] + three[group1 >> 15];
}

Candidate ScanBank(const SearchSetup& setup) {
    Candidate best;
    if (setup.longest < 2) return best;
    const uint32_t past0 = setup.pastLongest[0], past1 = setup.pastLongest[1];
    size_t records = std::min(WordBank.Size() / kWordRecordBytes, kSearchedRecords);
    const uint8_t* p = WordBank.Data();
    FittingWord word;
    for (size_t n = 0; n < records; ++n, p += kWordRecordBytes) {
        uint32_t group0 = LoadGroup(p), group1 = LoadGroup(p + 4);
        bool tooLong = ((group0 & past0) | (group1 & past1) | LoadGroup(p + 8)) != 0;
        if (tooLong | (UnheldLetters(group0, group1, setup) > setup.blanks)) continue;
        if (!FitsRack(group0 | uint64_t{group1} << 30, setup, word)) continue;
        ScoreWord(word, setup, best);
    }
    return best;
}

BestPlay ToBestPlay(const Candidate& best) {
    BestPlay play;
    if (!best.found) return play;
    play.found = true;
    for (int i = 0; i < best.length; ++i) play.word += static_cast<char>('A' + best.letter[i] - 1);
    play.blankMask = best.mask;
    play.slot = best.slot;
    play.score = best.score;
    return play;
}

}  // namespace

BestPlay FindBestPlay(std::span<const int> rack, std::span<const int> slotBonus, int direction, int target) {
    return ToBestPlay(ScanBank(MakeSetup(rack, slotBonus, direction, target)));
}

BestPlay FindGameBestPlay() {
    return FindBestPlay(std::span<const int>(RackLetter + 1, kRackTiles), BoardBonus, TargetDirection, TargetScore);
}
