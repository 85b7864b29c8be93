#include "ui/wave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo::ui {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

// A RIFF WAVE file of 16-bit PCM with these interleaved samples.
std::vector<std::uint8_t> Wave(int channels, std::uint32_t rate,
                               const std::vector<std::int16_t>& samples, std::uint32_t format = 1,
                               std::uint32_t bits = 16) {
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(36 + samples.size() * 2));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, format);
  Put16(out, static_cast<std::uint32_t>(channels));
  Put32(out, rate);
  Put32(out, rate * static_cast<std::uint32_t>(channels) * 2);
  Put16(out, static_cast<std::uint32_t>(channels) * 2);
  Put16(out, bits);
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(samples.size() * 2));
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

TEST(Wave, DecodesToStereoAtTheChannelRate) {
  // Already in the channel's format: the samples as they are.
  const std::vector<std::int16_t> stereo = {100, -100, 200, -200, -32768, 32767};
  EXPECT_EQ(DecodeWave(Wave(2, 44100, stereo), "SND_A"), stereo);

  // Mono at half the rate: twice the frames, each on both sides, the new ones
  // halfway between their neighbours, the last held.
  const Samples doubled = DecodeWave(Wave(1, 22050, {0, 1000, -1000}), "SND_B");
  EXPECT_EQ(doubled, (Samples{0, 0, 500, 500, 1000, 1000, 0, 0, -1000, -1000, -1000, -1000}));

  // An odd-sized chunk before the data is padded to an even length.
  std::vector<std::uint8_t> padded = Wave(2, 44100, {7, 8});
  std::vector<std::uint8_t> extra;
  PutTag(extra, "LIST");
  Put32(extra, 3);
  extra.insert(extra.end(), {1, 2, 3, 0});
  padded.insert(padded.begin() + 36, extra.begin(), extra.end());
  EXPECT_EQ(DecodeWave(padded, "SND_C"), (Samples{7, 8}));
}

TEST(Wave, RefusesWhatItCannotPlayNamingTheSound) {
  const std::vector<std::uint8_t> good = Wave(2, 44100, {1, 2, 3, 4});
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  std::vector<std::uint8_t> notRiff = good;
  notRiff[0] = 'X';
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 3);
  std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
  const Case cases[] = {
      {{}, "The sound SND_X is cut short."},
      {notRiff, "The sound SND_X is not a WAVE file."},
      {cut, "The sound SND_X is cut short."},
      {noData, "The sound SND_X has no samples."},
      {Wave(2, 44100, {1, 2}, 3), "The sound SND_X is not 16-bit PCM."},
      {Wave(2, 44100, {1, 2}, 1, 8), "The sound SND_X is not 16-bit PCM."},
      {Wave(3, 44100, {1, 2, 3}), "The sound SND_X has no usable format."},
      {Wave(1, 999, {1}), "The sound SND_X has no usable format."},
      {Wave(1, 0x80000000u, {1}), "The sound SND_X has no usable format."},
  };
  for (const Case& c : cases) {
    try {
      DecodeWave(c.bytes, "SND_X");
      ADD_FAILURE() << "decoded: " << c.message;
    } catch (const SoundError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // Fewer samples than channels, or none: nothing to play, and no error.
  EXPECT_TRUE(DecodeWave(Wave(2, 44100, {5}), "SND_X").empty());
  EXPECT_TRUE(DecodeWave(Wave(2, 44100, {}), "SND_X").empty());
}

}  // namespace
}  // namespace pelmo::ui
