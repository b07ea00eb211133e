/*
 * Wraps the platform's drawing state in range-checked setters and draws images under per-frame
 * budgets, counted in SpritesDrawn against SpriteLimit. StartFrame resets the counts each frame;
 * DrawCountedImage and DrawGlowImage then spend them. Images are skipped once their budget is
 * used, or on frames that slow-system mode skips unless a DrawEveryImage guard lives. Positions
 * come in as top-left corners and are turned into centres with the current scale.
 */
#include "frame/draw_helpers.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/settings.h"

void StartFrame(int clear) {
    if (clear == 1) platform::Cls();
    // Only kinds 1..10 start again here; ValidKind admits 0..19.
    for (int k = 1; k <= 10; ++k) SpritesDrawn[k] = 0;
}

void ResetDrawState() {
    platform::SetRotation(0);
    platform::SetScale(1, 1);
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1);
    SetBlendKind(platform::kAlphaBlend);
}

void SetDrawColour(double r, double g, double b, double alpha) {
    // The cast truncates after clamping: 254.9 gives 254, and NaN gives 0.
    auto channel = [](double v) { return static_cast<int>(ClampFloat(v, 0, 255)); };
    platform::SetColor(channel(r), channel(g), channel(b));
    if (alpha != kOmittedAlpha) platform::SetAlpha(ClampFloat(alpha, 0, 1));
}

// Omitting sy makes the scale uniform: SetDrawScale(3) sets 3 by 3.
void SetDrawScale(double sx, double sy) { platform::SetScale(sx, sy == kOmittedScale ? sx : sy); }

void SetDrawRotation(double degrees) { platform::SetRotation(degrees); }

void SetBlendKind(int kind) {
    if (kind >= platform::kSolidBlend && kind <= platform::kLightBlend) platform::SetBlend(kind);
}

void SelectFont(int family, int size) {
    // Out-of-range values fall back to family 1 and size step 0 rather than indexing outside
    // FontGrid.
    if (family < 1 || family > 3) family = 1;
    if (size < 0 || size > 8) size = 0;
    platform::SetFont(FontGrid[FontGridSlot(family, size)]);
}

void UseFont(int font) { platform::SetFont(font); }

void DrawTextAligned(int x, int y, const std::string& text, int h, int v) {
    // Integer halving: text 81 wide, centred at x 100, starts at x 60.
    if (h == 1) x -= platform::TextWidth(text) / 2;
    if (h == 2) x -= platform::TextWidth(text);
    if (v == 1) y -= platform::TextHeight(text) / 2;
    if (v == 2) y -= platform::TextHeight(text);
    platform::DrawText(text, x, y);
}

namespace {
// Set while a picture that is presented whatever slow-system mode skips is drawn.
int drawEveryImage = 0;

// Counted images are drawn in every frame, or in slow-system mode only in every
// other frame.
bool FrameDrawsImages() {
    // With the slow-system setting 1, images appear only when SkipFrame is 0; any other nonzero
    // setting draws none unless a guard lives.
    return drawEveryImage > 0 || Settings[kSlowSystemSetting] == 0 ||
           (Settings[kSlowSystemSetting] == 1 && SkipFrame == 0);
}

bool ValidKind(int kind) { return kind >= 0 && kind < 20; }
}  // namespace

// A count rather than a flag, so nested guards work and normal skipping returns only when the last
// one ends.
DrawEveryImage::DrawEveryImage() { ++drawEveryImage; }
DrawEveryImage::~DrawEveryImage() { --drawEveryImage; }

void DrawCountedImage(int image, int x, int y, int frame, int kind) {
    if (!FrameDrawsImages() || !ValidKind(kind)) return;
    if (SpritesDrawn[kind] >= SpriteLimit[kind]) return;
    ++SpritesDrawn[kind];
    double sx, sy;
    platform::GetScale(sx, sy);
    // Half the scaled size is added: an image 48 wide at scale 3 is centred 72 to the right of x.
    platform::DrawImage(image, x + platform::ImageWidth(image) * sx / 2, y + platform::ImageHeight(image) * sy / 2,
                        frame);
}

void DrawGlowImage(int image, int x, int y, int frame, int glow, double glowScale, double glowAlpha) {
    if (!FrameDrawsImages()) return;
    double sx, sy;
    platform::GetScale(sx, sy);
    double alpha = platform::GetAlpha();
    int blend = platform::GetBlend();
    double cx = x + platform::ImageWidth(image) * sx / 2;
    double cy = y + platform::ImageHeight(image) * sy / 2;
    // The main and glow images have separate budgets, so the glow can still be drawn when the main
    // budget is spent.
    if (SpritesDrawn[kMainImages] < SpriteLimit[kMainImages]) {
        ++SpritesDrawn[kMainImages];
        platform::DrawImage(image, cx, cy, frame);
    }
    // The glow is drawn larger and fainter with additive blending about the same centre; the
    // scale, alpha and blend saved above are restored afterwards.
    platform::SetScale(sx * glowScale, sy * glowScale);
    platform::SetAlpha(alpha * glowAlpha);
    SetBlendKind(platform::kLightBlend);
    if (SpritesDrawn[kGlowImages] < SpriteLimit[kGlowImages]) {
        ++SpritesDrawn[kGlowImages];
        platform::DrawImage(glow ? glow : image, cx, cy, frame);
    }
    platform::SetScale(sx, sy);
    platform::SetAlpha(alpha);
    // The saved blend came from the platform, so it goes back without SetBlendKind's range check.
    platform::SetBlend(blend);
}

void ForgetDrawnImages() {
    SpritesDrawn[kMainImages] = 0;
    SpritesDrawn[kGlowImages] = 0;
}

bool MouseIn(int x, int y, int width, int height) {
    return x < MouseX && MouseX < x + width && y < MouseY && MouseY < y + height;
}

bool MouseWasIn(int x, int y, int width, int height) {
    return x < PrevMouseX && PrevMouseX < x + width && y < PrevMouseY && PrevMouseY < y + height;
}

double ClampFloat(double value, double low, double high) {
    // NaN falls to the lower bound.
    if (!(value == value)) return low;
    // Applied as min, then low: 300 in 0..255 gives 255, -5 gives 0, and if low exceeds high the
    // result is low.
    value = std::min(value, high);
    if (value < low) value = low;
    return value;
}
