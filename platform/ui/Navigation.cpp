/*
 * Chooses the next control by geometry alone, from rectangles in screen space with y growing
 * upwards, and keeps no state between calls. Step() sends arrows to nearest(), which scores the
 * controls lying in that direction, and falls back to wrap() when there is none. Next and Previous
 * go straight to wrap(), which steps around the ring given by ReadingOrder().
 */
#include "platform/ui/Navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace gb::Navigation {
namespace {

// For heights 40 and 60 the limit is 20, so centres 15 apart share a row.
constexpr float kSameRow = 0.5f;        // centres closer than this share of the lower height: one row
constexpr float kOffAxisWeight = 3.0f;  // a sideways step costs this much more than a straight one

// Distance between two intervals, zero when they overlap: 0 to 10 and 25 to 30 are 15 apart.
float gap(float loA, float hiA, float loB, float hiB) { return std::max({0.0f, loB - hiA, loA - hiB}); }

size_t wrap(const std::vector<Rect>& rects, size_t from, bool forward) {
    const std::vector<size_t> order = ReadingOrder(rects);
    const auto at = std::ranges::find(order, from);
    if (at == order.end()) return forward ? order.front() : order.back();
    const size_t i = static_cast<size_t>(at - order.begin());
    // Adding the size before subtracting keeps the unsigned index from going below zero: from 0 of
    // 3, back is (0 + 3 - 1) % 3 = 2.
    return order[forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size()];
}

size_t nearest(const std::vector<Rect>& rects, size_t from, glm::vec2 dir) {
    const Rect& a = rects[from];
    const bool vertical = dir.y != 0.0f;
    // An index past the end stands for no control found.
    size_t best = rects.size();
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (i == from) continue;
        const Rect& b = rects[i];
        const float along = glm::dot(b.center() - a.center(), dir);
        // Skips what lies behind, level, or within a pixel ahead.
        if (along <= 1.0f) continue;
        const float side = vertical ? gap(a.x, a.x + a.width, b.x, b.x + b.width) : gap(a.y, a.y + a.height, b.y, b.y + b.height);
        // A control 100 ahead in line scores 100 and beats one 60 ahead but 20 aside, which scores
        // 120. On a tie the lower index stays.
        const float score = along + kOffAxisWeight * side;
        if (score < bestScore) { bestScore = score; best = i; }
    }
    return best;
}

} // namespace

std::vector<size_t> ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::ranges::stable_sort(order, [&](size_t i, size_t j) {
        const Rect &a = rects[i], &b = rects[j];
        const float row = kSameRow * std::min(a.height, b.height);
        if (std::abs(a.center().y - b.center().y) > row) return a.center().y > b.center().y;
        return a.center().x < b.center().x;
    });
    return order;
}

size_t Step(const std::vector<Rect>& rects, size_t from, Move move) {
    if (rects.empty()) return 0;
    if (from >= rects.size()) return ReadingOrder(rects).front();
    switch (move) {
    case Move::Next: return wrap(rects, from, true);
    case Move::Previous: return wrap(rects, from, false);
    default: break;
    }
    // Indexed by Move, so Up, Down, Left and Right must stay its first four values in this order.
    static constexpr glm::vec2 kDirs[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    const size_t found = nearest(rects, from, kDirs[static_cast<int>(move)]);
    if (found < rects.size()) return found;
    return wrap(rects, from, move == Move::Down || move == Move::Right);
}

} // namespace gb::Navigation
