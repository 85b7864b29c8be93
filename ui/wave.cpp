#include "ui/wave.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ui/little_endian.h"

namespace pelmo::ui {

namespace {

// Linear interpolation to the channel's rate; mono is spread to both sides.
Samples Resample(const std::vector<std::int16_t>& interleaved, int channels, int rate) {
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  auto sample = [&](std::size_t frame, int side) {
    frame = std::min(frame, frames - 1);
    return interleaved[frame * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(std::min(side, channels - 1))];
  };
  const std::size_t outFrames =
      frames * static_cast<std::size_t>(kChannelRate) / static_cast<std::size_t>(rate);
  Samples out;
  out.reserve(outFrames * kChannelCount);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * rate / kChannelRate;
    const auto frame = static_cast<std::size_t>(at);
    const double weight = at - static_cast<double>(frame);
    for (int side = 0; side < kChannelCount; ++side) {
      const double value = sample(frame, side) * (1.0 - weight) + sample(frame + 1, side) * weight;
      out.push_back(static_cast<std::int16_t>(value));
    }
  }
  return out;
}

}  // namespace

Samples DecodeWave(std::span<const std::uint8_t> bytes, std::string_view name) {
  const auto fail = [name](const char* what) {
    throw SoundError("The sound " + std::string(name) + " " + what + ".");
  };
  const LittleEndian wave(bytes, [&fail] { fail("is cut short"); });
  if (!wave.Tag(0, "RIFF") || !wave.Tag(8, "WAVE")) fail("is not a WAVE file");
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> data;
  bool haveData = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = wave.U32(at + 4);
    const std::size_t body = at + 8;
    if (size > bytes.size() - body) fail("is cut short");
    if (wave.Tag(at, "fmt ")) {
      if (size < 16 || wave.U16(body) != 1 || wave.U16(body + 14) != 16) fail("is not 16-bit PCM");
      channels = static_cast<int>(wave.U16(body + 2));
      rate = static_cast<int>(wave.U32(body + 4));
    } else if (wave.Tag(at, "data")) {
      data.resize(size / 2);
      // An empty chunk leaves no buffer to copy into, which memcpy must not be given.
      if (!data.empty()) std::memcpy(data.data(), bytes.data() + body, data.size() * 2);
      haveData = true;
    }
    at = body + size + (size & 1u);
  }
  if (channels < 1 || channels > 2 || rate < 1000 || rate > 192000) fail("has no usable format");
  if (!haveData) fail("has no samples");
  if (data.size() < static_cast<std::size_t>(channels)) return {};
  return Resample(data, channels, rate);
}

}  // namespace pelmo::ui
