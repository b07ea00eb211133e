#include "platform/clipboard.h"

#include <SDL2/SDL.h>

#include "platform/latin1.h"

namespace platform {

namespace {
// Latin-1 of a UTF-8 text: a character beyond Latin-1 (or a malformed one) reads "?".
std::string Latin1(const char* utf8) {
    std::string out;
    for (unsigned code : detail::Utf8CodePoints(utf8)) out.push_back(code < 256 ? static_cast<char>(code) : '?');
    return out;
}
}  // namespace

bool SetClipboardText(const std::string& latin1) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetClipboardText(detail::Latin1ToUtf8(latin1).c_str()) == 0;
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
