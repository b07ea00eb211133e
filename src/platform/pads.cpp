// Game pads through SDL's game-controller mapping: opened as SDL reports them
// (plugged in before the run or during it) and closed when they go, their named
// buttons and left stick turned into the pad buttons of input.h. Several pads act
// as one: a button is held while any pad holds it, pressed when the first pad
// presses it and let go when the last one lets go.
#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/internal.h"
#include "platform/testing.h"

namespace platform {

namespace {

struct OpenPad {
    SDL_GameController* controller = nullptr;
    bool held[kPadButtonCount] = {};
};
std::map<SDL_JoystickID, OpenPad> pads;
// How many pads hold each button.
int holders[kPadButtonCount];

// The stick counts as pushed beyond half way and as let go once back within a
// third, so a stick resting near the line does not flicker between the two.
constexpr int kStickPushed = 16384;
constexpr int kStickBack = 10923;

void Hold(OpenPad& pad, int button, bool down) {
    if (button < 0 || button >= kPadButtonCount || pad.held[button] == down) return;
    pad.held[button] = down;
    if (down) {
        if (holders[button]++ == 0) detail::PendPadChange(button, true);
    } else if (--holders[button] == 0) {
        detail::PendPadChange(button, false);
    }
}

// SDL's fifteen standard buttons are numbered as the first fifteen pad buttons;
// the extra ones (paddles, touchpad, share) play no part.
int NamedButton(int sdlButton) {
    return sdlButton >= SDL_CONTROLLER_BUTTON_A && sdlButton <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? sdlButton : -1;
}

void Lean(OpenPad& pad, int minus, int plus, int value) {
    Hold(pad, minus, value < -kStickPushed || (pad.held[minus] && value < -kStickBack));
    Hold(pad, plus, value > kStickPushed || (pad.held[plus] && value > kStickBack));
}

void Open(int deviceIndex) {
    // Test mode plays with the pads the tests attach, never with one that happens
    // to be plugged into the machine.
    if (detail::Test().enabled && !SDL_JoystickIsVirtual(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads.count(id) != 0) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller != nullptr) pads[id].controller = controller;
}

// A pad that goes lets go of everything it held.
void Close(SDL_JoystickID id) {
    auto it = pads.find(id);
    if (it == pads.end()) return;
    for (int button = 0; button < kPadButtonCount; ++button) Hold(it->second, button, false);
    SDL_GameControllerClose(it->second.controller);
    pads.erase(it);
}

OpenPad* PadOf(SDL_JoystickID id) {
    auto it = pads.find(id);
    return it == pads.end() ? nullptr : &it->second;
}

// Test pads: SDL virtual joysticks of a kind many cheap pads are, their buttons
// numbered unlike their names and their d-pad on a hat, which SDL knows through
// a game-controller mapping added for them.
struct TestPad {
    SDL_Joystick* joystick = nullptr;
    Uint8 hat = SDL_HAT_CENTERED;
};
std::vector<TestPad> testPads;
bool testPadsInPlay = false;
const char* const kTestPadName = "Wordloom Test Pad";
const char* const kTestPadMapping =
    "a:b2,b:b3,x:b0,y:b1,back:b6,start:b7,leftshoulder:b4,rightshoulder:b5,"
    "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,leftx:a0,lefty:a1,";
// The raw button of each named button on the test pad (-1: it has none).
const int kTestPadRaw[kPadButtonCount] = {2, 3, 0, 1, 6, -1, 7, -1, -1, 4, 5};

SDL_VirtualJoystickDesc TestPadDesc() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 8;
    desc.nhats = 1;
    desc.vendor_id = 0x1209;
    desc.product_id = 0x574C;
    desc.name = kTestPadName;
    return desc;
}

int DeviceIndexOf(SDL_Joystick* joystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
}

TestPad* TestPadAt(int pad) {
    if (pad < 0 || pad >= static_cast<int>(testPads.size()) || testPads[pad].joystick == nullptr) return nullptr;
    return &testPads[pad];
}

}  // namespace

namespace detail {

bool TakePadEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
        case SDL_JOYDEVICEREMOVED: Close(e.jdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (OpenPad* pad = PadOf(e.cbutton.which))
                Hold(*pad, NamedButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (OpenPad* pad = PadOf(e.caxis.which)) {
                // SDL's stick y grows downwards.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Lean(*pad, kPadStickLeft, kPadStickRight, e.caxis.value);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Lean(*pad, kPadStickUp, kPadStickDown, e.caxis.value);
            }
            return true;
        default: return false;
    }
}

void PumpTestPads() {
    if (!testPadsInPlay) return;
    SDL_PumpEvents();
    SDL_Event events[64];
    int n;
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE)) > 0)
        for (int i = 0; i < n; ++i) TakePadEvent(events[i]);
}

int OpenPadCount() { return static_cast<int>(pads.size()); }

void ForgetPads() {
    for (auto& entry : pads) SDL_GameControllerClose(entry.second.controller);
    pads.clear();
    std::fill(std::begin(holders), std::end(holders), 0);
    for (int pad = 0; pad < static_cast<int>(testPads.size()); ++pad) DetachTestPad(pad);
    testPads.clear();
    if (testPadsInPlay) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
    }
    testPadsInPlay = false;
}

}  // namespace detail

int AttachTestPad() {
    if (!detail::Test().enabled || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return -1;
    SDL_VirtualJoystickDesc desc = TestPadDesc();
    static bool mapped = false;
    if (!mapped) {
        // SDL makes up a virtual pad's GUID itself: one attached and taken away
        // again tells it, and the mapping is added before the pad comes to stay.
        const int probe = SDL_JoystickAttachVirtualEx(&desc);
        if (probe < 0) return -1;
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(probe), guid, sizeof guid);
        SDL_JoystickDetachVirtual(probe);
        const std::string mapping = std::string(guid) + "," + kTestPadName + "," + kTestPadMapping;
        if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) return -1;
        mapped = true;
    }
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (joystick == nullptr) {
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    testPads.push_back({joystick, SDL_HAT_CENTERED});
    testPadsInPlay = true;
    return static_cast<int>(testPads.size()) - 1;
}

void DetachTestPad(int pad) {
    TestPad* t = TestPadAt(pad);
    if (t == nullptr) return;
    const int index = DeviceIndexOf(t->joystick);
    SDL_JoystickClose(t->joystick);
    t->joystick = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
}

void SetTestPadButton(int pad, int button, bool down) {
    TestPad* t = TestPadAt(pad);
    if (t == nullptr || button < 0 || button >= kPadButtonCount) return;
    static const Uint8 hatBits[4] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT};
    if (button >= kPadUp && button <= kPadRight) {
        const Uint8 bit = hatBits[button - kPadUp];
        t->hat = down ? (t->hat | bit) : (t->hat & ~bit);
        SDL_JoystickSetVirtualHat(t->joystick, 0, t->hat);
        return;
    }
    if (button < kPadUp && kTestPadRaw[button] >= 0)
        SDL_JoystickSetVirtualButton(t->joystick, kTestPadRaw[button], down ? 1 : 0);
}

void SetTestPadStick(int pad, double x, double y) {
    TestPad* t = TestPadAt(pad);
    if (t == nullptr) return;
    auto raw = [](double v) { return static_cast<Sint16>(std::clamp(v, -1.0, 1.0) * 32767); };
    SDL_JoystickSetVirtualAxis(t->joystick, 0, raw(x));
    SDL_JoystickSetVirtualAxis(t->joystick, 1, raw(y));
}

}  // namespace platform
