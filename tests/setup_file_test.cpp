/*
 * Tests reading and writing Setup.ini. ApplySetupLine parses one line into Settings or
 * ControlKeys. ChooseAudioDriver picks a driver from a list of names. SettingPercent,
 * SettingClamped and AudioDriverName read values within bounds. WriteSetup and ReadSetup carry a
 * whole file to and from disk. Each test starts from FreshProgram and gets the global
 * AudioDriverNames back at the end; the on-disk fixture works in a scratch tree whose current
 * folder is Files, while WriteSetup runs from Files/250 and writes into the parent. Failed saves
 * are expected both in Debug.txt and as a Comments entry.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_env.h"
#include "controls/bindings.h"
#include "controls/key_names.h"
#include "frame/debug_log.h"
#include "frame/setup_file.h"
#include "frame/messages.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Offered driver list: indices 0, 1 and 2.
const std::vector<std::string> kOfferedDrivers = {"OpenAL", "FreeAudio", "DirectSound"};

class SetupFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::FreshProgram();
        // AudioDriverNames is global and some tests replace it, so it is saved here and restored
        // in TearDown.
        savedDrivers_ = AudioDriverNames;
    }
    void TearDown() override {
        SetAudioDriverNames(savedDrivers_);
        testenv::FreshProgram();
    }

    // Applies lines to the start values, as ReadSetup does with a file.
    static void Apply(std::initializer_list<const char*> lines) {
        for (const char* line : lines) ApplySetupLine(line, kOfferedDrivers);
    }

private:
    std::vector<std::string> savedDrivers_;
};

// Lines are applied in order, and entry indexes Settings directly.
struct LineCase {
    std::vector<const char*> lines;
    int entry;
    int expected;
};

TEST_F(SetupFileTest, StartValues) {
    EXPECT_EQ(Settings[kFullScreenSetting], 0);
    EXPECT_EQ(Settings[kWidthSetting], 800);
    EXPECT_EQ(Settings[kHeightSetting], 600);
    EXPECT_EQ(Settings[kSlowSystemSetting], 0);
    EXPECT_EQ(Settings[kMasterVolumeSetting], 50);
    EXPECT_EQ(Settings[kSoundVolumeSetting], 50);
    EXPECT_EQ(Settings[kMusicVolumeSetting], 50);
    EXPECT_EQ(Settings[kAudioDriverSetting], 0);
}

TEST_F(SetupFileTest, SettingLines) {
    // Entries by number: 1 full screen, 3 engine, 5 width, 6 height, 7 slow system, 11 to 13
    // master, sound and music volumes. Numbers come back as absolute values; "$400" is hex 1024,
    // "%1001011000" is binary 512 + 64 + 16 + 8 = 600, and too large a value of either sign
    // becomes INT_MAX.
    const LineCase cases[] = {
        {{"ESS=0"}, 7, 1},  // any ESS line means a slow system
        {{"ESS"}, 7, 1},
        {{"ess = whatever"}, 7, 1},
        {{"fullscreen = on"}, 1, 1},
        {{"FULLSCREEN=True"}, 1, 1},
        {{"Fullscreen = False"}, 1, 0},
        {{"Fullscreen = True", "Fullscreen = False"}, 1, 1},  // the file cannot switch it off
        {{"Fullscreen = yes"}, 1, 0},
        {{"GFXENGINE=dx7"}, 3, 2},
        {{"GFX Engine = DX9"}, 3, 1},
        {{"GFX Engine = DX9", "GFX Engine = OpenGL"}, 3, 1},  // OpenGL changes nothing
        {{"GFX  Engine = DX9"}, 3, 0},                        // inner blanks are part of the key
        {{"Width = -1024"}, 5, 1024},
        {{"Width=1024 ; big"}, 5, 1024},
        {{"Width="}, 5, 0},
        {{"WIDTH"}, 5, 0},
        {{"  width  =  640  "}, 5, 640},
        {{"Width=$400"}, 5, 1024},
        {{"Height=%1001011000"}, 6, 600},
        {{"Width=99999999999999999999"}, 5, INT_MAX},
        {{"Width=-99999999999999999999"}, 5, INT_MAX},
        {{"Master = 100000"}, 11, 100000},  // kept as read; users bound it
        {{"Sound = 7"}, 12, 7},
        {{"Music = -30"}, 13, 30},
        {{"; Width = 5", "[Graphics]", "Widths=5", "W idth=5"}, 5, 800},  // match no key
    };
    for (const LineCase& c : cases) {
        // Defaults are reset for every case so no case sees another's lines.
        SetSettingsDefaults();
        for (const char* line : c.lines) ApplySetupLine(line, kOfferedDrivers);
        EXPECT_EQ(Settings[c.entry], c.expected) << "first line \"" << c.lines.front() << "\"";
    }
}

TEST_F(SetupFileTest, KeyLines) {
    // "Key=$a,%11" reads hex a as index 10 and binary 11 as code 3, and "Key=11,99999999999"
    // saturates to INT_MAX.
    Apply({"Key=0,0", "Key=3,65", "Key=-5,-66", "Key=99,330", "Key=100,77", "Key=12345,77", "Key=13",
           "Key=11,99999999999", "Key=$a,%11"});
    EXPECT_EQ(ControlKeys[0], 0);      // player 1's up can be read like any index
    EXPECT_EQ(ControlKeys[3], 65);
    EXPECT_EQ(ControlKeys[5], 66);     // absolute values of both fields
    EXPECT_EQ(ControlKeys[99], 330);
    EXPECT_EQ(ControlKeys[100], 0);    // indices of 100 and more are ignored
    EXPECT_EQ(ControlKeys[13], 13);    // no comma: the index is the code too
    EXPECT_EQ(ControlKeys[11], INT_MAX);
    EXPECT_EQ(ControlKeys[10], 3);
    // A nonsense code is harmless to the users of the table.
    EXPECT_EQ(ControlDown(ControlKeys[11]), 0);
    EXPECT_FALSE(KeyName(ControlKeys[11]).empty());
}

TEST_F(SetupFileTest, AudioDriverLineMatchesExactNamesOnly) {
    // The key name ignores case but the driver name must match exactly, so "directsound" leaves
    // entry 0; the line still counts as handled.
    EXPECT_TRUE(ApplySetupLine("AudioDriver = directsound", kOfferedDrivers));
    EXPECT_EQ(Settings[kAudioDriverSetting], 0);
    EXPECT_TRUE(ApplySetupLine("AUDIODRIVER=FreeAudio", kOfferedDrivers));
    EXPECT_EQ(Settings[kAudioDriverSetting], 1);
    EXPECT_TRUE(ApplySetupLine("AudioDriver = Nonesuch", kOfferedDrivers));
    EXPECT_EQ(Settings[kAudioDriverSetting], 1);  // an unknown name leaves the earlier match
    // A commented-out line is not handled at all.
    EXPECT_FALSE(ApplySetupLine("; AudioDriver = DirectSound", kOfferedDrivers));
    EXPECT_EQ(Settings[kAudioDriverSetting], 1);
}

struct DriverCase {
    std::vector<std::string> drivers;
    int current;
    int expected;
};

TEST_F(SetupFileTest, AutomaticDriverChoice) {
    const DriverCase cases[] = {
        {{"OpenAL", "FreeAudio", "DirectSound"}, 0, 2},
        {{"DirectSound", "DirectX", "OpenAL"}, 0, 1},  // the last DIRECT name wins
        {{"alsa", "freeaudio", "openal"}, 0, 1},       // else the first OPENAL or FREE
        {{"alsa", "OPENAL soft", "Free"}, 0, 1},
        {{"pulseaudio", "alsa"}, 1, 1},                // nothing matches: position stands
        {{"Open", "Fre", "Direc"}, 0, 0},
        {{}, 0, 0},
        {{"dummy", "directsound"}, 0, 1},              // the prefix test ignores case
    };
    // The result is an index into the list; when nothing matches, current is returned unchanged.
    for (const DriverCase& c : cases)
        EXPECT_EQ(ChooseAudioDriver(c.drivers, c.current), c.expected)
            << "first driver " << (c.drivers.empty() ? "(none)" : c.drivers.front());
}

TEST_F(SetupFileTest, BoundedReadsOfSettings) {
    Settings[kMasterVolumeSetting] = 100000;
    Settings[kSoundVolumeSetting] = -4;
    Settings[kMusicVolumeSetting] = 73;
    // Percentages are clamped to 0..100, and an index outside the table reads as 0.
    EXPECT_EQ(SettingPercent(11), 100);
    EXPECT_EQ(SettingPercent(12), 0);
    EXPECT_EQ(SettingPercent(13), 73);
    EXPECT_EQ(SettingPercent(100), 0);
    EXPECT_EQ(SettingPercent(-1), 0);
    Settings[kWidthSetting] = 0;
    // A width of 0 is raised to the lower bound 640.
    EXPECT_EQ(SettingClamped(5, 640, 8192), 640);
    AudioDriverNames = {"a", "b"};
    EXPECT_EQ(AudioDriverName(1), "b");
    // An index past either end of the list gives an empty name.
    EXPECT_EQ(AudioDriverName(2), "");
    EXPECT_EQ(AudioDriverName(-1), "");
}

// Runs a test inside a fresh folder tree <tmp>/Files/250 and restores the
// current folder afterwards.
class SetupFileOnDiskTest : public SetupFileTest {
protected:
    // The current folder is saved here and put back in TearDown, because the tests move it around.
    void SetUp() override {
        SetupFileTest::SetUp();
        savedDir_ = fs::current_path();
        root_ = scratch_.Path();
        // Tree <scratch>/Files/250; tests start with Files as the current folder.
        fs::create_directories(root_ / "Files" / "250");
        fs::current_path(root_ / "Files");
    }
    void TearDown() override {
        fs::current_path(savedDir_);
        SetupFileTest::TearDown();
    }
    static void WriteFile(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The member is built before SetUp runs, and its folder goes when the fixture is destroyed.
    testenv::ScratchDir scratch_{"setup"};
    fs::path root_;

private:
    fs::path savedDir_;
};

TEST_F(SetupFileOnDiskTest, WritesTheExactFileIntoTheParentAndComesBack) {
    AudioDriverNames = {"Nowhere One", "Nowhere Two"};
    Settings[kAudioDriverSetting] = 1;
    Settings[kSlowSystemSetting] = 1;
    // A code of 0 is left out of the file, which is why index 3 is missing from the [Controls]
    // lines below.
    ControlKeys[3] = 0;
    ControlKeys[100] = 55;  // never written
    // Written from Files/250, the file is expected in Files.
    fs::current_path(root_ / "Files" / "250");
    WriteSetup();
    EXPECT_TRUE(fs::equivalent(fs::current_path(), root_ / "Files" / "250"));
    // The chosen driver is written as the live line, then every offered name follows as a
    // commented-out line; all lines end in CRLF.
    EXPECT_EQ(ReadFile(root_ / "Files" / "Setup.ini"),
              "[Graphics]\r\n"
              "Fullscreen = False\r\n"
              "GFX Engine = OpenGL\r\n"
              "Width=800\r\n"
              "Height=600\r\n"
              "ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  Awww..\r\n"
              "\r\n"
              "[Audio]\r\n"
              "Master = 50\r\n"
              "Sound = 50\r\n"
              "Music = 50\r\n"
              "AudioDriver = Nowhere Two\r\n"
              "; AudioDriver = Nowhere One\r\n"
              "; AudioDriver = Nowhere Two\r\n"
              "\r\n"
              "[Controls]\r\n"
              "Key=0,38\r\n"
              "Key=5,39\r\n"
              "Key=8,40\r\n"
              "Key=10,90\r\n"
              "Key=11,88\r\n"
              "Key=12,67\r\n"
              "Key=13,86\r\n");
    // Nothing is left beside it: the temporary file was renamed into place.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root_ / "Files"))
        if (entry.is_regular_file()) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SetupFileOnDiskTest, EveryFailedWriteIsLoggedAndShown) {
    // A folder where the file should be: the rename into place fails, every time.
    fs::create_directories(root_ / "Files" / "Setup.ini" / "inside");
    fs::current_path(root_ / "Files");
    // The log is opened in Files so Debug.txt lands there.
    OpenDebugLog();
    fs::current_path(root_ / "Files" / "250");
    Comments.clear();
    // Each failed attempt adds its own message, which makes two in all.
    EXPECT_FALSE(WriteSetup());
    EXPECT_FALSE(WriteSetup());
    CloseDebugLog();
    EXPECT_TRUE(fs::equivalent(fs::current_path(), root_ / "Files" / "250"));
    ASSERT_EQ(Comments.size(), 2u);
    for (const Comment& c : Comments) EXPECT_EQ(c.txt, "Settings could not be saved!");
    const std::string log = ReadFile(root_ / "Files" / "Debug.txt");
    // The first failure starts the log, and a second one is searched for from position 1 on.
    EXPECT_EQ(log.find("\tSetup File could not be saved: "), 0u) << log;
    EXPECT_NE(log.find("\tSetup File could not be saved: ", 1), std::string::npos);
    Comments.clear();
}

// Something at Setup.ini that is no file (a FIFO, a link that leads nowhere or
// in a loop) is read as no settings and never replaced: every save fails with
// the reason in the log and the usual message.
TEST_F(SetupFileOnDiskTest, WhatIsNoFileAtSetupIniIsLeftStanding) {
    const fs::path setup = root_ / "Files" / "Setup.ini";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } things[] = {
        {"fifo", [&] { ASSERT_EQ(mkfifo(setup.c_str(), 0644), 0); }, "Setup.ini is not a regular file (a FIFO, socket or device)"},
        {"dangling link", [&] { fs::create_symlink(root_ / "unmounted" / "Setup.ini", setup); },
         "Setup.ini is a link that leads nowhere, not a file"},
        {"link loop", [&] { fs::create_symlink("Setup.ini", setup); }, "Setup.ini is a link loop, not a file"},
    };
    for (const auto& thing : things) {
        SCOPED_TRACE(thing.what);
        fs::remove(setup);
        thing.make();
        // The kind of thing at Setup.ini is noted so it can be checked as unchanged after the
        // save.
        const fs::file_type kind = fs::symlink_status(setup).type();
        fs::current_path(root_ / "Files");
        OpenDebugLog();
        // Reading first shows that ReadSetup gets past the non-file before the write is tried.
        ReadSetup();
        fs::current_path(root_ / "Files" / "250");
        Comments.clear();
        EXPECT_FALSE(WriteSetup());
        CloseDebugLog();
        EXPECT_EQ(fs::symlink_status(setup).type(), kind) << "replaced";
        ASSERT_EQ(Comments.size(), 1u);
        EXPECT_EQ(Comments[0].txt, "Settings could not be saved!");
        EXPECT_NE(ReadFile(root_ / "Files" / "Debug.txt").find(std::string("\tSetup File could not be saved: ") +
                                                               thing.reason + "\r\n"),
                  std::string::npos);
    }
    fs::remove(setup);
    Comments.clear();
}

TEST_F(SetupFileOnDiskTest, WhatIsWrittenIsReadBack) {
    AudioDriverNames = {"Nowhere One", "Nowhere Two", "Nowhere Three"};
    const int entries[] = {1, 3, 5, 6, 7, 11, 12, 13, 14};
    // Master 100000 comes back as written, because values are not bounded when read.
    const int values[] = {1, 2, 1440, 900, 1, 100000, 0, 100, 2};
    for (int i = 0; i < 9; ++i) Settings[entries[i]] = values[i];
    // 37 and 7 share no factor, so the code is 0 exactly when i is a multiple of 7 (i = 7 gives 0,
    // i = 1 gives 303); zero codes are not written and stay 0 after the read.
    for (int i = 0; i < 100; ++i) ControlKeys[i] = (i * 37) % 7 == 0 ? 0 : 300 + i * 3;
    // Index 0 is a multiple of 7, so it is given a code by hand.
    ControlKeys[0] = 38;
    int keys[100];
    std::copy(ControlKeys, ControlKeys + 100, keys);

    fs::current_path(root_ / "Files" / "250");
    WriteSetup();
    fs::current_path(root_ / "Files");
    SetSettingsDefaults();
    // The table is zeroed so every value seen afterwards comes from the file.
    std::fill(std::begin(ControlKeys), std::end(ControlKeys), 0);
    ReadSetup();

    for (int i = 0; i < 9; ++i) EXPECT_EQ(Settings[entries[i]], values[i]) << "entry " << entries[i];
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ControlKeys[i], keys[i]) << "control " << i;
}

TEST_F(SetupFileOnDiskTest, NamedDriverSwitchesTheAutomaticChoiceOff) {
    AudioDriverNames = kOfferedDrivers;
    // A named driver that matches nothing still turns the automatic choice off, so the entry stays
    // 0.
    WriteFile("Setup.ini", "[Audio]\r\nAudioDriver = directsound\r\n");
    ReadSetup();
    EXPECT_EQ(Settings[kAudioDriverSetting], 0);

    SetSettingsDefaults();
    WriteFile("Setup.ini", "[Audio]\r\nMaster = 20\r\n");
    ReadSetup();
    // With no driver line the choice runs and picks the last name starting with DIRECT, index 2.
    EXPECT_EQ(Settings[kAudioDriverSetting], 2);  // DirectSound, chosen automatically
    EXPECT_EQ(Settings[kMasterVolumeSetting], 20);

    SetSettingsDefaults();
    fs::remove("Setup.ini");
    ReadSetup();
    EXPECT_EQ(Settings[kAudioDriverSetting], 2);  // the choice runs without a file too
    EXPECT_EQ(Settings[kWidthSetting], 800);
}

TEST_F(SetupFileOnDiskTest, LogsWhatItReads) {
    AudioDriverNames = kOfferedDrivers;
    WriteFile("Setup.ini", "Fullscreen=on\r\nGFX Engine=DX9\r\nGFXEngine=dx7\r\nESS\r\nWidth=640\r\n");
    OpenDebugLog();
    ReadSetup();
    CloseDebugLog();
    // Width=640 and the audio choice add no line of their own, and the two audio lines carry no
    // tab.
    EXPECT_EQ(ReadFile("Debug.txt"),
              "\tReading Setup File\r\n"
              "\tSetting to Fullscreen\r\n"
              "\tDirectX 9 Mode\r\n"
              "\tDirectX 7 Mode\r\n"
              "\tAssuming Emergency Slow System values.\r\n"
              "Setting Audio Driver\r\n"
              "Set Audio Driver\r\n"
              "\r\n");
}

TEST_F(SetupFileOnDiskTest, AnyBytesAreReadWithoutHarm) {
    // A fixed seed gives the same bytes on every run.
    std::mt19937 random(250);
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(random() & 0xFF);
    // A megabyte of nines saturates to INT_MAX without harm to the lines after it.
    bytes += "\nWidth=" + std::string(1 << 20, '9') + "\n";   // a megabyte line
    bytes += "Height=480\r\n";                                 // still read after it
    for (int i = 0; i < 5000; ++i)
        bytes += "Key=" + std::to_string(static_cast<int>(random())) + "," + std::to_string(random()) + "\r\n";
    // The hex code overflows to INT_MAX at index 7; "%1000" is binary for index 8, and its
    // negative overflowing code also becomes INT_MAX.
    bytes += "Key=7,$FFFFFFFFFFFFFFFFFFFFFFFF\r\nKey=%1000,-99999999999999999999\r\n";
    // The explicit length of 26 keeps the zero byte; the carriage returns between "Music=" and
    // "34" still give 34.
    bytes += std::string("Sound=12\0junk\nMusic=\r\r\r34\n", 26);  // a zero byte ends a line
    WriteFile("Setup.ini", bytes);

    ReadSetup();
    EXPECT_EQ(Settings[kWidthSetting], INT_MAX);
    EXPECT_EQ(Settings[kHeightSetting], 480);
    EXPECT_EQ(ControlKeys[7], INT_MAX);
    EXPECT_EQ(ControlKeys[8], INT_MAX);
    EXPECT_EQ(Settings[kSoundVolumeSetting], 12);
    EXPECT_EQ(Settings[kMusicVolumeSetting], 34);
    // Absolute values and the ignored indices of 100 and more keep every entry non-negative after
    // random Key lines.
    for (int i = 0; i < 101; ++i) EXPECT_GE(ControlKeys[i], 0);
}

}  // namespace
