// libFuzzer target: any bytes either decode into whole stereo frames or raise
// SoundError; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ui/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const pelmo::ui::Samples samples = pelmo::ui::DecodeWave(std::span(data, size), "SND_FUZZ");
    if (samples.size() % pelmo::ui::kChannelCount != 0) std::abort();
  } catch (const pelmo::ui::SoundError&) {
  }
  return 0;
}
