#include "platform/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "platform/internal.h"
#include "platform/latin1.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace platform {

namespace {

// A press that nobody reads is dropped after it has been readable for this many
// frames, so a key typed on one screen does not act on the next one. Two frames
// cover slow-system mode, where some keys are looked at on every other frame.
constexpr int kHitLifeFrames = 2;

// One device's buttons (keys, mouse buttons, pad buttons) as the frame logic sees
// them: held state, presses not read yet, and whether a button changed since the
// frame last looked (an event that would change it again waits for the next frame).
template <int N>
struct Buttons {
    bool down[N] = {};
    bool changed[N] = {};
    int hits[N] = {};
    int hitAge[N] = {};

    // False when the button is down already (a press whose release was lost).
    bool Press(int code) {
        if (down[code]) return false;
        down[code] = changed[code] = true;
        ++hits[code];
        hitAge[code] = 0;
        return true;
    }
    void Release(int code) {
        if (!down[code]) return;
        down[code] = false;
        changed[code] = true;
    }
    // True when a press (or a release) would undo a change the frame has not seen.
    bool PressUndoesUnseenChange(int code) const { return !down[code] && changed[code]; }
    bool ReleaseUndoesUnseenChange(int code) const { return down[code] && changed[code]; }
    int TakeHits(int code) {
        const int n = hits[code];
        hits[code] = 0;
        return n;
    }
    void ForgetChanges() { std::fill(std::begin(changed), std::end(changed), false); }
    void ForgetHits() { std::fill(std::begin(hits), std::end(hits), 0); }
    // The frame has seen the state; presses left unread for too long go.
    void EndOfFrame() {
        ForgetChanges();
        for (int code = 0; code < N; ++code)
            if (hits[code] > 0 && ++hitAge[code] > kHitLifeFrames) hits[code] = 0;
    }
};

// What the frame logic sees: the keys (Windows virtual-key codes), the mouse
// buttons (1 left, 2 right, 3 middle), the pad buttons, typed characters, the
// pointer.
Buttons<256> keys;
Buttons<4> mouse;
Buttons<kPadButtonCount> pads;
double mouseX = 0, mouseY = 0;
// Typed characters wait in order until a screen takes them, one a frame or
// more: a name typed faster than frames come (a slow system, a paste) is kept
// whole. The bound is far beyond any typing (hours of it) and only keeps a
// flood of synthetic input from taking memory without end.
std::deque<unsigned char> typed;
constexpr size_t kMaxTyped = 1 << 20;
bool terminateRequested = false;
int lastInput = kNoInputYet;

// Where each button's latest press began, and how many presses it has had since
// the start (never reset, so a press can be told from the next one).
double pressX[4], pressY[4];
long long pressNumber[4];

// Input as it arrives, before the frame logic sees it. Events are taken in order,
// but a key or button changes at most once between two frames: an event that
// would undo a change the frame has not seen yet waits for the next frame, so a
// tap shorter than a frame still reads as down once, and a release followed by a
// new press reads as up, then down.
struct InputEvent {
    // WindowShown is scripted only (test mode): the window hidden (code 0) or shown (1).
    enum Kind { KeyPress, KeyRelease, Char, MouseMove, ButtonPress, ButtonRelease, PadPress, PadRelease, Close, WindowShown } kind;
    int code = 0;
    double x = 0, y = 0;
};
std::deque<InputEvent> pending;
// The pointer moved since the frame last saw it. Screens test a press against the
// pointer position the frame noted before its wait, so a press made where the
// pointer has only just arrived waits until a frame has noted that place:
// otherwise a quick move-and-click lands on the old place and is lost.
bool pointerMoved = false;
// Far more waiting events than any player makes: then they are all taken at
// once rather than queue up without end.
constexpr size_t kMaxPending = 4096;

// SDL key codes to Windows virtual-key codes.
int VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_CLEAR: return 12;
        case SDLK_RETURN: return 13;
        case SDLK_KP_ENTER: return 13;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_SELECT: return 41;
        case SDLK_PRINTSCREEN: return 44;
        case SDLK_EXECUTE: return 43;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        case SDLK_HELP: return 47;
        case SDLK_LGUI: return 91;
        case SDLK_RGUI: return 92;
        case SDLK_KP_0: return 96;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_NUMLOCKCLEAR: return 144;
        case SDLK_SCROLLLOCK: return 145;
        case SDLK_LSHIFT: return 160;
        case SDLK_RSHIFT: return 161;
        case SDLK_LCTRL: return 162;
        case SDLK_RCTRL: return 163;
        case SDLK_LALT: return 164;
        case SDLK_RALT: return 165;
        case SDLK_MUTE: return 173;
        case SDLK_VOLUMEDOWN: return 174;
        case SDLK_VOLUMEUP: return 175;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_QUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_HASH: return 222;
        case SDLK_BACKQUOTE: return 223;
        default: return 0;
    }
}

bool ValidKey(int code) { return code > 0 && code <= 255; }
bool ValidButton(int button) { return button >= 1 && button <= 3; }
bool ValidPadButton(int button) { return button >= 0 && button < kPadButtonCount; }

// Each key as its events arrive, ahead of the latching that makes events wait
// for a frame.
bool arrivedDown[256];

// Alt+F4 is the system's chord for closing a window. Where a window manager runs,
// it turns the chord into a close request before the game sees a key; without
// one the game does the same, as the keys arrive. Frames cannot be relied on to
// see both keys down: a quick tap sends Alt down, F4 down, Alt up, F4 up, and
// when Alt's press reached the frame before F4's, Alt's release is taken with
// F4's press (only F4's own release waits), so the frame sees F4 without Alt.
void Arrive(const InputEvent& e) {
    if ((e.kind == InputEvent::KeyPress || e.kind == InputEvent::KeyRelease) && ValidKey(e.code)) {
        arrivedDown[e.code] = e.kind == InputEvent::KeyPress;
        if (e.kind == InputEvent::KeyPress && e.code == kKeyF4 && (arrivedDown[kKeyLAlt] || arrivedDown[kKeyRAlt]))
            terminateRequested = true;
    }
    if (e.kind == InputEvent::Close) terminateRequested = true;
    else pending.push_back(e);
}

// True when the event would change a key or button that already changed since
// the frame last saw it.
bool UndoesUnseenChange(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::KeyPress: return ValidKey(e.code) && keys.PressUndoesUnseenChange(e.code);
        case InputEvent::KeyRelease: return ValidKey(e.code) && keys.ReleaseUndoesUnseenChange(e.code);
        case InputEvent::ButtonPress:
            return ValidButton(e.code) && !mouse.down[e.code] && (mouse.changed[e.code] || pointerMoved);
        case InputEvent::ButtonRelease: return ValidButton(e.code) && mouse.ReleaseUndoesUnseenChange(e.code);
        case InputEvent::PadPress: return ValidPadButton(e.code) && pads.PressUndoesUnseenChange(e.code);
        case InputEvent::PadRelease: return ValidPadButton(e.code) && pads.ReleaseUndoesUnseenChange(e.code);
        default: return false;
    }
}

void QueueChar(int c);

bool AltDown() { return keys.down[kKeyLAlt] || keys.down[kKeyRAlt]; }

void Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::KeyPress:
            // Alt+Enter belongs to the window, wherever the program is: the game's
            // screens never see that Enter.
            if (e.code == kKeyReturn && AltDown()) {
                ToggleFullScreen();
                break;
            }
            if (ValidKey(e.code) && keys.Press(e.code)) lastInput = kKeyboardInput;
            break;
        case InputEvent::KeyRelease:
            if (ValidKey(e.code)) keys.Release(e.code);
            break;
        case InputEvent::Char:
            QueueChar(e.code);
            lastInput = kKeyboardInput;
            break;
        case InputEvent::MouseMove:
            if (e.x != mouseX || e.y != mouseY) {
                pointerMoved = true;
                lastInput = kMouseInput;
            }
            mouseX = e.x;
            mouseY = e.y;
            break;
        case InputEvent::ButtonPress:
            if (!ValidButton(e.code) || !mouse.Press(e.code)) break;
            pressX[e.code] = mouseX;
            pressY[e.code] = mouseY;
            ++pressNumber[e.code];
            lastInput = kMouseInput;
            break;
        case InputEvent::ButtonRelease:
            if (ValidButton(e.code)) mouse.Release(e.code);
            break;
        case InputEvent::PadPress:
            if (ValidPadButton(e.code) && pads.Press(e.code)) lastInput = kPadInput;
            break;
        case InputEvent::PadRelease:
            if (ValidPadButton(e.code)) pads.Release(e.code);
            break;
        case InputEvent::Close: terminateRequested = true; break;
        case InputEvent::WindowShown: SetTestWindowShown(e.code != 0); break;
    }
}

// Takes waiting events in order until one would undo a change not yet seen.
void ApplyPending() {
    while (!pending.empty()) {
        if (pending.size() <= kMaxPending && UndoesUnseenChange(pending.front())) break;
        Apply(pending.front());
        pending.pop_front();
    }
}

// The frame has seen the state: later events may change it again. Presses left
// unread for too long are dropped.
void EndOfFrameInput() {
    keys.EndOfFrame();
    mouse.EndOfFrame();
    pads.EndOfFrame();
    pointerMoved = false;
}

void QueueChar(int c) {
    if (c > 0 && c < 256 && typed.size() < kMaxTyped) typed.push_back(static_cast<unsigned char>(c));
}

int SdlButton(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    if (button == SDL_BUTTON_MIDDLE) return 3;
    return 0;
}

// UTF-8 text input to Latin-1 characters, queued in order with the other input;
// others are dropped.
void PendUtf8(const char* text) {
    for (unsigned code : detail::Utf8CodePoints(text))
        if (code >= 32 && code < 256 && !(code >= 127 && code < 160))
            pending.push_back({InputEvent::Char, static_cast<int>(code)});
}

// Scripted input of test mode: groups of events, one group delivered per poll,
// and events due at a time of the virtual clock, delivered at the first sleep or
// poll from then on. Both go through the same queue as real input.
std::deque<std::vector<InputEvent>> scriptFrames(1);
struct TimedEvent {
    int64_t due;
    InputEvent event;
};
std::deque<TimedEvent> timedScript;
bool scriptingTimed = false;
int64_t scriptingDue = 0;

void DeliverTimedScript() {
    const int64_t now = detail::Test().clock;
    while (!timedScript.empty() && timedScript.front().due <= now) {
        Arrive(timedScript.front().event);
        timedScript.pop_front();
    }
}

void DeliverScriptedFrame() {
    if (scriptFrames.empty()) return;
    std::vector<InputEvent> frame = std::move(scriptFrames.front());
    scriptFrames.pop_front();
    if (scriptFrames.empty()) scriptFrames.emplace_back();
    for (const InputEvent& e : frame) Arrive(e);
}

std::vector<SDL_Joystick*> joysticks;
bool joysticksOpened = false;

void OpenJoysticks() {
    if (joysticksOpened) return;
    joysticksOpened = true;
    InitSystem();
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n && i < 8; ++i) {
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (j) joysticks.push_back(j);
    }
}

}  // namespace

namespace detail {

void PumpSdlEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: terminateRequested = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) terminateRequested = true;
                detail::WindowEvent(e.window);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) Arrive({InputEvent::KeyPress, VirtualKey(e.key.keysym.sym)});
                break;
            case SDL_KEYUP: Arrive({InputEvent::KeyRelease, VirtualKey(e.key.keysym.sym)}); break;
            case SDL_TEXTINPUT: PendUtf8(e.text.text); break;
            case SDL_MOUSEMOTION:
                // With a logical size set, SDL reports motion on the virtual surface.
                pending.push_back({InputEvent::MouseMove, 0, static_cast<double>(e.motion.x),
                                   static_cast<double>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
                pending.push_back({InputEvent::MouseMove, 0, static_cast<double>(e.button.x),
                                   static_cast<double>(e.button.y)});
                pending.push_back({InputEvent::ButtonPress, SdlButton(e.button.button)});
                break;
            case SDL_MOUSEBUTTONUP: pending.push_back({InputEvent::ButtonRelease, SdlButton(e.button.button)}); break;
            default: TakePadEvent(e); break;
        }
    }
}

void TakeInputWhileWaiting() {
    if (Test().enabled) {
        DeliverTimedScript();
        PumpTestPads();
    } else {
        PumpSdlEvents();
    }
    ApplyPending();
}

void PendPadChange(int button, bool down) {
    if (ValidPadButton(button)) pending.push_back({down ? InputEvent::PadPress : InputEvent::PadRelease, button});
}

}  // namespace detail

void PollEvents() {
    auto& t = detail::Test();
    if (t.enabled) {
        ++t.polls;
        if (t.pollHook) t.pollHook(t.polls);
        DeliverTimedScript();
        DeliverScriptedFrame();
        detail::PumpTestPads();
    } else {
        detail::PumpSdlEvents();
    }
    ApplyPending();
    EndOfFrameInput();
}

int KeyHit(int code) {
    return ValidKey(code) ? keys.TakeHits(code) : 0;
}

bool KeyDown(int code) { return ValidKey(code) && keys.down[code]; }

int GetChar() {
    if (typed.empty()) return 0;
    int c = typed.front();
    typed.pop_front();
    return c;
}

namespace {
// A flush forgets the presses made so far, those still waiting in the queue
// included (a click held back behind an unseen release would otherwise read as
// a fresh press after the flush). Waiting releases and moves take effect, so
// nothing reads as held that was let go; other kinds of input keep their place.
void DrainPending(bool forKeys, bool forMouse) {
    std::deque<InputEvent> kept;
    for (const InputEvent& e : pending) {
        const bool keyEvent = e.kind == InputEvent::KeyPress || e.kind == InputEvent::KeyRelease ||
                              e.kind == InputEvent::Char || e.kind == InputEvent::PadPress ||
                              e.kind == InputEvent::PadRelease;
        const bool mouseEvent = e.kind == InputEvent::ButtonPress || e.kind == InputEvent::ButtonRelease ||
                                e.kind == InputEvent::MouseMove;
        if ((keyEvent && !forKeys) || (mouseEvent && !forMouse) || (!keyEvent && !mouseEvent)) {
            kept.push_back(e);
            continue;
        }
        if (e.kind == InputEvent::KeyRelease || e.kind == InputEvent::ButtonRelease ||
            e.kind == InputEvent::PadRelease || e.kind == InputEvent::MouseMove)
            Apply(e);
    }
    pending.swap(kept);
    if (forKeys) {
        keys.ForgetChanges();
        pads.ForgetChanges();
    }
    if (forMouse) {
        mouse.ForgetChanges();
        pointerMoved = false;
    }
}
}  // namespace

void FlushKeys() {
    DrainPending(true, false);
    keys.ForgetHits();
    pads.ForgetHits();
    typed.clear();
}

int PadCount() { return detail::OpenPadCount(); }
bool PadDown(int button) { return ValidPadButton(button) && pads.down[button]; }
int PadHit(int button) { return ValidPadButton(button) ? pads.TakeHits(button) : 0; }

int LastInputKind() { return lastInput; }

double MouseX() { return mouseX; }
double MouseY() { return mouseY; }

void MoveMouse(double x, double y) {
    mouseX = x;
    mouseY = y;
}

int MouseHit(int button) { return ValidButton(button) ? mouse.TakeHits(button) : 0; }
bool MouseDown(int button) { return ValidButton(button) && mouse.down[button]; }

double MousePressX(int button) { return ValidButton(button) ? pressX[button] : 0; }
double MousePressY(int button) { return ValidButton(button) ? pressY[button] : 0; }
long long MousePressNumber(int button) { return ValidButton(button) ? pressNumber[button] : 0; }

void FlushMouse() {
    DrainPending(false, true);
    mouse.ForgetHits();
}

bool AppTerminate() { return terminateRequested || CloseSignal() != 0; }
void ClearAppTerminate() { terminateRequested = false; }

int JoyCount() {
    if (detail::Test().enabled) return static_cast<int>(detail::Test().joysticks.size());
    OpenJoysticks();
    return static_cast<int>(joysticks.size());
}

std::string JoyName(int port) {
    if (detail::Test().enabled) {
        FakeJoystick* j = FakeJoy(port);
        return j ? j->name : std::string();
    }
    OpenJoysticks();
    if (port < 0 || port >= static_cast<int>(joysticks.size())) return std::string();
    const char* name = SDL_JoystickName(joysticks[port]);
    return name ? name : "Joystick";
}

int JoyButtonCaps(int port) {
    int buttons = 0;
    if (detail::Test().enabled) {
        FakeJoystick* j = FakeJoy(port);
        buttons = j ? j->buttons : 0;
    } else {
        OpenJoysticks();
        if (port >= 0 && port < static_cast<int>(joysticks.size())) buttons = SDL_JoystickNumButtons(joysticks[port]);
    }
    buttons = std::clamp(buttons, 0, 30);
    return (1 << buttons) - 1;
}

double JoyAxis(int port, int axis) {
    if (axis < 0 || axis > 5) return 0;
    if (detail::Test().enabled) {
        FakeJoystick* j = FakeJoy(port);
        return j ? j->axes[axis] : 0;
    }
    OpenJoysticks();
    if (port < 0 || port >= static_cast<int>(joysticks.size())) return 0;
    if (axis >= SDL_JoystickNumAxes(joysticks[port])) return 0;
    double v = SDL_JoystickGetAxis(joysticks[port], axis) / 32767.0;
    return std::clamp(v, -1.0, 1.0);
}

double JoyHat(int port) {
    if (detail::Test().enabled) {
        FakeJoystick* j = FakeJoy(port);
        return j ? j->hat : -1;
    }
    OpenJoysticks();
    if (port < 0 || port >= static_cast<int>(joysticks.size())) return -1;
    if (SDL_JoystickNumHats(joysticks[port]) < 1) return -1;
    switch (SDL_JoystickGetHat(joysticks[port], 0)) {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 0.125;
        case SDL_HAT_RIGHT: return 0.25;
        case SDL_HAT_RIGHTDOWN: return 0.375;
        case SDL_HAT_DOWN: return 0.5;
        case SDL_HAT_LEFTDOWN: return 0.625;
        case SDL_HAT_LEFT: return 0.75;
        case SDL_HAT_LEFTUP: return 0.875;
        default: return -1;
    }
}

bool JoyButtonDown(int port, int button) {
    if (button < 0) return false;
    if (detail::Test().enabled) {
        FakeJoystick* j = FakeJoy(port);
        return j && button < 32 && j->buttonDown[button];
    }
    OpenJoysticks();
    if (port < 0 || port >= static_cast<int>(joysticks.size())) return false;
    if (button >= SDL_JoystickNumButtons(joysticks[port])) return false;
    return SDL_JoystickGetButton(joysticks[port], button) != 0;
}

// Scripted input (test mode).
namespace {
void Push(InputEvent e) {
    if (!scriptingTimed) {
        scriptFrames.back().push_back(e);
        return;
    }
    // Kept in order of time; events of the same time stay in the order scripted.
    auto at = std::upper_bound(timedScript.begin(), timedScript.end(), scriptingDue,
                               [](int64_t due, const TimedEvent& t) { return due < t.due; });
    timedScript.insert(at, TimedEvent{scriptingDue, e});
}
}  // namespace
void ScriptKeyDown(int code) { Push({InputEvent::KeyPress, code}); }
void ScriptKeyUp(int code) { Push({InputEvent::KeyRelease, code}); }
void ScriptKeyTap(int code) {
    Push({InputEvent::KeyPress, code});
    Push({InputEvent::KeyRelease, code});
}
void ScriptChar(int latin1) { Push({InputEvent::Char, latin1}); }
void ScriptMouseMove(double x, double y) { Push({InputEvent::MouseMove, 0, x, y}); }
void ScriptMouseDown(int button) { Push({InputEvent::ButtonPress, button}); }
void ScriptMouseUp(int button) { Push({InputEvent::ButtonRelease, button}); }
void ScriptClose() { Push({InputEvent::Close}); }
void ScriptWindowShown(bool shown) { Push({InputEvent::WindowShown, shown ? 1 : 0}); }
void PushWindowMouseMove(int windowX, int windowY) {
    SDL_Window* window = detail::DisplayWindow();
    if (!window) return;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = windowX;
    e.motion.y = windowY;
    // Through SDL's queue, where the renderer scales it onto the surface as it
    // does a real pointer's motion, then into the input queue.
    SDL_PushEvent(&e);
    detail::PumpSdlEvents();
    ApplyPending();
}
void ScriptFrameMark() { scriptFrames.emplace_back(); }
void ScriptAt(int64_t virtualMs, const std::function<void()>& events) {
    scriptingTimed = true;
    scriptingDue = virtualMs;
    events();
    scriptingTimed = false;
}
void SetPollHook(std::function<void(long long)> hook) { detail::Test().pollHook = std::move(hook); }
void SetFakeJoysticks(const std::vector<FakeJoystick>& list) { detail::Test().joysticks = list; }
FakeJoystick* FakeJoy(int port) {
    auto& list = detail::Test().joysticks;
    if (port < 0 || port >= static_cast<int>(list.size())) return nullptr;
    return &list[port];
}

// Resets every input state; tests call it between cases.
void ResetInputForTests() {
    keys = {};
    mouse = {};
    pads = {};
    std::fill(std::begin(arrivedDown), std::end(arrivedDown), false);
    mouseX = mouseY = 0;
    typed.clear();
    terminateRequested = false;
    ClearCloseSignal();
    pointerMoved = false;
    detail::ForgetPads();
    lastInput = kNoInputYet;
    pending.clear();
    scriptFrames.clear();
    scriptFrames.emplace_back();
    timedScript.clear();
    detail::Test().pollHook = nullptr;
    detail::Test().polls = 0;
}

}  // namespace platform
