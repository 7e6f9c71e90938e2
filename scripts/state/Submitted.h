#pragma once
// Submitted: the submit button's checker. A press compares the delivered tallies with the
// threshold of each material and ends the level once: won when any material reached its
// threshold, else lost when any was delivered short; nothing delivered starts nothing.
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Submitted : public Component {
    GB_COMPONENT(Submitted, Component)
public:
    static constexpr int kWood = 10, kSand = 2, kRock = 2, kBrick = 15, kPipe = 8, kSandLevelNine = 3;

    Ref<GameObject> dialog_cmplt, dialog_fail, sound_GP, image_bg;

    void submit();

    Routine complete();
    Routine fail();

    bool decided() const { return decided_; }

private:
    bool decided_ = false;   // a sequence has started; later presses change nothing
};

} // namespace gb
