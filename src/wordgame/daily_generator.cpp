#include "wordgame/daily_generator.h"

#include <utility>

#include "platform/system.h"
#include "shared/program_state.h"

namespace {
uint64_t dailyState = 0;

constexpr uint64_t kStep = 0x9E3779B97F4A7C15ull;
// "Wordloom" in ASCII: keeps the dates' seeds away from small numbers.
constexpr uint64_t kSalt = 0x576F72646C6F6F6Dull;

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Next() {
    dailyState += kStep;
    return Mix(dailyState);
}
}  // namespace

uint64_t DailySeed(int dateKey) { return Mix(kSalt ^ static_cast<uint64_t>(static_cast<uint32_t>(dateKey))); }

uint64_t DailyGeneratorState() { return dailyState; }
void SetDailyGeneratorState(uint64_t state) { dailyState = state; }

int DailyRand(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    // The draw scaled into the range by a 128-bit product: exact integer steps,
    // the same on every machine, with no bias worth the name for ranges this small.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    const uint64_t pick = static_cast<uint64_t>((static_cast<unsigned __int128>(Next()) * range) >> 64);
    return static_cast<int>(lo + static_cast<int64_t>(pick));
}

int GameRand(int lo, int hi) { return CurrentGameMode == kDailyMode ? DailyRand(lo, hi) : platform::Rand(lo, hi); }
