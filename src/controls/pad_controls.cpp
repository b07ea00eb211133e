/*
 * Turns a control number into the pad's d-pad, left stick or A button; controls other than 0, 3,
 * 5, 8 and 10 are never held.
 */
#include "controls/pad_controls.h"

#include "platform/input.h"

bool PadHoldsControl(int control) {
    using namespace platform;
    switch (control) {
        case 0: return PadDown(kPadUp) || PadDown(kPadStickUp);
        case 3: return PadDown(kPadLeft) || PadDown(kPadStickLeft);
        case 5: return PadDown(kPadRight) || PadDown(kPadStickRight);
        case 8: return PadDown(kPadDown) || PadDown(kPadStickDown);
        case 10: return PadDown(kPadA);
        default: return false;
    }
}
