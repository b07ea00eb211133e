// A test on a copy of the staged Files/ (fonts, images, sounds) with its own
// Debug.txt, as start-up leaves things before the display opens; whatever a test
// opened (log, common assets, display) is closed after it, and the program made
// fresh again.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "frame/debug_log.h"
#include "platform/graphics.h"
#include "services/common_assets.h"
#include "support/test_env.h"

namespace testenv {

class ScratchInstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProgram();
        root = UseScratchInstall();
        OpenScratchDebugLog(root);
    }
    void TearDown() override {
        CloseDebugLog();
        ReleaseCommonAssets();
        platform::CloseDisplay();
        FreshProgram();
    }
    // The scratch install's folder (holding Files/).
    std::string root;
};

}  // namespace testenv
