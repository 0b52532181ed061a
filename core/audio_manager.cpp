/*
 * Loads the game's sound clips into two tables indexed by enum value and plays them through one
 * player for effects and one for music. Preload hands over to LoadAll, which creates the players,
 * empties the tables, prefetches the files and lets FillEmptySlots load them one by one. If files
 * are still arriving by then, LoadLateClips waits and runs the same fill again. The loading
 * routines hold the manager by a reference that they test again after waiting, since it may be
 * destroyed in between.
 */
#include "core/audio_manager.h"

#include <array>
#include <string_view>

#include "core/const.h"
#include "core/pre_loader.h"
#include "core/settings_store.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace {

// Clip names by SFX number.
constexpr std::array<std::string_view, Const::TOTAL_SFX> kEffectClips = {
    "Accept",         "Upgrade",      "Coin",      "Decline", "Win",     "Lose",     "Random",     "GetSkin",
    "GrabItem",       "Finish_Hole_01", "Finish_Cheer", "BoxClosed", "BoxTape", "ItemDrop", "CartAppear",
};

template <class Slots>
bool inRange(const Slots& slots, int index) {
  return index >= 0 && std::size_t(index) < slots.size();
}

}  // namespace

std::string AudioManager::SBSFX(int tag) {
  return inRange(kEffectClips, tag) ? std::string(kEffectClips[std::size_t(tag)]) : std::string();
}

engine::Ref<engine::AudioPlayer> AudioManager::attachPlayer() {
  auto& player = object().add<engine::AudioPlayer>();
  player.autoplay = false;
  return player;
}

engine::Routine AudioManager::Preload() { return LoadAll(this); }

// Static, holding the manager by reference: the routine belongs to whoever awaits it, and
// the manager may go meanwhile.
engine::Routine AudioManager::LoadAll(engine::Ref<AudioManager> self) {
  if (!self) co_return;
  if (!self->audioSourceSFX) self->audioSourceSFX = self->attachPlayer();
  if (!self->audioSourceBGM) self->audioSourceBGM = self->attachPlayer();
  // Nulling every slot makes a repeated preload load all clips again, because FillEmptySlots skips
  // filled ones; the sizes set here also keep its at() calls in range.
  self->SFXClip.assign(std::size_t(Const::TOTAL_SFX), nullptr);
  self->BGMClip.assign(std::size_t(Const::TOTAL_BGM), nullptr);
  // Read and decoded meanwhile, so that each clip's load below finds it in memory.
  auto& assets = engine::Engine::current().service<engine::Assets>();
  for (int i = 0; i < Const::TOTAL_SFX; ++i)
    if (const std::string name = SBSFX(i); !name.empty()) assets.prefetch(Const::SFX_PATH + name);
  assets.prefetch(Const::SFX_PATH + kMusicClip);
  co_await engine::nextFixedStep();
  co_await FillEmptySlots(self);
  if (self && engine::Engine::current().service<engine::Assets>().arriving(Const::SFX_PATH))
    self->startRoutine(LoadLateClips(self));
}

engine::Routine AudioManager::FillEmptySlots(engine::Ref<AudioManager> self) {
  for (int i = 0; self && i < Const::TOTAL_SFX; ++i) {
    const std::string name = SBSFX(i);
    // The name array is sized by TOTAL_SFX, so entries without a name could only be at its end,
    // and the first empty one ends the effects.
    if (name.empty()) break;
    if (self->SFXClip.at(std::size_t(i))) continue;
    // The callback writes to this local, not to the manager, which may be gone when the load
    // finishes.
    std::shared_ptr<engine::AudioClip> loaded;
    co_await PreLoader::LoadAudio(Const::SFX_PATH + name, [&loaded](auto clip) { loaded = std::move(clip); });
    if (self) self->SFXClip.at(std::size_t(i)) = std::move(loaded);
  }
  if (!self || self->BGMClip.at(std::size_t(BGM::BGM))) co_return;
  std::shared_ptr<engine::AudioClip> music;
  co_await PreLoader::LoadAudio(Const::SFX_PATH + kMusicClip, [&music](auto clip) { music = std::move(clip); });
  if (self) self->BGMClip.at(std::size_t(BGM::BGM)) = std::move(music);
}

engine::Routine AudioManager::LoadLateClips(engine::Ref<AudioManager> self) {
  while (self && engine::Engine::current().service<engine::Assets>().arriving(Const::SFX_PATH))
    co_await engine::nextFrame();
  co_await FillEmptySlots(self);
  if (self && self->musicAsked_) self->PlayBGM(*self->musicAsked_);
}

void AudioManager::PlayBGM(BGM bgm) {
  // Noted before the checks, so a request that cannot play yet is still there for LoadLateClips to
  // repeat.
  musicAsked_ = bgm;
  if (!audioSourceBGM || BGMClip.empty() || !inRange(BGMClip, int(bgm))) return;
  audioSourceBGM->loop = true;
  audioSourceBGM->clip = BGMClip[std::size_t(bgm)];
  audioSourceBGM->play();
}

void AudioManager::PlaySFX(SFX sfx) {
  if (!audioSourceSFX || !inRange(SFXClip, int(sfx))) return;
  audioSourceSFX->playOverlapping(SFXClip[std::size_t(sfx)]);
}

void AudioManager::MuteSound(bool sound) {
  if (!audioSourceSFX || !audioSourceBGM) return;
  audioSourceSFX->setMute(sound);
  // Lifting the overall mute must not undo the music's own: after MuteBGM(true), MuteSound(false)
  // gives false || true, and the music stays silent.
  audioSourceBGM->setMute(sound || musicMuted_);
  SettingsStore::Save(Setting::Sound, !sound);
}

void AudioManager::MuteBGM(bool sound) {
  if (!audioSourceSFX || !audioSourceBGM) return;
  musicMuted_ = sound;
  // The effects player's mute flag serves as the state of the overall switch, so MuteBGM(false)
  // leaves the music muted while that is on.
  audioSourceBGM->setMute(sound || audioSourceSFX->mute());
  SettingsStore::Save(Setting::Music, !sound);
}
