/*
 * Keeps one offered result line in file state and, in each name-entry frame, draws it boxed with
 * its hint, copies it on Ctrl+C or a new press inside the box, and reports that press so the
 * caller does not also confirm the name. OfferResultLine sets the line before the entry runs; an
 * empty line draws nothing and returns false.
 */
#include "scores/result_copy.h"

#include <algorithm>

#include "frame/draw_helpers.h"
#include "frame/messages.h"
#include "frame/overlay_pointer.h"
#include "platform/clipboard.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "shared/assets.h"
#include "shared/surface.h"

namespace {
std::string offered;
// The press that copied last: a press held over the line copies once.
long long copiedPress = -1;

constexpr int kKeyC = 'C', kKeyLeftCtrl = 162, kKeyRightCtrl = 163;
const char* const kHint = "Ctrl+C or a click here copies your result";
}  // namespace

void OfferResultLine(const std::string& line) { offered = line; }
const std::string& OfferedResultLine() { return offered; }

void CopyResultLine() {
    if (platform::SetClipboardText(offered)) AddComment("Result copied to the clipboard", 1);
    else AddComment("The result could not be copied", 1);
}

bool ResultLineFrame() {
    if (offered.empty()) return false;
    const int W = ScreenWidth, H = ScreenHeight;
    UseFont(Fonts[kTextFont]);
    const int line = platform::TextHeight("");
    const int width = std::max(platform::TextWidth(offered), platform::TextWidth(kHint));
    // Well below the typed name, clear of what the entry shows under it.
    const int top = H / 2 + 230;
    // Two text lines, a quarter-line gap and 20 of padding: a 20-pixel line gives 2*20 + 5 + 20 =
    // 65.
    const int boxX = W / 2 - width / 2 - 16, boxY = top - 10, boxW = width + 32, boxH = 2 * line + line / 4 + 20;

    const bool pressHere = ScreenMouseDown(1) && platform::MousePressX(1) >= boxX &&
                           platform::MousePressX(1) < boxX + boxW && platform::MousePressY(1) >= boxY &&
                           platform::MousePressY(1) < boxY + boxH;
    const bool ctrl = platform::KeyDown(kKeyLeftCtrl) || platform::KeyDown(kKeyRightCtrl);
    bool copy = ctrl && platform::KeyHit(kKeyC) > 0;
    // A press whose number equals copiedPress has already copied, so a held press copies only in
    // its first frame, while pressHere stays true for the whole hold.
    if (pressHere && platform::MousePressNumber(1) != copiedPress) {
        copiedPress = platform::MousePressNumber(1);
        copy = true;
    }

    SetDrawColour(0, 0, 0, MouseIn(boxX, boxY, boxW, boxH) ? 0.6 : 0.35);
    platform::DrawRect(boxX, boxY, boxW, boxH);
    SetDrawColour(255, 255, 255, 1);
    DrawTextAligned(W / 2, top, offered, 1, 0);
    SetDrawColour(255, 255, 0, 1);
    DrawTextAligned(W / 2, top + line + line / 4, kHint, 1, 0);
    ResetDrawState();
    if (copy) CopyResultLine();
    return pressHere;
}
