// scores.dat: any bytes as the score history, read by LoadScores. Lines end at a
// line feed only (a zero byte is an ordinary byte), so the records read are
// exactly the lines holding "|" with the line after each; they must stay within
// the cap and come back the same after a save and a read (names as stored, that
// is cleaned of "|" and control characters).
#include <cstdio>

#include "fuzz_support.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "scores/score_records.h"

namespace {
bool SameRecord(const Scores& a, const Scores& b) {
    return a.Score == b.Score && a.Timestamp == b.Timestamp && a.Badges == b.Badges && a.Name == b.Name &&
           a.Best == b.Best && a.Level == b.Level && a.GameMode == b.GameMode && a.GameFlags == b.GameFlags &&
           a.Quit == b.Quit;
}

// The records a file holds, counted from its bytes as the reader is promised to
// see them: lines up to a line feed, carriage returns dropped, the first kMaxLine
// bytes of a line kept; a line with "|" starts a record and takes the next line.
size_t RecordsIn(const uint8_t* data, size_t size) {
    size_t records = 0, at = 0;
    bool takesNext = false;
    while (at < size) {
        bool bar = false;
        size_t kept = 0;
        for (; at < size && data[at] != '\n'; ++at) {
            if (data[at] == '\r') continue;
            if (kept++ < platform::TextReader::kMaxLine && data[at] == '|') bar = true;
        }
        ++at;  // the line feed
        if (takesNext) takesNext = false;
        else if (bar) {
            ++records;
            takesNext = true;
        }
    }
    return records < kMaxScoreRecords ? records : kMaxScoreRecords;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::EnableTestMode();
    EnterScratchFolder("scores");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInputFile(kScoresFileName, data, size);
    ScoresList.clear();
    PlayerName = "Player";
    ScoresLoaded = 0;  // LoadScores reads the file once per run
    LoadScores();

    if (ScoresList.size() > kMaxScoreRecords) FuzzFailure("more records than the cap");
    if (ScoresList.size() != RecordsIn(data, size))
        FuzzFailure("read " + std::to_string(ScoresList.size()) + " records of " + std::to_string(RecordsIn(data, size)));
    if (!ScoresList.empty() && PlayerName != ScoresList.front().Name) FuzzFailure("player name is not the newest");

    std::list<Scores> expected = ScoresList;
    for (Scores& r : expected) r.Name = CleanScoreName(r.Name);
    // A save merges with what the file holds: the last input's copy goes first.
    std::remove("again.dat");
    if (!WriteScoresFile("again.dat")) FuzzFailure("scores could not be written back");
    ReadScoresFile("again.dat");
    if (ScoresList.size() != expected.size())
        FuzzFailure("read back " + std::to_string(ScoresList.size()) + " records of " + std::to_string(expected.size()));
    auto it = expected.begin();
    int n = 1;
    for (const Scores& r : ScoresList) {
        if (!SameRecord(r, *it)) FuzzFailure("record " + std::to_string(n) + " changed in a save and a read");
        ++it;
        ++n;
    }
    return 0;
}
