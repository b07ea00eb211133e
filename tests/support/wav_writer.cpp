/*
 * Builds PCM WAV files as byte strings for tests: Put16 and Put32 append little-endian fields,
 * PutFormat appends a 16-byte PCM format chunk, and WavBytes assembles the RIFF header, an
 * optional earlier format chunk, the real one and the data chunk. WriteWav saves those bytes to
 * disk.
 */
#include "support/wav_writer.h"

#include <fstream>

namespace testenv {

namespace {
void Put32(std::string& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}
void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
}  // namespace

namespace {
void PutFormat(std::string& out, const WavFormat& format) {
    out += "fmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, format.channels);
    Put32(out, format.rate);
    // Byte rate is rate × channels × bits / 8; for 44,100 Hz mono 16-bit that is 88,200.
    Put32(out, format.rate * format.channels * format.bits / 8);
    Put16(out, static_cast<uint16_t>(format.channels * format.bits / 8));
    Put16(out, format.bits);
}
}  // namespace

std::string WavBytes(const std::string& data, WavFormat format, uint32_t declaredData, const WavFormat* formatBefore) {
    const uint32_t dataBytes = static_cast<uint32_t>(data.size());
    std::string out = "RIFF";
    // The 36 is "WAVE" (4), a 24-byte format chunk and the 8-byte data header. For
    // TwoFormatChunkWav it is 36 + 24 + 4,072 = 4,132, plus the 8-byte RIFF header, giving 4,140
    // bytes.
    Put32(out, 36 + (formatBefore ? 24 : 0) + dataBytes);
    out += "WAVE";
    if (formatBefore) PutFormat(out, *formatBefore);
    PutFormat(out, format);
    out += "data";
    // Because 0 means "use the true length", a data chunk cannot claim zero bytes.
    Put32(out, declaredData ? declaredData : dataBytes);
    out += data;
    return out;
}

std::string PcmBytes(const std::vector<int16_t>& samples) {
    std::string out;
    out.reserve(samples.size() * 2);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WriteWav(const std::string& path, const std::string& data, WavFormat format, uint32_t declaredData) {
    std::ofstream file(path, std::ios::binary);
    const std::string bytes = WavBytes(data, format, declaredData);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // False if the file failed to open or the write failed.
    return static_cast<bool>(file);
}

std::string TwoFormatChunkWav() {
    const WavFormat slow{4, 1, 8};
    // 0x80 is silence for unsigned 8-bit PCM. Read at 4 Hz, the 4,072 bytes last 1,018 seconds.
    return WavBytes(std::string(4072, '\x80'), {44100, 1, 8}, 0, &slow);
}

void WriteTestWav(const std::string& path, int samples, int amplitude) {
    // A negative count gives an empty vector, and the loop does not run.
    std::vector<int16_t> wave(samples > 0 ? samples : 0);
    // Square wave with a period of 100 samples: 50 at +amplitude, then 50 at -amplitude.
    for (int i = 0; i < samples; ++i) wave[i] = static_cast<int16_t>(i % 100 < 50 ? amplitude : -amplitude);
    WriteWav(path, PcmBytes(wave));
}

}  // namespace testenv
