// The audio channels and the numbered sound effects.
#pragma once

// Channel handles by slot: music voices, the ring of sound-effect channels and
// the start-up jingle's channel.
constexpr int kFirstMusicVoice = 0, kLastMusicVoice = 19;
constexpr int kFirstEffectChannel = 20, kLastEffectChannel = 255;
constexpr int kJingleChannel = 256;
// Slots kFirstMusicVoice..kLastMusicVoice are written only by music/music_player;
// kFirstEffectChannel..kJingleChannel only by services/sound_effects.
extern int Channels[260];

// Sounds of the effects 1..200 (0 = not loaded). Written only by
// services/common_assets (LoadCommonAssets).
extern int SoundEffects[201];
constexpr int kLastSoundEffect = 200;
