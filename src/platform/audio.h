// Audio: SDL's driver list and choice, WAV sounds, and a small mixer of channels
// running on SDL's audio callback. Sounds and channels are integer handles.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// SDL's drivers that play to a device (not "disk" or "dummy").
std::vector<std::string> AudioDriverNames();
bool AudioDriverExists(const std::string& name);
// Chooses the driver and (re)opens the audio device on it. A driver that cannot
// play gives way to SDL's own choice, and the problem log says so. True when
// the chosen driver plays.
bool SetAudioDriver(const std::string& name);
// Opens the device on the chosen driver (SDL's own choice until one is chosen)
// if none is open yet.
void OpenAudio();
void CloseAudio();
// The driver the open device plays on; empty while none is open.
std::string AudioDriverInUse();

// Loads a WAV file (any format SDL reads), converted to the mixer's format.
// Files beyond sane bounds (over 32 MB, a rate outside 2,000..384,000 Hz, more
// than 8 channels, longer than 5 minutes) are refused (0) and reported to the
// problem log.
int LoadSound(const std::string& path);
void FreeSound(int sound);
// Length of a sound in sample frames at the mixer rate.
int SoundFrames(int sound);

// Channels: a new channel is centred, at rate 1 and volume 1, not playing.
int AllocChannel();
// Puts the sound on the channel from its start, paused. Returns the channel it
// used: the one given, or a new one when that is 0 or was recycled after it
// finished; 0 when the sound is 0.
int CueSound(int sound, int channel);
void ChannelVolume(int channel, double volume);  // 0..1
void ChannelPan(int channel, double pan);        // -1 left .. 1 right
void ChannelRate(int channel, double rate);      // 1 = the sample's own pitch
void ResumeChannel(int channel);
bool ChannelPlaying(int channel);
void StopChannel(int channel);

// The mixer core, a pure function: adds the voices into an interleaved stereo
// float buffer of frames frames. Each voice advances its position by rate per
// output frame with linear interpolation; left gain = volume * min(1, 1 - pan),
// right gain = volume * min(1, 1 + pan). A voice that runs past the end of its
// samples stops (playing = false).
struct MixVoice {
    const float* samples = nullptr;  // mono
    int64_t length = 0;
    double position = 0;
    double rate = 1;
    double volume = 1;
    double pan = 0;
    bool paused = false;
    bool playing = false;
};
void MixVoices(MixVoice* voices, int voiceCount, float* out, int frames);

// The output limiter: keeps the mixed stereo buffer inside -1..1 without
// clipping. Material whose peaks stay at or below kLimiterThreshold passes
// unchanged; louder peaks turn the gain of both sides down quickly and let it
// return slowly, and what overshoots while the gain comes down is rounded off
// smoothly towards 1, which it never reaches. It keeps its state from buffer to
// buffer, so the output is the same however the stream is cut into buffers.
constexpr double kLimiterThreshold = 0.8;
struct MixLimiter {
    double envelope = 0;  // the decaying peak level
    double gain = 1;
};
void LimitMix(MixLimiter& limiter, float* out, int frames);

constexpr int kMixRate = 44100;

}  // namespace platform
