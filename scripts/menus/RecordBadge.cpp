/*
 * Writes a record's stars and best time into the Text beside it whenever the component is enabled,
 * reading both from the preferences.
 */
#include "scripts/menus/RecordBadge.h"

#include "platform/io/Prefs.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/state/ResultPanel.h"
#include "scripts/state/StarTimes.h"

#include <climits>

namespace gb {

GB_DEFINE_COMPONENT(RecordBadge)

void RecordBadge::describe(TypeInfo<RecordBadge>& t) {
    t.field("record", &RecordBadge::record, "the level or task: level1..level10, task1..task5");
}

std::string RecordBadge::Describe(const std::string& record) {
    const int stars = Prefs::GetInt(keys::pref::Stars + record, 0, 0, 3);
    // -1 stands for no stored time, so a best time of 0 still shows.
    const int best = Prefs::GetInt(keys::pref::BestTime + record, -1, 0, INT_MAX);
    std::string out = StarTimes::Marks(stars);
    if (best < 0) return out;
    // The space goes in only when there are marks before it.
    return (out.empty() ? "" : out + " ") + ResultPanel::Clock(best);
}

void RecordBadge::OnEnable() {
    if (auto* text = gameObject()->GetComponent<Text>()) text->text = Describe(record);
}

} // namespace gb
