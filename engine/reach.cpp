#include "engine/reach.h"

#include <algorithm>
#include <cstdint>

namespace pelmo::engine {

namespace {

// Enough of the picture, on one axis, to be seen and pressed.
constexpr std::int64_t kReachable = 50;

// Computed wide: far-off windows may lie anywhere in the 32-bit range.
struct Span {
  std::int64_t start;
  std::int64_t size;
  std::int64_t End() const { return start + size; }
};

bool InReach(Span picture, Span area) {
  const std::int64_t overlap =
      std::min(picture.End(), area.End()) - std::max(picture.start, area.start);
  return overlap >= std::min(kReachable, picture.size);
}

std::int64_t LeastMoveInside(Span picture, Span area) {
  if (picture.size > area.size || picture.start < area.start) return area.start - picture.start;
  if (picture.End() > area.End()) return area.End() - picture.End();
  return 0;
}

}  // namespace

Point MoveIntoReach(const SpriteWindow& form, const ImageControl& picture, const WorkArea& area) {
  const Span x{static_cast<std::int64_t>(form.Left) + picture.Left, picture.Width};
  const Span y{static_cast<std::int64_t>(form.Top) + picture.Top, picture.Height};
  const Span areaX{area.left, static_cast<std::int64_t>(area.right) - area.left};
  const Span areaY{area.top, static_cast<std::int64_t>(area.bottom) - area.top};
  if (InReach(x, areaX) && InReach(y, areaY)) return {};
  return {static_cast<std::int32_t>(LeastMoveInside(x, areaX)),
          static_cast<std::int32_t>(LeastMoveInside(y, areaY))};
}

}  // namespace pelmo::engine
