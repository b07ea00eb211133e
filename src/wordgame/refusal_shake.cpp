#include "wordgame/refusal_shake.h"

#include <cmath>
#include <cstdint>

#include "shared/clock.h"

namespace {

constexpr int64_t kStill = -1;
constexpr int64_t kShakeMs = 300;

int64_t wordShakeStart = kStill;
int64_t rackShakeStart = kStill;

// A few quick swings (a period of 50 ms) of up to 12 pixels that die away over
// 300 ms.
int OffsetSince(int64_t start) {
    if (start == kStill) return 0;
    const int64_t t = ClockMs() - start;
    if (t < 0 || t >= kShakeMs) return 0;
    return static_cast<int>(std::lround(12 * std::sin(t * M_PI / 25.0) * (1 - t / 300.0)));
}

}  // namespace

void ShakeWord() { wordShakeStart = ClockMs(); }
void ShakeRack() { rackShakeStart = ClockMs(); }
int WordShakeOffset() { return OffsetSince(wordShakeStart); }
int RackShakeOffset() { return OffsetSince(rackShakeStart); }

void StopShakes() {
    wordShakeStart = kStill;
    rackShakeStart = kStill;
}
