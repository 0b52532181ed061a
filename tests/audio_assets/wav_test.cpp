/*
 * Checks the WAV reader and writer against files assembled byte by byte in memory. The builders
 * nest: sample and format bodies go into chunk(), chunks go into riff(), and withExtra() or
 * withRiffSize() then bend the finished bytes. Reader tests run tables of sound and broken files
 * through decodeWav, then cut one file at many lengths. Writer tests go the other way, encoding a
 * Wav and decoding it again, in memory and through a temporary folder.
 */
#include "engine/audio/wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x1234 becomes 34 12. Shifting keeps the result
// independent of the machine's byte order.
void put16(Bytes& b, std::uint16_t v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void put32(Bytes& b, std::uint32_t v) {
  put16(b, std::uint16_t(v));
  put16(b, std::uint16_t(v >> 16));
}
void putId(Bytes& b, std::string_view id) { b.insert(b.end(), id.begin(), id.end()); }

// The defaults describe mono 16-bit PCM at 22050 Hz, so a case names just the fields it changes.
struct Fmt {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  int blockAlign = -1;  // -1: the right one
};

Bytes fmtBody(const Fmt& f) {
  Bytes b;
  // Bytes per frame: 2 channels of 16 bits give 2 * 16 / 8 = 4. An override also feeds the byte
  // rate below, so those two fields still agree with each other.
  auto align = std::uint16_t(f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8);
  put16(b, f.tag);
  put16(b, f.channels);
  put32(b, f.rate);
  put32(b, f.rate * align);
  put16(b, align);
  put16(b, f.bits);
  return b;
}

Bytes extensibleFmtBody(std::uint16_t subFormat) {
  // 16 bytes of plain format, 10 of extension fields, then 14 zeros up to 40. The zeros are not
  // the tail of a real sub-format id, so the reader has to tell PCM by the leading 16-bit code.
  Bytes b = fmtBody({.tag = 0xFFFE});
  put16(b, 22);      // extension size
  put16(b, 16);      // valid bits
  put32(b, 4);       // channel mask
  put16(b, subFormat);
  b.resize(40, 0);   // rest of the sub-format id
  return b;
}

Bytes chunk(std::string_view id, const Bytes& body, bool pad = true) {
  Bytes b;
  putId(b, id);
  // The size leaves out the pad byte: a 3-byte body takes 8 + 3 + 1 = 12 bytes but announces 3.
  put32(b, std::uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (pad && body.size() % 2) b.push_back(0);
  return b;
}

Bytes pcm16(std::initializer_list<std::int16_t> samples) {
  Bytes b;
  for (auto s : samples) put16(b, std::uint16_t(s));
  return b;
}

Bytes riff(std::initializer_list<Bytes> chunks) {
  Bytes b;
  putId(b, "RIFF");
  put32(b, 0);
  putId(b, "WAVE");
  for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
  // Known only once the chunks are in, so the zero written earlier is replaced here. The tag and
  // the size field do not count, hence minus 8.
  std::uint32_t size = std::uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[std::size_t(4 + i)] = std::uint8_t(size >> (8 * i));
  return b;
}

// Leaves the RIFF size as it was, so bytes added to a finished file lie beyond its declared end.
Bytes withExtra(Bytes b, const Bytes& extra) {
  b.insert(b.end(), extra.begin(), extra.end());
  return b;
}

// Needs at least 8 bytes, since at() throws on a shorter buffer.
Bytes withRiffSize(Bytes b, std::uint32_t size) {
  for (int i = 0; i < 4; ++i) b.at(std::size_t(4 + i)) = std::uint8_t(size >> (8 * i));
  return b;
}

struct GoodCase {
  const char* name;
  Bytes bytes;
  int channels;
  int rate;
  std::vector<std::int16_t> samples;
};

TEST(WavReader, ReadsEveryLayoutItSupports) {
  const Bytes mono = pcm16({0, 1000, -1000, 32767, -32768});
  const std::vector<std::int16_t> monoSamples = {0, 1000, -1000, 32767, -32768};
  // Eight-bit samples are unsigned around 128 and widen by (v - 128) * 256: 255 gives 32512, 0
  // gives -32768, 192 gives 16384.
  const std::vector<GoodCase> cases = {
      {"mono 16-bit", riff({chunk("fmt ", fmtBody({})), chunk("data", mono)}), 1, 22050, monoSamples},
      {"stereo 16-bit", riff({chunk("fmt ", fmtBody({.channels = 2, .rate = 44100})), chunk("data", pcm16({1, -1, 2, -2}))}),
       2, 44100, {1, -1, 2, -2}},
      {"mono 8-bit is centred and widened", riff({chunk("fmt ", fmtBody({.bits = 8})), chunk("data", {128, 255, 0, 192})}),
       1, 22050, {0, 32512, -32768, 16384}},
      {"stereo 8-bit", riff({chunk("fmt ", fmtBody({.channels = 2, .bits = 8})), chunk("data", {0, 255})}), 2, 22050,
       {-32768, 32512}},
      {"unknown chunks are skipped, odd ones with their pad byte",
       riff({chunk("LIST", {1, 2, 3}), chunk("fmt ", fmtBody({})), chunk("cue ", {9}), chunk("data", mono),
             chunk("smpl", Bytes(12, 7))}),
       1, 22050, monoSamples},
      {"data before format", riff({chunk("data", mono), chunk("fmt ", fmtBody({}))}), 1, 22050, monoSamples},
      {"extensible header naming PCM", riff({chunk("fmt ", extensibleFmtBody(1)), chunk("data", mono)}), 1, 22050,
       monoSamples},
      {"bytes past the RIFF size are ignored",
       withExtra(riff({chunk("fmt ", fmtBody({})), chunk("data", mono)}), {'j', 'u', 'n', 'k', 0xFF}), 1, 22050,
       monoSamples},
      {"last odd chunk without its pad byte", riff({chunk("fmt ", fmtBody({.bits = 8})), chunk("data", {128, 129, 127}, false)}),
       1, 22050, {0, 256, -256}},
      {"no samples at all", riff({chunk("fmt ", fmtBody({})), chunk("data", {})}), 1, 22050, {}},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::WavResult result = engine::decodeWav(c.bytes);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.wav.channels, c.channels);
    EXPECT_EQ(result.wav.sampleRate, c.rate);
    EXPECT_EQ(result.wav.samples, c.samples);
    // A frame is one sample per channel: 4 stereo samples are 2 frames, lasting 2 / 44100 seconds.
    EXPECT_EQ(result.wav.frames(), c.samples.size() / std::size_t(c.channels));
    EXPECT_DOUBLE_EQ(result.wav.seconds(), double(c.samples.size() / std::size_t(c.channels)) / c.rate);
  }
}

struct BadCase {
  const char* name;
  Bytes bytes;
  const char* errorMentions;
};

TEST(WavReader, RejectsBrokenFilesWithAReason) {
  const Bytes data = chunk("data", pcm16({1, 2}));
  const Bytes good = riff({chunk("fmt ", fmtBody({})), data});
  Bytes cutData = riff({chunk("fmt ", fmtBody({})), chunk("data", pcm16({1, 2, 3, 4}))});
  // The 52-byte file shrinks to 49 and its RIFF size becomes 41, which is true again. The data
  // chunk still announces 8 bytes with 5 left, so the check on the chunk has to catch it.
  cutData.resize(cutData.size() - 3);
  cutData = withRiffSize(cutData, std::uint32_t(cutData.size() - 8));  // header fixed up, chunk still cut
  Bytes hugeChunk = riff({chunk("fmt ", fmtBody({})), chunk("LIST", {})});
  // The empty LIST chunk comes last, so the final four bytes are its size field. At 0xFFFFFFFF,
  // adding an offset in 32 bits would wrap round to a small number that seems to fit.
  for (int i = 0; i < 4; ++i) hugeChunk[hugeChunk.size() - 4 + std::size_t(i)] = 0xFF;

  // Rows keep to one fault: the three-channel data is a whole 3-sample frame and the 24-bit data
  // two whole samples, so neither can be refused for a partial frame instead.
  const std::vector<BadCase> cases = {
      {"empty", {}, "RIFF"},
      {"only the RIFF tag", {'R', 'I', 'F', 'F'}, "WAVE"},
      {"another container", withExtra({'R', 'I', 'F', 'X'}, Bytes(good.begin() + 4, good.end())), "RIFF"},
      {"another RIFF type", withExtra({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, {}), "WAVE"},
      {"RIFF size beyond the file", withRiffSize(good, std::uint32_t(good.size())), "truncated"},
      {"RIFF size too small for its own tag", withRiffSize(good, 3), "truncated"},
      {"data chunk cut short", cutData, "truncated"},
      {"chunk size near 4 GiB", hugeChunk, "truncated"},
      {"no format", riff({data}), "format"},
      {"no data", riff({chunk("fmt ", fmtBody({}))}), "data"},
      {"format chunk too small", riff({chunk("fmt ", Bytes(14, 1)), data}), "small"},
      {"floating-point samples", riff({chunk("fmt ", fmtBody({.tag = 3, .bits = 32})), data}), "PCM"},
      {"extensible but not PCM", riff({chunk("fmt ", extensibleFmtBody(3)), data}), "PCM"},
      {"extensible header cut short", riff({chunk("fmt ", withExtra(fmtBody({.tag = 0xFFFE}), {0, 0})), data}), "small"},
      {"24-bit samples", riff({chunk("fmt ", fmtBody({.bits = 24})), chunk("data", Bytes(6, 0))}), "sample size"},
      {"no channels", riff({chunk("fmt ", fmtBody({.channels = 0})), data}), "channel"},
      {"three channels", riff({chunk("fmt ", fmtBody({.channels = 3})), chunk("data", pcm16({1, 2, 3}))}), "channel"},
      {"zero sample rate", riff({chunk("fmt ", fmtBody({.rate = 0})), data}), "sample rate"},
      {"block size that does not fit", riff({chunk("fmt ", fmtBody({.blockAlign = 4})), data}), "block"},
      {"half a frame at the end", riff({chunk("fmt ", fmtBody({.channels = 2})), chunk("data", pcm16({1, 2, 3}))}), "frame"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::WavResult result = engine::decodeWav(c.bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << result.error;
    // A failed decode must not hand out the samples it had read so far.
    EXPECT_TRUE(result.wav.samples.empty());
  }
}

// Files cut at every length, with and without a RIFF size that admits the cut: the reader may
// only succeed once both needed chunks are whole, and must never read past what it was given.
TEST(WavReader, EveryCutOfAFileIsHandled) {
  const Bytes fmt = chunk("fmt ", fmtBody({.channels = 2}));
  const Bytes file = riff({chunk("LIST", {1, 2, 3}), fmt, chunk("data", pcm16({1, 2, 3, 4, 5, 6})), chunk("cue ", {1, 2})});
  // RIFF header 12, padded LIST 12, format 24, data header 8, six samples 12: 68 of the file's 78
  // bytes.
  const std::size_t dataEnd = 12 + 12 + fmt.size() + 8 + 12;
  for (std::size_t length = 0; length < file.size(); ++length) {
    SCOPED_TRACE(length);
    // Exact-size copies, so the sanitizer sees any read past the end.
    Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(length));
    // The loop stops short of the full length, so the header's size of 70 promises more than a cut
    // holds.
    EXPECT_FALSE(engine::decodeWav(cut).ok());
    // There is no complete size field to patch yet, and length - 8 would wrap below zero.
    if (length < 8) continue;
    engine::WavResult patched = engine::decodeWav(withRiffSize(cut, std::uint32_t(length - 8)));
    // From 70 to 77 bytes the tail is an incomplete "cue " chunk, so decoding must fail although
    // format and data are whole.
    bool whole = length == dataEnd || length == dataEnd + 1;  // one stray byte passes as padding
    EXPECT_EQ(patched.ok(), whole) << patched.error;
    if (patched.ok()) {
      EXPECT_EQ(patched.wav.samples, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));
    }
  }
}

TEST(WavWriter, WhatItWritesReadsBackTheSame) {
  engine::Wav stereo;
  stereo.sampleRate = 48000;
  stereo.channels = 2;
  stereo.samples = {0, -1, 32767, -32768, 123, -456};
  Bytes bytes;
  ASSERT_EQ(engine::encodeWav(stereo, bytes), "");
  // The header is 12 for RIFF, 24 for the format and 8 for the data header; six 16-bit samples add
  // 12.
  EXPECT_EQ(bytes.size(), 44u + 12u);
  engine::WavResult back = engine::decodeWav(bytes);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.wav.sampleRate, 48000);
  EXPECT_EQ(back.wav.channels, 2);
  EXPECT_EQ(back.wav.samples, stereo.samples);

  // mkdtemp replaces the X's in place, so this has to be a writable array.
  char folder[] = "/tmp/wav_test_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::filesystem::path file = std::filesystem::path(folder) / "clip.wav";
  ASSERT_EQ(engine::writeWav(file, stereo), "");
  engine::WavResult fromDisk = engine::readWav(file);
  ASSERT_TRUE(fromDisk.ok()) << fromDisk.error;
  EXPECT_EQ(fromDisk.wav.samples, stereo.samples);

  engine::WavResult missing = engine::readWav(std::filesystem::path(folder) / "missing.wav");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("missing.wav"), std::string::npos);
  EXPECT_NE(engine::writeWav(std::filesystem::path(folder) / "no" / "such" / "folder.wav", stereo), "");
  std::filesystem::remove_all(folder);
}

TEST(WavWriter, RefusesSoundsItCannotDescribe) {
  struct Case {
    const char* name;
    int rate;
    int channels;
    std::vector<std::int16_t> samples;
  };
  // Three samples in three channels make a whole frame, so that row must fail on the channel count
  // alone.
  const std::vector<Case> cases = {
      {"no channels", 22050, 0, {1}},
      {"three channels", 22050, 3, {1, 2, 3}},
      {"no sample rate", 0, 1, {1}},
      {"half a stereo frame", 22050, 2, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Wav wav{c.rate, c.channels, c.samples};
    Bytes bytes;
    EXPECT_NE(engine::encodeWav(wav, bytes), "");
  }
}

}  // namespace
