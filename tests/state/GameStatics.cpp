// Puts the game's static state back to process start before every test.
#include "TestWorld.h"
#include "scripts/GameLibrary.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    gb::test::StaticResets().push_back(ResetGameStatics);
    return true;
}();

} // namespace
