#pragma once
// Navigation: which control the keyboard's or gamepad's focus moves to, from the screen
// rectangles of the controls that can take it. Pure geometry, so it is tested alone.
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>
#include <vector>

namespace gb::Navigation {

enum class Move { Up, Down, Left, Right, Next, Previous };

// Indexes of `rects` in reading order: top row first (screen y grows upwards), left to right.
std::vector<size_t> ReadingOrder(const std::vector<Rect>& rects);
// The control the focus moves to from `from` (an index of rects, or rects.size() for none).
// Arrows take the nearest control in their direction, rows and columns before diagonals, and
// wrap in reading order past the last one; Next and Previous step through the reading order.
size_t Step(const std::vector<Rect>& rects, size_t from, Move move);

} // namespace gb::Navigation
