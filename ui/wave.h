#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace pelmo::ui {

// 16-bit stereo samples, interleaved, at the one rate the sound channel plays.
using Samples = std::vector<std::int16_t>;
inline constexpr int kChannelRate = 44100;
inline constexpr int kChannelCount = 2;

class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a RIFF WAVE file of 16-bit PCM (1000 to 192000 samples a second, one
// or two channels) into the channel's format, linearly interpolated, a mono
// sound on both sides. Throws SoundError naming `name` for anything else, never
// reading outside `bytes`.
Samples DecodeWave(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace pelmo::ui
