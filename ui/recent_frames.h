#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pelmo::ui {

// The last few pictures of one kind a window went through, most recent first.
// Animations flip between a handful of frames, and keeping the last few spares
// redoing one on every tick for a few hundred kilobytes. Only sprite-sized ones
// are kept once they are no longer in front: the swelling mascot of the rain
// episode grows to megabytes per frame, each seen once.
template <typename Frame>
class RecentFrames {
 public:
  static constexpr std::size_t kKept = 4;
  static constexpr std::int64_t kMaxKeptPixels = 320 * 240;

  bool Empty() const { return frames_.empty(); }
  Frame& Front() { return frames_.front(); }
  const Frame& Front() const { return frames_.front(); }
  void Clear() { frames_.clear(); }

  // Brings the most recent frame that `matches` to the front; false if none does.
  template <typename Match>
  bool BringToFront(Match matches) {
    const auto kept = std::find_if(frames_.begin(), frames_.end(), matches);
    if (kept == frames_.end()) return false;
    std::rotate(frames_.begin(), kept, kept + 1);
    return true;
  }

  // A frame to fill in before PushFront: the oldest one, buffers and all, once
  // as many are kept as may be.
  Frame Recycled() {
    if (frames_.size() < kKept) return Frame{};
    Frame oldest = std::move(frames_.back());
    frames_.pop_back();
    return oldest;
  }
  void PushFront(Frame frame) {
    if (frames_.size() == kKept) frames_.pop_back();
    frames_.insert(frames_.begin(), std::move(frame));
  }

  // `pixelsOf(frame)` counts a frame's pixels, to be compared with `limit`.
  template <typename Size>
  void DropLargeBehindFront(Size pixelsOf, std::int64_t limit = kMaxKeptPixels) {
    if (frames_.size() < 2) return;
    frames_.erase(std::remove_if(frames_.begin() + 1, frames_.end(),
                                 [&](const Frame& f) { return pixelsOf(f) > limit; }),
                  frames_.end());
  }

 private:
  std::vector<Frame> frames_;
};

}  // namespace pelmo::ui
