// The fifteen short effects. Each is a few tones and noise bursts laid out in time.
#include <cstddef>

#include "tools/synth/clips.h"
#include "tools/synth/voices.h"

namespace synth {
namespace {

// Offset in samples for mix(), with the fraction of a sample dropped: at(45) is 992.
constexpr std::size_t at(int milliseconds) { return std::size_t(ms(milliseconds)); }

// Lets the effects state envelopes in milliseconds. The length includes the release, and a
// half-life of 0 stays 0, so the level holds until the release begins.
EnvelopeShape envelope(int attackMs, int halfLifeMs, int lengthMs, int releaseMs) {
  return {ms(attackMs), ms(halfLifeMs), ms(lengthMs), ms(releaseMs)};
}

// Timbres: overtone sets shared by several effects.
const std::vector<Partial> kPure = {{256, 32768, 0}};
const std::vector<Partial> kSoft = {{256, 32768, 0}, {512, percent(20), ms(60)}};
const std::vector<Partial> kBright = {{256, 32768, 0},
                                      {512, percent(50), ms(150)},
                                      {768, percent(33), ms(100)},
                                      {1024, percent(22), ms(70)},
                                      {1280, percent(15), ms(50)}};
// Inharmonic overtones of a struck metal bar.
const std::vector<Partial> kBell = {{256, 32768, 0},
                                    {512, percent(30), ms(150)},
                                    {707, percent(25), ms(60)},
                                    {1382, percent(12), ms(30)}};

// Tone of constant pitch. Several callers pass note 0 only as a placeholder, because arpeggio() or
// their own loop sets the step before rendering.
Tone tone(int note, const std::vector<Partial>& partials, EnvelopeShape shape) {
  Tone t;
  t.step = noteStep(note);
  t.partials = partials;
  t.envelope = shape;
  return t;
}

// Tone that starts at fromHz and heads for toHz. The final pitch goes into step and the first one
// into startStep, so swapping the two would turn a rise into a fall.
Tone glide(int fromHz, int toHz, int halfLifeMs, const std::vector<Partial>& partials, EnvelopeShape shape) {
  Tone t;
  t.step = hzStep(toHz);
  t.startStep = hzStep(fromHz);
  t.glideHalfLife = ms(halfLifeMs);
  t.partials = partials;
  t.envelope = shape;
  return t;
}

// Plays the notes one after another, `everyMs` apart, each with the same tone.
void arpeggio(Buffer& into, std::size_t start, const std::vector<int>& notes, int everyMs, Tone t,
              std::int32_t gain) {
  // The tone was taken by value, so changing its step here leaves the caller's copy alone. Notes
  // longer than the spacing overlap: at 60 ms apart, a 220 ms note still sounds while the next
  // three begin.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    t.step = noteStep(notes[i]);
    mix(into, render(t), start + i * at(everyMs), gain);
  }
}

// A short high tick of noise that gives a blip or a pop its edge.
Buffer tick(std::uint32_t seed, int hz) {
  // 10 ms in all: no attack, a level that halves every 2 ms, and the last 4 ms faded to zero. The
  // high-pass keeps only the crisp part of the noise.
  return filtered(noise(seed, envelope(0, 2, 10, 4)), FilterMode::High, 300, hz);
}

// Cardboard: low-passed noise with a quick fall.
Buffer cardboard(std::uint32_t seed, int hz, int halfLifeMs, int lengthMs) {
  return filtered(noise(seed, envelope(1, halfLifeMs, lengthMs, 20)), FilterMode::Low, 200, hz);
}

Buffer accept() {
  Buffer clip;
  mix(clip, render(glide(900, 1320, 6, kSoft, envelope(1, 30, 90, 20))), 0);
  // Starts at 1320 Hz, the pitch the first glide heads for, and 45 ms in, while that glide still
  // sounds, so the two join into one climb.
  mix(clip, render(glide(1320, 1760, 6, kSoft, envelope(1, 40, 120, 30))), at(45), percent(70));
  mix(clip, tick(11, 2500), 0, percent(15));
  return clip;
}

Buffer upgrade() {
  Buffer clip;
  Tone step = tone(0, kBright, envelope(2, 70, 220, 40));
  arpeggio(clip, 0, {72, 76, 79}, 60, step, percent(60));
  // The arpeggio starts its notes at 0, 60 and 120 ms, so 180 ms is the next beat: this longer
  // note completes the run an octave above its first. The bells that follow repeat the three
  // opening notes two octaves up.
  mix(clip, render(tone(84, kBright, envelope(2, 160, 480, 120))), at(180), percent(70));
  arpeggio(clip, at(200), {96, 100, 103}, 40, tone(0, kBell, envelope(1, 60, 220, 60)), percent(18));
  return clip;
}

Buffer coin() {
  Buffer clip;
  // The release takes the last 15 of 85 ms, so this bell begins to fade at 70 ms, exactly when the
  // second one enters.
  mix(clip, render(tone(83, kBell, envelope(1, 60, 85, 15))), 0, percent(80));
  mix(clip, render(tone(88, kBell, envelope(1, 110, 430, 120))), at(70));
  return clip;
}

Buffer decline() {
  Buffer clip;
  Tone first = tone(67, kPure, envelope(5, 80, 120, 30));
  first.wave = Wave::Triangle;
  // Copied to keep the triangle wave, then given a pitch that sags from note 64 to 62. Its filter
  // is also set lower, 1000 Hz against 1200, so the second note sounds duller as well as deeper.
  Tone second = first;
  second.step = noteStep(62);
  second.startStep = noteStep(64);
  second.glideHalfLife = ms(30);
  second.envelope = envelope(5, 90, 200, 70);
  mix(clip, filtered(render(first), FilterMode::Low, 256, 1200), 0);
  mix(clip, filtered(render(second), FilterMode::Low, 256, 1000), at(110));
  return clip;
}

Buffer win() {
  Buffer clip;
  arpeggio(clip, 0, {72, 76, 79, 84}, 90, tone(0, kBright, envelope(2, 90, 200, 40)), percent(55));
  Tone held = tone(0, kBright, envelope(4, 500, 1250, 450));
  held.vibratoHz = 6;
  held.vibratoDepth = 14;
  for (int note : {84, 88, 91}) {
    held.step = noteStep(note);
    // Four notes 90 ms apart fill the first 360 ms, so the chord enters on the fifth beat.
    // Together with the low note below, the gains add up to 125 percent; that is allowed, since
    // the final level is set when the clip is normalised.
    mix(clip, render(held), at(360), percent(30));
  }
  mix(clip, render(tone(60, kSoft, envelope(4, 400, 1250, 450))), at(360), percent(35));
  arpeggio(clip, at(380), {100, 103, 108, 103, 108}, 70, tone(0, kBell, envelope(1, 50, 180, 50)), percent(10));
  return clip;
}

Buffer lose() {
  Buffer clip;
  // A muted horn that sinks a semitone at a time; each note's filter closes like a "wah".
  Tone horn = tone(0, kPure, envelope(20, 0, 300, 60));
  horn.wave = Wave::Saw;
  const int notes[] = {67, 66, 65, 64};
  for (std::size_t i = 0; i < 4; ++i) {
    // The first three notes hold their level and stop after 300 ms, leaving a 20 ms gap before the
    // next start. The last one is longer, dies away and wavers.
    bool last = i == 3;
    horn.step = noteStep(notes[i]);
    horn.envelope = last ? envelope(20, 500, 700, 300) : envelope(20, 0, 300, 60);
    horn.vibratoHz = last ? 5 : 0;
    horn.vibratoDepth = last ? 30 : 0;
    // Taken from the note itself so that the filter sweep from 1500 down to 400 Hz spans the whole
    // note, whether it lasts 300 or 700 ms.
    int length = horn.envelope.length;
    Buffer wah = filtered(render(horn), FilterMode::Low, 120,
                          [length](std::size_t t) { return int(lerp(1500, 400, std::int64_t(t), length)); });
    mix(clip, wah, at(int(i) * 320), percent(50));
  }
  return clip;
}

Buffer roulette() {
  Buffer clip;
  // A roulette of ticks that slows down before it stops.
  const int scale[] = {79, 81, 84, 86, 88, 91, 93, 96};
  // The fixed seed picks the same run of notes on every render, which keeps the file reproducible.
  Noise pick(0x5EED0006u);
  Tone blip = tone(0, kSoft, envelope(1, 20, 60, 20));
  std::size_t when = 0;
  for (int i = 0; i < 14; ++i) {
    blip.step = noteStep(scale[pick.range(0, 7)]);
    mix(clip, render(blip), when, percent(60));
    mix(clip, tick(std::uint32_t(100 + i), 3000), when, percent(8));
    // The gap grows with the square of i: 30 ms after the first tick, 40 ms after the sixth (30 +
    // 5 + 5) and 76 ms after the last (30 + 33 + 13). The closing bell therefore lands about 669
    // ms in.
    when += at(30 + i * i / 5 + i);
  }
  mix(clip, render(tone(96, kBell, envelope(1, 120, 300, 100))), when, percent(60));
  return clip;
}

Buffer getSkin() {
  Buffer clip;
  // A glittering climb two octaves up, then a shimmering chord on top.
  std::vector<int> climb = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
  // Eleven notes 40 ms apart put the last one at 400 ms, so the chord at 440 ms enters where a
  // twelfth would have come.
  arpeggio(clip, 0, climb, 40, tone(0, kBell, envelope(1, 70, 260, 80)), percent(35));
  Tone shimmer = tone(0, kBell, envelope(30, 400, 950, 400));
  shimmer.vibratoHz = 7;
  shimmer.vibratoDepth = 10;
  for (int note : {84, 88, 91, 95}) {
    shimmer.step = noteStep(note);
    mix(clip, render(shimmer), at(440), percent(22));
  }
  // Shorter than the 700 ms of noise: lerp() stays at its end value, so the band rests at 3500 Hz
  // for the final 200 ms.
  int rise = ms(500);
  Buffer whoosh = filtered(noise(0x5EED0007u, envelope(250, 120, 700, 200)), FilterMode::Band, 150,
                           [rise](std::size_t t) { return int(lerp(500, 3500, std::int64_t(t), rise)); });
  mix(clip, whoosh, 0, percent(25));
  return clip;
}

Buffer grabItem() {
  Buffer clip;
  mix(clip, render(glide(380, 820, 10, kSoft, envelope(1, 30, 110, 30))), 0);
  mix(clip, tick(0x5EED0008u, 1800), 0, percent(20));
  return clip;
}

Buffer finishHole() {
  Buffer clip;
  // Something drops into place, then two bells ring out.
  mix(clip, render(glide(320, 150, 15, kSoft, envelope(1, 25, 120, 30))), 0, percent(70));
  mix(clip, cardboard(0x5EED0009u, 900, 15, 80), 0, percent(50));
  // The two bells outlast the drop by far. The second starts at 200 ms and runs for 880, which
  // makes the clip 1080 ms long.
  mix(clip, render(tone(91, kBell, envelope(1, 220, 900, 300))), at(90), percent(55));
  mix(clip, render(tone(96, kBell, envelope(1, 260, 880, 320))), at(200), percent(55));
  return clip;
}

Buffer finishCheer() {
  Buffer clip;
  // Each draw is its own statement: the order of function arguments is not fixed in C++.
  Noise dice(0x5EED000Au);
  // The crowd's hum: broad noise that swells and fades.
  mix(clip, filtered(noise(0x5EED1000u, envelope(250, 0, 1900, 700)), FilterMode::Band, 400, 1100), 0, percent(45));
  // Voices: buzzing "yeah"s at different pitches, each through a vowel-like band.
  for (int v = 0; v < 9; ++v) {
    Tone voice;
    voice.wave = Wave::Saw;
    // Eight values are drawn for each voice, and the claps below carry on from the same generator.
    // Adding, removing or reordering a draw changes every value after it, and so the whole sound
    // of the cheer.
    int hz = dice.range(200, 420);
    voice.step = hzStep(hz);
    // Each voice scoops up from three quarters of its pitch, for example from 300 to 400 Hz.
    voice.startStep = hzStep(hz * 3 / 4);
    voice.glideHalfLife = ms(dice.range(80, 200));
    voice.vibratoHz = dice.range(5, 8);
    voice.vibratoDepth = dice.range(40, 90);
    int attack = dice.range(60, 180);
    int length = dice.range(1000, 1600);
    voice.envelope = envelope(attack, 0, length, 450);
    int vowel = dice.range(700, 1100);
    // A voice that starts latest and lasts longest ends at 250 + 1600 = 1850 ms, still inside the
    // 1900 ms hum.
    int start = dice.range(0, 250);
    Buffer sung = filtered(render(voice), FilterMode::Band, 110, vowel);
    mix(clip, filtered(std::move(sung), FilterMode::Low, 256, 2500), at(start), percent(14));
  }
  // Claps scattered through the cheer.
  for (int c = 0; c < 24; ++c) {
    int hz = dice.range(1200, 2000);
    int start = dice.range(80, 1500);
    int loudness = dice.range(20, 45);
    Buffer clap = filtered(noise(0x5EED2000u + std::uint32_t(c), envelope(0, 12, 60, 20)), FilterMode::Band, 300, hz);
    mix(clip, clap, at(start), percent(loudness));
  }
  // One whistle rising over it all.
  Tone whistle = glide(1400, 2300, 120, kPure, envelope(60, 0, 700, 300));
  whistle.vibratoHz = 6;
  whistle.vibratoDepth = 25;
  mix(clip, render(whistle), at(200), percent(12));
  return clip;
}

Buffer boxClosed() {
  Buffer clip;
  mix(clip, cardboard(0x5EED000Cu, 1200, 15, 70), 0, percent(30));  // the flaps fold over
  // The flaps last 70 ms, so the thud starts just as they end. Its low glide gives the weight, and
  // the cardboard noise mixed in at the same offset gives the surface of the impact.
  mix(clip, render(glide(150, 55, 25, kPure, envelope(1, 60, 300, 80))), at(70));
  mix(clip, cardboard(0x5EED000Du, 700, 25, 140), at(70), percent(70));
  return clip;
}

Buffer boxTape() {
  Buffer clip;
  // Tape pulled off the roll: a rising band of noise chopped by tiny tears.
  int length = ms(640);
  Buffer rip = filtered(noise(0x5EED000Eu, envelope(15, 0, 640, 120)), FilterMode::Band, 200,
                        [length](std::size_t t) { return int(lerp(1200, 2800, std::int64_t(t), length)); });
  // Gain curve for the rip, one entry per sample. It starts at a floor of 25 percent so that the
  // noise never drops out between tears.
  Buffer tears(rip.size(), percent(25));
  Noise dice(0x5EED100Eu);
  // Tears come 5 to 13 ms apart and last up to 12 ms, so neighbours can overlap and their gains
  // add up. The step is at least 110 samples, which guarantees the loop moves on.
  for (std::size_t t = 0; t < tears.size(); t += std::size_t(dice.range(ms(5), ms(13)))) {
    Envelope grain(envelope(0, 3, 12, 4));
    std::int32_t depth = percent(dice.range(40, 100));
    for (std::size_t i = t; i < tears.size() && i < t + at(12); ++i) tears[i] += mulQ15(depth, grain.next());
  }
  // The curve was sized from rip, so each sample index has an entry. Where a tear peaks the gain
  // can pass 100 percent.
  shape(rip, [&tears](std::size_t i) { return tears[i]; });
  mix(clip, rip, 0);
  mix(clip, cardboard(0x5EED200Eu, 1500, 12, 70), at(620), percent(60));  // pressed down flat
  return clip;
}

Buffer itemDrop() {
  Buffer clip;
  mix(clip, render(glide(900, 180, 12, kSoft, envelope(1, 30, 190, 40))), 0);
  mix(clip, tick(0x5EED000Fu, 2200), 0, percent(25));
  // Ends at 130 ms, within the 190 ms glide, so it colours the fall without lengthening the clip.
  mix(clip, cardboard(0x5EED100Fu, 500, 20, 120), at(10), percent(35));
  return clip;
}

Buffer cartAppear() {
  // Air rushing past: band noise whose pitch climbs and falls as the cart swings in.
  int peakAt = ms(420);
  int length = ms(780);
  auto sweep = [peakAt, length](std::size_t t) {
    auto i = std::int64_t(t);
    // Both halves give 2400 Hz at peakAt, so the cutoff passes from rise to fall without a jump.
    return int(i < peakAt ? lerp(300, 2400, i, peakAt) : lerp(2400, 600, i - peakAt, length - peakAt));
  };
  // Loudness peaks at 380 ms, just before the pitch does at 420. Both noise layers share this
  // curve, so the low rumble swells together with the rush of air.
  const EnvelopeShape swell = envelope(380, 160, 780, 250);
  Buffer clip = filtered(noise(0x5EED0010u, swell), FilterMode::Band, 90, sweep);
  mix(clip, filtered(noise(0x5EED1010u, swell), FilterMode::Low, 256, 400), 0, percent(60));
  return clip;
}

}  // namespace

// The name becomes the file name with ".wav" added, and the number is the peak in tenths of a dB
// below full scale: Win at 20 peaks at -2 dB, Decline at 60 at -6 dB. The table is built on the
// first call and shared afterwards.
const std::vector<Recipe>& effectRecipes() {
  static const std::vector<Recipe> recipes = {
      {"Accept", accept, 40},        {"Upgrade", upgrade, 30},         {"Coin", coin, 30},
      {"Decline", decline, 60},      {"Win", win, 20},                 {"Lose", lose, 30},
      {"Random", roulette, 40},        {"GetSkin", getSkin, 30},         {"GrabItem", grabItem, 40},
      {"Finish_Hole_01", finishHole, 30}, {"Finish_Cheer", finishCheer, 30}, {"BoxClosed", boxClosed, 30},
      {"BoxTape", boxTape, 40},      {"ItemDrop", itemDrop, 40},       {"CartAppear", cartAppear, 40},
  };
  return recipes;
}

}  // namespace synth
