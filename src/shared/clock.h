// The millisecond clock every screen measures real time with (the frame pace,
// the banner's wait, the blinking of the hint and the cursor).
#pragma once
#include <cstdint>

// Milliseconds since the program started (the platform's clock; the virtual
// clock in test mode).
int64_t ClockMs();
