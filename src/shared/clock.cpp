/*
 * Reads the millisecond clock straight from the platform on each call.
 */
#include "shared/clock.h"

#include "platform/system.h"

int64_t ClockMs() { return platform::Millisecs(); }
