// The lit outlines round the levels' delivery zones, parking spots and drop zones, on the real
// gameplay scene: each is drawn exactly while the marking it rings is, through the scripts
// that show, hide or stop drawing the zones. Contacts are delivered directly.
#include "e2e/GameplayWorld.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/earth/CheckDropedIce.h"
#include "scripts/machines/lifting/MixerTruckParking.h"
#include "scripts/state/VehicleManager.h"
#include "scripts/state/levelSteps.h"

#include <set>

namespace gb::test {
namespace {

bool Drawn(GameObject* g) {
    if (!g->activeInHierarchy()) return false;
    for (MeshRenderer* r : g->GetComponents<MeshRenderer>())
        if (!r->enabled()) return false;
    return true;
}

bool IsOutline(const MeshFilter* filter) {
    if (!filter->sharedMesh) return false;
    const nlohmann::json& shape = filter->sharedMesh->shape();
    return shape.is_object() && shape.value("shape", "") == "outline";
}

class ZoneOutlines : public GameplayWorld {
protected:
    // Every outline of the level's group, checked against the markings beside it (its
    // siblings that draw); the names (the group's children they belong to) of those drawn.
    std::set<std::string> DrawnOutlines(int level) {
        GameObject* group = Obj("Level" + std::to_string(level));
        std::set<std::string> drawn;
        if (!group) return ADD_FAILURE() << "no group of level " << level, drawn;
        for (MeshFilter* filter : group->GetComponentsInChildren<MeshFilter>(true)) {
            if (!IsOutline(filter)) continue;
            GameObject* outline = filter->gameObject();
            Transform* parent = outline->transform()->parent();
            int markings = 0;
            for (int i = 0; i < parent->childCount(); ++i) {
                GameObject* sibling = parent->GetChild(i)->gameObject();
                if (sibling == outline || !sibling->GetComponent<MeshRenderer>()) continue;
                ++markings;
                EXPECT_EQ(Drawn(outline), Drawn(sibling)) << "the outline in " << parent->gameObject()->name << " and its " << sibling->name;
            }
            EXPECT_GT(markings, 0) << "an outline in " << parent->gameObject()->name << " rings no marking";
            Transform* owner = outline->transform();
            while (owner->parent() != group->transform()) owner = owner->parent();
            if (Drawn(outline)) drawn.insert(owner->gameObject()->name);
        }
        return drawn;
    }
    using Names = std::set<std::string>;
};

// The pad shows 8 s after the loader stage's 20th stone.
TEST_F(ZoneOutlines, LevelOneTheDeliveryPadsOutlineShowsWithThePad) {
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Play(1);
    EXPECT_EQ(DrawnOutlines(1), Names{});
    auto* stage = Obj("LoadingTrigger")->GetComponent<levelSteps>();
    GameObject* stone = GameObject::FindWithTag(keys::tag::Stone);
    for (int i = 0; i < 20; ++i) stage->OnTriggerEnter(stone->GetComponent<Collider>());
    StepSeconds(8.5);
    EXPECT_EQ(DrawnOutlines(1), Names{"DeliveryZone"});
}

// The dumper's parking shows from the start; the dumper, handed the level, parking there hides
// its spot and shows the excavator's.
TEST_F(ZoneOutlines, LevelThreeTheParkingOutlinesFollowTheirSpotsAtTheHandBack) {
    Play(3);
    EXPECT_EQ(DrawnOutlines(3), Names{"dumperparking"});
    Obj("Vehicles")->GetComponent<VehicleManager>()->GetVehicle("Dumper");   // the excavator's hand-over
    Step();
    ActiveVehicle()->GetComponent<CheckDropedIce>()->OnTriggerEnter(Obj("dumperparking")->GetComponent<Collider>());
    Step();
    EXPECT_EQ(DrawnOutlines(3), Names{"MainParking"});
}

TEST_F(ZoneOutlines, LevelFiveTheUnloadingPadsOutlineShowsWithThePad) {
    Play(5);
    EXPECT_EQ(DrawnOutlines(5), Names{"PadMarking"});
}

// The filling zone stops drawing its marker when the truck stops in it; the final zone
// appears after the filling and stops drawing when the truck unloads there. The truck is set
// on each zone's spot, and the physics reports it entering.
TEST_F(ZoneOutlines, LevelSixTheZonesOutlinesFollowTheirMarkers) {
    Play(6);
    EXPECT_EQ(DrawnOutlines(6), Names{"FillingParking"});
    GameObject* truck = ActiveVehicle();
    auto driveOnto = [&](const char* spot) {
        truck->transform()->setPosition(Obj(spot)->transform()->position());
        Step(3);
    };
    driveOnto("FillingSpot");
    ASSERT_TRUE(MixerTruckParking::once);
    EXPECT_EQ(DrawnOutlines(6), Names{});
    StepSeconds(8.2);
    EXPECT_EQ(DrawnOutlines(6), Names{"FinalParking"});
    driveOnto("UnloadingSpot");
    ASSERT_FALSE(MixerTruckParking::final);
    EXPECT_EQ(DrawnOutlines(6), Names{});
}

} // namespace
} // namespace gb::test
