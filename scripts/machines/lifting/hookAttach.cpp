#include "scripts/machines/lifting/hookAttach.h"

namespace gb {

GB_DEFINE_COMPONENT(hookAttach)

void hookAttach::describe(TypeInfo<hookAttach>&) {}

void hookAttach::Start() { ResetStatics(); }

void hookAttach::ResetStatics() {
    count = 0;
    once = false;
}

} // namespace gb
