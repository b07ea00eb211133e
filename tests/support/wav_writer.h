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
// is the length the data chunk claims instead of the true one.
std::string WavBytes(const std::string& data, WavFormat format = {}, uint32_t declaredData = 0);
// 16-bit samples as little-endian bytes.
std::string PcmBytes(const std::vector<int16_t>& samples);
// Writes WavBytes to path; false when the file could not be written.
bool WriteWav(const std::string& path, const std::string& data, WavFormat format = {}, uint32_t declaredData = 0);
// A small 16-bit mono square wave at 44,100 Hz of the given length in samples.
void WriteTestWav(const std::string& path, int samples, int amplitude = 8000);

}  // namespace testenv
