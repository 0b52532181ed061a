/*
 * Creates the object that carries the demo's managers, starts them in order and describes their
 * state as text. bootDemo registers the effects and fills in the managers while their object is
 * inactive, then switches it on. DemoBoot sits on the same object and runs a routine that waits
 * for the game record, applies the vibration setting, waits for the audio, and then applies the
 * sound setting and starts the music. demoManagersReport can be asked at any time and leaves out
 * what is not there.
 */
#include "templates/demo_boot.h"

#include <map>

#include "core/audio_manager.h"
#include "core/particle_manager.h"
#include "engine/assets.h"
#include "engine/audio/headless_audio.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/ui/toggle.h"
#include "gameplay/game_manager.h"
#include "services/ads_manager.h"
#include "services/local_analytics.h"
#include "templates/demo_scene.h"
#include "templates/vfx/effect_templates.h"

namespace {

// The outside services' settings, as the main scene carries them.
struct AdsSettings {
  const char* androidGameId;
  const char* iOsGameId;
  const char* androidAdUnitId;
  const char* iOsAdUnitId;
};
constexpr AdsSettings kDemoAds{"demo-android-game", "demo-ios-game", "Rewarded_Android", "Rewarded_iOS"};

// Runs the boot on the managers' object, so the boot ends if they go.
class DemoBoot final : public engine::Cloneable<DemoBoot> {
 public:
  void onBegin() override { startRoutine(Boot()); }

 private:
  static engine::Routine Boot();
  static void ApplyVibration(const GameManager& game);
  static void ApplySound(const GameManager& game, AudioManager& audio);
};

// Each saved setting is applied as soon as what it sets is ready.
engine::Routine DemoBoot::Boot() {
  if (auto game = GameManager::Instance()) {
    // The saved settings are read after this wait; the manager may be gone by the time it ends,
    // hence the second check.
    co_await game->Preload();
    if (game) ApplyVibration(*game);
  }
  if (auto audio = AudioManager::Instance()) co_await audio->Preload();
  // Both are looked up afresh, since either may have gone during the waits. Without both, neither
  // the sound setting nor the music is touched.
  auto game = GameManager::Instance();
  auto audio = AudioManager::Instance();
  if (!game || !audio) co_return;
  ApplySound(*game, *audio);
  audio->PlayBGM(BGM::BGM);
}

void DemoBoot::ApplyVibration(const GameManager& game) {
  engine::Engine::current().service<engine::Vibration>().enabled = game.Vibrate();
}

void DemoBoot::ApplySound(const GameManager& game, AudioManager& audio) {
  // Muting stores the setting again; sound on is how the players start.
  if (!game.Sound()) audio.MuteSound(true);
  // A scene without the toggle is passed over, so the demo can boot without that screen.
  if (engine::SceneObject* o = engine::currentScene().find(kDemoSoundTogglePath))
    if (auto* toggle = o->get<engine::ui::Toggle>()) toggle->setOnQuietly(game.Sound());
}

}  // namespace

void bootDemo(engine::Engine& engine) {
  registerEffectTemplates(engine.service<engine::Assets>());
  engine::SceneObject& managers = engine.scene().create(kDemoManagersPath);
  // Kept inactive while it is put together, so that the ids below are in place before AdsManager
  // is switched on. Activating earlier would let the managers start half set up.
  managers.setActive(false);
  managers.add<GameManager>();
  managers.add<AudioManager>();
  managers.add<ParticleManager>();
  auto& ads = managers.add<AdsManager>();
  ads._androidGameId = kDemoAds.androidGameId;
  ads._iOsGameId = kDemoAds.iOsGameId;
  ads._androidAdUnitId = kDemoAds.androidAdUnitId;
  ads._iOsAdUnitId = kDemoAds.iOsAdUnitId;
  managers.add<DemoBoot>();
  managers.setActive(true);
}

// The saved flag only picks the wording; nothing is stored here.
std::string demoManagersReport(engine::Engine& engine, bool saved) {
  std::string report;
  if (auto game = GameManager::Instance())
    report += std::to_string(game->Money()) + (saved ? " coins saved" : " coins, not saved");
  // Null for an output of another type, in which case the report has no part about sounds.
  if (auto* heard = dynamic_cast<engine::HeadlessAudioOutput*>(&engine::audioOutput(engine))) {
    std::map<std::string, int> plays;
    // Looping and single plays of a clip are counted apart: three single plays and one looping
    // play of "tap" read "tap x3, tap (looping)". The map puts the names in order, not the order
    // they were played in.
    for (const auto& voice : heard->voices()) ++plays[voice.clip + (voice.loop ? " (looping)" : "")];
    std::string list;
    for (const auto& [clip, times] : plays)
      list += (list.empty() ? "" : ", ") + clip + (times > 1 ? " x" + std::to_string(times) : "");
    report += "; sounds played: " + (list.empty() ? std::string("none") : list);
  }
  // The path may be unset until the first event is logged, and then analytics is left out. With
  // lost events, their count takes the place of the plain path.
  if (auto* local = dynamic_cast<LocalAnalytics*>(engine.find<AnalyticsService>()); local && local->file())
    report += "; " + (local->unwritten() > 0 ? local->unwrittenNote() : "analytics in " + local->file()->string());
  return report;
}
