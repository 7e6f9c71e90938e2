/*
 * Settles the level from the delivery tallies held in LevelComplete. submit builds one row per
 * material, judge turns each row into a Verdict, and the verdicts are folded into a single
 * outcome. Then either complete or fail runs as a coroutine that passes its panel to LevelOutcome.
 * decided_ guards the whole path, so one component starts one sequence at most.
 */
#include "scripts/state/Submitted.h"

#include "platform/core/Log.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelComplete.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/LevelOutcome.h"

#include <string>

namespace gb {
namespace {

enum class Verdict { None, Short, Enough };

struct Check {
    int tally;
    int threshold;
    const char* won;
    const char* lost;
    const char* what;   // the material as the fail panel names it
};

// "Only 4 of the 10 logs were delivered"
std::string shortReason(const Check& c) {
    return "Only " + std::to_string(c.tally) + " of the " + std::to_string(c.threshold) + " " + c.what + " were delivered";
}

// Three outcomes rather than two, because an untouched material must not count as a loss. With a
// threshold of 10, a tally of 10 is Enough, 4 is Short and 0 is None.
Verdict judge(const Check& c) {
    if (c.tally >= c.threshold) {
        Log::Debug(c.won);
        return Verdict::Enough;
    }
    if (c.tally >= 1) {
        Log::Debug(c.lost);
        return Verdict::Short;
    }
    return Verdict::None;
}

} // namespace

GB_DEFINE_COMPONENT(Submitted)

void Submitted::describe(TypeInfo<Submitted>& t) {
    t.field("dialog_cmplt", &Submitted::dialog_cmplt, "complete panel");
    t.field("dialog_fail", &Submitted::dialog_fail, "fail panel");
    t.field("sound_GP", &Submitted::sound_GP, "gameplay sound object");
    t.field("image_bg", &Submitted::image_bg, "delivery progress bar background");
    t.method("submit", &Submitted::submit);
}

// The checks of the original each started their own sequence, so 1 rock and 15 bricks
// both won and lost. One verdict now: any material at its threshold wins.
void Submitted::submit() {
    if (decided_) return;
    const int level = Gameconstant::selectedlevel;
    const char* sandWon = "LEVEL COMPLETE SAND......!!!!";
    const char* sandLost = "LEVEL Fail SAND(Quantity low)......!!!!";
    // Sand has two rows because its threshold depends on the level: 2 in level 3, 3 in level 9.
    // Outside its level a row gets a tally of 0, which judge answers with None, so sand counts in
    // no other level.
    const Check checks[] = {
        {LevelComplete::wood, kWood, "LEVEL COMPLETE WOOD......!!!!", "LEVEL Fail WOOD(Quantity low)......!!!!", "logs"},
        {level == 3 ? LevelComplete::sand : 0, kSand, sandWon, sandLost, "loads of sand"},
        {LevelComplete::rock, kRock, "LEVEL COMPLETE ROCKS......!!!!", "LEVEL Fail ROCK(Quantity low)......!!!!", "rocks"},
        {LevelComplete::brick, kBrick, "LEVEL COMPLETE BRICKs......!!!!",
         "LEVEL Fail BRICKs(Quantity low)......!!!! ", "bricks"},
        {LevelComplete::pipe, kPipe, "LEVEL COMPLETE pipes......!!!!", "LEVEL Fail Pipes(Quantity low)......!!!! ", "pipes"},
        {level == 9 ? LevelComplete::sand : 0, kSandLevelNine, sandWon, sandLost, "loads of sand"},
    };
    bool enough = false, short_ = false;
    std::string why;
    for (const Check& c : checks) {
        const Verdict v = judge(c);
        enough = enough || v == Verdict::Enough;
        // The first short row in table order gives the reason: 4 logs and 1 rock report the logs.
        // short_ must be updated after this test, or no reason would be kept.
        if (v == Verdict::Short && !short_) why = shortReason(c);
        short_ = short_ || v == Verdict::Short;
    }
    // Leaves before decided_ is set, so a press with nothing delivered can be followed by a real
    // one.
    if (!enough && !short_) return;
    decided_ = true;
    // A win outweighs short materials: 1 rock and 15 bricks gives Short and Enough, so no reason
    // is recorded and complete runs.
    if (!enough) LevelEnding::Because(why);
    StartCoroutine(enough ? complete() : fail());
}

Routine Submitted::complete() {
    return LevelOutcome::Run(LevelOutcome::Of("Submitted.complete"), {dialog_cmplt, sound_GP, image_bg, nullptr});
}

Routine Submitted::fail() {
    return LevelOutcome::Run(LevelOutcome::Of("Submitted.fail"), {dialog_fail, sound_GP, image_bg, nullptr});
}

} // namespace gb
