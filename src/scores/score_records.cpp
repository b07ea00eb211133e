#include "scores/score_records.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "frame/closing_screen.h"
#include "frame/debug_log.h"
#include "frame/messages.h"
#include "frame/text_fields.h"
#include "platform/files.h"
#include "scores/score_merge.h"
#include "shared/program_state.h"

std::list<Scores> ScoresList;
std::string PlayerName = "Player";
int ScoresLoaded = 0;

int Scores::Compare(const Scores& other) const {
    // Compared rather than subtracted: timestamps read from a damaged file may be
    // anywhere in the 64-bit range, where the difference would overflow.
    if (other.Timestamp > Timestamp) return 1;
    if (other.Timestamp < Timestamp) return -1;
    return 0;
}

void SortScores() {
    // std::list::sort is stable: records of the same second keep their order.
    ScoresList.sort([](const Scores& a, const Scores& b) { return a.Compare(b) < 0; });
}

std::string CleanScoreName(const std::string& name) {
    std::string clean;
    clean.reserve(name.size());
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || c == '|') continue;
        clean.push_back(c);
    }
    return TrimBlanks(clean);
}

namespace {
// Small counts and flags are stored as their absolute value.
int ReadFlagField(const std::string& line, int n) { return std::abs(ReadInt(GetField(line, '|', n))); }

Scores ReadRecord(const std::string& first, const std::string& second) {
    Scores r;
    r.Score = ReadDecimal(GetField(first, '|', 1));
    // Kept as it will be written again, so memory and file agree.
    r.Name = CleanScoreName(GetField(first, '|', 2));
    r.Badges = ReadFlagField(first, 3);
    r.Timestamp = ReadDecimal(GetField(first, '|', 4));
    r.Level = ReadFlagField(first, 5);
    r.GameMode = ReadFlagField(first, 6);
    r.GameFlags = ReadFlagField(first, 7);
    r.Quit = ReadFlagField(first, 8);
    for (int i = 1; i <= 30; ++i) r.Best[i] = ReadFlagField(second, i);
    return r;
}

std::string FirstLine(const Scores& r) {
    return std::to_string(r.Score) + "|" + CleanScoreName(r.Name) + "|" + std::to_string(r.Badges) + "|" +
           std::to_string(r.Timestamp) + "|" + std::to_string(r.Level) + "|" + std::to_string(r.GameMode) + "|" +
           std::to_string(r.GameFlags) + "|" + std::to_string(r.Quit);
}

std::string SecondLine(const Scores& r) {
    std::string line;
    for (int i = 1; i <= 30; ++i) {
        if (i > 1) line += "|";
        line += std::to_string(r.Best[i]);
    }
    return line;
}

// A record is known by its stored text; equal games of the same second are told
// apart by counting them.
using RecordCounts = std::map<std::string, int>;

std::string RecordText(const Scores& r) { return FirstLine(r) + "\n" + SecondLine(r); }

RecordCounts CountRecords(const std::list<Scores>& list) {
    RecordCounts counts;
    for (const Scores& r : list) ++counts[RecordText(r)];
    return counts;
}

int CountOf(const RecordCounts& counts, const std::string& text) {
    auto it = counts.find(text);
    return it == counts.end() ? 0 : it->second;
}

// What the scores file held when this run last read or wrote it. Set against
// ScoresList it tells what this run changed; set against the file as it is now,
// what other copies of the program changed.
std::string knownPath;
RecordCounts knownRecords;

// The file a path names now: a relative path depends on the current folder.
std::string FullPath(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : platform::CurrentDir() + path;
}

RecordCounts KnownRecords(const std::string& path) {
    return FullPath(path) == knownPath ? knownRecords : RecordCounts{};
}

void Remember(const std::string& path) {
    knownPath = FullPath(path);
    knownRecords = CountRecords(ScoresList);
}

enum class FileState { Missing, Unreadable, Read };

// wholeRecords: a last record cut short (the file ends mid-line) is left out,
// since every save writes whole lines: it is a damaged copy, not a game.
FileState ReadRecords(const std::string& path, std::list<Scores>& records, bool wholeRecords = false) {
    const int type = platform::FileType(path);
    // Something that is no file (a FIFO, a link that leads nowhere or in a loop)
    // counts as a file that cannot be read: it is never replaced.
    if (type == platform::kNoFile && !platform::NameTaken(path)) return FileState::Missing;
    if (type != platform::kPlainFile) return FileState::Unreadable;
    platform::TextReader in(path);
    if (!in.IsOpen()) return FileState::Unreadable;
    size_t skipped = 0;
    while (!in.Eof()) {
        const std::string line = in.ReadLine();
        if (line.find('|') == std::string::npos) continue;
        const std::string best = in.ReadLine();  // a missing line gives thirty zeros
        if (records.size() >= kMaxScoreRecords) {
            ++skipped;
            continue;
        }
        records.push_back(ReadRecord(line, best));
        if (wholeRecords && !in.LineEnded()) records.pop_back();
    }
    // Records after a failed read were never seen: the file counts as unread.
    if (in.Failed()) return FileState::Unreadable;
    if (skipped > 0) LogLine("\tScores file: " + std::to_string(skipped) + " records beyond the limit ignored");
    return FileState::Read;
}

// Takes in what the file holds now: each record is kept as often as the file
// has it, plus what this run added, minus what this run removed (pruned or
// renamed). Games another copy stored are thereby added, and games either copy
// removed stay removed.
void MergeStoredRecords(const std::string& path, const std::list<Scores>& stored) {
    // Records that vanished from the file without another copy pruning or
    // renaming them (an emptied or older file) are kept (score_merge.h).
    RecordCounts wanted = MergedRecordCounts(KnownRecords(path), stored, ScoresList);
    RecordCounts have;
    for (auto it = ScoresList.begin(); it != ScoresList.end();) {
        const std::string text = RecordText(*it);
        if (have[text] < wanted[text]) {
            ++have[text];
            ++it;
        } else {
            it = ScoresList.erase(it);
        }
    }
    for (const Scores& r : stored) {
        const std::string text = RecordText(r);
        if (have[text] < wanted[text]) {
            ++have[text];
            ScoresList.push_back(r);
        }
    }
}

// Games kept aside join the list unless it has them already.
int MergeAsideRecords(const std::list<Scores>& aside) {
    RecordCounts have = CountRecords(ScoresList), added;
    int count = 0;
    for (const Scores& r : aside) {
        const std::string text = RecordText(r);
        if (++added[text] > have[text]) {
            ++have[text];
            ScoresList.push_back(r);
            ++count;
        }
    }
    return count;
}

bool WriteRecords(const std::string& path, const std::list<Scores>& records, std::string& problem) {
    platform::TextWriter out(path);
    for (const Scores& r : records) {
        out.WriteLine(FirstLine(r));
        out.WriteLine(SecondLine(r));
    }
    const bool ok = out.Commit();
    problem = out.Problem();
    return ok;
}

// A problem with the scores goes to the log in detail and on screen in short.
void TellPlayer(const std::string& detail, const std::string& message) {
    LogLine("\t" + detail);
    AddComment(message, 1);
}

// What this run last put into the aside file. A game renamed since (its name
// confirmed after it was kept) is taken out again, so it is kept once, under its
// new name.
RecordCounts asideByRun;

// When the scores file cannot take this run's games, they go to the aside file,
// together with what it holds already.
void KeepAside(const std::string& path, const std::string& reason) {
    // Only the games of this run: the file holds the others.
    const RecordCounts known = KnownRecords(path), mine = CountRecords(ScoresList);
    std::list<Scores> games;
    RecordCounts seen;
    for (const Scores& r : ScoresList) {
        const std::string text = RecordText(r);
        if (++seen[text] <= CountOf(mine, text) - CountOf(known, text)) games.push_back(r);
    }
    if (games.empty()) {
        TellPlayer(reason + "; no new games to keep", reason + ": the file is left as it is");
        return;
    }
    const std::string asidePath = AsideFileName(path);
    std::list<Scores> kept;
    if (ReadRecords(asidePath, kept) == FileState::Unreadable) {
        TellPlayer(reason + "; " + asidePath + " cannot be read either", "Scores could not be saved!");
        return;
    }
    const RecordCounts gameCounts = CountRecords(games);
    RecordCounts dropped;
    for (const auto& [text, n] : asideByRun) dropped[text] = std::max(0, n - CountOf(gameCounts, text));
    size_t removed = 0;
    for (auto it = kept.begin(); it != kept.end();) {
        int& drop = dropped[RecordText(*it)];
        if (drop > 0) {
            --drop;
            it = kept.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    RecordCounts have = CountRecords(kept), wanted;
    size_t added = 0;
    for (const Scores& r : games) {
        const std::string text = RecordText(r);
        if (have[text] < ++wanted[text]) {
            ++have[text];
            kept.push_back(r);
            ++added;
        }
    }
    kept.sort([](const Scores& a, const Scores& b) { return a.Compare(b) < 0; });
    std::string problem;
    if (added + removed > 0 && !WriteRecords(asidePath, kept, problem)) {
        TellPlayer(reason + "; " + asidePath + " could not be written: " + problem, "Scores could not be saved!");
        return;
    }
    asideByRun = gameCounts;
    TellPlayer(reason + "; games kept in " + asidePath, reason + ": games kept in " + asidePath);
}
}  // namespace

std::string ScoreRecordText(const Scores& record) { return RecordText(record); }

std::string AsideFileName(const std::string& path) { return path + ".kept"; }

void ReadScoresFile(const std::string& path) {
    std::list<Scores> stored;
    const FileState state = ReadRecords(path, stored);
    if (state == FileState::Read) {
        ScoresList = std::move(stored);
        Remember(path);
    } else if (state == FileState::Unreadable) {
        TellPlayer("Scores file " + path + " could not be read; it is left as it is",
                   "Scores file unreadable: it is left as it is");
    }
    std::list<Scores> aside;
    int restored = 0;
    if (ReadRecords(AsideFileName(path), aside) == FileState::Read) restored = MergeAsideRecords(aside);
    if (restored > 0) LogLine("\tGames kept aside earlier: " + std::to_string(restored));
    SortScores();
    // The newest record's name, even when the file was not in date order.
    if ((state == FileState::Read || restored > 0) && !ScoresList.empty()) PlayerName = ScoresList.front().Name;
}

void LoadScores() {
    RegisterSaver(kSaveScores, SaveScores);
    if (ScoresLoaded) return;
    ScoresLoaded = 1;
    ReadScoresFile(kScoresFileName);
}

bool WriteScoresFile(const std::string& path) {
    // Another copy of the game saving at the same moment (both closing at a
    // logout) waits, so neither replaces the file with a list lacking the other's game.
    platform::FolderLock lock(path);
    std::list<Scores> stored;
    const FileState state = ReadRecords(path, stored, true);
    // Records that were never read must not be replaced by a list without them.
    if (state == FileState::Unreadable) {
        KeepAside(path, "Scores file unreadable");
        return false;
    }
    if (state == FileState::Read) MergeStoredRecords(path, stored);
    std::list<Scores> aside;
    const bool hadAside = ReadRecords(AsideFileName(path), aside) == FileState::Read;
    if (hadAside) MergeAsideRecords(aside);
    SortScores();
    std::string problem;
    if (!WriteRecords(path, ScoresList, problem)) {
        LogLine("\tScores file " + path + " could not be written: " + problem);
        KeepAside(path, "Scores could not be saved");
        return false;
    }
    Remember(path);
    // The scores file now holds every game that was kept aside.
    if (hadAside) platform::DeleteFile(AsideFileName(path));
    asideByRun.clear();
    return true;
}

bool IsDailyRecord(const Scores& r) { return r.GameMode == kDailyMode; }

int DailyDateOf(const Scores& r) { return IsDailyRecord(r) ? r.Best[kDailyDateValue] : 0; }

bool IsDailyReplay(const Scores& r) { return IsDailyRecord(r) && r.Best[kDailyReplayValue] == 1; }

void SetPlayerName(const std::string& name) { PlayerName = name; }

void PruneScoreRecord(std::list<Scores>::iterator record) { ScoresList.erase(record); }

bool SaveScores() { return WriteScoresFile(kScoresFileName); }

Scores AddScoreRecord(const Scores& record) {
    // Stored as the file will hold it, so memory and file agree.
    Scores stored = record;
    stored.Name = CleanScoreName(record.Name);
    // In front, so that it also leads any record made in the same second.
    ScoresList.push_front(stored);
    SortScores();
    SaveScores();
    return stored;
}

void RenameScoreRecord(const Scores& stored, const std::string& name) {
    const std::string clean = CleanScoreName(name);
    if (clean == stored.Name) return;
    const std::string text = RecordText(stored);
    for (Scores& r : ScoresList) {
        if (RecordText(r) != text) continue;
        r.Name = clean;
        SaveScores();
        return;
    }
    // Not in the list any more: the game is stored again under its new name.
    Scores renamed = stored;
    renamed.Name = clean;
    AddScoreRecord(renamed);
}
