// Polled input: keys by Windows virtual-key code, typed characters, the mouse on
// the virtual surface, the window system's close request, game pads and joysticks.
#pragma once
#include <string>

namespace platform {

// Ends a frame's input: takes the events that have arrived into the key, mouse
// and character state. Called by Flip; callers that poll in a loop may call it
// directly. Delay also takes arriving input.
//
// No press is lost: a key or button changes at most once from one PollEvents to
// the next, later events wait, so a tap shorter than a frame reads as down for
// one frame and up on the next, and a release followed by a new press reads as
// up, then down.
void PollEvents();

// Virtual-key codes used by the game.
enum Keys {
    kKeyBackspace = 8, kKeyTab = 9, kKeyReturn = 13, kKeyEscape = 27, kKeySpace = 32,
    kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46,
    kKeyF3 = 114, kKeyF4 = 115, kKeyF11 = 122, kKeyF12 = 123, kKeyLAlt = 164, kKeyRAlt = 165
};

// Number of presses of the key since the last KeyHit of it (clears the count).
// Presses nobody reads are dropped once they have been readable for two frames,
// so they never act on a later screen.
int KeyHit(int code);
bool KeyDown(int code);
// Next typed character (Latin-1 code, 1..255), 0 when the queue is empty.
// Characters wait in order however many arrive before a screen takes them (up
// to a million, far beyond any typing).
int GetChar();
// Clears hit counts (keys and pad buttons) and the character queue.
void FlushKeys();

// Mouse position on the virtual surface.
double MouseX();
double MouseY();
void MoveMouse(double x, double y);
// Buttons: 1 left, 2 right, 3 middle.
// Presses since the last MouseHit of the button (dropped like key presses).
int MouseHit(int button);
bool MouseDown(int button);
// Where the button's latest press began, on the virtual surface, and the number
// of presses it has had since the start: a screen tells one press from the next
// by that number.
double MousePressX(int button);
double MousePressY(int button);
long long MousePressNumber(int button);
void FlushMouse();

// True once the window system asked the program to close (stays true), F4 came
// down while an Alt key was held (the close chord, however quick: it is noted as
// the keys arrive, whatever the frames see), or a signal asked it to end
// (CloseSignal, system.h). ClearAppTerminate forgets the window system's request
// and the chord only.
bool AppTerminate();
void ClearAppTerminate();

// Game pads: any pad that SDL's game-controller mapping knows, plugged in before
// or during the run. Buttons are named by their place on a standard pad, whatever
// the pad numbers them; the left stick also reads as four buttons, pushed when it
// leans more than half way and let go when it comes back within a third. Held and
// pressed count over all pads; presses keep their order with the other input.
enum PadButton {
    kPadA, kPadB, kPadX, kPadY, kPadBack, kPadGuide, kPadStart, kPadLeftStickPress, kPadRightStickPress,
    kPadLeftShoulder, kPadRightShoulder, kPadUp, kPadDown, kPadLeft, kPadRight,
    kPadStickUp, kPadStickDown, kPadStickLeft, kPadStickRight,
    kPadButtonCount
};
// Pads connected now.
int PadCount();
bool PadDown(int button);
// Presses of the button since its last PadHit (dropped unread like key presses).
int PadHit(int button);

// The kind of input the player used last: a key pressed or a character typed,
// the mouse moved or a mouse button pressed, a pad button or the stick pushed.
enum InputKind { kNoInputYet, kKeyboardInput, kMouseInput, kPadInput };
int LastInputKind();

// Joysticks, numbered from 0. (A pad is also a joystick: the controls' bindings
// read its raw axes and buttons here.)
int JoyCount();
std::string JoyName(int port);
// Button capability mask: 2^buttons - 1.
int JoyButtonCaps(int port);
// Axis 0..5 = X, Y, Z, R, U, V in -1..1.
double JoyAxis(int port, int axis);
// Hat: -1 centred, else 0 up, 0.125 up-right, 0.25 right ... clockwise.
double JoyHat(int port);
bool JoyButtonDown(int port, int button);

}  // namespace platform
