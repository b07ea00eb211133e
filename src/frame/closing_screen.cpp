#include "frame/closing_screen.h"

#include <string>

#include "controls/bindings.h"
#include "frame/debug_log.h"
#include "frame/draw_helpers.h"
#include "frame/font_roles.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shared/assets.h"

namespace {

Saver Savers[kLastSaver + 1] = {};

bool AnyInput() {
    if (CaptureControl() > 0) return true;
    if (platform::MouseDown(1) || platform::MouseDown(2)) return true;
    // Any button of a game pad, whether or not the controls know it as a joystick.
    for (int button = 0; button < platform::kPadButtonCount; ++button)
        if (platform::PadDown(button)) return true;
    if (platform::KeyDown(platform::kKeyF4) &&
        (platform::KeyDown(platform::kKeyLAlt) || platform::KeyDown(platform::kKeyRAlt)))
        return true;
    return platform::AppTerminate();
}

}  // namespace

void RegisterSaver(int slot, Saver save) {
    if (slot >= 1 && slot <= kLastSaver) Savers[slot] = save;
}

bool RunSaver(int slot) {
    if (slot < 1 || slot > kLastSaver || Savers[slot] == nullptr) return true;
    return Savers[slot]();
}

void ClosingScreen() {
    platform::ShowPointer(true);
    // A game still being played is stored as a quit game with its points so far.
    RunSaver(kSaveGameInProgress);
    const bool setupSaved = RunSaver(kSaveSettings);
    const bool scoresSaved = RunSaver(kSaveScores);
    const int signal = platform::CloseSignal();
    if (signal != 0) LogLine("\tAsked to close by signal " + std::to_string(signal));
    LogLine("Closing Up");
    LogLine("");
    LogLine("Bye!");
    LogLine("");
    LogLine("Play again, soon!!");
    if (signal != 0 || platform::DisplayLost()) {
        // Ended from outside (shutdown, logout, Ctrl+C): nobody is there to read
        // the page or press a key, so the program ends at once.
        platform::CloseDisplay();
        CloseDebugLog();
        platform::EndProcess(0);
    }
    // The page is a small window of its own; the fonts it uses are loaded again
    // for it, since those of the game's display go with that display.
    platform::CloseDisplay();
    platform::ClearAppTerminate();
    platform::OpenDisplay(640, 480, 0, 60);
    platform::Cls();
    SetDrawColour(0, 0, 80, 1);
    platform::DrawRect(0, 0, 640, 480);
    platform::ChangeDir("../");
    platform::ChangeDir("Common/");
    // The page is laid out in pixels of its own fixed window, so its fonts take
    // their base sizes whatever the game's display was.
    int pageFonts[kLastFontRole + 1] = {};
    for (int role : {kHeadlineFont, kButtonFont, kPlainLargeFont, kPlainSmallFont})
        pageFonts[role] = LoadFontRole(role, 1.0, 1.0);
    SetBlendKind(platform::kAlphaBlend);
    SetDrawColour(255, 255, 255, 1);
    platform::AutoMidHandle(false);
    int mask = platform::kImageMask | platform::kImageFilter;
    int logo = platform::LoadImage("logo.png", mask);
    int site = platform::LoadImage("Velloc.png", mask);
    SetDrawScale(0.5, 0.5);
    platform::DrawImage(logo, 0, 0, 0);
    platform::DrawImage(site, 384, 224, 0);
    SetDrawScale(1);
    SetDrawColour(0, 0, 0, 0.8);
    UseFont(pageFonts[kHeadlineFont]);
    DrawTextAligned(2, 222, "Thanks for Playing", 0, 0);
    UseFont(pageFonts[kButtonFont]);
    DrawTextAligned(52, 276, "Send Feedback!", 0, 0);
    SetDrawColour(255, 255, 255, 1);
    UseFont(pageFonts[kHeadlineFont]);
    DrawTextAligned(0, 220, "Thanks for Playing", 0, 0);
    UseFont(pageFonts[kButtonFont]);
    DrawTextAligned(50, 274, "Send Feedback!", 0, 0);
    SetDrawColour(180, 255, 255, 1);
    UseFont(pageFonts[kPlainLargeFont]);
    DrawTextAligned(320, 4, "This Game is Free", 0, 0);
    UseFont(pageFonts[kPlainSmallFont]);
    const struct {
        int y;
        const char* text;
    } lines[] = {{44, "I do not ask for money."},
                 {64, "I create these games for fun."},
                 {84, "All I ask is that players send some feedback."},
                 {104, "A comment, an email, a vote."},
                 {134, "Do the right thing."},
                 {164, "Support Homebrew games by"},
                 {184, "saying thanks to their developers."}};
    for (const auto& line : lines) DrawTextAligned(270, line.y, line.text, 0, 0);
    // The player leaves now, so a save that failed is said here once more.
    if (!setupSaved || !scoresSaved) {
        SetDrawColour(255, 255, 0, 1);
        const char* text = !scoresSaved ? (!setupSaved ? "Settings and scores could not be saved: see Debug.txt"
                                                       : "Scores could not be saved: see Debug.txt")
                                        : "Settings could not be saved: see Debug.txt";
        DrawTextAligned(4, 476, text, 0, 2);
    }
    platform::Flip(false);
    platform::PollEvents();
    while (!AnyInput()) {
        platform::Delay(1);
        platform::PollEvents();
    }
    platform::CloseDisplay();
    CloseDebugLog();
    platform::EndProcess(0);
}
