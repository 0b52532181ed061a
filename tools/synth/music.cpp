// "Supermarket": a light sixteen-bar loop of electric piano, bass, vibraphone and soft drums.
//
// Every note is rendered on its own and mixed in with wrap-around, so the tails that ring past
// the last bar land on the first one: the file is one period of an endless loop and its seam
// is as smooth as any other sample step.
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "tools/synth/clips.h"
#include "tools/synth/voices.h"

namespace synth {
namespace {

// 22050 * 60 / 126 / 4 is exactly 2625, so the steps never drift against the beat.
constexpr int kStep = 2625;  // samples per sixteenth note: 126 beats a minute at 22050 Hz
constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
constexpr int kLoopSteps = kStepsPerBar * kBars;
// 256 steps of 2625 samples make 672000, about 30.5 seconds. Every bus has this length, which is
// what mixLooped() wraps at.
constexpr std::size_t kLoopSamples = std::size_t(kLoopSteps) * kStep;

constexpr std::size_t stepAt(int step) { return std::size_t(step) * kStep; }

struct Chord {
  std::string_view name;
  int bassRoot;                // MIDI note in the bass register
  std::array<int, 4> voicing;  // close voicing around middle C
};

constexpr std::array kChords = {
    Chord{"Cmaj7", 36, {60, 64, 67, 71}}, Chord{"Am7", 45, {57, 60, 64, 67}}, Chord{"Dm7", 38, {57, 60, 62, 65}},
    Chord{"G7", 43, {55, 59, 62, 65}},    Chord{"Fmaj7", 41, {57, 60, 64, 65}}, Chord{"Em7", 40, {55, 59, 62, 64}},
    Chord{"A7", 45, {55, 57, 61, 64}},
};

// Spans follow one another without start times, so changing one length moves all later chords. The
// name must match an entry in kChords.
struct ChordSpan {
  std::string_view chord;
  int steps;
};

// The lengths must add up to kLoopSteps. There are 17 spans for 16 bars because bar 14 is split
// between Em7 and A7.
constexpr std::array kProgression = {
    ChordSpan{"Cmaj7", 16}, ChordSpan{"Am7", 16},  ChordSpan{"Dm7", 16}, ChordSpan{"G7", 16},
    ChordSpan{"Cmaj7", 16}, ChordSpan{"Am7", 16},  ChordSpan{"Dm7", 16}, ChordSpan{"G7", 16},
    ChordSpan{"Fmaj7", 16}, ChordSpan{"Em7", 16},  ChordSpan{"Dm7", 16}, ChordSpan{"Cmaj7", 16},
    ChordSpan{"Fmaj7", 16}, ChordSpan{"Em7", 8},   ChordSpan{"A7", 8},   ChordSpan{"Dm7", 16},
    ChordSpan{"G7", 16},
};

// One bar per line: note name and octave (or "." for a rest), then its length in sixteenths.
constexpr std::array<std::string_view, kBars> kMelody = {
    "E5:2 G5:2 B5:4 A5:2 G5:2 E5:4",  "A5:4 G5:2 E5:2 C5:6 .:2",       "D5:2 F5:2 A5:4 C6:2 A5:2 F5:4",
    "G5:6 F5:2 D5:4 B4:4",            "E5:2 G5:2 B5:4 C6:2 B5:2 G5:4",  "A5:4 C6:2 A5:2 E5:8",
    "F5:2 E5:2 D5:2 F5:2 A5:4 G5:4",  "B4:2 D5:2 F5:2 A5:2 G5:6 .:2",   "A5:2 C6:2 E6:4 D6:2 C6:2 A5:4",
    "B5:2 G5:2 E5:4 G5:2 B5:2 D6:4",  "C6:4 A5:2 F5:2 D5:4 F5:2 A5:2",  "G5:6 E5:2 C5:8",
    "A5:2 A5:2 C6:2 A5:2 G5:4 F5:4",  "E5:2 G5:2 B5:4 C#6:4 A5:4",      "D6:4 C6:2 A5:2 F5:4 A5:4",
    "G5:4 A5:2 G5:2 F5:4 D5:4",
};

// Electric piano hits and bass notes inside each bar: where they start and how long they last.
struct Hit {
  int step;
  int steps;
  int bassInterval = 0;  // semitones above the chord's bass root
};
constexpr std::array kCompHits = {Hit{0, 5}, Hit{6, 2}, Hit{10, 4}, Hit{14, 2}};
// Root, root, fifth, octave, fifth: over Cmaj7 that gives notes 36, 36, 43, 48 and 43.
constexpr std::array kBassHits = {Hit{0, 4, 0}, Hit{6, 2, 0}, Hit{8, 4, 7}, Hit{12, 2, 12}, Hit{14, 2, 7}};

// Drum bars: 'x' a soft hit, 'X' an accented one. The turn closes each four-bar phrase.
struct DrumBar {
  // One character per sixteenth, 16 to a bar; a '.' is silent.
  std::string_view kick, snare, hat, shaker;
};
constexpr DrumBar kGroove = {"x.......x.x.....", "....x.......x...", "x.X.x.X.x.X.x.X.", "xxxxxxxxxxxxxxxx"};
constexpr DrumBar kTurn = {"x.......x.x..x..", "....x.......x...", "x.X.x.X.x.X.x.XX", "xxxxxxxxxxxxxxxx"};
constexpr DrumBar kFill = {"x.......x.x.....", "....x.......x.xx", "x.X.x.X.x.X.x...", "xxxxxxxxxxxxxxxx"};

const DrumBar& drumBar(int bar) {
  // Tested first, because bar 15 also satisfies the check for a turn. Bars 3, 7 and 11 get the
  // turn.
  if (bar == kBars - 1) return kFill;
  return bar % 4 == 3 ? kTurn : kGroove;
}

// The tail is added after the written length and is also the release, so a note keeps its own
// envelope for all its steps and fades only while the next one starts. Two steps with a 220 ms
// tail last 5250 + 4851 samples.
EnvelopeShape held(int steps, int tailMs, int attackMs, int halfLifeMs) {
  return {ms(attackMs), ms(halfLifeMs), steps * kStep + ms(tailMs), ms(tailMs)};
}

// Walks the spans, adding up their lengths until one reaches past the step. Step 216 is the middle
// of bar 14: Em7 covers 208 to 215, so A7 is returned. An unknown name is logged and falls back to
// the first chord, so callers always get a valid reference.
const Chord& chordAt(int step) {
  int start = 0;
  for (const ChordSpan& span : kProgression) {
    if (step < start + span.steps) {
      for (const Chord& chord : kChords)
        if (chord.name == span.chord) return chord;
      engine::Log::error("music: unknown chord " + std::string(span.chord));
      break;
    }
    start += span.steps;
  }
  return kChords.front();
}

// "C#6" to 73; -1 for a rest or a name it cannot read.
int parseNote(std::string_view name) {
  // A rest gives -1 and an unreadable name -2. parseMelody() needs the difference: a rest moves
  // time on, an unreadable name is reported.
  if (name == ".") return -1;
  constexpr std::string_view kLetters = "CDEFGAB";
  constexpr std::array kPitchClass = {0, 2, 4, 5, 7, 9, 11};
  // An empty name is looked up as '?', which is not a note letter, so front() is never called on
  // it.
  std::size_t letter = kLetters.find(name.empty() ? '?' : name.front());
  if (letter == std::string_view::npos || name.size() < 2) return -2;
  int pitch = kPitchClass.at(letter);
  std::size_t at = 1;
  if (name[at] == '#') ++pitch, ++at;
  else if (name[at] == 'b') --pitch, ++at;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return -2;
  // C#6 gives (6 + 1) * 12 + 1 = 85, and A4 gives 69, the 440 Hz note.
  return (name[at] - '0' + 1) * 12 + pitch;
}

struct MelodyNote {
  int step;
  int note;
  int steps;
};

std::vector<MelodyNote> parseMelody() {
  std::vector<MelodyNote> notes;
  for (int bar = 0; bar < kBars; ++bar) {
    std::string_view line = kMelody.at(std::size_t(bar));
    int step = bar * kStepsPerBar;
    while (!line.empty()) {
      std::size_t end = line.find(' ');
      std::string_view token = line.substr(0, end);
      line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
      std::size_t colon = token.find(':');
      int note = parseNote(token.substr(0, colon));
      // A missing colon or a length without digits gives 0, which the next check rejects.
      int steps = colon == std::string_view::npos ? 0 : std::atoi(std::string(token.substr(colon + 1)).c_str());
      if (note == -2 || steps <= 0) {
        engine::Log::error("music: cannot read note \"" + std::string(token) + "\"");
        // The step is not advanced, so the bar usually fails the length check below too. Logged
        // errors make the program end with a failure code.
        continue;
      }
      if (note >= 0) notes.push_back({step, note, steps});
      step += steps;
    }
    if (step != (bar + 1) * kStepsPerBar)
      engine::Log::error("music: bar " + std::to_string(bar + 1) + " does not add up to a bar");
  }
  return notes;
}

Buffer melodyBus() {
  Buffer bus(kLoopSamples, 0);
  Tone vibes;
  vibes.partials = {{256, 32768, 0}, {1024, percent(18), ms(70)}};
  vibes.vibratoHz = 5;
  vibes.vibratoDepth = 5;
  for (const MelodyNote& n : parseMelody()) {
    vibes.step = noteStep(n.note);
    vibes.envelope = held(n.steps, 220, 3, 320);
    mixLooped(bus, render(vibes), stepAt(n.step));
  }
  // A dotted-eighth echo, wrapped like everything else so it carries over the seam too.
  Buffer echoed = bus;
  mixLooped(echoed, bus, stepAt(3), percent(28));
  mixLooped(echoed, bus, stepAt(6), percent(10));
  return echoed;
}

Buffer harmonyBus() {
  Buffer bus(kLoopSamples, 0);
  Tone piano;
  piano.partials = {{256, 32768, 0}, {512, percent(30), ms(120)}, {768, percent(12), ms(60)}};
  Tone pad;
  pad.wave = Wave::Triangle;
  for (int bar = 0; bar < kBars; ++bar) {
    for (const Hit& hit : kCompHits) {
      int step = bar * kStepsPerBar + hit.step;
      piano.envelope = held(hit.steps, 110, 4, 280);
      for (int note : chordAt(step).voicing) {
        piano.step = noteStep(note);
        mixLooped(bus, render(piano), stepAt(step), percent(16));
      }
    }
  }
  int start = 0;
  for (const ChordSpan& span : kProgression) {
    // A half-life of 0 holds the pad level. The 300 ms tail overlaps the next chord's 250 ms
    // attack, so the chords cross-fade.
    pad.envelope = held(span.steps, 300, 250, 0);
    for (int note : chordAt(start).voicing) {
      pad.step = noteStep(note - 12);
      mixLooped(bus, filtered(render(pad), FilterMode::Low, 256, 900), stepAt(start), percent(9));
    }
    start += span.steps;
  }
  // Later spans depend on this running sum, and a short progression would leave the end of the
  // loop without a pad.
  if (start != kLoopSteps) engine::Log::error("music: the chord progression does not fill the loop");
  return bus;
}

Buffer bassBus() {
  Buffer bus(kLoopSamples, 0);
  Tone bass;
  bass.partials = {{256, 32768, 0}, {512, percent(45), ms(150)}, {768, percent(20), ms(80)}};
  for (int bar = 0; bar < kBars; ++bar) {
    for (const Hit& hit : kBassHits) {
      int step = bar * kStepsPerBar + hit.step;
      bass.step = noteStep(chordAt(step).bassRoot + hit.bassInterval);
      bass.envelope = held(hit.steps, 40, 6, 400);
      mixLooped(bus, render(bass), stepAt(step));
    }
  }
  return bus;
}

Buffer drumBus() {
  Buffer bus(kLoopSamples, 0);
  Tone kickTone;
  kickTone.step = hzStep(48);
  kickTone.startStep = hzStep(150);
  kickTone.glideHalfLife = ms(12);
  kickTone.envelope = {ms(1), ms(70), ms(260), ms(60)};
  // Each drum is rendered once and reused for all its hits; only the gain differs.
  const Buffer kick = render(kickTone);

  Tone snareBody;
  snareBody.step = hzStep(200);
  snareBody.envelope = {ms(1), ms(25), ms(90), ms(30)};
  Buffer snare = filtered(noise(0xD2000001u, {0, ms(35), ms(160), ms(40)}), FilterMode::Band, 300, 1900);
  mix(snare, render(snareBody), 0, percent(40));

  const Buffer hat = filtered(noise(0xD2000002u, {0, ms(10), ms(50), ms(15)}), FilterMode::High, 256, 3500);
  const Buffer shaker = filtered(noise(0xD2000003u, {ms(3), ms(18), ms(70), ms(30)}), FilterMode::Band, 250, 3200);

  struct Line {
    // Pointer to member, so one loop can read each of the four patterns from whichever bar is
    // current.
    std::string_view DrumBar::*pattern;
    const Buffer& sound;
    std::int32_t gain;
  };
  const std::array<Line, 4> lines = {Line{&DrumBar::kick, kick, percent(70)},
                                     Line{&DrumBar::snare, snare, percent(30)},
                                     Line{&DrumBar::hat, hat, percent(16)},
                                     Line{&DrumBar::shaker, shaker, percent(6)}};
  for (int bar = 0; bar < kBars; ++bar) {
    for (const Line& line : lines) {
      std::string_view pattern = drumBar(bar).*line.pattern;
      for (std::size_t s = 0; s < pattern.size(); ++s) {
        if (pattern[s] == '.') continue;
        // A soft hit gets 60 percent of the accented gain: the kick plays at about 42 percent
        // instead of 70.
        std::int32_t gain = pattern[s] == 'X' ? line.gain : line.gain * 3 / 5;
        mixLooped(bus, line.sound, stepAt(bar * kStepsPerBar + int(s)), gain);
      }
    }
  }
  return bus;
}

}  // namespace

// The buses have already wrapped their tails and are exactly one loop long, so plain mix() at 0
// does not make the song grow.
Buffer renderMusic() {
  Buffer song(kLoopSamples, 0);
  mix(song, melodyBus(), 0, percent(55));
  mix(song, harmonyBus(), 0, percent(60));
  mix(song, bassBus(), 0, percent(45));
  mix(song, drumBus(), 0, percent(60));
  return song;
}

}  // namespace synth
