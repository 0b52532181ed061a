#pragma once
// The bytes of a short silent PCM WAV file whose header says these channels and this rate,
// sane or not: what a damaged or hostile clip file may hold.
#include <cstdint>
#include <string>

namespace engine::test {

inline std::string wavHeaderSays(std::uint16_t channels, std::uint32_t rate) {
  constexpr std::uint32_t kDataBytes = 20;
  std::string bytes;
  const auto u16 = [&](std::uint32_t v) {
    bytes += char(v & 0xff);
    bytes += char((v >> 8) & 0xff);
  };
  const auto u32 = [&](std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  const std::uint16_t block = std::uint16_t((channels ? channels : 1) * 2);
  bytes += "RIFF";
  u32(36 + kDataBytes);
  bytes += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  u32(rate * block);
  u16(block);
  u16(16);
  bytes += "data";
  u32(kDataBytes);
  bytes += std::string(kDataBytes, '\0');
  return bytes;
}

}  // namespace engine::test
