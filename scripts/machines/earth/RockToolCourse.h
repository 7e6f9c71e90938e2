#pragma once
// RockToolCourse: the course the driller and the cutter share. The machine's first "park"
// entry shows its tool's button, hides the main parking spot and the spot entered, and
// plays the tool's dialogue once; contact with the worked rock while the button shows
// starts the tool's countdown, and leaving the rock cancels it; a "park" entry once the work
// is done takes the active tag off the machine, for the tool to hand the site on.
#include "platform/core/Object.h"

namespace gb {

class Collider;
class GameObject;

class RockToolCourse {
public:
    enum class Entry { None, Rock, Park };

    // What `other` entering the tool's trigger means while `machine` is the active vehicle.
    static Entry Entered(const GameObject& machine, Collider* other, const Ref<GameObject>& button);
    static bool LeftRock(Collider* other);

    // The park steps; true when the work was done and the machine has given up the active tag.
    bool Park(GameObject& machine, GameObject& spot, const Ref<GameObject>& button, GameObject* mainSpot,
              const Ref<GameObject>& dialogue, bool workDone);

private:
    bool buttonShown_ = false;
    bool dialoguePlayed_ = false;
};

} // namespace gb
