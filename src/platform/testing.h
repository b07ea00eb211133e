// Test mode: headless real SDL (dummy video and audio drivers, software renderer),
// a virtual clock, scripted input, and logs of what was drawn and played. Game code
// cannot tell that it runs in test mode.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {

// Must be called before anything else of the platform. Sets SDL's dummy video
// and audio drivers and the software renderer, the virtual clock at 0 and the
// date and time texts to fixed values.
void EnableTestMode();
bool InTestMode();

// Virtual clock.
void SetVirtualClock(int64_t ms);
void AdvanceVirtualClock(int64_t ms);
// Fixes what CurrentDate and CurrentTime return ("09 Dec 2026", "19:32:27").
void SetFakeDateTime(const std::string& date, const std::string& time);

// Scripted input. Events are queued and applied by PollEvents, one frame's worth
// at a time: everything queued before a FrameMark is applied at one poll.
// Key codes are Windows virtual-key codes.
void ScriptKeyDown(int code);
void ScriptKeyUp(int code);
void ScriptKeyTap(int code);  // pressed and let go at once: down for one frame
void ScriptChar(int latin1);
void ScriptMouseMove(double virtualX, double virtualY);
void ScriptMouseDown(int button);
void ScriptMouseUp(int button);
void ScriptClose();
// Ends one frame's worth of scripted events.
void ScriptFrameMark();
// Events scripted inside events() arrive when the virtual clock reaches
// virtualMs, at the first sleep or poll from then on, as real input arrives
// between and within frames. Scripted key taps and a press with its release in
// one frame read as down for one frame, then up, as a real quick tap does.
void ScriptAt(int64_t virtualMs, const std::function<void()>& events);
// Called at every PollEvents with the number of polls so far, before the queue is
// applied: lets a test drive input frame by frame from a callback.
void SetPollHook(std::function<void(long long poll)> hook);
// Sets a joystick state for the joystick functions of input.h (test mode only).
struct FakeJoystick {
    std::string name = "Test Pad";
    int buttons = 4;
    double axes[6] = {0, 0, 0, 0, 0, 0};
    double hat = -1;
    bool buttonDown[32] = {};
};
void SetFakeJoysticks(const std::vector<FakeJoystick>& joysticks);
// Direct access for tests that change a fake joystick's state.
FakeJoystick* FakeJoy(int port);
// Game pads through SDL's own virtual joystick and game-controller code (test
// mode): a pad of eight buttons, a hat and two axes that numbers its buttons
// unlike their names and has its d-pad on the hat, known to SDL through a
// game-controller mapping added for it. SDL reports it plugged in at the next
// poll. Returns its number, -1 when SDL cannot make one. Detaching it unplugs it.
int AttachTestPad();
void DetachTestPad(int pad);
// Holds or lets go of a named pad button (input.h's kPadA ... kPadRight; the
// d-pad through the hat). SDL reads the pad at the next poll.
void SetTestPadButton(int pad, int button, bool down);
// The left stick, each axis in -1..1 (y grows downwards).
void SetTestPadStick(int pad, double x, double y);

// Draw log: every drawing operation, in order.
struct DrawRecord {
    std::string op;      // "image", "rect", "line", "text", "cls", "submit", "flip", "grab"
    int handle = 0;      // image or font
    int frame = 0;
    std::string text;
    double x = 0, y = 0, w = 0, h = 0;
    double rotation = 0, sx = 1, sy = 1;
    int r = 255, g = 255, b = 255;
    double alpha = 1;
    int blend = kAlphaBlend;
};
void EnableDrawLog(bool on);
std::vector<DrawRecord>& DrawLog();
void ClearDrawLog();

// Sound log: every channel start (resume) with its sound, volume, pan and rate,
// and every stop.
struct SoundRecord {
    std::string op;  // "play" or "stop"
    int sound = 0;
    int channel = 0;
    double volume = 1, pan = 0, rate = 1;
};
std::vector<SoundRecord>& SoundLog();
void ClearSoundLog();

// Lines sent to the development diagnostics channel.
std::vector<std::string>& DiagLog();

// The pixels each glyph of a text covers when drawn with the font at (0, 0), scale
// 1: one box per visible glyph, right and bottom exclusive. Layout tests use it to
// tell whether texts touch each other or an edge.
struct TextInkBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    char glyph = 0;
};
std::vector<TextInkBox> TextInk(int font, const std::string& text);

// Path of a file loaded by LoadFont/LoadImage/LoadSound for a handle (for tests).
std::string HandlePath(int handle);
int FontSizeOf(int font);

}  // namespace platform

namespace platform {
// Replaces the display mode list the platform reports (test mode only).
void SetFakeDisplayModes(const std::vector<DisplayMode>& modes);
// Makes the given back ends fail to open (test mode), to test the fall-through.
void SetFailingBackEnds(const std::vector<int>& backEnds);
// Test mode has no audio device: the mixer advances with the virtual clock. When a
// capture is on, the mixed stereo output is appended to it.
void CaptureMixedAudio(std::vector<float>* out);
// Lets SetAudioDriver and OpenAudio start SDL's real audio driver and device in
// test mode, for tests of the driver choice.
void UseAudioDeviceInTests(bool on);
}  // namespace platform

namespace platform {
// Headless drawing goes to the draw log only; turn real rendering on for tests
// that read pixels back (screenshots, the pause menu's grab).
void SetTestRendering(bool on);
// Makes BaseFolder() return this folder instead of the executable's; the data
// folders are closed, so the next start-up chooses them from this folder.
void SetBaseFolder(const std::string& path);
// Back to plain current-folder behaviour: file names relative to the process's
// folder, folder changes anywhere (as before start-up opens the data folders).
void CloseDataFolders();
// Clears keys, buttons, typed characters, the script queue, the poll hook and a
// noted close signal; detaches the test pads.
void ResetInputForTests();
// Forgets a close signal that arrived (CloseSignal() is 0 again).
void ClearCloseSignal();
}  // namespace platform

namespace platform {
// The display's window in test mode. SetTestWindowSize resizes it as a player
// dragging its edge would (SDL_SetWindowSize on the dummy window): the surface
// is scaled anew and text rendered again for the new pixels once they settle.
// SetTestWindowShown hides or shows it as minimising and restoring would;
// ScriptWindowShown does the same as a scripted event (for ScriptAt).
void SetTestWindowSize(int width, int height);
void SetTestWindowShown(bool shown);
void ScriptWindowShown(bool shown);
// Moves the pointer to a pixel of the window as the window system reports it:
// through SDL's own event queue and its scaling onto the surface.
void PushWindowMouseMove(int windowX, int windowY);
// Makes full screen over the desktop fail, as on a system that cannot have it.
void SetFullScreenRefused(bool refused);
// Real pixels per surface unit the font's glyphs are rendered for now.
double FontRealScale(int font);
// A pixel of a pixel map as 0xRRGGBBAA (0 outside it).
uint32_t PixmapPixel(int pixmap, int x, int y);
}  // namespace platform
