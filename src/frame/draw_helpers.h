// The drawing helpers every screen uses: colour, alpha, rotation, scale and blend
// state, aligned text, images within the per-frame budget, glowing images and the
// pointer-in-rectangle tests.
#pragma once
#include <string>

// Marks for omitted real arguments.
constexpr double kOmittedAlpha = 37171648.0;
constexpr double kOmittedScale = -37171648.0;

void StartFrame(int clear);
void ResetDrawState();
void SetDrawColour(double r, double g, double b, double alpha = kOmittedAlpha);
void SetDrawScale(double sx, double sy = kOmittedScale);
void SetDrawRotation(double degrees);
// The platform's blend kinds (platform::kSolidBlend 0, kAlphaBlend 1, kShadeBlend
// 2 multiply, kLightBlend 3 additive); any other value changes nothing.
void SetBlendKind(int kind);
// Font family 1..3 (FontFamily), size step 0..8 of FontGrid.
void SelectFont(int family, int size);
// Makes a font handle current (for the Fonts roles).
void UseFont(int font);
// Alignment per axis: 0 left/top, 1 centre, 2 right/bottom.
void DrawTextAligned(int x, int y, const std::string& text, int h, int v);
// Images drawn by their top-left corner, counted against the frame's budget of
// their kind (SpriteKind); in slow-system mode only on the frames that draw.
void DrawCountedImage(int image, int x, int y, int frame, int kind);
void DrawGlowImage(int image, int x, int y, int frame, int glow, double glowScale, double glowAlpha);
// While one of these lives, counted and glowing images are drawn on every frame,
// slow-system mode or not (still within the budgets): for a picture that is
// presented whatever slow-system mode skips, such as the game's final frame
// under "Game Over".
class DrawEveryImage {
public:
    DrawEveryImage();
    ~DrawEveryImage();
    DrawEveryImage(const DrawEveryImage&) = delete;
    DrawEveryImage& operator=(const DrawEveryImage&) = delete;
};
// Starts the main and glow image counts of this frame again: an overlay drawn
// over the screen has a budget of its own.
void ForgetDrawnImages();
// Strict bounds: x < MouseX < x + width and y < MouseY < y + height.
bool MouseIn(int x, int y, int width, int height);
bool MouseWasIn(int x, int y, int width, int height);
double ClampFloat(double value, double low, double high);
