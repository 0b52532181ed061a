/*
 * Plays voices by letting SDL's audio callback pull samples from a software mixer. The output
 * object forwards calls such as start and stop to that mixer, which the callback also uses, so
 * each of them takes the device lock first. Opening starts the subsystem, builds the device state,
 * opens the device with a pointer to that state, and only then unpauses it.
 */
#include "engine/backends/web/sdl_callback_audio.h"

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr Uint16 kFramesPerCallback = 1024;  // about 23 ms: short enough for a tap's click

// Holds the device's lock for the life of the guard, so the callback never sees a voice half-changed.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID id) : id_(id) { SDL_LockAudioDevice(id_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(id_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID id_;
};

}  // namespace

// The state the callback works on. It lives on the heap, so the address given to SDL stays valid
// when the owning pointer is moved.
struct SdlCallbackAudio::Device {
  SDL_AudioDeviceID id = 0;
  SoftwareMixer mixer{kRate};

  // SDL passes the size in bytes: 1024 stereo frames of 16 bits are 4096 bytes, so the mixer gets
  // 2048 samples, left and right counted separately.
  static void fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<Device*>(self);
    const std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(stream),
                                      static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    device->mixer.mix(out);
  }
  // Closing the device ends the callback before the mixer is destroyed. The id is 0 when opening
  // failed, but the subsystem was started by then and is still released.
  ~Device() {
    if (id) SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

std::unique_ptr<SdlCallbackAudio> SdlCallbackAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("audio: no sound system: ") + SDL_GetError());
    return nullptr;
  }
  auto device = std::make_unique<Device>();
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kFramesPerCallback;
  wanted.callback = &Device::fill;
  wanted.userdata = device.get();
  // SDL converts to whatever the device has; the mixer always makes 16-bit stereo at kRate.
  device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device->id == 0) {
    Log::warning(std::string("audio: no sound device: ") + SDL_GetError());
    return nullptr;
  }
  // SDL opens devices paused; the callback starts running here.
  SDL_PauseAudioDevice(device->id, 0);
  return std::unique_ptr<SdlCallbackAudio>(new SdlCallbackAudio(std::move(device)));
}

SdlCallbackAudio::SdlCallbackAudio(std::unique_ptr<Device> device) : device_(std::move(device)) {}
SdlCallbackAudio::~SdlCallbackAudio() = default;

VoiceId SdlCallbackAudio::start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  const DeviceLock lock(device_->id);
  const VoiceId voice = device_->mixer.start(std::move(clip), settings);
  // Reported only when the mixer is full, since a start can yield no voice with room left. The
  // lock is still held, so the count belongs to this attempt.
  if (voice == kNoVoice && device_->mixer.voices() >= SoftwareMixer::kMaxVoices)
    Log::warning("audio: more voices at once than the mixer takes; one is dropped");
  return voice;
}

void SdlCallbackAudio::stop(VoiceId voice) {
  const DeviceLock lock(device_->id);
  device_->mixer.stop(voice);
}

void SdlCallbackAudio::setVolume(VoiceId voice, float volume, bool muted) {
  const DeviceLock lock(device_->id);
  device_->mixer.setVolume(voice, volume, muted);
}

bool SdlCallbackAudio::isSounding(VoiceId voice) const {
  const DeviceLock lock(device_->id);
  return device_->mixer.isSounding(voice);
}

double SdlCallbackAudio::position(VoiceId voice) const {
  const DeviceLock lock(device_->id);
  return device_->mixer.position(voice);
}

void installSdlCallbackAudio(Engine& engine) {
  installAudioDevice(engine, [] { return std::unique_ptr<AudioOutput>(SdlCallbackAudio::open()); });
}

}  // namespace engine
