// The mixing core, on known buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio.h"

namespace {

TEST(Mixer, AppliesVolumeAndPanToEachSide) {
    std::vector<float> samples(8, 0.5f);
    struct Case {
        double volume, pan, left, right;
    } cases[] = {{1, 0, 0.5, 0.5}, {0.5, 0, 0.25, 0.25}, {1, -1, 0.5, 0}, {1, 1, 0, 0.5}, {1, 0.5, 0.25, 0.5},
                 {1, -3, 0.5, 0}};
    for (const Case& c : cases) {
        platform::MixVoice v;
        v.samples = samples.data();
        v.length = 8;
        v.playing = true;
        v.volume = c.volume;
        v.pan = c.pan;
        std::vector<float> out(8, 0.0f);
        platform::MixVoices(&v, 1, out.data(), 4);
        EXPECT_FLOAT_EQ(out[0], c.left) << c.volume << " " << c.pan;
        EXPECT_FLOAT_EQ(out[1], c.right);
    }
}

TEST(Mixer, RateStepsThroughTheSampleWithLinearInterpolation) {
    std::vector<float> ramp = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    platform::MixVoice v;
    v.samples = ramp.data();
    v.length = 5;
    v.playing = true;
    v.rate = 0.5;
    std::vector<float> out(2 * 6, 0.0f);
    platform::MixVoices(&v, 1, out.data(), 6);
    const float expected[6] = {0, 0.5f, 1, 1.5f, 2, 2.5f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
    EXPECT_TRUE(v.playing);

    platform::MixVoice fast = v;
    fast.position = 0;
    fast.rate = 2;
    std::vector<float> out2(2 * 4, 0.0f);
    platform::MixVoices(&fast, 1, out2.data(), 4);
    EXPECT_FLOAT_EQ(out2[0], 0);
    EXPECT_FLOAT_EQ(out2[2], 2);
    EXPECT_FLOAT_EQ(out2[4], 4);
    EXPECT_FLOAT_EQ(out2[6], 0);  // past the end: silence, and the voice has stopped
    EXPECT_FALSE(fast.playing);
}

TEST(Mixer, PausedAndStoppedVoicesAddNothingAndVoicesSum) {
    std::vector<float> one(4, 1.0f);
    platform::MixVoice voices[3];
    for (auto& v : voices) {
        v.samples = one.data();
        v.length = 4;
        v.playing = true;
        v.volume = 0.25;
    }
    voices[1].paused = true;
    std::vector<float> out(8, 0.0f);
    platform::MixVoices(voices, 3, out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_DOUBLE_EQ(voices[1].position, 0);
    voices[0].playing = false;
    std::fill(out.begin(), out.end(), 0.0f);
    platform::MixVoices(voices, 3, out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);  // voice 2 has run out of samples by now
}

// A stereo buffer: a 440 Hz tone at the given peak, louder by burstGain between
// the frames burstFrom and burstTo (0 for none), the right side a little quieter.
std::vector<float> Tone(int frames, double peak, int burstFrom = 0, int burstTo = 0, double burstGain = 1) {
    std::vector<float> out(2 * frames);
    for (int f = 0; f < frames; ++f) {
        double level = (f >= burstFrom && f < burstTo) ? peak * burstGain : peak;
        double s = level * std::sin(2 * M_PI * 440.0 * f / platform::kMixRate);
        out[2 * f] = static_cast<float>(s);
        out[2 * f + 1] = static_cast<float>(0.9 * s);
    }
    return out;
}

// Samples that make a third equal one in a row on one side, at a level above
// 0.5: the flat tops that clipping leaves (a tone never holds still up there).
int FlatTopSamples(const std::vector<float>& buffer) {
    int flat = 0;
    for (size_t k = 4; k < buffer.size(); ++k)
        if (std::fabs(buffer[k]) > 0.5f && buffer[k] == buffer[k - 2] && buffer[k] == buffer[k - 4]) ++flat;
    return flat;
}

TEST(Limiter, QuietMaterialPassesUnchanged) {
    std::vector<float> in = Tone(44100, platform::kLimiterThreshold);
    std::vector<float> out = in;
    platform::MixLimiter limiter;
    platform::LimitMix(limiter, out.data(), 44100);
    EXPECT_EQ(out, in);
}

TEST(Limiter, ABurstFarAboveFullScaleStaysInsideWithoutFlatTopsAndQuietReturns) {
    const int frames = 3 * platform::kMixRate;
    // Half a second at four times full scale in the middle of a quiet tone.
    std::vector<float> in = Tone(frames, 0.5, platform::kMixRate, platform::kMixRate * 3 / 2, 8.0);
    // Cut into buffers of different sizes, as the audio device does: the state
    // carries over, so the result is the same.
    std::vector<float> whole;
    for (int chunk : {frames, 1024, 441, 1}) {
        std::vector<float> out = in;
        platform::MixLimiter limiter;
        for (int from = 0; from < frames; from += chunk)
            platform::LimitMix(limiter, out.data() + 2 * from, std::min(chunk, frames - from));
        if (whole.empty()) whole = out;
        EXPECT_EQ(out, whole) << "buffers of " << chunk;
    }
    float peak = 0;
    for (float s : whole) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.75f);  // turned down, not silenced
    EXPECT_EQ(FlatTopSamples(whole), 0);
    // Clipping the same burst leaves flat tops: the measure sees them.
    std::vector<float> clipped = in;
    for (float& s : clipped) s = std::clamp(s, -1.0f, 1.0f);
    EXPECT_GT(FlatTopSamples(clipped), 1000);
    // A second after the burst the quiet tone is untouched again.
    for (int f = 5 * platform::kMixRate / 2; f < frames; ++f) {
        ASSERT_EQ(whole[2 * f], in[2 * f]) << f;
        ASSERT_EQ(whole[2 * f + 1], in[2 * f + 1]) << f;
    }
}

TEST(Limiter, NonNumbersBecomeSilence) {
    std::vector<float> out = {NAN, 0.5f, INFINITY, -INFINITY, 0.25f, 0.25f};
    platform::MixLimiter limiter;
    platform::LimitMix(limiter, out.data(), 3);
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0, 0, 0.25f, 0.25f}));
}

}  // namespace
