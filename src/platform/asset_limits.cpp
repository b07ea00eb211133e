// Sane bounds for the images and sounds the program loads. A file's header can
// declare sizes that decoding would turn into gigabytes (a small WAV claiming a
// rate of 1 Hz is stretched 44,100 times to the mixer's rate; a small PNG can
// claim 20000 x 20000 pixels); such files are refused before they are decoded,
// reported to the problem log, and drawn or played as nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/internal.h"

namespace platform::detail {

namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Be32(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

std::string FileName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the file's first bytes, at most limit + 1 of them, so an oversized file
// shows as such.
bool ReadHead(const std::string& path, size_t limit, std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bytes.clear();
    uint8_t chunk[65536];
    size_t got;
    while (bytes.size() <= limit && (got = std::fread(chunk, 1, std::min(sizeof chunk, limit + 1 - bytes.size()), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return true;
}

}  // namespace

bool SoundWithinLimits(const std::string& path, std::vector<uint8_t>& bytes) {
    auto refuse = [&](const std::string& why) {
        ReportProblem("\tRefused sound " + FileName(path) + ": " + why);
        bytes.clear();
        return false;
    };
    if (!ReadHead(path, kMaxSoundFileBytes, bytes)) return false;
    if (bytes.size() > kMaxSoundFileBytes) return refuse("the file is larger than 32 MB");
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return refuse("not a WAV file");
    uint32_t rate = 0, channels = 0, bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    for (int chunk = 0; chunk < 256 && at + 8 <= bytes.size(); ++chunk) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const uint64_t length = Le32(&bytes[at + 4]);
        const size_t body = at + 8, left = bytes.size() - body;
        if (id == "fmt ") {
            // The decoder takes the first format chunk; a second one would make
            // these bounds and the decoding read the sound differently (a file
            // of 4 KB became a 17-minute sound that way).
            if (haveFormat) return refuse("more than one format chunk");
            if (length < 16 || left < 16) return refuse("a format chunk too short");
            channels = Le16(&bytes[body + 2]);
            rate = Le32(&bytes[body + 4]);
            bits = Le16(&bytes[body + 14]);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return refuse("no format before the sound data");
            if (channels < 1 || channels > 8) return refuse(std::to_string(channels) + " channels");
            if (rate < kMinSoundRate || rate > kMaxSoundRate)
                return refuse("sample rate " + std::to_string(rate) + " Hz");
            // A declared length beyond the end of the file is cut to what the
            // file holds, so the decoder never reserves room for bytes that are
            // not there.
            const uint64_t data = length < left ? length : left;
            if (length > left) {
                const uint32_t cut = static_cast<uint32_t>(data);
                for (int k = 0; k < 4; ++k) bytes[at + 4 + k] = static_cast<uint8_t>(cut >> (8 * k));
            }
            // Every format the decoder takes spends at least four bits on a sample.
            const uint64_t sampleBits = bits < 4 ? 4 : bits;
            const uint64_t frames = data * 8 / (sampleBits * channels);
            const uint64_t mixed = frames * kMixRate / rate;
            if (mixed > static_cast<uint64_t>(kMaxSoundSeconds) * kMixRate)
                return refuse("longer than " + std::to_string(kMaxSoundSeconds) + " seconds");
            return true;
        }
        at = body + length + (length & 1);
    }
    return refuse("no sound data");
}

bool ImageWithinLimits(const std::string& path) {
    std::vector<uint8_t> head;
    if (!ReadHead(path, 32, head)) return false;
    auto refuse = [&](const std::string& why) {
        ReportProblem("\tRefused image " + FileName(path) + ": " + why);
        return false;
    };
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint64_t width = 0, height = 0;
    if (head.size() >= 24 && std::equal(kPng, kPng + 8, head.begin())) {
        width = Be32(&head[16]);
        height = Be32(&head[20]);
    } else if (head.size() >= 26 && head[0] == 'B' && head[1] == 'M') {
        if (Le32(&head[14]) == 12) {
            width = Le16(&head[18]);
            height = Le16(&head[20]);
        } else {
            width = static_cast<uint32_t>(std::abs(static_cast<int64_t>(static_cast<int32_t>(Le32(&head[18])))));
            height = static_cast<uint32_t>(std::abs(static_cast<int64_t>(static_cast<int32_t>(Le32(&head[22])))));
        }
    } else {
        return refuse("not a PNG or BMP image");
    }
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
        width * height > kMaxImagePixels)
        return refuse(std::to_string(width) + " x " + std::to_string(height) + " pixels");
    return true;
}

}  // namespace platform::detail
