/*
 * Shows the combat tallies and the objective line, reading progress from Constants and from tag
 * searches. Start must run before Update, because the totals it takes are what each later count is
 * subtracted from. The two texts are independent, and either may be unset.
 */
#include "scripts/driving/CombatHud.h"

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CheckInAir.h"
#include "scripts/state/Constants.h"

namespace gb {

GB_DEFINE_COMPONENT(CombatHud)

void CombatHud::describe(TypeInfo<CombatHud>& t) {
    t.field("counts", &CombatHud::counts, "laps, coins and enemies");
    t.field("objective", &CombatHud::objective, "the objective line");
    t.field("objectiveSeconds", &CombatHud::objectiveSeconds, "shown at the start").range(0, 60).unit("s");
}

namespace {
int tagged(const char* tag) { return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size()); }
} // namespace

// Takes what is left and prints what is done: 8 of 12 coins left reads "Coins 4 / 12".
std::string CombatHud::Counts(int laps, int coinsLeft, int coins, int enemiesLeft, int enemies) {
    const auto of = [](int n, int total) { return std::to_string(n) + " / " + std::to_string(total); };
    return "Finish passes " + of(laps, CheckInAir::kLaps) + "\nCoins " + of(coins - coinsLeft, coins) + "\nEnemies " +
           of(enemies - enemiesLeft, enemies);
}

void CombatHud::Start() {
    coins_ = tagged(keys::tag::Coin);
    enemies_ = tagged(keys::tag::Enemy1);
    if (!objective) return;
    objective->text = kObjective;
    objective->gameObject()->SetActive(true);
}

void CombatHud::Update() {
    if (counts)
        counts->text = Counts(Constants::laps, tagged(keys::tag::Coin), coins_, tagged(keys::tag::Enemy1), enemies_);
    // The clock waits for gameStart, so the line Start put up stays without using its display
    // time.
    if (!objective || !Constants::gameStart) return;
    shownFor_ += Time::deltaTime;
    showObjective();
}

void CombatHud::showObjective() {
    // Comes before the timed rule, so the warning shows even after objectiveSeconds has run out;
    // shownFor_ keeps counting meanwhile.
    if (Constants::wrongwaycheck) {
        objective->text = kWrongWay;
        objective->gameObject()->SetActive(true);
        return;
    }
    objective->text = kObjective;
    // Once the passes are done and something is left, the line comes back as a reminder.
    const bool left = Constants::laps >= CheckInAir::kLaps && (!Constants::enemyremoved || !Constants::AllcoinPicked);
    objective->gameObject()->SetActive(shownFor_ < objectiveSeconds || left);
}

} // namespace gb
