// Raw-SDL twins of two things the game does in a real window, as the baseline of
// bench/window_bench.sh:
//   raw_sdl_twin engine FILES_DIR       the engine test's procedure and frame
//   raw_sdl_twin title FILES_DIR SECS   the title screen's frame, for SECS seconds
// Both open an 800 x 600 window with SDL's "opengl" renderer and a 1280 x 960
// logical surface, as the game does by default, and pace their frames exactly as
// the game's end of frame does: the drawing is submitted to the renderer (and the
// GL context flushed) before the wait, then 1 ms sleeps until 2 ms short of a
// sixtieth of a second after the previous frame's end, then the present, and the
// same truncating average of the frame rate.
// The engine mode prints "best N"; the title mode only runs (the script measures
// its processor time from outside, as it does for the game). With TWIN_GEOMETRY
// set, the engine mode draws its icons as textured quads of two triangles (the
// game's one primitive) instead of rotated copies.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 960;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
void (*glFlushFunction)() = nullptr;
Uint64 frameStart = 0;
int fpsAverage = 0;

bool Open() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    window = SDL_CreateWindow("raw twin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, SDL_WINDOW_OPENGL);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return false;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "renderer %s\n", info.name);
    if (std::strncmp(info.name, "opengl", 6) == 0)
        glFlushFunction = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return true;
}

SDL_Texture* LoadTexture(const std::string& path, bool filter, int* w = nullptr, int* h = nullptr) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return nullptr;
    if (w) *w = surface->w;
    if (h) *h = surface->h;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

long long ProcessorMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

// The end of a frame as the game paces it.
void EndFrame() {
    SDL_RenderFlush(renderer);
    if (glFlushFunction) glFlushFunction();
    Uint64 t;
    do {
        PumpEvents();
        SDL_Delay(1);
        t = SDL_GetTicks64();
    } while (static_cast<double>(t) < static_cast<double>(frameStart) - 2 + 1000.0 / 60.0);
    SDL_RenderPresent(renderer);
    PumpEvents();
    Uint64 duration = SDL_GetTicks64() - frameStart;
    int instant = duration > 0 ? static_cast<int>(1000 / duration) : 1000;
    fpsAverage = (instant + 2 * fpsAverage) / 3;
    frameStart = SDL_GetTicks64();
}

// A filled rectangle rotated by degrees about (x, y), cut into near-square pieces
// with the pieces off the surface left out, as the game draws its long stripes.
void RotatedRect(double x, double y, double width, double height, double degrees, SDL_Color colour,
                 std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    double rad = degrees * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
    int pieces = std::clamp(static_cast<int>(std::ceil(width / (2 * height))), 1, 256);
    for (int i = 0; i < pieces; ++i) {
        double x0 = width * i / pieces, x1 = width * (i + 1) / pieces;
        const double lx[4] = {x0, x1, x1, x0}, ly[4] = {0, 0, height, height};
        SDL_FPoint p[4];
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int k = 0; k < 4; ++k) {
            p[k].x = static_cast<float>(x + lx[k] * c - ly[k] * s);
            p[k].y = static_cast<float>(y + lx[k] * s + ly[k] * c);
            minX = std::min(minX, p[k].x);
            maxX = std::max(maxX, p[k].x);
            minY = std::min(minY, p[k].y);
            maxY = std::max(maxY, p[k].y);
        }
        if (pieces > 1 && (maxX < 0 || maxY < 0 || minX > kWidth || minY > kHeight)) continue;
        int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) vertices.push_back(SDL_Vertex{p[k], colour, SDL_FPoint{0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
}

// The title backdrop: about a hundred dark blue stripes at -45 degrees.
void Stripes() {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    double blue = 50;
    for (int y = 0; y <= kHeight; y += 10) {
        blue += 0.5;
        SDL_Color colour{0, 0, static_cast<Uint8>(blue), 255};
        vertices.clear();
        indices.clear();
        RotatedRect(-100, 3 * y, kWidth + 1800, 30, -45, colour, vertices, indices);
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
}

void DrawCentred(SDL_Texture* texture, int w, int h, double x, double y, double scale) {
    SDL_FRect dest{static_cast<float>(x - w * scale / 2), static_cast<float>(y - h * scale / 2),
                   static_cast<float>(w * scale), static_cast<float>(h * scale)};
    SDL_RenderCopyF(renderer, texture, nullptr, &dest);
}

int EngineTwin(const std::string& files) {
    int logoW = 0, logoH = 0, siteW = 0, siteH = 0, iconsW = 0;
    SDL_Texture* logo = LoadTexture(files + "/Common/logo.png", true, &logoW, &logoH);
    SDL_Texture* site = LoadTexture(files + "/Common/Velloc.png", true, &siteW, &siteH);
    SDL_Texture* icons = LoadTexture(files + "/Common/icons.png", false, &iconsW);
    if (!logo || !site || !icons) {
        std::fprintf(stderr, "images not found under %s\n", files.c_str());
        return 1;
    }
    std::mt19937 random(1);
    auto rand = [&random](int lo, int hi) {
        return lo + static_cast<int>((static_cast<uint64_t>(random()) * (hi - lo + 1)) >> 32);
    };
    const int target = 60;
    int best = 0;
    frameStart = SDL_GetTicks64();
    for (int n = 500; n <= 20000; n += 500) {
        const long long processorBefore = ProcessorMicros();
        for (int frame = 0; frame < 8; ++frame) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            Stripes();
            DrawCentred(logo, logoW, logoH, 0.3 * kWidth, 0.3 * kHeight, 1.5);
            DrawCentred(site, siteW, siteH, 0.7 * kWidth, 0.7 * kHeight, 1.5);
            // n + 1 invisible icons (black, alpha 0) at scale 2, drawn in full.
            SDL_SetTextureColorMod(icons, 0, 0, 0);
            SDL_SetTextureAlphaMod(icons, 0);
            const SDL_Rect source{0, 0, 16, 16};
            static const bool geometry = std::getenv("TWIN_GEOMETRY") != nullptr;
            for (int i = 0; i <= n; ++i) {
                double angle = rand(1, 360);
                float x = static_cast<float>(rand(1, kWidth)), y = static_cast<float>(rand(1, kHeight));
                if (geometry) {
                    double r = angle * M_PI / 180, c = std::cos(r), s = std::sin(r);
                    const double lx[4] = {-16, 16, 16, -16}, ly[4] = {-16, -16, 16, 16};
                    const float us[4] = {0, 0.125f, 0.125f, 0}, vs[4] = {0, 0, 0.125f, 0.125f};
                    SDL_Vertex v[4];
                    for (int k = 0; k < 4; ++k)
                        v[k] = SDL_Vertex{{static_cast<float>(x + lx[k] * c - ly[k] * s),
                                           static_cast<float>(y + lx[k] * s + ly[k] * c)},
                                          {0, 0, 0, 0},
                                          {us[k], vs[k]}};
                    const int idx[6] = {0, 1, 2, 0, 2, 3};
                    SDL_RenderGeometry(renderer, icons, v, 4, idx, 6);
                    continue;
                }
                SDL_FRect dest{x - 16, y - 16, 32, 32};
                SDL_RenderCopyExF(renderer, icons, &source, &dest, angle, nullptr, SDL_FLIP_NONE);
            }
            EndFrame();
        }
        std::fprintf(stderr, "twin: %d sprites at %d fps, %lld ms of processor time per frame\n", n, fpsAverage,
                     (ProcessorMicros() - processorBefore) / 8000);
        if (n > 500 && fpsAverage >= target - 2) best = n;
        if (n > 500 && fpsAverage <= target - 2) break;
    }
    std::printf("best %d\n", best);
    return 0;
}

// Text made once into a texture, as a plain SDL program would.
struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};
Label MakeLabel(TTF_Font* font, const char* text, SDL_Color colour) {
    Label label;
    if (!font || !*text) return label;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, colour);
    if (!surface) return label;
    label.texture = SDL_CreateTextureFromSurface(renderer, surface);
    label.w = surface->w;
    label.h = surface->h;
    SDL_FreeSurface(surface);
    return label;
}
void DrawLabel(const Label& label, int x, int y, bool centred) {
    if (!label.texture) return;
    SDL_Rect dest{centred ? x - label.w / 2 : x, centred ? y - label.h / 2 : y, label.w, label.h};
    SDL_RenderCopy(renderer, label.texture, nullptr, &dest);
}

int TitleTwin(const std::string& files, int seconds) {
    if (TTF_Init() != 0) return 1;
    // The title's faces at the sizes an 800 x 600 window gives them.
    TTF_Font* plain = TTF_OpenFont((files + "/Common/SVBasicManual.ttf").c_str(), 22);
    TTF_Font* display = TTF_OpenFont((files + "/Common/Blue Highway.ttf").c_str(), 38);
    TTF_Font* big = TTF_OpenFont((files + "/Common/Blue Highway.ttf").c_str(), 115);
    int iconsW = 0;
    SDL_Texture* icons = LoadTexture(files + "/Common/icons.png", true, &iconsW);
    if (!plain || !display || !big || !icons) {
        std::fprintf(stderr, "fonts or images not found under %s\n", files.c_str());
        return 1;
    }
    const char* const credits[] = {"A Game by Marrowby", "velloc.example | marrowby.example", "", "Game",
                                   "Made with Torvane", "using Marrowby's Framework", "", "Graphics",
                                   "Font : SVBasicManual by Pell Ostrander", "Font : Blue Highway by Harrow Type",
                                   "Font : Acknowledge TT by Nils Caraway", "All other graphics by Marrowby", "",
                                   "Sound", "Title Music by Marrowby", "Sound Effects by Marrowby"};
    const SDL_Color white{255, 255, 255, 255};
    std::vector<Label> creditLabels;
    for (const char* line : credits) creditLabels.push_back(MakeLabel(plain, line, white));
    Label hint = MakeLabel(plain, "Hit [Tab] for settings", white);
    Label start = MakeLabel(display, "Click Here to Start", SDL_Color{255, 150, 150, 255});
    Label name = MakeLabel(big, "Wordloom", white);
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds) * 1000;
    frameStart = SDL_GetTicks64();
    while (SDL_GetTicks64() < end) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        Stripes();
        // Credits panel on the left, score panel frame on the right, the texts.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 153);
        SDL_Rect panel{10, kHeight - 430, 416, 422};
        SDL_RenderFillRect(renderer, &panel);
        for (size_t i = 0; i < creditLabels.size(); ++i)
            DrawLabel(creditLabels[i], 416 / 2 + 5, kHeight - 428 + static_cast<int>(i) * 20 + 8, true);
        SDL_Rect scores{kWidth - 8 - 320, kHeight - 432, 322, 422};
        SDL_RenderFillRect(renderer, &scores);
        SDL_SetRenderDrawColor(renderer, 0, 0, 80, 255);
        SDL_RenderDrawLine(renderer, kWidth - 8 - 320, kHeight - 160, kWidth - 8, kHeight - 160);
        DrawLabel(hint, 4, 4, false);
        DrawLabel(start, kWidth / 2, kHeight / 2, true);
        DrawLabel(name, kWidth / 2, kHeight / 2 - 200, true);
        // The pointer, frame 63 of the icons at scale 1.5.
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        SDL_Rect source{(63 * 16) % iconsW, ((63 * 16) / iconsW) * 16, 16, 16};
        SDL_Rect dest{mx * kWidth / 800, my * kHeight / 600, 24, 24};
        SDL_RenderCopy(renderer, icons, &source, &dest);
        EndFrame();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s engine|title FILES_DIR [SECONDS]\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1], files = argv[2];
    if (!Open()) {
        std::fprintf(stderr, "no OpenGL window: %s\n", SDL_GetError());
        return 1;
    }
    int status = mode == "engine" ? EngineTwin(files) : TitleTwin(files, argc > 3 ? std::atoi(argv[3]) : 10);
    SDL_Quit();
    return status;
}
