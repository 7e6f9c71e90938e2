#pragma once
// CombatHud: what the combat level asks of the player, on screen. The objective line shows
// at the start for `objectiveSeconds` (and again while the fourth pass of the finish is not
// yet a win, or while the jeep faces the wrong way), and the counts of finish passes, coins
// and enemies stay in the top strip. A pass counts whichever way the jeep crosses, so the
// count says "passes", not laps, and the wrong-way line says what does and does not count.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class Text;

class CombatHud : public Component {
    GB_COMPONENT(CombatHud, Component)
public:
    static constexpr const char* kObjective =
        "Destroy all enemies (F fires), get all coins, pass the finish 3 times, then once more.";
    static constexpr const char* kWrongWay =
        "Wrong way! Passes count either way, but only a pass facing the route wins.";

    Ref<Text> counts;                // "Finish passes 1 / 3", "Coins 4 / 12", "Enemies 2 / 5"
    Ref<Text> objective;             // the objective line, top centre
    float objectiveSeconds = 8.0f;   // how long it shows at the start

    void Start() override;
    void Update() override;

    // The counts' text for finish passes, coins and enemies left of their totals.
    static std::string Counts(int laps, int coinsLeft, int coins, int enemiesLeft, int enemies);

private:
    int coins_ = 0;                  // totals, taken at the start
    int enemies_ = 0;
    float shownFor_ = 0.0f;          // seconds the objective has been shown

    void showObjective();
};

} // namespace gb
