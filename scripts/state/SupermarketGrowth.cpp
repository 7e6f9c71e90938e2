/*
 * Sets the site's scenery once, in Awake, from the stored story progress. FinishedLevels reads
 * that progress, and Shows decides each stage by asking counts about the level that builds it and
 * the one that covers it.
 */
#include "scripts/state/SupermarketGrowth.h"

#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "scripts/state/Gameconstant.h"

#include <algorithm>
#include <climits>

namespace gb {
namespace {

constexpr int kStoryLevels = 10;

// With 5 levels finished and level 3 being played, level 2 counts but 3 and 4 do not; with playing
// at 0, all five do.
bool counts(int level, int finished, int playing) {
    if (level <= 0) return true;
    return level <= finished && (playing == 0 || level < playing);
}

} // namespace

GB_DEFINE_COMPONENT(SupermarketGrowth)

void SupermarketGrowth::describe(TypeInfo<SupermarketGrowth>& t) {
    t.field("stages", &SupermarketGrowth::stages, "scenery objects, shown by progress");
    t.field("builtBy", &SupermarketGrowth::builtBy, "per stage: the level that builds it, 0 from the start").range(0, 10);
    t.field("coveredBy", &SupermarketGrowth::coveredBy, "per stage: the level that builds over it, 0 never").range(0, 10);
}

int SupermarketGrowth::FinishedLevels() {
    if (Prefs::GetInt(keys::pref::StoryComplete, 0, 0, 1) == 1) return kStoryLevels;
    const int levelno = Prefs::GetInt(keys::pref::StoryLevels, 0, keys::pref::RecordMin, INT_MAX);   // above ten: all open
    // The stored number is one ahead of the wins: 4 means 3 finished, 0 gives 0, and 12 is held at
    // 10.
    return std::clamp(levelno - 1, 0, kStoryLevels);
}

void SupermarketGrowth::RecordStoryWin(int level) {
    if (level == kStoryLevels) Prefs::SetInt(keys::pref::StoryComplete, 1);
}

// Built by 2, covered by 6, with 7 finished: shown while level 5 is replayed, hidden when playing
// is 0.
bool SupermarketGrowth::Shows(int built, int covered, int finished, int playing) {
    if (!counts(built, finished, playing)) return false;
    return covered <= 0 || !counts(covered, finished, playing);
}

void SupermarketGrowth::Awake() {
    const int finished = FinishedLevels();
    const int playing = Gameconstant::siteTask ? 0 : Gameconstant::selectedlevel;
    for (size_t i = 0; i < stages.size(); ++i) {
        if (!stages[i]) continue;
        // The level lists may be shorter than stages; a missing entry reads as 0, so the stage is
        // there from the start.
        const int built = i < builtBy.size() ? builtBy[i] : 0;
        const int covered = i < coveredBy.size() ? coveredBy[i] : 0;
        stages[i]->SetActive(Shows(built, covered, finished, playing));
    }
}

} // namespace gb
