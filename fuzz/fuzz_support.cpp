/*
 * Gives fuzz targets a private working folder, input files, small WAV files, a hard failure and a
 * hash of each input. EnterScratchFolder must run first: it creates the folder, makes it the
 * current directory and arranges its removal at exit, so relative paths given to the writers land
 * inside it. Every I/O failure ends in FuzzFailure, which aborts.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio.h"
#include "support/wav_writer.h"

namespace {
std::string scratchFolder;

void RemoveScratchFolder() {
    if (scratchFolder.empty()) return;
    std::error_code ignored;
    // Steps out of the folder first, so the process no longer stands inside what it deletes;
    // errors are ignored at exit.
    std::filesystem::current_path("/tmp", ignored);
    std::filesystem::remove_all(scratchFolder, ignored);
}
}  // namespace

std::string EnterScratchFolder(const std::string& name) {
    // In memory where the system has it: the game syncs every file it saves, and a
    // sync to disk per input would set the pace of the scores target.
    std::error_code ignored;
    const std::string parent = std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : "/tmp";
    std::string pattern = parent + "/wordloom_fuzz_" + name + "_XXXXXX";
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, null-terminated copy
    // of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) FuzzFailure("cannot create a scratch folder");
    scratchFolder = buffer.data();
    std::filesystem::current_path(scratchFolder);
    std::atexit(RemoveScratchFolder);
    return scratchFolder;
}

void WriteInputFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) FuzzFailure("cannot write " + path);
    // An empty input still leaves an empty file, and fwrite is never reached with a possibly null
    // data pointer.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) FuzzFailure("short write to " + path);
    std::fclose(file);
}

void WriteTinyWav(const std::string& path, int frames, double frequency) {
    std::vector<int16_t> samples(frames > 0 ? frames : 0);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / platform::kMixRate;
        // An amplitude of 12000 stays inside the int16 range; a frame count of 0 or less gives a
        // WAV with no samples.
        samples[i] = static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * frequency * t)));
    }
    const std::string bytes = testenv::WavBytes(testenv::PcmBytes(samples), {platform::kMixRate, 1, 16});
    WriteInputFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void FuzzFailure(const std::string& what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

uint32_t InputHash(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}
