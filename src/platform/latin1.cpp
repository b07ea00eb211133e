/*
 * Converts between the game's one-byte Latin-1 text and SDL's UTF-8: Latin1ToUtf8 widens each
 * byte, and Utf8CodePoints decodes UTF-8 back into code points for the caller to filter.
 */
#include "platform/latin1.h"

namespace platform::detail {

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            // A byte at or above 0x80 becomes two bytes, its top two bits in the lead: 0xE9 gives
            // 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::vector<unsigned> Utf8CodePoints(const char* utf8) {
    constexpr unsigned kMalformed = 0xFFFD;
    std::vector<unsigned> codes;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (p && *p) {
        unsigned code = 0;
        int extra = 0;
        if (*p < 0x80) code = *p;
        else if ((*p & 0xE0) == 0xC0) code = *p & 0x1F, extra = 1;
        else if ((*p & 0xF0) == 0xE0) code = *p & 0x0F, extra = 2;
        else if ((*p & 0xF8) == 0xF0) code = *p & 0x07, extra = 3;
        else extra = -1;
        ++p;
        bool valid = extra >= 0;
        for (int i = 0; i < extra; ++i, ++p) {
            // A terminating NUL fails this test too, so decoding never reads past the end; the
            // break skips ++p, so the offending byte starts the next character.
            if ((*p & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        codes.push_back(valid ? code : kMalformed);
    }
    return codes;
}

}  // namespace platform::detail
