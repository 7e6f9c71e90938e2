#pragma once
// SupermarketGrowth: the site shows what the finished story levels built (pits, pillars,
// walls, shelves, the painted parking, the ceiling, the stock). At scene start each stage
// object is shown or hidden by the stored progress; scenery only, no level's rules read it.
//
// A level's work counts once it is finished and comes before the level being played, so a
// replayed level meets the site as it stood then and its own task is never done already.
// A site task (no story level played) shows everything finished.
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace gb {

class SupermarketGrowth : public Component {
    GB_COMPONENT(SupermarketGrowth, Component)
public:
    std::vector<Ref<GameObject>> stages;   // scenery, each shown by its levels below
    std::vector<int> builtBy;              // level whose win builds the stage; 0: there from the start
    std::vector<int> coveredBy;            // level whose win hides it again (built over); 0 or absent: never

    void Awake() override;

    // Story levels finished: "levelno" - 1, or all ten once level 10's win is kept.
    static int FinishedLevels();
    // Keeps a win of story level 10, which "levelno" does not record.
    static void RecordStoryWin(int level);
    // Whether a stage shows with `finished` levels done while `playing` (0: no story level).
    static bool Shows(int builtBy, int coveredBy, int finished, int playing);
};

} // namespace gb
