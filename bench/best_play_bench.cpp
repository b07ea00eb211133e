// The best-play search against the plain pass over the same records
// (BM_PlainPass in dictionary_bench.cpp, in the same binary). One iteration
// searches every rack of a fixed mix once; read BM_BestPlay's "per_search" time
// against BM_PlainPass's time. The machine is shared, so compare CPU times and run
// with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "wordgame/best_play.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_bank.h"

namespace {

struct BenchRack {
    const char* letters;  // "?" is a blank
    int direction, target;
};

// Racks with no, one and two blanks, each against a "More than" and a "Less than"
// target, from easy to out of reach.
const BenchRack kRacks[] = {
    {"AEINRSTLO", 1, 1},   {"AEINRSTLO", -1, 12},  {"QTSRNLMCB", 1, 20},  {"BCDFGHKLM", -1, 6},
    {"UXSIAWZOE", 1, 60},  {"EOIOIONHF", -1, 25},  {"?EINRSTLA", 1, 1},   {"?EINRSTLA", -1, 12},
    {"Q?EINRST", 1, 100},  {"BCDFGHKL?", -1, 30},  {"??AEIRST", 1, 1},    {"??AEIRST", -1, 12},
    {"??ZQXJKVW", 1, 200}, {"??ZQXJKVW", -1, 6},   {"?OREEINDI", -1, 6},  {"??EEIOUAI", 1, 80},
};

std::vector<int> RackOf(const char* letters) {
    std::vector<int> rack;
    for (const char* p = letters; *p; ++p) rack.push_back(*p == '?' ? kBlankLetter : *p - 'A' + 1);
    return rack;
}

void BM_BestPlay(benchmark::State& state) {
    if (WordBank.PeekInt(0) != 33) LoadWordBank();  // record 0 is AA
    FillLetterTables();
    SetBonusLayout();
    std::vector<std::vector<int>> racks;
    for (const BenchRack& r : kRacks) racks.push_back(RackOf(r.letters));
    const size_t count = racks.size();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (size_t i = 0; i < count; ++i) {
            BestPlay play = FindBestPlay(racks[i], BoardBonus, kRacks[i].direction, kRacks[i].target);
            found += play.found;
            benchmark::DoNotOptimize(play.score);
        }
    }
    state.counters["found"] = found;
    state.counters["per_search"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BestPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
