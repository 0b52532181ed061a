/*
 * Simulates voices with timestamps alone: starting one writes a record, and whether it sounds, how
 * loudly and how far along it is are worked out from that record and the clock when asked. Nothing
 * has to run each frame. Ids ascend and records are appended, so the deque stays sorted by id,
 * which the lookup relies on. Old ended records are pruned whenever a voice starts.
 */
#include "engine/audio/headless_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/time.h"

namespace engine {

// A 2 s one-shot started at 10 ends at 12, or at 11 if stopped then; a loop that was not stopped
// ends at infinity.
double VoiceRecord::endsAt() const {
  return loop ? stoppedAt : std::min(stoppedAt, startedAt + length);
}

// Needs at least one level, which start() writes; a time before the first one gets the first.
const VoiceRecord::Level& VoiceRecord::levelAt(double t) const {
  // Changes are in time order; several in one frame: the last one holds.
  const Level* current = &levels.front();
  for (const Level& level : levels)
    if (level.at <= t) current = &level;
  return *current;
}

bool VoiceRecord::audibleAt(double t) const {
  if (!soundingAt(t)) return false;
  const Level& level = levelAt(t);
  return !level.muted && level.volume > 0.f;
}

double HeadlessAudioOutput::now() const { return time_.realTime; }

VoiceId HeadlessAudioOutput::start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  // A zero length would also break the fmod in position().
  if (!clip || clip->length() <= 0) return kNoVoice;
  VoiceRecord record;
  record.id = nextId_++;
  record.clip = clip->name();
  record.length = clip->length();
  record.loop = settings.loop;
  record.startedAt = now();
  record.levels.push_back({record.startedAt, std::clamp(settings.volume, 0.f, 1.f), settings.muted});
  voices_.push_back(std::move(record));
  // Pruning takes the oldest ended records first and keeps the latest, so back() is still the new
  // voice.
  forgetOldEnded();
  return voices_.back().id;
}

void HeadlessAudioOutput::stop(VoiceId voice) {
  // A voice that has already ended keeps its record unchanged, so a late stop does not move its
  // end.
  if (VoiceRecord* record = findMutable(voice); record && record->soundingAt(now())) record->stoppedAt = now();
}

void HeadlessAudioOutput::setVolume(VoiceId voice, float volume, bool muted) {
  VoiceRecord* record = findMutable(voice);
  if (!record || !record->soundingAt(now())) return;
  record->levels.push_back({now(), std::clamp(volume, 0.f, 1.f), muted});
}

bool HeadlessAudioOutput::isSounding(VoiceId voice) const {
  const VoiceRecord* record = find(voice);
  return record && record->soundingAt(now());
}

double HeadlessAudioOutput::position(VoiceId voice) const {
  const VoiceRecord* record = find(voice);
  if (!record || !record->soundingAt(now())) return 0;
  const double elapsed = now() - record->startedAt;
  // Five seconds into a 2 s loop the position is 1.
  return record->loop ? std::fmod(elapsed, record->length) : elapsed;
}

const VoiceRecord* HeadlessAudioOutput::find(VoiceId voice) const {
  auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                             [](const VoiceRecord& r, VoiceId id) { return r.id < id; });
  // For a forgotten or unknown id the search lands on a neighbour or the end, hence the
  // comparison.
  return it != voices_.end() && it->id == voice ? &*it : nullptr;
}

VoiceRecord* HeadlessAudioOutput::findMutable(VoiceId voice) {
  return const_cast<VoiceRecord*>(std::as_const(*this).find(voice));
}

// The pointers lead into voices_; a later start() may erase records and invalidate them.
std::vector<const VoiceRecord*> HeadlessAudioOutput::audibleNow() const {
  std::vector<const VoiceRecord*> out;
  for (const VoiceRecord& record : voices_)
    if (record.audibleAt(now())) out.push_back(&record);
  return out;
}

void HeadlessAudioOutput::forgetOldEnded() {
  std::size_t ended = 0;
  for (const VoiceRecord& record : voices_) ended += record.endsAt() <= now();
  // With 4098 ended voices the two oldest of them go; voices still sounding are stepped over,
  // wherever they stand.
  for (auto it = voices_.begin(); ended > kKeptEnded && it != voices_.end();) {
    if (it->endsAt() <= now()) {
      it = voices_.erase(it);
      --ended;
    } else {
      ++it;
    }
  }
}

}  // namespace engine
