/*
 * Turns a GameCheckpoint into key=value lines and reads such lines back, and decides which running
 * copy may use the checkpoint file. Writing goes from CheckpointLines to WriteCheckpointFile.
 * Reading goes from ReadCheckpointFile, which caps the line count, to ParseCheckpoint.
 * ParseCheckpoint first loads every line into a Fields map that refuses repeated keys, then pulls
 * each value through a range-checked getter that keeps the first failure as the reason. The game
 * is built in a local copy and given to the caller only once every check has passed.
 * ClaimCheckpoint and ReleaseCheckpointClaim share file-scope state that keeps a lock object alive
 * for the run.
 */
#include "wordgame/game_checkpoint.h"

#include <map>
#include <memory>

#include "frame/text_fields.h"
#include "platform/files.h"
#include "wordgame/tile_bag.h"

namespace {

// A checkpoint has some 25 lines; a file of many more is not one, and reading
// it through would only cost time.
constexpr int kMaxCheckpointLines = 1000;
// A word can be no longer than the board has slots.
constexpr size_t kMaxWordLetters = kBoardSlots;
// Caps the bag, the played tiles, tiles_left and words, and (halved) the number of turns.
constexpr size_t kMaxTiles = 100;
// Far beyond any real game (a word scores a few hundred at most), and small
// enough that no sum of them overflows.
constexpr int64_t kMaxPoints = 100000000;

// A whole number as the writer writes it: an optional "-" and 1 to 18 digits,
// nothing else.
bool ReadWhole(const std::string& text, int64_t low, int64_t high, int64_t& value) {
    // A leading minus is skipped. An empty text or a lone "-" then fails the length test.
    size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // At most 18 digits keeps v below 10^18, inside int64_t, so neither the loop nor the negation
    // can overflow.
    if (text.size() == at || text.size() - at > 18) return false;
    int64_t v = 0;
    for (size_t k = at; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
        v = v * 10 + (text[k] - '0');
    }
    if (at == 1) v = -v;
    // Example: "-3" read with the range -1..1 parses to -3 and fails here, and value is left as it
    // was.
    if (v < low || v > high) return false;
    value = v;
    return true;
}

// Letters only (A..Z, "?"), and "-" where allowed, up to a length.
bool ValidLetters(const std::string& text, size_t most, bool noTileAllowed) {
    // The length is checked before the characters. An empty text passes.
    if (text.size() > most) return false;
    for (char c : text)
        if (CheckpointLetterValue(c) == 0 && !(noTileAllowed && c == '-')) return false;
    return true;
}

// The turns as one value: "direction,target,word,score,earned,found,top word,top
// score" for each, separated by ";" (words hold letters and "?" only).
std::string TurnsText(const std::vector<Turn>& turns) {
    std::string out;
    for (const Turn& t : turns) {
        // The separator goes only between entries, so no turns give an empty string, which
        // ReadTurns reads back as no turns.
        if (!out.empty()) out += ';';
        // Example: direction -1, target 40, word CAT scoring 12 and earned, top play found as DOG
        // scoring 20 gives "-1,40,CAT,12,1,1,DOG,20".
        out += std::to_string(t.direction) + "," + std::to_string(t.target) + "," + t.word + "," +
               std::to_string(t.score) + "," + (t.earned ? "1" : "0") + "," + (t.top.found ? "1" : "0") + "," +
               t.top.word + "," + std::to_string(t.top.score);
    }
    return out;
}

// Always at least one part: an empty text gives one empty string and a trailing separator gives an
// empty last part, so field counts stay exact.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t end; (end = text.find(separator, at)) != std::string::npos; at = end + 1)
        parts.push_back(text.substr(at, end - at));
    parts.push_back(text.substr(at));
    return parts;
}

// Capitals, plus either lower-case letters or "?" as the caller chooses. An empty word passes.
bool WordOfLetters(const std::string& word, bool blanksAsLowerCase) {
    if (word.size() > kMaxWordLetters) return false;
    for (char c : word) {
        const bool letter = (c >= 'A' && c <= 'Z') || (blanksAsLowerCase ? (c >= 'a' && c <= 'z') : c == '?');
        if (!letter) return false;
    }
    return true;
}

// Reads TurnsText back; false for anything it would not have written. A game has
// at most 50 words (each takes two of the 100 tiles).
bool ReadTurns(const std::string& text, std::vector<Turn>& turns) {
    turns.clear();
    // An empty value means no turns, rather than one empty entry that would fail the eight-field
    // test.
    if (text.empty()) return true;
    const std::vector<std::string> entries = Split(text, ';');
    // More than 50 entries is refused before any of them is parsed.
    if (entries.size() > kMaxTiles / 2) return false;
    for (const std::string& entry : entries) {
        const std::vector<std::string> f = Split(entry, ',');
        if (f.size() != 8) return false;
        int64_t direction = 0, target = 0, score = 0, earned = 0, found = 0, topScore = 0;
        // The direction must be -1 or 1. The played word (field 2) takes "?" for blanks, while the
        // top word (field 6) takes lower-case letters instead.
        if (!ReadWhole(f[0], -1, 1, direction) || direction == 0 || !ReadWhole(f[1], 0, kMaxPoints, target) ||
            !WordOfLetters(f[2], false) || !ReadWhole(f[3], 0, kMaxPoints, score) || !ReadWhole(f[4], 0, 1, earned) ||
            !ReadWhole(f[5], 0, 1, found) || !WordOfLetters(f[6], true) || !ReadWhole(f[7], 0, kMaxPoints, topScore))
            return false;
        // A Turn is built only once all eight fields have passed.
        Turn t;
        t.direction = static_cast<int>(direction);
        t.target = static_cast<int>(target);
        t.word = f[2];
        t.score = static_cast<int>(score);
        t.earned = earned == 1;
        t.top.found = found == 1;
        t.top.word = f[6];
        t.top.score = static_cast<int>(topScore);
        turns.push_back(t);
    }
    return true;
}

// The reading of one file: its keys, each at most once.
class Fields {
public:
    // Lines without "=" (such as the leading "; " line) are skipped. Only the first "=" splits,
    // and both sides are trimmed, so "score = 5" gives key score and value 5.
    bool Add(const std::string& line, std::string& problem) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return true;  // not a field: ignored
        const std::string key = TrimBlanks(line.substr(0, eq));
        // emplace keeps the earlier value and reports false for a key already present, so a
        // repeated key refuses the whole file.
        if (!values_.emplace(key, TrimBlanks(line.substr(eq + 1))).second) {
            // The key is cut to 40 characters so a long junk line cannot make a long message. This
            // reason goes straight to the caller, not through Fail.
            problem = "the key " + key.substr(0, 40) + " is given twice";
            return false;
        }
        return true;
    }
    bool Has(const std::string& key) const { return values_.count(key) > 0; }
    // Each getter notes the first missing or bad key in problem and then fails.
    bool Text(const std::string& key, std::string& out) {
        auto it = values_.find(key);
        if (it == values_.end()) return Fail("no " + key);
        out = it->second;
        return true;
    }
    bool Number(const std::string& key, int64_t low, int64_t high, int64_t& out) {
        std::string text;
        if (!Text(key, text)) return false;
        if (!ReadWhole(text, low, high, out)) return Fail("bad " + key);
        return true;
    }
    // Narrows to int after the range check, so each caller's range must fit in int.
    bool Number(const std::string& key, int64_t low, int64_t high, int& out) {
        int64_t v = 0;
        if (!Number(key, low, high, v)) return false;
        out = static_cast<int>(v);
        return true;
    }
    bool Turns(const std::string& key, std::vector<Turn>& out) {
        std::string text;
        if (!Text(key, text)) return false;
        if (!ReadTurns(text, out)) return Fail("bad " + key);
        return true;
    }
    // A whole number of 0..2^64-1 written in decimal digits; a missing key reads as 0.
    bool OptionalUnsigned(const std::string& key, uint64_t& out) {
        auto it = values_.find(key);
        out = 0;
        if (it == values_.end()) return true;
        const std::string& text = it->second;
        // Twenty digits is the length of 2^64-1. An empty value is refused rather than read as 0.
        if (text.empty() || text.size() > 20) return Fail("bad " + key);
        uint64_t v = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return Fail("bad " + key);
            const uint64_t digit = static_cast<uint64_t>(c - '0');
            // Tests before multiplying: v*10+digit fits exactly when v <= (UINT64_MAX-digit)/10.
            // For example, 18446744073709551615 passes, while ...616 fails at its last digit.
            if (v > (UINT64_MAX - digit) / 10) return Fail("bad " + key);
            v = v * 10 + digit;
        }
        out = v;
        return true;
    }
    bool LetterText(const std::string& key, size_t most, bool noTileAllowed, std::string& out) {
        if (!Text(key, out)) return false;
        if (!ValidLetters(out, most, noTileAllowed)) return Fail("bad " + key);
        return true;
    }
    // Keeps only the first reason and always returns false, so a call can stand in a && chain or
    // be assigned to ok.
    bool Fail(const std::string& why) {
        if (problem_.empty()) problem_ = why;
        return false;
    }
    const std::string& Problem() const { return problem_; }

private:
    std::map<std::string, std::string> values_;
    std::string problem_;
};

// Fills best[1..30]; best[0] is left as it was.
bool ReadBest(Fields& fields, std::array<int, 31>& best) {
    std::string text;
    if (!fields.Text("game_best", text)) return false;
    size_t at = 0;
    for (int k = 1; k <= 30; ++k) {
        const size_t comma = text.find(',', at);
        const bool last = k == 30;
        // Thirty numbers, with a comma between each and none after the last.
        if (last != (comma == std::string::npos)) return fields.Fail("bad game_best");
        int64_t v = 0;
        // Each piece must be a number from 0 to INT_MAX. An empty piece, as in ",,", fails
        // ReadWhole.
        if (!ReadWhole(text.substr(at, last ? std::string::npos : comma - at), 0, 2147483647, v))
            return fields.Fail("bad game_best");
        best[k] = static_cast<int>(v);
        // After the last number comma is npos and at wraps to 0, but the loop ends there.
        at = comma + 1;
    }
    return true;
}

}  // namespace

char CheckpointLetter(int letter) {
    if (letter >= 1 && letter <= 26) return static_cast<char>('A' + letter - 1);
    if (letter == kBlankLetter) return '?';
    // Any other value, -1 among them, is written as no tile.
    return '-';
}

int CheckpointLetterValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c == '?') return kBlankLetter;
    // Returning 0 lets ValidLetters refuse "-" and every other character unless a missing tile is
    // allowed.
    return 0;
}

std::vector<std::string> CheckpointLines(const GameCheckpoint& g) {
    std::string best;
    for (int k = 1; k <= 30; ++k) best += (k > 1 ? "," : "") + std::to_string(g.best[k]);
    // tiles_left is written from the bag length so that ParseCheckpoint can cross-check the two.
    std::vector<std::string> lines = {
        "; Wordloom: the game in progress, resumed at the next start",
        "version=" + std::to_string(kCheckpointVersion),
        "started=" + std::to_string(g.started),
        "played_ms=" + std::to_string(g.playedMs),
        "mode=" + std::to_string(g.mode),
        "level=" + std::to_string(g.level),
        "flags=" + std::to_string(g.flags),
        "rack=" + g.rack,
        "bag=" + g.bag,
        "tiles_left=" + std::to_string(g.bag.size()),
        "played=" + g.played,
        "score=" + std::to_string(g.score),
        "pending=" + std::to_string(g.pending),
        "last_word=" + g.lastWord,
        "last_score=" + std::to_string(g.lastWordScore),
        "last_result=" + std::to_string(g.lastResult),
        "best_word=" + g.bestWord,
        "best_score=" + std::to_string(g.bestWordScore),
        "target_direction=" + std::to_string(g.targetDirection),
        "target_score=" + std::to_string(g.targetScore),
        "bonus=" + std::to_string(g.bonusGiven),
        "badges=" + std::to_string(g.badges),
        "game_best=" + best,
        "words=" + std::to_string(g.words),
        "daily_state=" + std::to_string(g.dailyState),
        "turns=" + TurnsText(g.turns),
    };
    // The record lines are written only for an ended game. ParseCheckpoint requires all three once
    // any one of them is present.
    if (g.recorded != 0) {
        lines.push_back("recorded=" + std::to_string(g.recorded));
        lines.push_back("record_name=" + g.recordName);
        lines.push_back("record_quit=" + std::to_string(g.recordQuit));
    }
    return lines;
}

bool ParseCheckpoint(const std::vector<std::string>& lines, GameCheckpoint& out, std::string& problem) {
    Fields f;
    for (const std::string& line : lines)
        if (!f.Add(line, problem)) return false;
    GameCheckpoint g;
    int version = 0;
    int64_t tilesLeft = 0;
    // The version is read first, so a file of another version is refused for its version rather
    // than for a missing or unfamiliar field.
    if (!f.Number("version", 0, 1000000, version)) {
        problem = f.Problem();
        return false;
    }
    if (version != kCheckpointVersion) {
        problem = "version " + std::to_string(version) + " is not " + std::to_string(kCheckpointVersion);
        return false;
    }
    const int64_t kMaxInt = 2147483647;
    // Only words, daily_state and turns may be missing (they read as 0 or an empty list). Every
    // other key is required and range-checked, and the && chain stops at the first failure.
    bool ok = f.Number("started", 0, INT64_MAX / 2, g.started) && f.Number("played_ms", 0, 1000000000000LL, g.playedMs) &&
              f.Number("mode", 0, kMaxInt, g.mode) && f.Number("level", 0, kMaxInt, g.level) &&
              f.Number("flags", 0, kMaxInt, g.flags) && f.LetterText("rack", kRackTiles, true, g.rack) &&
              f.LetterText("bag", kMaxTiles, false, g.bag) && f.Number("tiles_left", 0, kMaxTiles, tilesLeft) &&
              f.LetterText("played", kMaxTiles, false, g.played) &&
              f.Number("score", -kMaxPoints, kMaxPoints, g.score) &&
              f.Number("pending", -kMaxPoints, kMaxPoints, g.pending) &&
              f.LetterText("last_word", kMaxWordLetters, false, g.lastWord) &&
              f.Number("last_score", 0, kMaxPoints, g.lastWordScore) && f.Number("last_result", -1, 1, g.lastResult) &&
              f.LetterText("best_word", kMaxWordLetters, false, g.bestWord) &&
              f.Number("best_score", 0, kMaxPoints, g.bestWordScore) &&
              f.Number("target_direction", -1, 1, g.targetDirection) &&
              f.Number("target_score", 0, kMaxPoints, g.targetScore) && f.Number("bonus", 0, 1, g.bonusGiven) &&
              f.Number("badges", 0, kMaxInt, g.badges) && ReadBest(f, g.best) &&
              (!f.Has("words") || f.Number("words", 0, kMaxTiles, g.words)) &&
              f.OptionalUnsigned("daily_state", g.dailyState) &&
              (!f.Has("turns") || f.Turns("turns", g.turns));
    // LetterText only caps the length; the rack must hold exactly kRackTiles characters.
    if (ok && g.rack.size() != static_cast<size_t>(kRackTiles)) ok = f.Fail("the rack holds no nine places");
    if (ok && static_cast<int64_t>(g.bag.size()) != tilesLeft) ok = f.Fail("tiles_left disagrees with the bag");
    // The range -1..1 lets 0 through, but a target direction must be -1 or 1.
    if (ok && g.targetDirection == 0) ok = f.Fail("bad target_direction");
    if (ok && (f.Has("recorded") || f.Has("record_name") || f.Has("record_quit"))) {
        // recorded must be at least 1, because 0 is what marks a game that was not recorded.
        ok = f.Number("recorded", 1, INT64_MAX / 2, g.recorded) && f.Text("record_name", g.recordName) &&
             f.Number("record_quit", 0, 1, g.recordQuit);
    }
    if (!ok) {
        problem = f.Problem();
        return false;
    }
    // The caller's game is assigned only here, after every check.
    out = g;
    return true;
}

bool WriteCheckpointFile(const std::string& path, const GameCheckpoint& game, std::string& problem) {
    platform::TextWriter out(path);
    for (const std::string& line : CheckpointLines(game)) out.WriteLine(line);
    // Success is whatever Commit reports. problem always takes the writer's reason, which may be
    // empty.
    const bool ok = out.Commit();
    problem = out.Problem();
    return ok;
}

CheckpointFile ReadCheckpointFile(const std::string& path, GameCheckpoint& game, std::string& problem) {
    const int type = platform::FileType(path);
    // A missing file is not a failure: kNone leaves problem untouched.
    if (type == platform::kNoFile) return CheckpointFile::kNone;
    if (type != platform::kPlainFile) {
        problem = "not a file";
        return CheckpointFile::kRefused;
    }
    platform::TextReader in(path);
    if (!in.IsOpen()) {
        problem = "cannot be opened";
        return CheckpointFile::kRefused;
    }
    std::vector<std::string> lines;
    while (!in.Eof()) {
        // The test comes before each read, so at most kMaxCheckpointLines lines are ever held.
        if (static_cast<int>(lines.size()) >= kMaxCheckpointLines) {
            problem = "too long";
            return CheckpointFile::kRefused;
        }
        lines.push_back(in.ReadLine());
    }
    if (in.Failed()) {
        problem = "could not be read through";
        return CheckpointFile::kRefused;
    }
    return ParseCheckpoint(lines, game, problem) ? CheckpointFile::kRead : CheckpointFile::kRefused;
}

bool RemoveCheckpointFile(const std::string& path) {
    // Also succeeds when the delete fails because no file was there.
    return platform::DeleteFile(path) || platform::FileType(path) == platform::kNoFile;
}

namespace {
enum class Claim { kNotAsked, kOwner, kOtherCopy };
// The answer of this run, cached after the first ask.
Claim claim = Claim::kNotAsked;
std::unique_ptr<platform::FileLock> claimLock;
}  // namespace

// Only the first call of a run (or the first after a release) makes the lock. claimLock keeps the
// lock object alive afterwards, and later calls return the cached answer.
bool ClaimCheckpoint() {
    if (claim == Claim::kNotAsked) {
        claimLock = std::make_unique<platform::FileLock>(kCheckpointLockName);
        claim = claimLock->HeldElsewhere() ? Claim::kOtherCopy : Claim::kOwner;
    }
    return claim == Claim::kOwner;
}

void ReleaseCheckpointClaim() {
    // Drops the lock object and forgets the answer.
    claimLock.reset();
    claim = Claim::kNotAsked;
}
