#include "platform/clipboard.h"

#include <SDL2/SDL.h>

namespace platform {

namespace {
std::string Utf8(const std::string& latin1) {
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string Latin1(const char* utf8) {
    std::string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        unsigned int code;
        int extra;
        if (*p < 0x80) { code = *p; extra = 0; }
        else if ((*p & 0xE0) == 0xC0) { code = *p & 0x1F; extra = 1; }
        else if ((*p & 0xF0) == 0xE0) { code = *p & 0x0F; extra = 2; }
        else if ((*p & 0xF8) == 0xF0) { code = *p & 0x07; extra = 3; }
        else { ++p; out.push_back('?'); continue; }
        ++p;
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) code = (code << 6) | (*p & 0x3F);
        out.push_back(code < 256 ? static_cast<char>(code) : '?');
    }
    return out;
}
}  // namespace

bool SetClipboardText(const std::string& latin1) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetClipboardText(Utf8(latin1).c_str()) == 0;
}

std::string ClipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return "";
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    std::string out = Latin1(text);
    SDL_free(text);
    return out;
}

}  // namespace platform
