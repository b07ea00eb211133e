#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/internal.h"

namespace platform {

namespace {
// libpng's own words for an error, kept for the log instead of printed.
void KeepPngError(png_structp png, png_const_charp message) {
    auto* kept = static_cast<std::string*>(png_get_error_ptr(png));
    if (kept) *kept = message ? message : "";
    png_longjmp(png, 1);
}
void IgnorePngWarning(png_structp, png_const_charp) {}

// Encodes the pixels into the open file; on failure, problem says why.
bool EncodePng(FILE* file, const unsigned char* pixels, int width, int height, int pitch, int level,
               std::string& problem) {
    std::string pngError;
    errno = 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, KeepPngError, IgnorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, file);
        png_set_compression_level(png, level < 0 ? 0 : (level > 9 ? 9 : level));
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels + y * pitch));
        png_write_end(png, nullptr);
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // A write the system refused (a full disk) leaves its reason in errno; else
    // the encoder's own words.
    if (!ok) problem = errno != 0 ? std::strerror(errno) : (pngError.empty() ? "the PNG encoder failed" : pngError);
    return ok;
}
}  // namespace

bool WritePngRgba(const std::string& path, const unsigned char* pixels, int width, int height, int pitch, int level,
                  std::string* why) {
    std::string problem = "no picture to save", temp;
    bool ok = false;
    if (pixels && width > 0 && height > 0) {
        FILE* file = detail::OpenFreshTemp(path, temp, problem);
        if (file && EncodePng(file, pixels, width, height, pitch, level, problem))
            ok = detail::CommitTemp(file, temp, path, problem);
        else if (file)
            detail::DiscardTemp(file, temp);
    }
    if (!ok && why) *why = problem;
    return ok;
}

}  // namespace platform
