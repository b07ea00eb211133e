// Images and sounds whose headers declare sizes beyond sane bounds are refused
// before they are decoded (and reported), so a few kilobytes of hostile file
// cannot take gigabytes; files within bounds load as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "platform/system.h"
#include "support/test_env.h"

namespace {

// A PCM WAV of the given format with dataBytes of silence; declaredData, when
// set, is the length its data chunk claims instead.
std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes, uint32_t declaredData = 0) {
    return testenv::WavBytes(std::string(dataBytes, '\0'), {rate, channels, bits}, declaredData);
}

// The first bytes of a PNG or BMP declaring a size; the pixels never follow.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string out("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
    out += std::string("\x08\x06\0\0\0", 5);
    return out;
}

std::string BmpHeader(int32_t width, int32_t height) {
    std::string out = "BM";
    out.append(12, '\0');
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    u32(40);
    u32(static_cast<uint32_t>(width));
    u32(static_cast<uint32_t>(height));
    out.append(28, '\0');
    return out;
}

class AssetLimits : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::FreshProgram();
        testenv::OpenTestDisplay(64, 48);
        platform::SetProblemLog([this](const std::string& line) { problems_.push_back(line); });
    }
    void TearDown() override {
        platform::CloseDisplay();
        testenv::FreshProgram();
    }
    std::string Put(const std::string& name, const std::string& bytes) {
        std::ofstream(scratch_ / name, std::ios::binary) << bytes;
        return (scratch_ / name).string();
    }
    testenv::ScratchDir scratch_{"assets"};
    std::vector<std::string> problems_;
};

TEST_F(AssetLimits, SoundsBeyondBoundsAreRefusedAndReported) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* problem;  // nullptr: loads
        int frames;
    };
    const Case cases[] = {
        // 4 KB at 1 Hz would be stretched 44,100 times to the mixer's rate.
        {"slow.wav", Wav(1, 1, 8, 4096), "\tRefused sound slow.wav: sample rate 1 Hz", 0},
        {"nine.wav", Wav(44100, 9, 16, 4096), "\tRefused sound nine.wav: 9 channels", 0},
        {"long.wav", Wav(2000, 1, 8, 2000 * 301), "\tRefused sound long.wav: longer than 300 seconds", 0},
        {"text.wav", "not a sound", "\tRefused sound text.wav: not a WAV file", 0},
        {"twofmt.wav", testenv::TwoFormatChunkWav(), "\tRefused sound twofmt.wav: more than one format chunk", 0},
        // A data length far beyond the file is cut to what the file holds.
        {"claims.wav", Wav(44100, 1, 16, 4000, 0x7FFFFF00u), nullptr, 2000},
        {"fine.wav", Wav(44100, 2, 16, 8820), nullptr, 2205},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        problems_.clear();
        int sound = platform::LoadSound(Put(c.file, c.bytes));
        if (c.problem) {
            EXPECT_EQ(sound, 0);
            EXPECT_EQ(problems_, std::vector<std::string>{c.problem});
        } else {
            ASSERT_NE(sound, 0);
            EXPECT_NEAR(platform::SoundFrames(sound), c.frames, 2);
            EXPECT_TRUE(problems_.empty());
            platform::FreeSound(sound);
        }
    }
}

// A real font with a few header bytes changed: the table directory gives where
// 'head' (units per em at 18), 'hhea' (ascender, descender, line gap at 4, 6, 8)
// and 'OS/2' (typographic and Windows line metrics at 68..76) stand. Checksums
// are left as they are: the font library does not check them.
std::string PatchedFont(std::string font, uint16_t unitsPerEm, int16_t ascender, int16_t descender) {
    auto be16 = [&](size_t at) { return static_cast<unsigned>(static_cast<uint8_t>(font[at]) << 8 | static_cast<uint8_t>(font[at + 1])); };
    auto put16 = [&](size_t at, unsigned v) {
        font[at] = static_cast<char>(v >> 8);
        font[at + 1] = static_cast<char>(v);
    };
    for (unsigned t = 0; t < be16(4); ++t) {
        const size_t entry = 12 + 16 * t;
        const std::string tag = font.substr(entry, 4);
        const size_t at = be16(entry + 8) << 16 | be16(entry + 10);
        if (tag == "head" && unitsPerEm) put16(at + 18, unitsPerEm);
        if (tag == "hhea") {
            put16(at + 4, static_cast<uint16_t>(ascender));
            put16(at + 6, static_cast<uint16_t>(descender));
            put16(at + 8, 0);
        }
        if (tag == "OS/2") {
            put16(at + 68, static_cast<uint16_t>(ascender));
            put16(at + 70, static_cast<uint16_t>(descender));
            for (size_t field : {72, 74, 76}) put16(at + field, 0);
        }
    }
    return font;
}

// Whatever a font's header says, its glyphs are rendered at a bounded size: a
// font whose glyphs would dwarf its lines (units per em 16 and zeroed line
// metrics took 51 s and 3.5 GB) is refused before any glyph is rendered.
TEST_F(AssetLimits, FontsWhoseGlyphsDwarfTheirLinesAreRefused) {
    const std::string good = testenv::ReadFile(std::string(WORDLOOM_BUILD_DIR) + "/Files/Common/SVBasicManual.ttf");
    if (good.empty()) GTEST_SKIP() << "fonts are not staged in the build";
    testenv::OpenTestDisplay(1280, 960);  // glyphs rendered at the size asked for
    struct Case {
        const char* file;
        std::string bytes;
        bool refused;
    };
    const Case cases[] = {
        {"tiny-em.ttf", PatchedFont(good, 16, 0, 0), true},
        {"tiny-line.ttf", PatchedFont(good, 0, 1, 0), true},
        {"tiny-em-line.ttf", PatchedFont(good, 16, 1, 0), true},
        // A small em alone is consistent: the line is fitted to the requested size.
        {"small-em.ttf", PatchedFont(good, 16, 1638, -410), false},
        {"good.ttf", good, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        problems_.clear();
        const int font = platform::LoadFont(Put(c.file, c.bytes), 96, true);
        if (c.refused) {
            EXPECT_EQ(font, 0);
            EXPECT_EQ(problems_, std::vector<std::string>{std::string("\tRefused font ") + c.file +
                                                          ": its glyphs are far larger than its lines"});
        } else {
            ASSERT_NE(font, 0);
            EXPECT_TRUE(problems_.empty());
            platform::SetFont(font);
            EXPECT_LT(platform::TextWidth("Wordloom"), 96 * 8);
            platform::FreeFont(font);
        }
    }
}

TEST_F(AssetLimits, ImagesBeyondBoundsAreRefusedAndReported) {
    std::vector<unsigned char> pixels(16 * 16 * 4, 200);
    const std::string real = (scratch_ / "real.png").string();
    ASSERT_TRUE(platform::WritePngRgba(real, pixels.data(), 16, 16, 64, 9));
    struct Case {
        const char* file;
        std::string bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"huge.png", PngHeader(20000, 20000), "\tRefused image huge.png: 20000 x 20000 pixels"},
        {"tall.png", PngHeader(16, 9000), "\tRefused image tall.png: 16 x 9000 pixels"},
        {"many.png", PngHeader(8000, 8000), "\tRefused image many.png: 8000 x 8000 pixels"},
        {"huge.bmp", BmpHeader(30000, -30000), "\tRefused image huge.bmp: 30000 x 30000 pixels"},
        {"text.png", "not an image at all", "\tRefused image text.png: not a PNG or BMP image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        problems_.clear();
        EXPECT_EQ(platform::LoadImage(Put(c.file, c.bytes), 0), 0);
        EXPECT_EQ(platform::LoadAnimImage((scratch_ / c.file).string(), 16, 16, 0, 4, 0), 0);
        EXPECT_EQ(problems_, (std::vector<std::string>{c.problem, c.problem}));
    }
    problems_.clear();
    int image = platform::LoadImage(real, 0);
    EXPECT_NE(image, 0);
    EXPECT_EQ(platform::ImageWidth(image), 16);
    EXPECT_TRUE(problems_.empty());
    platform::FreeImage(image);
}

}  // namespace
