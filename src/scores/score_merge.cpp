#include "scores/score_merge.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using Counts = std::map<std::string, int>;

int CountOf(const Counts& counts, const std::string& text) {
    auto it = counts.find(text);
    return it == counts.end() ? 0 : it->second;
}

// The game a record stands for, whatever its name: a rename changes only that.
std::string GameKey(const Scores& r) {
    Scores unnamed = r;
    unnamed.Name.clear();
    return ScoreRecordText(unnamed);
}

// Which of the records (newest first) the score panel's pruning removes: of the
// games of one kind (level, mode, flags), those past the newest kKeptNewestGames
// that are not among the best kKeptBestGames (of equal scores the newer ranks
// first).
std::vector<bool> PrunedByThePanel(const std::vector<const Scores*>& records) {
    using Kind = std::tuple<int, int, int>;
    std::map<Kind, std::vector<size_t>> kinds;
    for (size_t i = 0; i < records.size(); ++i)
        kinds[{records[i]->Level, records[i]->GameMode, records[i]->GameFlags}].push_back(i);
    std::vector<bool> pruned(records.size(), false);
    for (auto& [kind, members] : kinds) {
        if (members.size() <= static_cast<size_t>(kKeptNewestGames)) continue;
        // The best, by score and then by age (members stand newest first); a
        // replay of a daily game is never ranked, so never kept for its score.
        std::vector<size_t> ranked;
        for (size_t m : members)
            if (!IsDailyReplay(*records[m])) ranked.push_back(m);
        const size_t best = std::min(ranked.size(), static_cast<size_t>(kKeptBestGames));
        std::partial_sort(ranked.begin(), ranked.begin() + best, ranked.end(), [&](size_t a, size_t b) {
            return records[a]->Score != records[b]->Score ? records[a]->Score > records[b]->Score : a < b;
        });
        std::vector<bool> among(records.size(), false);
        for (size_t k = 0; k < best; ++k) among[ranked[k]] = true;
        for (size_t n = kKeptNewestGames; n < members.size(); ++n) pruned[members[n]] = !among[members[n]];
    }
    return pruned;
}

}  // namespace

std::map<std::string, int> MergedRecordCounts(const Counts& known, const std::list<Scores>& stored,
                                              const std::list<Scores>& mine) {
    Counts file, held;
    for (const Scores& r : stored) ++file[ScoreRecordText(r)];
    for (const Scores& r : mine) ++held[ScoreRecordText(r)];

    // Games another copy stored under a name this copy does not know: each may
    // account for one record of the same game that vanished (a rename there).
    std::map<std::string, const Scores*> byText;
    for (const Scores& r : stored) byText.emplace(ScoreRecordText(r), &r);
    std::map<std::string, int> renamedTo;
    for (const auto& [text, n] : file)
        renamedTo[GameKey(*byText[text])] += std::max(0, n - CountOf(known, text));
    // Per record text: another copy's additions are taken in; of the records
    // that vanished from the file, those renamed there are dropped and the rest
    // held here for now (pruned ones are dropped below).
    Counts wanted, vanished;
    for (const Scores& r : mine) byText.emplace(ScoreRecordText(r), &r);
    for (const auto& [text, n] : held) {
        const int inFile = CountOf(file, text), wasInFile = CountOf(known, text);
        int gone = std::max(0, wasInFile - inFile);
        int& renames = renamedTo[GameKey(*byText[text])];
        const int renamed = std::min(gone, renames);
        renames -= renamed;
        gone -= renamed;
        wanted[text] = std::max(0, n + std::max(0, inFile - wasInFile) - renamed);
        vanished[text] = std::min(gone, wanted[text]);
    }
    for (const auto& [text, n] : file)
        if (!held.count(text)) wanted[text] = std::max(0, n - CountOf(known, text));

    // A vanished record that the pruning rule drops from the merged list may
    // have been pruned by another copy: it is not written back.
    std::vector<const Scores*> merged;
    Counts taken;
    for (const std::list<Scores>* list : {&mine, &stored})
        for (const Scores& r : *list)
            if (taken[ScoreRecordText(r)] < CountOf(wanted, ScoreRecordText(r))) {
                ++taken[ScoreRecordText(r)];
                merged.push_back(&r);
            }
    std::stable_sort(merged.begin(), merged.end(), [](const Scores* a, const Scores* b) { return a->Compare(*b) < 0; });
    const std::vector<bool> pruned = PrunedByThePanel(merged);
    for (size_t i = 0; i < merged.size(); ++i) {
        if (!pruned[i]) continue;
        int& left = vanished[ScoreRecordText(*merged[i])];
        if (left > 0) {
            --left;
            --wanted[ScoreRecordText(*merged[i])];
        }
    }
    return wanted;
}
