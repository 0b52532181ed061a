/*
 * Reads PCM WAV bytes into interleaved 16-bit samples and writes such samples out again. Decoding
 * walks the chunks with a bounds-checked cursor, keeps the first format chunk and the first data
 * chunk in whichever order they come, and converts the samples only once both are known to fit
 * together. The functions that take a path wrap the ones that work in memory. Errors travel as
 * text, and an empty text means success.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/files/read_regular_file.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kFmtMinSize = 16;
constexpr std::size_t kFmtExtensibleSize = 40;
// An extensible chunk keeps the real format tag in the first two bytes of its sub-format field, at
// this offset.
constexpr std::size_t kExtensibleSubFormatAt = 24;
// Far beyond both ends of what any sound is recorded at; a rate outside is damage, and would make
// the mixer step through the samples absurdly.
constexpr std::uint32_t kMinSampleRate = 1000;
constexpr std::uint32_t kMaxSampleRate = 768000;

// Reads little-endian fields; every read is checked against the end of the bytes.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t left() const { return bytes_.size() - at_; }

  // Gives the next `n` bytes as a view into the input, or nothing, in which case the position does
  // not move. Comparing `n` with what is left, instead of adding it to the position, cannot
  // overflow however large a size the file claims.
  std::optional<std::span<const std::uint8_t>> take(std::size_t n) {
    if (n > left()) return std::nullopt;
    auto part = bytes_.subspan(at_, n);
    at_ += n;
    return part;
  }
  std::optional<std::uint32_t> u32() {
    auto b = take(4);
    if (!b) return std::nullopt;
    // Low byte first: the hex bytes 44 AC 00 00 give 44100. Each byte is widened before its shift,
    // so a high top byte does not run into the sign bit of an int.
    return std::uint32_t((*b)[0]) | std::uint32_t((*b)[1]) << 8 | std::uint32_t((*b)[2]) << 16 |
           std::uint32_t((*b)[3]) << 24;
  }
  // A four-character chunk id, or an empty text when the bytes run out.
  std::string id() {
    auto b = take(4);
    return b ? std::string(b->begin(), b->end()) : std::string();
  }
  // Unlike take(), this stops at the end instead of failing.
  void skip(std::size_t n) { at_ += std::min(n, left()); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Not bounds-checked: the caller must know that `at + 1` lies inside `b`. parseFormat checks the
// chunk's size first, and convertSamples bounds its loop.
std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}
std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(u16At(b, at)) | std::uint32_t(u16At(b, at + 2)) << 16;
}

struct Format {
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

WavResult failure(std::string why) { return {{}, "WAV: " + std::move(why)}; }

// Returns why the format is refused, or an empty text. `format` may be half filled after a
// refusal, so the caller parses into a local and keeps it only on success.
std::string parseFormat(std::span<const std::uint8_t> fmt, Format& format) {
  if (fmt.size() < kFmtMinSize) return "format chunk too small";
  std::uint16_t tag = u16At(fmt, 0);
  if (tag == kFormatExtensible) {
    if (fmt.size() < kFmtExtensibleSize) return "extensible format chunk too small";
    tag = u16At(fmt, kExtensibleSubFormatAt);
  }
  if (tag != kFormatPcm) return "not PCM (format " + std::to_string(tag) + ")";
  format.channels = u16At(fmt, 2);
  std::uint32_t rate = u32At(fmt, 4);
  std::uint16_t blockAlign = u16At(fmt, 12);
  format.bits = u16At(fmt, 14);
  if (format.channels < 1 || format.channels > 2)
    return "unsupported channel count " + std::to_string(format.channels);
  if (format.bits != 8 && format.bits != 16)
    return "unsupported sample size " + std::to_string(format.bits);
  if (rate < kMinSampleRate || rate > kMaxSampleRate) {
    return "sample rate " + std::to_string(rate) + " Hz is outside what sound is played at (" +
           std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate) + ")";
  }
  // The range check above makes this cast lossless.
  format.sampleRate = int(rate);
  // One frame in bytes: 16-bit stereo must say 2 * 16 / 8 = 4.
  if (blockAlign != format.channels * format.bits / 8) return "block size does not match format";
  return {};
}

void convertSamples(std::span<const std::uint8_t> data, int bits, std::vector<std::int16_t>& out) {
  if (bits == 8) {
    out.reserve(data.size());
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (std::uint8_t b : data) out.push_back(std::int16_t((int(b) - 128) * 256));
    return;
  }
  out.reserve(data.size() / 2);
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) out.push_back(std::int16_t(u16At(data, i)));
}

}  // namespace

std::size_t Wav::frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }

double Wav::seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }

WavResult decodeWav(std::span<const std::uint8_t> bytes) {
  Cursor file(bytes);
  if (file.id() != "RIFF") return failure("not a RIFF file");
  auto riffSize = file.u32();
  if (!riffSize || file.id() != "WAVE") return failure("not a WAVE file");
  // The RIFF size counts from the "WAVE" tag; bytes beyond it are not part of the file.
  if (*riffSize < 4 || *riffSize - 4 > file.left()) return failure("file is truncated");
  // The check above guarantees that this take succeeds. With 8 bytes of samples and the minimal
  // header the RIFF size is 44, which leaves 40 bytes here: 24 for the format chunk and 16 for the
  // data chunk.
  Cursor chunks(*file.take(*riffSize - 4));

  std::optional<Format> format;
  std::optional<std::span<const std::uint8_t>> data;
  while (chunks.left() >= 8) {
    std::string id = chunks.id();
    auto body = chunks.take(chunks.u32().value());  // the loop condition leaves room for it
    if (!body) return failure("chunk \"" + id + "\" is truncated");
    chunks.skip(body->size() % 2);  // chunks are word-aligned; a missing last pad byte is tolerated
    if (id == "fmt " && !format) {
      Format parsed;
      if (auto why = parseFormat(*body, parsed); !why.empty()) return failure(why);
      format = parsed;
    } else if (id == "data" && !data) {
      // Only a view is kept, because the format chunk that explains these bytes may still follow.
      data = body;
    }
  }
  // A lone byte may be a last pad byte; more is a chunk header cut short.
  if (chunks.left() > 1) return failure("chunk header is truncated");
  if (!format) return failure("no format chunk");
  if (!data) return failure("no data chunk");
  // Never zero: parseFormat lets through one or two channels of 8 or 16 bits, so this is 1, 2 or
  // 4.
  std::size_t frameBytes = std::size_t(format->channels * format->bits / 8);
  if (data->size() % frameBytes != 0) return failure("data ends inside a frame");

  WavResult result;
  result.wav.sampleRate = format->sampleRate;
  result.wav.channels = format->channels;
  convertSamples(*data, format->bits, result.wav.samples);
  return result;
}

WavResult readWav(const std::filesystem::path& path) {
  constexpr std::uintmax_t kLargestWav = 1u << 30;  // some minutes of sound at the highest rates
  const FileRead read = readRegularFile(path, kLargestWav);
  if (!read.ok()) return failure("cannot open " + path.string() + ": " + read.problem);
  const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
  WavResult result = decodeWav(bytes);
  if (!result.ok()) result.error += " in " + path.string();
  return result;
}

// The checks come before `out` is touched, so a refused sound leaves the caller's bytes as they
// were.
std::string encodeWav(const Wav& wav, std::vector<std::uint8_t>& out) {
  if (wav.channels < 1 || wav.channels > 2) return "WAV: unsupported channel count";
  if (wav.sampleRate <= 0) return "WAV: bad sample rate";
  if (wav.samples.size() % std::size_t(wav.channels) != 0) return "WAV: samples end inside a frame";
  // What the RIFF size counts besides the samples: 4 bytes of "WAVE", 24 of format chunk and 8 of
  // data chunk header. The limit below divides rather than multiplying the sample count, which
  // keeps the test itself from overflowing.
  constexpr std::size_t kHeaderAfterRiff = 36;
  if (wav.samples.size() > (std::numeric_limits<std::uint32_t>::max() - kHeaderAfterRiff) / 2)
    return "WAV: too long for one file";

  auto dataBytes = std::uint32_t(wav.samples.size() * 2);
  auto channels = std::uint16_t(wav.channels);
  auto rate = std::uint32_t(wav.sampleRate);
  out.clear();
  out.reserve(kHeaderAfterRiff + 8 + dataBytes);
  auto id = [&](std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); };
  auto u16 = [&](std::uint16_t v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  auto u32 = [&](std::uint32_t v) { u16(std::uint16_t(v)); u16(std::uint16_t(v >> 16)); };
  id("RIFF");
  u32(std::uint32_t(kHeaderAfterRiff) + dataBytes);
  id("WAVE");
  id("fmt ");
  u32(kFmtMinSize);
  u16(kFormatPcm);
  u16(channels);
  u32(rate);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  u32(rate * channels * 2);
  u16(std::uint16_t(channels * 2));
  u16(16);
  id("data");
  u32(dataBytes);
  for (std::int16_t s : wav.samples) u16(std::uint16_t(s));
  return {};
}

std::string writeWav(const std::filesystem::path& path, const Wav& wav) {
  std::vector<std::uint8_t> bytes;
  // Encoded before the file is opened, since opening with "wb" empties an existing file: a sound
  // that cannot be encoded does not cost the old one.
  if (auto why = encodeWav(wav, bytes); !why.empty()) return why;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return "WAV: cannot write " + path.string();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, because buffered bytes may fail to reach the disk only then.
  if (std::fclose(out) != 0 || !written) return "WAV: cannot write " + path.string();
  return {};
}

}  // namespace engine
