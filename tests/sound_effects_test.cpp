// The ring of sound-effect channels, the clamps and the volume rule.
#include <gtest/gtest.h>

#include "frame/setup_file.h"
#include "platform/audio.h"
#include "platform/testing.h"
#include "services/sound_effects.h"
#include "support/test_env.h"
#include "shared/channels.h"

namespace {

// Each test starts from a fresh program whose ring position is 20, with effect 1 a ten-second
// sound, effect 2 a ten-millisecond one and effect 3 given handle 0, so it counts as missing.
class SoundEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::FreshProgram();
        std::string dir = testenv::ScratchFolder();
        testenv::WriteTestWav(dir + "long.wav", 44100 * 10);  // ten seconds: still sounding
        testenv::WriteTestWav(dir + "short.wav", 441);        // ten milliseconds
        longSound = platform::LoadSound(dir + "long.wav");
        shortSound = platform::LoadSound(dir + "short.wav");
        ASSERT_NE(longSound, 0);
        SoundEffects[1] = longSound;
        SoundEffects[2] = shortSound;
        SoundEffects[3] = 0;
    }
    const platform::SoundRecord& LastPlay() {
        // Searches the sound log from its newest record backwards for the latest play. When there
        // is none, an empty default record comes back, so the expectations fail rather than crash.
        for (auto it = platform::SoundLog().rbegin(); it != platform::SoundLog().rend(); ++it)
            if (it->op == "play") return *it;
        static platform::SoundRecord none;
        return none;
    }
    int longSound = 0, shortSound = 0;
};

TEST_F(SoundEffectsTest, TheRingRunsFrom21To255ThenWrapsTo20AndCutsOnlyWhatStillSounds) {
    // Starting at 20, each play moves the ring one entry: 20 + 235 = 255.
    for (int i = 1; i <= 235; ++i) PlaySfx(1, 1, 1, 0);
    EXPECT_EQ(SfxSlot, 255);
    PlaySfx(1, 1, 1, 0);
    EXPECT_EQ(SfxSlot, 20);
    // The channel of entry 21 is taken before the log is cleared, so the stop below can be matched
    // against it.
    int channel21 = Channels[21];
    platform::ClearSoundLog();
    // Entry 21 still holds the long sound from the first play, so a stop for its channel is logged
    // before the new play.
    PlaySfx(1, 1, 1, 0);  // the 237th: entry 21 still sounds and is cut
    EXPECT_EQ(SfxSlot, 21);
    ASSERT_GE(platform::SoundLog().size(), 2u);
    EXPECT_EQ(platform::SoundLog()[0].op, "stop");
    EXPECT_EQ(platform::SoundLog()[0].channel, channel21);

    // A finished effect's channel is used again without a stop.
    SfxSlot = 29;
    PlaySfx(2, 1, 1, 0);
    // The clock moves on far enough that the ten-millisecond sound has ended, so its entry needs
    // no stop.
    platform::AdvanceVirtualClock(100);
    platform::ClearSoundLog();
    SfxSlot = 29;
    PlaySfx(2, 1, 1, 0);
    ASSERT_EQ(platform::SoundLog().size(), 1u);
    EXPECT_EQ(platform::SoundLog()[0].op, "play");
}

TEST_F(SoundEffectsTest, ArgumentsAreClampedAndTheVolumeIsTheProductOfTheSettings) {
    struct Case {
        double rate, volume, pan;
        int master, sound;
        double wantRate, wantVolume, wantPan;
    } cases[] = {
        {1, 1, 0, 50, 50, 1, 0.25, 0},
        {0.1, 1.5, -3, 100, 100, 0.25, 1, -1},
        {9, -1, 3, 100, 100, 4, 0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0.5, 0.2, 100, 40, 0.25, 0.2, 0.2},
        {1, 1, 0, 0, 80, 1, 0, 0},  // master 0: started silent, still takes an entry
    };
    for (const Case& c : cases) {
        Settings[kMasterVolumeSetting] = c.master;
        Settings[kSoundVolumeSetting] = c.sound;
        // Five cases from position 20 never reach 255, so the ring advances by exactly one each
        // time without wrapping.
        int before = SfxSlot;
        PlaySfx(1, c.rate, c.volume, c.pan);
        EXPECT_EQ(SfxSlot, before + 1);
        EXPECT_DOUBLE_EQ(LastPlay().rate, c.wantRate);
        EXPECT_DOUBLE_EQ(LastPlay().volume, c.wantVolume);
        EXPECT_DOUBLE_EQ(LastPlay().pan, c.wantPan);
    }
}

TEST_F(SoundEffectsTest, SilenceWhenTheSoundVolumeIsZeroOrTheEffectIsMissing) {
    Settings[kMasterVolumeSetting] = 100;
    // A zero or negative sound volume, and effect 3 (handle 0), 0 or 201, must each give no log
    // record and leave the ring at 20.
    for (auto [sound, effect] : {std::pair{0, 1}, {-5, 1}, {50, 3}, {50, 0}, {50, 201}}) {
        Settings[kSoundVolumeSetting] = sound;
        platform::ClearSoundLog();
        PlaySfx(effect, 1, 1, 0);
        EXPECT_TRUE(platform::SoundLog().empty());
        EXPECT_EQ(SfxSlot, 20) << "the ring does not advance";
    }
}

}  // namespace
