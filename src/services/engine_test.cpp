/*
 * Measures how many rotated icon images the machine can draw per frame while holding the target
 * rate, and turns the best count into per-frame budgets for main, glow and particle images.
 * EngineTest raises the count in steps of 500, draws eight frames at each step through EndFrame,
 * and stops at the first step after 500 whose rate is two or more below the target.
 * SetSpriteBudgets then splits the best count and, on a weak result, falls back to fixed lower
 * limits at 30 frames per second.
 */
#include "services/engine_test.h"

#include <string>

#include "frame/debug_log.h"
#include "frame/draw_helpers.h"
#include "frame/setup_file.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "services/common_assets.h"
#include "services/frame_service.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/surface.h"

int TargetFps = 60;

namespace {
void DrawBackdrop() {
    StartFrame(1);
    ResetDrawState();
    DrawTitleStripes();
    ResetDrawState();
    SetDrawScale(1.5, 1.5);
    platform::DrawImage(LogoImage, 0.3 * ScreenWidth, 0.3 * ScreenHeight, 0);
    platform::DrawImage(SiteLogoImage, 0.7 * ScreenWidth, 0.7 * ScreenHeight, 0);
    SetDrawScale(1, 1);
}
}  // namespace

void SetSpriteBudgets(int best) {
    // The best count is split 40/40/20: for example, best 6000 gives budgets of 2400, 2400 and
    // 1200.
    SpriteLimit[kMainImages] = static_cast<int>(best * 0.4);
    SpriteLimit[kGlowImages] = static_cast<int>(best * 0.4);
    SpriteLimit[kParticleImages] = static_cast<int>(best * 0.2);
    LogLine("");
    LogLine("Engine Test Results");
    LogLine("");
    LogLine("\tMaximum Sprites Allowed for " + std::to_string(TargetFps) + " Frames Per Second");
    LogLine("\tMain sprites : " + std::to_string(SpriteLimit[kMainImages]));
    LogLine("\tGlowy Sprites : " + std::to_string(SpriteLimit[kGlowImages]));
    LogLine("\tParticles : " + std::to_string(SpriteLimit[kParticleImages]));
    LogLine("");
    // A main budget under 1000 means best was under 2500, including 0 when no step kept the rate.
    // The limits then become 1000, 500 and 250, the rate becomes 30 and slow-system mode is saved.
    if (SpriteLimit[kMainImages] < 1000) {
        SpriteLimit[kMainImages] = 1000;
        TargetFps = 30;
        ChangeSetting(kSlowSystemSetting, 1);
    }
    if (SpriteLimit[kGlowImages] < 500) SpriteLimit[kGlowImages] = 500;
    if (SpriteLimit[kParticleImages] < 250) SpriteLimit[kParticleImages] = 250;
    if (TargetFps == 30) LogLine("Settings Overwritten, Set to Default Lower Limits at 30fps.");
    LogLine("");
}

void SetStartBudgets() {
    SpriteLimit[kMainImages] = 50000;
    SpriteLimit[kGlowImages] = 50000;
}

int EngineTestRunning = 0;

void EngineTest(int target, int testScale) {
    // Cleared however the test ends (a close request ends the program from inside it).
    struct Running {
        Running() { EngineTestRunning = 1; }
        ~Running() { EngineTestRunning = 0; }
    } running;
    HideStatsOverlay();
    // In slow-system mode the test measures against 30, whatever target the caller asks for.
    if (Settings[kSlowSystemSetting] == 1) target = 30;
    TargetFps = target;
    SpriteLimit[kMainImages] = 500;
    SpriteLimit[kGlowImages] = 500;
    SpriteLimit[kParticleImages] = 250;
    LogLine("Starting Engine Test");
    LogLine("Aiming for " + std::to_string(target) + "," + std::to_string(testScale));
    int best = 0;
    for (int n = 500; n <= 20000; n += 500) {
        const int64_t processorBefore = platform::ProcessorMicros();
        for (int frame = 0; frame < 8; ++frame) {
            DrawBackdrop();
            // The bound is inclusive, so each frame draws n+1 images.
            for (int i = 0; i <= n; ++i) {
                platform::SetRotation(platform::Rand(1, 360));
                platform::SetColor(0, 0, 0);
                platform::SetAlpha(0);
                platform::SetScale(testScale, testScale);
                platform::DrawImage(IconsImageSharp, platform::Rand(1, ScreenWidth), platform::Rand(1, ScreenHeight),
                                    0);
            }
            EndFrame(0);
        }
        platform::DiagLine("Engine test: " + std::to_string(n) + " sprites at " + std::to_string(FramesPerSecond) +
                           " fps, " + std::to_string((platform::ProcessorMicros() - processorBefore) / 8000) +
                           " ms of processor time per frame");
        // The 500 step only warms up and never counts. A rate of exactly target-2 both records the
        // step and ends the test.
        if (n > 500 && FramesPerSecond >= target - 2) best = n;
        if (n > 500 && FramesPerSecond <= target - 2) break;
    }
    LogLine("Test Complete");
    SetSpriteBudgets(best);
    HideStatsOverlay();
}
