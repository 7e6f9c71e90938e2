/*
 * Puts the static flags here and those of LevelEnding back when the component starts, so a new run
 * does not inherit values from the last one.
 */
#include "scripts/state/Constants.h"

#include "platform/core/Log.h"
#include "scripts/state/LevelEnding.h"

namespace gb {

GB_DEFINE_COMPONENT(Constants)

void Constants::describe(TypeInfo<Constants>&) {}

void Constants::Start() {
    ResetStatics();
    LevelEnding::ResetStatics();
    Log::Debug(std::string("game start value in constants : ") + (gameStart ? "true" : "false"));
}

void Constants::ResetStatics() {
    rateuscounter = 0;
    BikeCrash = wrongwaycheck = enemyremoved = AllcoinPicked = false;
    laps = 0;
    gameStart = true;
}

} // namespace gb
