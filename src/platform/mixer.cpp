// The mixing core: a pure function over buffers, so it can be tested exactly.
#include <algorithm>
#include <cmath>

#include "platform/audio.h"

namespace platform {

void MixVoices(MixVoice* voices, int voiceCount, float* out, int frames) {
    for (int v = 0; v < voiceCount; ++v) {
        MixVoice& voice = voices[v];
        if (!voice.playing || voice.paused || !voice.samples || voice.length <= 0) continue;
        double pan = std::clamp(voice.pan, -1.0, 1.0);
        double volume = std::clamp(voice.volume, 0.0, 1.0);
        float left = static_cast<float>(volume * std::min(1.0, 1.0 - pan));
        float right = static_cast<float>(volume * std::min(1.0, 1.0 + pan));
        double rate = voice.rate > 0 ? voice.rate : 0;
        for (int f = 0; f < frames; ++f) {
            if (voice.position >= static_cast<double>(voice.length)) {
                voice.playing = false;
                break;
            }
            int64_t i = static_cast<int64_t>(voice.position);
            double frac = voice.position - static_cast<double>(i);
            float a = voice.samples[i];
            float b = (i + 1 < voice.length) ? voice.samples[i + 1] : 0.0f;
            float s = static_cast<float>(a + (b - a) * frac);
            out[2 * f] += s * left;
            out[2 * f + 1] += s * right;
            voice.position += rate;
        }
        if (voice.position >= static_cast<double>(voice.length)) voice.playing = false;
    }
}

namespace {

// About 2 ms for the gain to come down and 150 ms for a peak to fade, at the
// mixer's rate: fast enough to catch a burst, slow enough not to distort a tone.
const double kAttack = 1.0 - std::exp(-1.0 / (0.002 * kMixRate));
const double kRelease = std::exp(-1.0 / (0.150 * kMixRate));
// Above this level the soft knee rounds what the gain has not yet caught.
constexpr double kKnee = 0.9;

double SoftKnee(double x) {
    double magnitude = std::fabs(x);
    if (magnitude <= kKnee) return x;
    // Slope 1 at the knee, approaching 1.0 without reaching it.
    double over = (magnitude - kKnee) / (1.0 - kKnee);
    double rounded = kKnee + (1.0 - kKnee) * over / (1.0 + over);
    return x < 0 ? -rounded : rounded;
}

}  // namespace

void LimitMix(MixLimiter& limiter, float* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        double left = out[2 * f], right = out[2 * f + 1];
        double peak = std::max(std::fabs(left), std::fabs(right));
        if (!std::isfinite(peak)) {
            out[2 * f] = out[2 * f + 1] = 0.0f;
            continue;
        }
        limiter.envelope = std::max(peak, limiter.envelope * kRelease);
        double target = limiter.envelope > kLimiterThreshold ? kLimiterThreshold / limiter.envelope : 1.0;
        if (target < limiter.gain) limiter.gain += (target - limiter.gain) * kAttack;
        else limiter.gain = target;
        if (limiter.gain == 1.0 && peak <= kLimiterThreshold) continue;  // quiet: untouched
        out[2 * f] = static_cast<float>(SoftKnee(left * limiter.gain));
        out[2 * f + 1] = static_cast<float>(SoftKnee(right * limiter.gain));
    }
}

}  // namespace platform
