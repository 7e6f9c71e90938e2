/*
 * Watches which object carries the active vehicle tag and, when its name changes, shows the line
 * paired with the new name.
 */
#include "scripts/machines/earth/HandOverNotice.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/state/TimedNotice.h"

namespace gb {

GB_DEFINE_COMPONENT(HandOverNotice)

void HandOverNotice::describe(TypeInfo<HandOverNotice>& t) {
    t.field("notice", &HandOverNotice::notice, "the HUD's notice line");
    t.field("machines", &HandOverNotice::machines, "machines handed the work, by object name");
    t.field("lines", &HandOverNotice::lines, "the notice for each");
    t.field("seconds", &HandOverNotice::seconds, "how long a notice shows").range(1, 20).unit("s");
}

// An empty name marks a fresh start, so a group shown again treats its next active vehicle as the
// first.
void HandOverNotice::OnEnable() { last_.clear(); }

const std::string* HandOverNotice::LineFor(const std::string& machine) const {
    // Stops at the shorter list, so a machine without a line is not found; of two equal names the
    // first wins.
    for (size_t i = 0; i < machines.size() && i < lines.size(); ++i)
        if (machines[i] == machine) return &lines[i];
    return nullptr;
}

void HandOverNotice::Update() {
    GameObject* active = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    if (!active || active->name == last_) return;
    // Taken before last_ is overwritten. From empty to "A" stays silent; from "A" to "B" looks up
    // the line for "B".
    const bool first = last_.empty();
    last_ = active->name;
    if (first) return;
    if (const std::string* line = LineFor(last_)) TimedNotice::Say(notice.get(), *line, seconds);
}

} // namespace gb
