#include "frame/settings_panel.h"

#include <algorithm>
#include <cmath>

#include "controls/bindings.h"
#include "frame/binding_buttons.h"
#include "frame/draw_helpers.h"
#include "frame/frame_pointer.h"
#include "frame/overlay_pointer.h"
#include "frame/setup_file.h"
#include "frame/text_fields.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/surface.h"

namespace {

void (*DisplayChanger)() = nullptr;
// 1 for the 16-pixel font the panel is laid out for. A taller font (small displays,
// where the surface is shown smaller and letters land on whole display pixels)
// spreads the rows by its height and two more, keeping a clear pixel row between
// the lines of a label and the texts around it.
double Spread() {
    // Read from the font itself: selecting it here would change the font of
    // whoever asks (the pointer rule asks during a screen's own drawing).
    const int font = platform::FontPixelSize(Fonts[kPanelFont]);
    return font > 16 ? (font + 2) / 16.0 : 1.0;
}
// The panel's top: 20 when open, and closed far enough up to be out of sight.
double PanelTop() { return 20 - (20 - SettingsSlide) * Spread(); }
}  // namespace

int SettingsPanelY(int y) { return static_cast<int>(std::lround(PanelTop() + y * Spread())); }

int OptionRow(int setting, int x, int y, int icon, const std::string& label0, const std::string& label1,
              const std::string& label2, const std::string& label3, const std::string& label4,
              const std::string& label5) {
    std::string labels[6] = {label0, label1, label2, label3, label4, label5};
    if (label0 == "AUDIO") {
        for (int i = 0; i < 6; ++i)
            labels[i] = i < static_cast<int>(AudioDriverNames.size()) ? "Audio Driver|" + AudioDriverNames[i] : "";
        if (AudioDriverNames.empty()) labels[0] = "Audio Driver|";
    }
    int v = Settings[setting];
    int n = 1;
    for (int i = 0; i < 6; ++i)
        if (!labels[i].empty()) n = i + 1;
    std::string shown = (v >= 1 && v <= 5 && !labels[v].empty()) ? labels[v] : labels[0];
    // The row is 32 high for the 16-pixel font, its icon filling it; a spread row
    // keeps the icon in its middle. Two lines stand a line apart about the middle:
    // 8 above and below it for the 16-pixel font.
    const int middle = SettingsPanelY(y) + static_cast<int>(std::lround(16 * Spread()));
    const int top = middle - 16;
    const int half = static_cast<int>(std::lround(8 * Spread()));
    SetDrawScale(1);
    UseFont(Fonts[kPanelFont]);
    std::string firstLine = shown;
    if (shown.find('|') == std::string::npos) {
        DrawTextAligned(x + 38, middle, shown, 0, 1);
    } else {
        firstLine = GetField(shown, '|', 1);
        DrawTextAligned(x + 38, middle - half, firstLine, 0, 1);
        DrawTextAligned(x + 38, middle + half, GetField(shown, '|', 2), 0, 1);
    }
    SetDrawScale(2);
    bool hovered = MouseIn(x, top, platform::TextWidth(firstLine) + 38, 32);
    if (!hovered) {
        DrawCountedImage(IconsImageSharp, x, top, icon + v, kMainImages);
        return 0;
    }
    DrawGlowImage(IconsImageSharp, x, top, icon + v, IconsImage, 1.1, 0.8);
    if (MouseClicked != 0) ChangeSetting(setting, n > 0 ? ((v + 1) % n + n) % n : 0);
    return 1;
}

int VolumeSlider(int value, int x, int y, const std::string& label) {
    SetDrawColour(80, 255, 80);
    SetDrawScale(3.1, 1.5);
    DrawCountedImage(IconsImageSharp, x - 2, y, 21, kMainImages);
    DrawCountedImage(IconsImageSharp, x + 48, y, 22, kMainImages);
    SetDrawColour(255, 80, 80);
    SetDrawScale(1, 1.5);
    DrawCountedImage(IconsImageSharp, x + value - 9, y, 23, kMainImages);
    SetDrawColour(80, 180, 255);
    if (MouseIn(x - 2, y - 4, 100, 24) && platform::MouseDown(1)) value = MouseX - (x - 2);
    SetDrawScale(1);
    DrawTextAligned(x, y + 20, label + " : " + std::to_string(value), 0, 0);
    return value;
}

namespace {

int SnapVolume(int value) {
    if (value < 6) return 0;
    if (value > 94) return 100;
    return value;
}

void StepResolution(int direction) {
    if (ResolutionCount <= 0) return;  // no display mode offered: nothing to step through
    int position = Settings[kModePositionSetting] + direction;
    if (position > ResolutionCount) position = 1;
    if (position < 1) position = ResolutionCount;
    ChangeSetting(kModePositionSetting, position);
    ChangeSetting(kWidthSetting, ResolutionWidths[position]);
    ChangeSetting(kHeightSetting, ResolutionHeights[position]);
}

void ResolutionRow() {
    int hover = OptionRow(kWidescreenSetting, 20, 70, 11, "Resolution");
    if (hover != 1 && !MouseIn(20, SettingsPanelY(70), 200, SettingsPanelY(140) - SettingsPanelY(70))) return;
    if (platform::KeyHit(platform::kKeyRight) || platform::KeyHit(platform::kKeyUp) || MouseClicked) {
        StepResolution(1);
    } else if (platform::KeyHit(platform::kKeyLeft) || platform::KeyHit(platform::kKeyDown) || RightClicked) {
        StepResolution(-1);
    }
}

void QualityNote() {
    const int y = SettingsPanelY(128);
    int height = Settings[kHeightSetting];
    if (height < 900) {
        SetDrawColour(255, 180, 80);
        DrawTextAligned(80, y, "Small (Bit blurry)", 0, 0);
    } else if (height <= 960) {
        SetDrawColour(255, 255, 80);
        DrawTextAligned(80, y, "Native (Crisp, Clear)", 0, 0);
    } else {
        SetDrawColour(180, 255, 80);
        DrawTextAligned(80, y, "Bigger! (High-Definition!)", 0, 0);
    }
}

void ApplyButton() {
    SetDrawScale(1);
    const int y = SettingsPanelY(260);
    int w = platform::TextWidth("Apply") + 4, h = platform::TextHeight("Apply") + 4;
    if (MouseIn(18, y - 2, w, h)) {
        SetDrawColour(0, 120, 0, 0.5);
        platform::DrawRect(18, y - 2, w, h);
        if (MouseClicked != 0) {
            SpendClick();
            SettingsOpen = 0;
            WriteSetup();
            if (DisplayChanger) DisplayChanger();
        }
    }
    SetDrawColour(80, 255, 80, 1);
    DrawTextAligned(20, y, "Apply", 0, 0);
}

void JoystickList(int x) {
    const int step = static_cast<int>(std::lround(15 * Spread()));
    int y = SettingsPanelY(230);
    for (int p = 1; p <= JoyPorts && p <= 4; ++p, y += step) {
        double alpha = JoyEnabled[p] == 0 ? 0.2 : 1.0;
        if (platform::JoyButtonDown(p - 1, 0)) SetDrawColour(255, 255, 80, alpha);
        else SetDrawColour(80, 255, 80, alpha);
        if (MouseIn(x, y, platform::TextWidth(JoyNames[p]), step - 1) && MouseClicked != 0) {
            SpendClick();
            ToggleJoystick(p);
        }
        DrawTextAligned(x, y, JoyNames[p], 0, 0);
    }
}

}  // namespace

void SetDisplayChanger(void (*apply)()) { DisplayChanger = apply; }

void ToggleSettingsPanel() { SettingsOpen = 1 - SettingsOpen; }

void SettingsPanel() {
    // A press is the panel's when it began on the panel as last drawn: settle
    // that before the panel moves, whatever the screen under it has read.
    OverlayHoldsPress(1);
    OverlayHoldsPress(2);
    TakePanelClicks();
    if (SettingsOpen == 1 && SettingsSlide < 0) SettingsSlide += 32;
    if (SettingsOpen == 0 && SettingsSlide > -300) SettingsSlide -= 32;
    if (SettingsSlide <= -300) return;
    UseFont(Fonts[kPanelFont]);
    ResetDrawState();
    SetBlendKind(platform::kShadeBlend);
    SetDrawColour(40, 40, 40, 0.8);
    platform::DrawRect(0, 0, ScreenWidth, SettingsPanelY(300));
    SetBlendKind(platform::kAlphaBlend);
    SetDrawColour(80, 80, 80, 0.4);
    platform::DrawRect(0, 0, ScreenWidth, SettingsPanelY(298));
    SetDrawColour(180, 255, 180, 1);
    platform::DrawRect(0, SettingsPanelY(298), ScreenWidth, 2);
    ForgetDrawnImages();

    SetDrawColour(80, 255, 80, 1);
    DrawTextAligned(20, SettingsPanelY(4), "Graphics", 0, 0);
    OptionRow(kFullScreenSetting, 20, 30, 13, "Windowed", "Fullscreen");
    ResolutionRow();
    SetDrawScale(1);
    DrawTextAligned(20, SettingsPanelY(108), std::to_string(Settings[kWidthSetting]) + "x" + std::to_string(Settings[kHeightSetting]), 0, 0);
    QualityNote();
    SetDrawColour(80, 255, 80);
    OptionRow(kSlowSystemSetting, 20, 146, 18, "Draw all Frames|Decent System", "Frameskip|Slow System");
    OptionRow(kBackEndSetting, 20, 184, 18, "OpenGL|Optimum", "DirectX 9|Alternative", "DirectX 7|Backup");
    ApplyButton();

    if (MouseMode == 0) DrawBindingButtons();

    int x = ScreenWidth - 280;
    OptionRow(kAudioDriverSetting, x, 20, 24, "AUDIO");
    SetDrawScale(1);
    SetDrawColour(255, 180, 180, 1);
    DrawTextAligned(x, SettingsPanelY(50), "Changes require a Restart", 0, 0);
    ChangeSetting(kMasterVolumeSetting,
                  SnapVolume(VolumeSlider(Settings[kMasterVolumeSetting], x, SettingsPanelY(70), "Master Volume")));
    ChangeSetting(kSoundVolumeSetting,
                  SnapVolume(VolumeSlider(Settings[kSoundVolumeSetting], x, SettingsPanelY(120), "Sounds")));
    ChangeSetting(kMusicVolumeSetting, SnapVolume(VolumeSlider(Settings[kMusicVolumeSetting], x, SettingsPanelY(170), "Music")));
    JoystickList(x);
}
