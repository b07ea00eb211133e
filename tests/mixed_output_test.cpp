// What the mixer sends out in test mode: it keeps time with the virtual clock to
// the sample, and the game's loudest mix (every volume at 100, the demo song and
// a burst of effects) leaves it without a clipped sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/setup_file.h"
#include "music/music_player.h"
#include "music/music_samples.h"
#include "platform/audio.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "services/sound_effects.h"
#include "support/test_env.h"
#include "shared/channels.h"

namespace {

namespace fs = std::filesystem;

class MixedOutput : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::FreshProgram();
        platform::OpenAudio();
    }
    void TearDown() override {
        platform::CaptureMixedAudio(nullptr);
        StopSong();
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }
    std::string root_;
};

TEST_F(MixedOutput, TheMixerKeepsTimeWithTheVirtualClockToTheSample) {
    // However the clock is stepped, after t ms exactly t * 44.1 frames (rounded
    // down) have been mixed, and a 100 ms sound plays until the 100th ms.
    root_ = testenv::ScratchFolder();
    testenv::WriteTestWav(root_ + "tone.wav", platform::kMixRate / 10);
    const int sound = platform::LoadSound(root_ + "tone.wav");
    ASSERT_NE(sound, 0);
    for (int step : {1, 7, 16, 17, 33}) {
        platform::SetVirtualClock(0);
        std::vector<float> mixed;
        platform::CaptureMixedAudio(&mixed);
        int channel = platform::CueSound(sound, 0);
        platform::ResumeChannel(channel);
        int64_t t = 0;
        while (t < 300) {
            t += step;
            platform::SetVirtualClock(t);
            ASSERT_EQ(platform::ChannelPlaying(channel), t < 100) << "steps of " << step << " ms, at " << t;
        }
        EXPECT_EQ(static_cast<int64_t>(mixed.size()), 2 * (t * platform::kMixRate / 1000)) << "steps of " << step;
        platform::CaptureMixedAudio(nullptr);
        platform::StopChannel(channel);
    }
    platform::FreeSound(sound);
}

TEST_F(MixedOutput, EveryVolumeAtFullWithTheSongAndABurstStaysUnclipped) {
    root_ = testenv::UseScratchInstall();
    fs::copy_file(fs::path(WORDLOOM_SOURCE_DIR) / "data" / "demo_song.ini", "music/demo_song.ini");
    LoadMusicSamples();
    for (int n = 1; n <= 7; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.wav", n);
        SoundEffects[n] = platform::LoadSound(name);
        ASSERT_NE(SoundEffects[n], 0) << name;
    }
    Settings[kMasterVolumeSetting] = Settings[kSoundVolumeSetting] = Settings[kMusicVolumeSetting] = 100;
    std::vector<float> mixed;
    platform::CaptureMixedAudio(&mixed);
    StartSong("demo_song", 2024, 250);
    // 20 seconds of frames; from the 5th second on, every second brings a success
    // burst, a failure, a drop and a pick-up at once, and the points tick in.
    for (int frame = 1; frame <= 20 * 60; ++frame) {
        platform::SetVirtualClock(frame * 1000 / 60);
        UpdateMusic();
        if (frame >= 300 && frame % 60 == 0)
            for (int n : {5, 6, 2, 3, 4}) PlaySfx(n, 1, 1, 0);
        if (frame >= 300 && frame % 60 < 30) PlaySfx(1, 2.0, 0.3, 0);
    }
    platform::CaptureMixedAudio(nullptr);
    ASSERT_EQ(static_cast<int64_t>(mixed.size()), 2 * (int64_t{20000} * platform::kMixRate / 1000));
    float peak = 0;
    int flat = 0;
    // Flat tops: three equal samples in a row on one side, up where a mixed tone
    // never holds still.
    for (size_t k = 0; k < mixed.size(); ++k) {
        peak = std::max(peak, std::fabs(mixed[k]));
        if (k >= 4 && std::fabs(mixed[k]) > 0.5f && mixed[k] == mixed[k - 2] && mixed[k] == mixed[k - 4]) ++flat;
    }
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, static_cast<float>(platform::kLimiterThreshold));  // loud enough to need the limiter
    EXPECT_EQ(flat, 0);
    for (int n = 1; n <= 7; ++n) {
        platform::FreeSound(SoundEffects[n]);
        SoundEffects[n] = 0;
    }
}

}  // namespace
