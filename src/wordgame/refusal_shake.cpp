#include "wordgame/refusal_shake.h"

#include <cmath>
#include <cstdint>

#include "shared/clock.h"

namespace {

// When each shake started; none while still.
bool wordShaking = false, rackShaking = false;
int64_t wordShakeStart = 0, rackShakeStart = 0;

// A swing of 12 pixels every 50 ms that dies away over 300 ms.
int OffsetSince(bool shaking, int64_t start) {
    if (!shaking) return 0;
    const int64_t t = ClockMs() - start;
    if (t < 0 || t >= 300) return 0;
    return static_cast<int>(std::lround(12 * std::sin(t * M_PI / 25.0) * (1 - t / 300.0)));
}

}  // namespace

void ShakeWord() {
    wordShaking = true;
    wordShakeStart = ClockMs();
}

void ShakeRack() {
    rackShaking = true;
    rackShakeStart = ClockMs();
}

int WordShakeOffset() { return OffsetSince(wordShaking, wordShakeStart); }
int RackShakeOffset() { return OffsetSince(rackShaking, rackShakeStart); }

void StopShakes() { wordShaking = rackShaking = false; }
