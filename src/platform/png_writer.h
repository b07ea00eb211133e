// PNG writing with libpng, at a chosen zlib compression level.
#pragma once
#include <string>

namespace platform {
// Writes RGBA pixels (rows of pitch bytes) as a PNG file; true on success. The
// file is written under a fresh temporary name and renamed into place.
// When it fails and problem is given, problem holds why (the system's reason).
bool WritePngRgba(const std::string& path, const unsigned char* pixels, int width, int height, int pitch, int level,
                  std::string* problem = nullptr);
}
