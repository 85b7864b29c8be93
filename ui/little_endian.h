#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace pelmo::ui {

// Reads the little-endian fields of a file's bytes, as the BMP, icon and WAVE
// decoders do; a field that would reach past the end calls `CutShort`, which
// throws the decoder's own error, so no decoder can read outside its bytes.
template <typename CutShort>
class LittleEndian {
 public:
  LittleEndian(std::span<const std::uint8_t> bytes, CutShort cutShort)
      : bytes_(bytes), cutShort_(cutShort) {}

  std::uint32_t U16(std::size_t at) const {
    Need(at, 2);
    return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8;
  }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  // Four characters such as "RIFF".
  bool Tag(std::size_t at, std::string_view tag) const {
    Need(at, tag.size());
    return std::memcmp(bytes_.data() + at, tag.data(), tag.size()) == 0;
  }
  std::size_t Size() const { return bytes_.size(); }

 private:
  void Need(std::size_t at, std::size_t count) const {
    if (at > bytes_.size() || count > bytes_.size() - at) cutShort_();
  }

  std::span<const std::uint8_t> bytes_;
  CutShort cutShort_;
};

}  // namespace pelmo::ui
