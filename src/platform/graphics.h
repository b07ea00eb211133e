// Windowing and 2D drawing over SDL's renderer. Images, fonts and pixel maps are
// integer handles (0 = none); drawing a 0 handle draws nothing. Every handle
// belongs to the display that was open when it was made: closing the display
// releases all of them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    int refresh = 0;
};

// Connects to the display server the environment names (X11, Wayland or the
// console's KMS/DRM). Outside test mode a headless video driver never counts as a
// display. DisplayProblem() says why the last attempt failed (empty after success).
bool DisplayReachable();
std::string DisplayProblem();

// The display server going away while the program runs (the X server ended: a
// crash of the desktop, a forced logout) is answered like a request to close,
// where the system lets the program see it (X11): the handler runs once, with
// the display gone (closing it and the pointer do nothing from then on), and
// the process ends with status 0 when the handler returns or ends it. Without a
// handler it ends with status 1, as the window system's default does. The
// problem log gets a line either way.
void SetDisplayLostHandler(std::function<void()> handler);
bool DisplayLost();

// Display modes of the first screen, in the order the system lists them.
int DisplayModeCount();
DisplayMode GetDisplayMode(int index);
// True when a full-screen mode of this size and depth exists (refresh 0 = any).
bool FullscreenModeExists(int width, int height, int depth, int refresh);

// Back ends: 0 OpenGL, 1 OpenGL ES 2, 2 software. Takes effect at OpenDisplay.
void SelectBackEnd(int backEnd);
// The back end the open display really uses (-1 when none is open).
int ActiveBackEnd();
// Opens a window (depth 0) or a full-screen display. If the selected back end
// cannot be created the next one that can is used; returns false when none can.
// The game's own window is placed as PlaceNextWindow (window.h) asked.
bool OpenDisplay(int width, int height, int depth, int refresh);
void CloseDisplay();
bool DisplayOpen();
void SetVirtualResolution(int width, int height);
void SetWindowTitle(const std::string& title);
void ShowPointer(bool show);

void Cls();
// Hands the drawing so far to the renderer and, on the OpenGL back ends, flushes
// the GL context, so the rasteriser (a GPU, or the CPU rasteriser's threads)
// works on the frame while the program waits for its pacing. Drawing may go on
// afterwards; Flip shows all of it.
void SubmitFrame();
// Shows the frame. vsync = true waits for the display's refresh.
void Flip(bool vsync);

// Drawing state, applied to every image, rectangle, line and text.
void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(double alpha);
double GetAlpha();
void SetRotation(double degrees);
double GetRotation();
void SetScale(double sx, double sy);
void GetScale(double& sx, double& sy);
// Blend modes, numbered as the game's blend kinds: 0 solid, 1 alpha, 2 shade
// (multiply), 3 light (additive); 4 mask (black is transparent).
enum BlendMode { kSolidBlend = 0, kAlphaBlend = 1, kShadeBlend = 2, kLightBlend = 3, kMaskBlend = 4 };
void SetBlend(int mode);
int GetBlend();

// Image flags.
enum ImageFlags { kImageMask = 1, kImageFilter = 2, kImageDynamic = 4 };
// When on, images loaded afterwards have their handle at their centre.
void AutoMidHandle(bool on);
// Loads a PNG (or BMP) as one image. Images larger than 8192 pixels a side or
// 4096 x 4096 in all are refused (0) and reported to the problem log.
int LoadImage(const std::string& path, int flags);
// Loads a sheet cut into cells of frameWidth x frameHeight, left to right, top
// to bottom, starting at cell firstFrame, frameCount cells.
int LoadAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame, int frameCount, int flags);
// An empty image that can receive a grab of the back buffer.
int CreateImage(int width, int height, int flags);
void FreeImage(int image);
int ImageWidth(int image);
int ImageHeight(int image);
int ImageFrames(int image);
void SetImageHandle(int image, double x, double y);
// Copies the back buffer from real pixel (x, y) of the surface (the bars are not
// part of it) into the image.
void GrabImage(int image, int x, int y);
// Draws a frame with the image's handle at (x, y) in virtual coordinates, rotated
// about the handle, scaled, tinted by colour and alpha, in the current blend mode.
void DrawImage(int image, double x, double y, int frame);

// Filled rectangle: rotated about (x, y), scaled.
void DrawRect(double x, double y, double width, double height);
void DrawLine(double x1, double y1, double x2, double y2);

// Fonts: a glyph atlas per font for characters 32..255 (Latin-1). The size is the
// height of the font's lines in pixels (ascent + descent), as 2D game layers define
// a font's pixel size, not the em size of the face: a font loaded at size N draws
// lines N pixels high, TextHeight gives N, and texts laid out N pixels apart sit
// one under the other. Sizes and widths are in virtual (surface) pixels; the glyphs
// themselves are rendered for the real display pixels they will cover, so text on a
// surface shown smaller or larger than its size stays sharp.
int LoadFont(const std::string& path, int size, bool smooth);
void FreeFont(int font);
void SetFont(int font);
int GetFont();
// Text is a byte string, one byte per character (Latin-1).
void DrawText(const std::string& text, double x, double y);
int TextWidth(const std::string& text);
// The line height of the current font (its size), for any text.
int TextHeight(const std::string& text);
// The size a font was loaded at: the height of its lines.
int FontPixelSize(int font);

// Pixel maps: real pixels of the surface (as GrabImage counts them), RGBA.
int GrabPixmap(int x, int y, int width, int height);
int PixmapWidth(int pixmap);
int PixmapHeight(int pixmap);
void FreePixmap(int pixmap);
// Saves as PNG with the zlib compression level (0..9). Returns true on success;
// on failure, problem (when given) holds why, in the system's words.
bool SavePixmapPNG(int pixmap, const std::string& path, int level, std::string* problem = nullptr);

// The surface's size in real pixels: the window's, less the bars beside or above
// and below a surface of another shape (0 when no display is open). Follows the
// window as it is resized or made full screen.
int DisplayPixelWidth();
int DisplayPixelHeight();
// Number of live images, fonts and pixmaps: for leak tests and the soak.
int LiveHandleCount();

}  // namespace platform
