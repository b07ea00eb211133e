// The audio driver the player chooses (Setup.ini or the settings panel) is the
// one SDL plays on, or, when it cannot play here, SDL's own choice takes over
// and the log says so. Only drivers that play to a device are offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/test_env.h"

namespace {

TEST(AudioDriver, TheChosenDriverPlaysOrTheLogSaysWhichDoes) {
    testenv::FreshProgram();
    const std::vector<std::string> drivers = platform::AudioDriverNames();
    for (const char* silent : {"disk", "dummy"})
        EXPECT_EQ(std::count(drivers.begin(), drivers.end(), silent), 0) << silent << " is offered";
    std::vector<std::string> problems;
    platform::SetProblemLog([&](const std::string& line) { problems.push_back(line); });
    platform::UseAudioDeviceInTests(true);
    // The suite runs with SDL_AUDIODRIVER=dummy: SDL's own choice plays nowhere
    // but always opens, so a driver that cannot play here gives way to it.
    for (const std::string& driver : drivers) {
        SCOPED_TRACE(driver);
        problems.clear();
        const bool plays = platform::SetAudioDriver(driver);
        const std::string inUse = platform::AudioDriverInUse();
        if (plays) {
            EXPECT_EQ(inUse, driver);
            EXPECT_TRUE(problems.empty());
        } else {
            EXPECT_NE(inUse, driver);
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].rfind("\tAudio driver " + driver + " failed (", 0), 0u) << problems[0];
            if (!inUse.empty()) {
                EXPECT_NE(problems[0].find("): using " + inUse), std::string::npos) << problems[0];
            }
        }
        // A channel opens nothing more, and says nothing again.
        platform::AllocChannel();
        EXPECT_EQ(platform::AudioDriverInUse(), inUse);
        EXPECT_LE(problems.size(), 1u);
    }
    platform::CloseAudio();
    platform::UseAudioDeviceInTests(false);
    platform::SetProblemLog(nullptr);
}

}  // namespace
