// hookworking on a small site: the ray down from the hook picks a car, sets it down on a
// spot, and only the crane's own parking after both cars ends the task; real casts and
// trigger contacts.
#include "TestWorld.h"

#include "scripts/machines/lifting/hookworking.h"
#include "scripts/state/LevelEnding.h"

namespace gb::test {
namespace {

// A site with two deliverable cars, a third car of another name and four parking triggers, three
// of them hidden at the start. Tests move the hook or the crane and let frames pass, so the casts
// and contacts come from the physics.
class HookWorking : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The hook is pitched 90 degrees, so its forward axis points straight down and a hanging
        // model at local z 2 is 2 m below it. The hanging models bear the same names as the cars
        // on the ground, which is how a car is matched to its model.
        LoadInline(R"({ "name": "Tow", "objects": [
          { "id": "results", "name": "Results", "components": [ { "type": "GameCompleteScript", "levelcomp": "#panel" } ] },
          { "id": "panel", "name": "CompletePanel", "active": false },
          { "id": "crane", "name": "crane2", "transform": { "position": [0, 1, -30] },
            "components": [
              { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
              { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 6] },
              { "type": "hookworking", "hook": "#hook", "hookcar1": "#hang1", "hookcar2": "#hang2",
                "damagecar1park": "#down1", "damagecar2park": "#down2", "gamecond": "#results" } ] },
          { "id": "hook", "name": "Hook", "transform": { "position": [0, 8, 0], "rotation": [90, 0, 0] },
            "children": [
              { "id": "hang1", "name": "CarOne", "active": false, "transform": { "position": [0, 0, 2] } },
              { "id": "hang2", "name": "CarTwo", "active": false, "transform": { "position": [0, 0, 2] } } ] },
          { "name": "CarOne", "tag": "damagecar", "transform": { "position": [10, 0.75, 0] },
            "components": [ { "type": "BoxCollider", "size": [2, 1.5, 4] } ] },
          { "name": "CarTwo", "tag": "damagecar", "transform": { "position": [-10, 0.75, 0] },
            "components": [ { "type": "BoxCollider", "size": [2, 1.5, 4] } ] },
          { "name": "Wreck", "tag": "damagecar", "transform": { "position": [0, 0.75, 20] },
            "components": [ { "type": "BoxCollider", "size": [2, 1.5, 4] } ] },
          { "name": "FirstParking", "tag": "park", "transform": { "position": [0, 1, -30] },
            "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3] } ] },
          { "name": "damagecar1parking", "transform": { "position": [10, 0, 10] }, "children": [
            { "name": "Spot", "tag": "park", "active": false, "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 0.2, 5] } ] } ] },
          { "name": "damagecar2parking", "transform": { "position": [-10, 0, 10] }, "children": [
            { "name": "Spot", "tag": "park", "active": false, "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 0.2, 5] } ] } ] },
          { "name": "craneparking", "transform": { "position": [0, 1, 40] }, "children": [
            { "name": "Spot", "tag": "park", "active": false, "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3] } ] } ] },
          { "id": "down1", "name": "CarOneDown", "active": false },
          { "id": "down2", "name": "CarTwoDown", "active": false } ] })");
        tow = Find("crane2")->GetComponent<hookworking>();
        // Collected before anything is hooked, because a taken car loses its tag and becomes a
        // child of the hook. The names would not do, as the hanging models share them.
        scene().ForEachObject([&](GameObject* g) {
            if (!g->transform()->parent() && g->CompareTag("damagecar")) cars.push_back(g);
        });
        // Frames for the contact with the first parking, where the crane already stands.
        Step(2);
    }
    // Returns the first object of that name, or null. It also reaches inactive ones, which the
    // hidden panel and the set-down models need.
    GameObject* Find(const std::string& name) {
        GameObject* found = nullptr;
        scene().ForEachObject([&](GameObject* g) { if (!found && g->name == name) found = g; });
        return found;
    }
    // The trigger objects are all named Spot, so one is reached through its parent, whose name is
    // unique.
    GameObject* SpotOf(const char* marker) { return Find(marker)->transform()->GetChild(0)->gameObject(); }
    // The hook 8 m above (x, z); a frame for the ray.
    void HookOver(float x, float z) {
        Find("Hook")->transform()->setPosition({x, 8, z});
        Step(2);
    }
    // Moves the crane's body and leaves frames in which the physics can report the overlap at the
    // new place.
    void CraneTo(glm::vec3 at) {
        Find("crane2")->transform()->setPosition(at);
        Step(3);
    }
    // Car 1 is child 0 and car 2 is child 1. Cars taken from the ground are added behind these
    // two, so the indexes stay right after a pickup.
    GameObject* Hanging(int car) { return Find("Hook")->transform()->GetChild(car - 1)->gameObject(); }
    bool Completed() const { return LevelEnding::Get() == LevelEnding::Result::Complete; }

    hookworking* tow = nullptr;
    std::vector<GameObject*> cars;   // on the ground at the start: CarOne, CarTwo, Wreck
};

TEST_F(HookWorking, TwoCarsHookedAndSetDownThenOnlyTheCranesParkingCompletes) {
    // The crane starts inside the first parking: it hides, the car spots show.
    EXPECT_FALSE(Find("FirstParking")->activeSelf());
    // Entering the first parking opens both car spots at once, so the cars may be delivered to
    // either.
    EXPECT_TRUE(SpotOf("damagecar1parking")->activeSelf());
    EXPECT_TRUE(SpotOf("damagecar2parking")->activeSelf());

    // The positions are (x, z) pairs on the ground, so the y of a vec2 is the world z.
    const struct { int car; glm::vec2 at, spot; const char* down; const char* marker; } kCars[] = {
        {1, {10, 0}, {10, 10}, "CarOneDown", "damagecar1parking"},
        {2, {-10, 0}, {-10, 10}, "CarTwoDown", "damagecar2parking"}};
    for (const auto& c : kCars) {
        SCOPED_TRACE(c.car);
        GameObject* car = cars[static_cast<size_t>(c.car - 1)];
        // Brings the hook over the car; the pickup needs no button, just the ray meeting a tagged
        // car.
        HookOver(c.at.x, c.at.y);
        EXPECT_TRUE(tow->carOnHook());
        EXPECT_EQ(tow->distance, hookworking::kLoaded);
        EXPECT_TRUE(Hanging(c.car)->activeSelf());
        EXPECT_FALSE(car->activeSelf());
        // With the tag gone, the car is no longer a target for a later pickup.
        EXPECT_EQ(car->tag, "Untagged");
        EXPECT_EQ(car->transform()->parent(), Find("Hook")->transform());
        // Bringing the loaded hook over an open spot sets the car down, and distance goes back
        // from kLoaded to kEmpty.
        HookOver(c.spot.x, c.spot.y);
        EXPECT_FALSE(tow->carOnHook());
        EXPECT_EQ(tow->distance, hookworking::kEmpty);
        EXPECT_EQ(tow->delivered(), c.car);
        EXPECT_FALSE(Hanging(c.car)->activeSelf());
        EXPECT_FALSE(SpotOf(c.marker)->activeSelf());
        GameObject* down = Find(c.down);
        EXPECT_TRUE(down->activeSelf());
        // The model appears where the car was hanging, not on the ground: hook height 8 minus 2
        // gives y 6.
        EXPECT_NEAR(glm::distance(down->transform()->position(), glm::vec3(c.spot.x, 6, c.spot.y)), 0.0f, 1e-3f);
        EXPECT_FALSE(Completed()) << "a delivery must not end the task";
    }
    // The crane's own spot must be showing within a frame of the second delivery.
    Step();
    EXPECT_TRUE(SpotOf("craneparking")->activeSelf());
    EXPECT_FALSE(Completed());
    EXPECT_FALSE(Find("CompletePanel")->activeSelf());
    // With both cars delivered, the crane's contact with its own spot is the step that ends the
    // task.
    CraneTo({0, 1, 40});
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(Find("CompletePanel")->activeSelf());
}

TEST_F(HookWorking, ParkingBeforeBothCarsAreDeliveredDoesNotComplete) {
    HookOver(10, 0);
    HookOver(10, 10);
    // The crane itself, not a car on the hook, enters an open spot. That must count neither as a
    // delivery nor as the final parking.
    CraneTo({-10, 1, 10});   // into the second car's spot
    CraneTo({0, 1, 40});     // where the crane's spot will be, still hidden
    EXPECT_FALSE(Completed());
    // Still hidden with one car delivered, so standing in its place gives no contact.
    EXPECT_FALSE(SpotOf("craneparking")->activeSelf());
}

TEST_F(HookWorking, AHookWithACarOnItNeverTakesASecondCar) {
    HookOver(10, 0);
    ASSERT_TRUE(tow->carOnHook());
    // The loaded hook passes over the second car. That car must keep its tag and stay active, or
    // it could not be picked up later.
    HookOver(-10, 0);
    GameObject* second = cars[1];
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->tag, "damagecar");
    EXPECT_FALSE(Hanging(2)->activeSelf());
    EXPECT_TRUE(Hanging(1)->activeSelf());
    HookOver(10, 10);
    // The first load is still the one delivered, which the CarOneDown model confirms.
    EXPECT_EQ(tow->delivered(), 1);
    EXPECT_TRUE(Find("CarOneDown")->activeSelf());
    EXPECT_FALSE(Find("CarTwoDown")->activeSelf());
    HookOver(-10, 0);   // empty again: the second car is taken now
    EXPECT_TRUE(Hanging(2)->activeSelf());
}

// A car matching neither hanging model is still taken, with no model shown; its delivery
// sets down the first car's model.
TEST_F(HookWorking, ACarOfAnotherNameIsTakenWithoutAModelAndSetsDownTheFirst) {
    HookOver(0, 20);
    EXPECT_TRUE(tow->carOnHook());
    EXPECT_FALSE(cars[2]->activeSelf());
    EXPECT_FALSE(Hanging(1)->activeSelf());
    EXPECT_FALSE(Hanging(2)->activeSelf());
    // The wreck goes to the second spot. The spot is used up, but CarOneDown appears, so the model
    // does not depend on the spot.
    HookOver(-10, 10);
    EXPECT_EQ(tow->delivered(), 1);
    EXPECT_TRUE(Find("CarOneDown")->activeSelf());
    EXPECT_FALSE(SpotOf("damagecar2parking")->activeSelf());
}

} // namespace
} // namespace gb::test
