// The combat circuit's rocks: one lies on the driven line, so a run breaks it, and the pieces
// a rock breaks into live as long as the seed of the one random source says.
#include "e2e/GameplayWorld.h"

#include "platform/core/Random.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/machines/earth/stoneDestructor.h"

namespace gb::test {
namespace {

class CombatRocks : public GameplayWorld {
protected:
    void PlayCombat() { PlayScene("Combat"); }
    int Pieces() {
        int n = 0;
        scene().ForEachObject([&](GameObject* g) { n += g->name.starts_with("Triangle ") ? 1 : 0; }, false);
        return n;
    }
    // Pieces of Rock0 still there some 7.5 s of game time after it broke (they last 5 to 10 s;
    // the first 0.8 s run at a fifth of the speed), with `seed`.
    int PiecesLeft(std::uint64_t seed) {
        Random::Seed(seed);
        PlayCombat();
        Obj("Rock0")->GetComponent<stoneDestructor>()->SplitMesh();
        Step();
        EXPECT_GT(Pieces(), 100);
        RunUntil([] { return false; }, 10.7);
        return Pieces();
    }
};

TEST_F(CombatRocks, TheAutopilotDrivesThroughTheRockOnItsLine) {
    PlayCombat();
    auto pilot = MakeCombatPilot();
    ASSERT_TRUE(RunUntil([&] { return Obj("Rock2") == nullptr; }, 40, [&] { pilot->Drive(); })) << "Rock2 still stands";
    EXPECT_GT(Pieces(), 0);
}

TEST_F(CombatRocks, ThePiecesFollowTheSeed) {
    const int first = PiecesLeft(11);
    EXPECT_GT(first, 0);
    EXPECT_EQ(PiecesLeft(11), first);
    EXPECT_NE(PiecesLeft(12), first);
}

} // namespace
} // namespace gb::test
