// The one writer of test WAV files (tests, benchmarks' fixtures and fuzz
// targets): a PCM file of any rate, channel count and sample size, optionally
// with a data chunk that lies about its length.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testenv {

struct WavFormat {
    uint32_t rate = 44100;
    uint16_t channels = 1;
    uint16_t bits = 16;
};

// The bytes of a PCM WAV whose data chunk holds data. declaredData, when not 0,
// is the length the data chunk claims instead of the true one; formatBefore, when
// given, is a first format chunk ahead of the file's own (a file that describes
// itself twice).
std::string WavBytes(const std::string& data, WavFormat format = {}, uint32_t declaredData = 0,
                     const WavFormat* formatBefore = nullptr);
// 16-bit samples as little-endian bytes.
std::string PcmBytes(const std::vector<int16_t>& samples);
// Writes WavBytes to path; false when the file could not be written.
bool WriteWav(const std::string& path, const std::string& data, WavFormat format = {}, uint32_t declaredData = 0);
// The WAV of a hostile run: two format chunks, 4 Hz first (which SDL's decoder
// takes) and 44,100 Hz second, over 4,072 bytes of 8-bit data (4,140 bytes in
// all): decoded with the first, a 17-minute sound.
std::string TwoFormatChunkWav();
// A small 16-bit mono square wave at 44,100 Hz of the given length in samples.
void WriteTestWav(const std::string& path, int samples, int amplitude = 8000);

}  // namespace testenv
