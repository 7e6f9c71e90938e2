/*
 * Turns the seconds played into one to three stars, finds the group holding a record's limits, and
 * draws the stars as text.
 */
#include "scripts/state/StarTimes.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cctype>

namespace gb {

GB_DEFINE_COMPONENT(StarTimes)

namespace {
constexpr int kMaxStars = 3;
constexpr const char* kFull = "\u2605";
constexpr const char* kEmpty = "\u2606";
} // namespace

void StarTimes::describe(TypeInfo<StarTimes>& t) {
    t.field("threeStars", &StarTimes::threeStars, "a win within this much play earns three stars").range(1, 600).unit("s");
    t.field("twoStars", &StarTimes::twoStars, "a win within this much play earns two stars").range(1, 600).unit("s");
}

int StarTimes::Stars(float seconds) const {
    // Both limits are inclusive: with the defaults 90 s earns three stars, 90.5 s two and 180.5 s
    // one.
    if (seconds <= threeStars) return 3;
    return seconds <= twoStars ? 2 : 1;
}

const StarTimes* StarTimes::For(const std::string& record) {
    if (record.empty()) return nullptr;
    std::string group = record;
    // Only the first letter is raised. The cast to unsigned char matters because toupper is
    // undefined for negative values.
    group[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(group[0])));
    const GameObject* g = GameObject::Find(group);
    return g ? g->GetComponent<StarTimes>() : nullptr;
}

std::string StarTimes::Marks(int stars) {
    // Counts above three draw as three full stars, and negative ones give empty text like 0.
    stars = std::clamp(stars, 0, kMaxStars);
    if (stars == 0) return {};
    std::string out;
    for (int i = 0; i < kMaxStars; ++i) out += i < stars ? kFull : kEmpty;
    return out;
}

} // namespace gb
