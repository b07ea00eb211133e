#include "frame/setup_file.h"

#include <algorithm>
#include <cstdlib>

#include "controls/bindings.h"
#include "frame/closing_screen.h"
#include "frame/debug_log.h"
#include "frame/messages.h"
#include "frame/text_fields.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/window.h"
#include "shared/program_state.h"

std::vector<std::string> AudioDriverNames;

namespace {

// A real setup file has about 130 lines; a file of millions of lines is not one,
// and reading it through would flood the debug log.
constexpr int kMaxSetupLines = 100000;

bool BeginsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// ReadInt saturates at +-INT_MAX, so the absolute value cannot overflow.
int AbsoluteInt(const std::string& text) { return std::abs(ReadInt(text)); }

// "True" or "On" (any case) is 1, anything else 0.
int Switch(const std::string& value) {
    const std::string v = UpperCase(value);
    return v == "TRUE" || v == "ON" ? 1 : 0;
}
const char* SwitchText(int value) { return value == 1 ? "True" : "False"; }

// Alt+Enter presses already taken into the full-screen setting.
int NotedToggles = 0;

}  // namespace

void SetSettingsDefaults() {
    std::fill(std::begin(Settings), std::end(Settings), 0);
    Settings[kWidthSetting] = 800;
    Settings[kHeightSetting] = 600;
    Settings[kMasterVolumeSetting] = 50;
    Settings[kSoundVolumeSetting] = 50;
    Settings[kMusicVolumeSetting] = 50;
    RegisterSaver(kSaveSettings, WriteSetup);
}

void ChangeSetting(int slot, int value) {
    if (slot >= 1 && slot < 100) Settings[slot] = value;
}

void SetAudioDriverNames(const std::vector<std::string>& names) { AudioDriverNames = names; }

bool ApplySetupLine(const std::string& line, const std::vector<std::string>& drivers) {
    const std::string key = UpperCase(TrimBlanks(GetField(line, '=', 1)));
    const std::string value = TrimBlanks(GetField(line, '=', 2));
    if (key == "AUDIODRIVER") {
        for (size_t i = 0; i < drivers.size(); ++i)
            if (drivers[i] == value) Settings[kAudioDriverSetting] = static_cast<int>(i);
        return true;
    }
    if (key == "FULLSCREEN") {
        // The file can only switch full screen on; it is off unless a line says so.
        const std::string v = UpperCase(value);
        if (v == "TRUE" || v == "ON") {
            Settings[kFullScreenSetting] = 1;
            LogLine("\tSetting to Fullscreen");
        }
    } else if (key == "GFX ENGINE" || key == "GFXENGINE") {
        const std::string v = UpperCase(value);
        if (v == "DX9") {
            Settings[kBackEndSetting] = 1;
            LogLine("\tDirectX 9 Mode");
        } else if (v == "DX7") {
            Settings[kBackEndSetting] = 2;
            LogLine("\tDirectX 7 Mode");
        }
    } else if (key == "WIDTH") {
        Settings[kWidthSetting] = AbsoluteInt(value);
    } else if (key == "HEIGHT") {
        Settings[kHeightSetting] = AbsoluteInt(value);
    } else if (key == "MASTER") {
        Settings[kMasterVolumeSetting] = AbsoluteInt(value);
    } else if (key == "SOUND") {
        Settings[kSoundVolumeSetting] = AbsoluteInt(value);
    } else if (key == "MUSIC") {
        Settings[kMusicVolumeSetting] = AbsoluteInt(value);
    } else if (key == "ESS") {
        // Any ESS line at all means a slow system; the writer leaves it out otherwise.
        Settings[kSlowSystemSetting] = 1;
        LogLine("\tAssuming Emergency Slow System values.");
    } else if (key == "WINDOW LEFT") {
        Settings[kWindowLeftSetting] = ReadInt(value);  // a screen left of the first one has negative places
    } else if (key == "WINDOW TOP") {
        Settings[kWindowTopSetting] = ReadInt(value);
    } else if (key == "WINDOW WIDTH") {
        Settings[kWindowWidthSetting] = AbsoluteInt(value);
    } else if (key == "WINDOW HEIGHT") {
        Settings[kWindowHeightSetting] = AbsoluteInt(value);
    } else if (key == "WINDOW MAXIMISED") {
        Settings[kWindowMaximisedSetting] = Switch(value);
    } else if (key == "WINDOW FULLSCREEN") {
        Settings[kWindowFullScreenSetting] = Switch(value);
    } else if (key == "KEY") {
        const int index = AbsoluteInt(GetField(value, ',', 1));
        const int code = AbsoluteInt(GetField(value, ',', 2));
        if (index < 100) BindControl(index, code);
    }
    return false;
}

int ChooseAudioDriver(const std::vector<std::string>& drivers, int current) {
    bool taken = false;
    for (size_t i = 0; i < drivers.size(); ++i) {
        const std::string head = UpperCase(drivers[i].substr(0, 6));
        if (BeginsWith(head, "DIRECT")) {
            current = static_cast<int>(i);
            taken = true;
        } else if (!taken && (BeginsWith(head, "OPENAL") || BeginsWith(head, "FREE"))) {
            current = static_cast<int>(i);
            taken = true;
        }
    }
    return current;
}

void ApplyAudioDriver() {
    const std::string name = AudioDriverName(Settings[kAudioDriverSetting]);
    if (name.empty() || !platform::AudioDriverExists(name)) return;
    // An OpenAL driver needs the OpenAL library. Drivers come from the platform's own
    // list, so an OpenAL driver that the platform reports as existing is installed;
    // no separate test is made.
    platform::SetAudioDriver(name);
}

void ReadSetup() {
    bool driverNamed = false;
    if (platform::FileType("Setup.ini") == platform::kPlainFile) {
        platform::TextReader reader("Setup.ini");
        if (reader.IsOpen()) {
            LogLine("\tReading Setup File");
            int lines = 0;
            while (!reader.Eof()) {
                if (++lines > kMaxSetupLines) {
                    LogLine("\tSetup File too long, the rest is ignored");
                    break;
                }
                if (ApplySetupLine(reader.ReadLine(), AudioDriverNames)) driverNamed = true;
            }
            reader.Close();
        }
    }
    // A driver named by the file stands even when it matched nothing.
    if (!driverNamed) Settings[kAudioDriverSetting] = ChooseAudioDriver(AudioDriverNames, Settings[kAudioDriverSetting]);
    LogLine("Setting Audio Driver");
    ApplyAudioDriver();
    LogLine("Set Audio Driver");
    LogLine("");
}

std::vector<std::string> SetupFileLines() {
    std::vector<std::string> lines;
    lines.push_back("[Graphics]");
    if (Settings[kFullScreenSetting] == 0) lines.push_back("Fullscreen = False");
    if (Settings[kFullScreenSetting] == 1) lines.push_back("Fullscreen = True");
    if (Settings[kBackEndSetting] == 0) lines.push_back("GFX Engine = OpenGL");
    if (Settings[kBackEndSetting] == 1) lines.push_back("GFX Engine = DX9");
    if (Settings[kBackEndSetting] == 2) lines.push_back("GFX Engine = DX7");
    lines.push_back("Width=" + std::to_string(Settings[kWidthSetting]));
    lines.push_back("Height=" + std::to_string(Settings[kHeightSetting]));
    if (Settings[kSlowSystemSetting] == 1)
        lines.push_back("ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  Awww..");
    lines.push_back("");
    lines.push_back("[Audio]");
    lines.push_back("Master = " + std::to_string(Settings[kMasterVolumeSetting]));
    lines.push_back("Sound = " + std::to_string(Settings[kSoundVolumeSetting]));
    lines.push_back("Music = " + std::to_string(Settings[kMusicVolumeSetting]));
    lines.push_back("AudioDriver = " + AudioDriverName(Settings[kAudioDriverSetting]));
    for (const std::string& name : AudioDriverNames) lines.push_back("; AudioDriver = " + name);
    lines.push_back("");
    lines.push_back("[Controls]");
    for (int i = 0; i < 100; ++i)
        if (ControlKeys[i] > 0) lines.push_back("Key=" + std::to_string(i) + "," + std::to_string(ControlKeys[i]));
    // The window's place and state, in a section of their own after the others,
    // once there is a window to remember.
    if (Settings[kWindowWidthSetting] > 0) {
        lines.push_back("");
        lines.push_back("[Window]");
        lines.push_back("; The window as it was last seen, restored at the next start");
        lines.push_back("Window Left = " + std::to_string(Settings[kWindowLeftSetting]));
        lines.push_back("Window Top = " + std::to_string(Settings[kWindowTopSetting]));
        lines.push_back("Window Width = " + std::to_string(Settings[kWindowWidthSetting]));
        lines.push_back("Window Height = " + std::to_string(Settings[kWindowHeightSetting]));
        lines.push_back(std::string("Window Maximised = ") + SwitchText(Settings[kWindowMaximisedSetting]));
        lines.push_back(std::string("Window Fullscreen = ") + SwitchText(Settings[kWindowFullScreenSetting]));
    }
    return lines;
}

void NoteWindowPlacement() {
    const platform::WindowPlacement window = platform::CurrentWindowPlacement();
    if (!window.known) return;
    // Alt+Enter changes what the panel shows and what the next start opens.
    if (window.toggles != NotedToggles) {
        NotedToggles = window.toggles;
        ChangeSetting(kFullScreenSetting, window.fullScreen || window.exclusive ? 1 : 0);
    }
    ChangeSetting(kWindowLeftSetting, window.x);
    ChangeSetting(kWindowTopSetting, window.y);
    ChangeSetting(kWindowWidthSetting, window.width);
    ChangeSetting(kWindowHeightSetting, window.height);
    ChangeSetting(kWindowMaximisedSetting, window.maximised ? 1 : 0);
    // A mode of its own is the panel's choice (Fullscreen = True); this one says
    // full screen without one.
    ChangeSetting(kWindowFullScreenSetting, window.fullScreen ? 1 : 0);
}

bool WriteSetup() {
    const std::string here = platform::CurrentDir();
    bool ok = platform::ChangeDir("..");
    std::string problem = "no parent folder";
    if (ok) {
        platform::TextWriter writer("Setup.ini");
        for (const std::string& line : SetupFileLines()) writer.WriteLine(line);
        // The old file stays whole when the new one could not be written.
        ok = writer.Commit();
        problem = writer.Problem();
        // Back into the game folder; should that fail, back to wherever we were.
        if (!platform::ChangeDir(GameFolder())) platform::ChangeDir(here);
    }
    if (!ok) {
        LogLine("\tSetup File could not be saved: " + problem);
        AddComment("Settings could not be saved!", 1);
    }
    return ok;
}

int SettingClamped(int entry, int low, int high) {
    if (low > high) std::swap(low, high);
    if (entry < 0 || entry >= 100) return low;
    return std::clamp(Settings[entry], low, high);
}

int SettingPercent(int entry) { return SettingClamped(entry, 0, 100); }

std::string AudioDriverName(int position) {
    if (position < 0 || static_cast<size_t>(position) >= AudioDriverNames.size()) return "";
    return AudioDriverNames[position];
}
