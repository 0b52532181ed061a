#include "engine/backends/desktop/sdl_audio.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/backends/desktop/sdl_library.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace engine {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for a button's click

}  // namespace

class SdlAudioOutput::Locked {
 public:
  explicit Locked(std::uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~Locked() { SDL_UnlockAudioDevice(device_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  std::uint32_t device_;
};

SdlAudioOutput::SdlAudioOutput(std::uint32_t device) : device_(device), mixer_(kRate, kMasterGain) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open() {
  std::string whyNot;
  auto output = open(whyNot);
  if (!output) Log::warning("audio: " + whyNot);
  return output;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& whyNot) {
  if (std::string why = loadSdl(); !why.empty()) {
    whyNot = "no SDL2: " + why;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = std::string("no sound system: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = VoiceMixer::kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioOutput::fill;
  // The callback's target is set before the device starts: it stays paused until then.
  auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(0));
  wanted.userdata = output.get();
  SDL_AudioSpec got{};
  // SDL converts to whatever the device really takes; the mixer always sees this format.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (output->device_ == 0) {
    whyNot = std::string("cannot open a sound device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::fill(void* self, std::uint8_t* stream, int bytes) {
  const std::span samples(reinterpret_cast<std::int16_t*>(stream), std::size_t(bytes) / sizeof(std::int16_t));
  // Nothing may leave this thread through SDL's C frames; a mix that fails is heard as silence.
  auto& output = *static_cast<SdlAudioOutput*>(self);
  try {
    output.mixer_.mix(samples);
  } catch (...) {
    std::fill(samples.begin(), samples.end(), std::int16_t(0));
  }
  output.framesPlayed_ += samples.size() / VoiceMixer::kChannels;
}

std::shared_ptr<const Wav> SdlAudioOutput::soundFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = converted_.find(clip.get()); it != converted_.end()) return it->second.sound;
  auto sound = std::make_shared<const Wav>(toMixerFormat(clip->sound(), kRate));
  converted_[clip.get()] = {clip, sound};
  return sound;
}

VoiceId SdlAudioOutput::start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  if (!clip || clip->length() <= 0) return kNoVoice;
  // Converted outside the lock: a long clip must not hold up the device.
  std::shared_ptr<const Wav> sound = soundFor(clip);
  VoiceId id = kNoVoice;
  {
    Locked lock(device_);
    id = mixer_.start(std::move(sound), settings);
  }
  if (id == kNoVoice)
    Log::warning("audio: all " + std::to_string(VoiceMixer::kMaxVoices) + " voices are busy; " + clip->name() +
                 " is dropped");
  return id;
}

void SdlAudioOutput::stop(VoiceId voice) {
  Locked lock(device_);
  mixer_.stop(voice);
}

void SdlAudioOutput::setVolume(VoiceId voice, float volume, bool muted) {
  Locked lock(device_);
  mixer_.setVolume(voice, volume, muted);
}

bool SdlAudioOutput::isSounding(VoiceId voice) const {
  Locked lock(device_);
  return mixer_.isSounding(voice);
}

double SdlAudioOutput::position(VoiceId voice) const {
  Locked lock(device_);
  return mixer_.position(voice);
}

int SdlAudioOutput::soundingVoices() const {
  Locked lock(device_);
  return mixer_.soundingVoices();
}

std::uint64_t SdlAudioOutput::framesPlayed() const {
  Locked lock(device_);
  return framesPlayed_;
}

void SdlAudioOutput::setPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void installSdlAudio(Engine& engine) {
  installAudioDevice(engine, [](std::string& whyNot) { return std::unique_ptr<AudioOutput>(SdlAudioOutput::open(whyNot)); });
  // Silent while the player is away; every voice holds its place until they are back.
  engine.service<Application>().onSleepChange([&engine](bool asleep) {
    if (auto* device = dynamic_cast<SdlAudioOutput*>(&audioOutput(engine))) device->setPaused(asleep);
  });
}

}  // namespace engine
