// Polled input: keys by Windows virtual-key code, typed characters, the mouse on
// the virtual surface, the window system's close request, and joysticks.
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
    kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40,
    kKeyF4 = 115, kKeyF11 = 122, kKeyF12 = 123, kKeyLAlt = 164, kKeyRAlt = 165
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
// Clears hit counts and the character queue.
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

// True once the window system asked the program to close (stays true), or a
// signal asked it to end (CloseSignal, system.h). ClearAppTerminate forgets the
// window system's request only.
bool AppTerminate();
void ClearAppTerminate();

// Joysticks, numbered from 0.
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
