#pragma once

#include "engine/geometry.h"
#include "engine/scene.h"

namespace pelmo::engine {

// How far Form1 must move so that the mascot's picture can be reached again:
// zero while at least min(50, the picture's size) of it lies inside the work
// area on both axes; otherwise the least move that puts the whole picture inside
// (its left or top edge on the work area's where it is larger than the area).
// A mascot that wandered or ate at the far edge, and then slept, could
// otherwise never be picked up again.
Point MoveIntoReach(const SpriteWindow& form, const ImageControl& picture, const WorkArea& area);

}  // namespace pelmo::engine
