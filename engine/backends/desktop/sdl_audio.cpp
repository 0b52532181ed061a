#include "engine/backends/desktop/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr int kStartChannels = 16;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for a button's click
// Each channel is mixed into the output with saturation; three decibels below full scale
// leave room for an effect over the music without the two clipping together.
constexpr int kMasterVolume = MIX_MAX_VOLUME * 71 / 100;

int mixerVolume(float volume, bool muted) {
  return muted ? 0 : int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() : owners_(std::size_t(kStartChannels), kNoVoice) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("audio: no sound system: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    Log::warning(std::string("audio: cannot open a sound device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kStartChannels);
  Mix_MasterVolume(kMasterVolume);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
}

SdlAudioOutput::~SdlAudioOutput() {
  Mix_HaltChannel(-1);
  for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  // The mixer converts a WAV image to the device's rate and layout as it reads it.
  std::vector<std::uint8_t> bytes;
  if (std::string why = encodeWav(clip->sound(), bytes); !why.empty()) {
    Log::warning("audio: " + clip->name() + ": " + why);
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) {
    Log::warning("audio: cannot convert " + clip->name() + ": " + Mix_GetError());
    return nullptr;
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

int SdlAudioOutput::freeChannel() {
  for (int channel = 0; channel < channels(); ++channel)
    if (!Mix_Playing(channel)) return channel;
  if (channels() >= kMaxChannels) return -1;
  const int first = channels();
  Mix_AllocateChannels(std::min(first * 2, kMaxChannels));
  owners_.resize(std::size_t(Mix_AllocateChannels(-1)), kNoVoice);
  return channels() > first ? first : -1;
}

VoiceId SdlAudioOutput::start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  if (!clip || clip->length() <= 0) return kNoVoice;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return kNoVoice;
  const int channel = freeChannel();
  if (channel < 0) {
    Log::warning("audio: all " + std::to_string(kMaxChannels) + " channels are busy; " + clip->name() +
                 " is dropped");
    return kNoVoice;
  }
  // The volume goes first: a muted voice must not sound for even one buffer.
  Mix_Volume(channel, mixerVolume(settings.volume, settings.muted));
  if (Mix_PlayChannel(channel, chunk, settings.loop ? -1 : 0) < 0) {
    Log::warning("audio: cannot play " + clip->name() + ": " + Mix_GetError());
    return kNoVoice;
  }
  // The channel's previous voice, if it had one, has ended.
  voices_.erase(owners_.at(std::size_t(channel)));
  const VoiceId id = nextId_++;
  owners_.at(std::size_t(channel)) = id;
  voices_[id] = {channel, SDL_GetTicks64(), clip->length(), settings.loop};
  return id;
}

int SdlAudioOutput::channelOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return -1;
  const int channel = it->second.channel;
  return owners_.at(std::size_t(channel)) == voice && Mix_Playing(channel) ? channel : -1;
}

void SdlAudioOutput::stop(VoiceId voice) {
  if (int channel = channelOf(voice); channel >= 0) Mix_HaltChannel(channel);
  voices_.erase(voice);
}

void SdlAudioOutput::setVolume(VoiceId voice, float volume, bool muted) {
  if (int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixerVolume(volume, muted));
}

bool SdlAudioOutput::isSounding(VoiceId voice) const { return channelOf(voice) >= 0; }

double SdlAudioOutput::position(VoiceId voice) const {
  if (channelOf(voice) < 0) return 0;
  const Voice& v = voices_.at(voice);
  // The mixer tells no position; the wall clock since the start is within a buffer of it.
  const double elapsed = double(SDL_GetTicks64() - v.startedMs) / 1000.0;
  return v.loop ? std::fmod(elapsed, v.length) : std::min(elapsed, v.length);
}

void installSdlAudio(Engine& engine) {
  installAudioDevice(engine, [] { return std::unique_ptr<AudioOutput>(SdlAudioOutput::open()); });
}

}  // namespace engine
