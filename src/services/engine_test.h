// Measures how many images the machine draws per frame at the target rate and
// sets the per-frame image budgets (and slow-system mode on a slow machine). This
// module is the one writer of SpriteLimit (shared/frame_state.h).
#pragma once

extern int TargetFps;

void EngineTest(int target, int testScale);
// 1 while the engine test measures: no card or other pause may stretch its frames.
extern int EngineTestRunning;
// Budgets from the best sprite count that kept the rate, with the lower limits
// that switch on slow-system mode.
void SetSpriteBudgets(int best);
// The budgets before the first engine test: 50,000 main and glow images.
void SetStartBudgets();
