#include "frame/overlay_pointer.h"

#include "frame/settings_panel.h"
#include "shared/program_state.h"
#include "platform/input.h"

namespace {
// Per button: the press last decided on and whether an overlay took it.
struct PressOwner {
    long long press = 0;
    bool overlay = false;
};
PressOwner owners[4];
}  // namespace

bool PointOnOverlay(double x, double y) {
    (void)x;  // the panel spans the whole width
    // Its bottom edge as drawn: on small displays its rows are spread apart.
    return SettingsSlide > -300 && y < SettingsPanelY(300);
}

bool OverlayHoldsPress(int button) {
    if (button < 1 || button > 3 || !platform::MouseDown(button)) return false;
    PressOwner& owner = owners[button];
    long long press = platform::MousePressNumber(button);
    if (owner.press != press) {
        owner.press = press;
        owner.overlay = PointOnOverlay(platform::MousePressX(button), platform::MousePressY(button));
    }
    return owner.overlay;
}

bool ScreenMouseDown(int button) { return platform::MouseDown(button) && !OverlayHoldsPress(button); }
