// Trigger and collision calls: counts, receivers, inactive objects, changes made inside calls.
#include "physics/PhysicsFixture.h"

namespace gb::test {
namespace {

// Adds a moving body whose collider sits on a child object, so the tests can tell calls made to
// the collider's object from calls made to the body's object.
class Contacts : public PhysicsTest {
protected:
    // A floating body, its collider on a child, sliding along +Z at 5 m/s from z = -4.
    GameObject* Slider(const std::string& name = "Slider", bool kinematic = false) {
        // The root has the body but no collider. Mass 0 gives the child no body of its own, so its
        // shape belongs to the root's. A kinematic slider gets no velocity, as its test moves it
        // by its transform.
        GameObject* root = Create(name);
        root->transform()->setPosition({0, 1, -4});
        auto* rb = root->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->isKinematic = kinematic;
        Box(name + "Shape", {0, 1, -4}, glm::vec3(0.5f), 0.0f, false, root->transform());
        if (!kinematic) rb->setVelocity({0, 0, 5});
        return root;
    }
};

// In 2 s the slider travels 10 m, from z = -4 to 6, which takes it right through the gate. An
// event is logged as the call's name and the name of the other collider's object, hence
// "SliderShape" and not "Slider".
TEST_F(Contacts, BodyThroughTriggerGivesOneEnterStaysEveryStepAndOneExit) {
    ContactLog* trigger = Listen(Trigger("Gate", {0, 1, 0}));
    GameObject* slider = Slider();
    ContactLog* body = Listen(slider);
    ContactLog* shape = Listen(slider->transform()->GetChild(0)->gameObject());
    StepSeconds(2.0);
    EXPECT_EQ(trigger->count("TriggerEnter"), 1);
    EXPECT_EQ(trigger->count("TriggerExit"), 1);
    // 2.5 m of overlap (2 m gate + 0.5 m box, plus the contact margin) at 5 m/s: about 25 steps.
    EXPECT_GT(trigger->count("TriggerStay"), 22);
    EXPECT_LT(trigger->count("TriggerStay"), 32);
    EXPECT_EQ(trigger->events.front(), "TriggerEnter SliderShape");
    // The collider's own object and the body's object both hear of it, with the gate as other.
    for (ContactLog* side : {body, shape}) {
        EXPECT_EQ(side->count("TriggerEnter"), 1);
        EXPECT_EQ(side->count("TriggerExit"), 1);
        EXPECT_EQ(side->count("TriggerStay"), trigger->count("TriggerStay"));
        EXPECT_EQ(side->events.front(), "TriggerEnter Gate");
    }
}

TEST_F(Contacts, KinematicBodyMovedByItsTransformTriggers) {
    ContactLog* trigger = Listen(Trigger("Gate", {0, 1, 0}));
    GameObject* mover = Slider("Mover", true);
    // 100 moves of 0.1 m lead from z = -4 to 6. Each is small against the 2 m gate, so no physics
    // step can jump across it.
    for (int i = 0; i < 100; ++i) {
        mover->transform()->Translate({0, 0, 0.1f});
        Step();
    }
    EXPECT_EQ(trigger->count("TriggerEnter"), 1);
    EXPECT_EQ(trigger->count("TriggerExit"), 1);
}

TEST_F(Contacts, TriggerOnABodyMeetsAStaticTrigger) {
    ContactLog* heap = Listen(Trigger("Heap", {0, 1, 0}));
    GameObject* slider = Slider();
    // This trigger is a child of the slider and so moves with its body. That body is what lets two
    // triggers report each other, while two static ones stay silent.
    GameObject* scoop = Box("Scoop", {0, 1, -4}, glm::vec3(0.3f), 0.0f, true, slider->transform());
    StepSeconds(2.0);
    EXPECT_EQ(heap->count("TriggerEnter"), 2);   // the solid shape and the scoop
    EXPECT_NE(std::find(heap->events.begin(), heap->events.end(), "TriggerEnter Scoop"), heap->events.end());
    EXPECT_EQ(scoop->GetComponent<BoxCollider>()->attachedRigidbody(), slider->GetComponent<Rigidbody>());
}

TEST_F(Contacts, NothingForStaticPairsOrInactiveObjects) {
    // Wall and gate overlap at the same place, but neither has a body, so they get no calls.
    ContactLog* wall = Listen(Box("Wall", {0, 1, 0}, glm::vec3(2.0f), 0.0f));
    ContactLog* gate = Listen(Trigger("Gate", {0, 1, 0}));
    GameObject* hidden = Trigger("Hidden", {0, 1, 8});
    ContactLog* hiddenLog = Listen(hidden);
    hidden->SetActive(false);
    GameObject* slider = Slider();
    // Moved past the gate before the first step, so it starts at z = 5 and reaches 12.5, going
    // through the hidden trigger at z = 8 without ever touching the other two.
    slider->transform()->setPosition({0, 1, 5});
    slider->GetComponent<Rigidbody>()->setVelocity({0, 0, 5});
    StepSeconds(1.5);
    EXPECT_TRUE(wall->events.empty());
    EXPECT_TRUE(gate->events.empty());
    EXPECT_TRUE(hiddenLog->events.empty());
}

TEST_F(Contacts, DeactivatingDuringAnOverlapEndsItSilently) {
    ContactLog* gate = Listen(Trigger("Gate", {0, 1, 0}, glm::vec3(4.0f)));
    GameObject* slider = Slider();
    slider->GetComponent<Rigidbody>()->setVelocity({0, 0, 2});
    // At 2 m/s the slider is at z = -1 by now, inside the gate, which spans z ±2.
    StepSeconds(1.5);
    ASSERT_EQ(gate->count("TriggerEnter"), 1);
    slider->SetActive(false);
    StepSeconds(0.5);
    EXPECT_EQ(gate->count("TriggerExit"), 0);
    // Had it stayed active, the slider would still be inside through both waits, z = -1 to 1, so
    // an unchanged count shows that the overlap has really ended.
    const int stays = gate->count("TriggerStay");
    StepSeconds(0.5);
    EXPECT_EQ(gate->count("TriggerStay"), stays);
}

TEST_F(Contacts, BoxDroppedOnGroundGivesOneCollisionEnter) {
    ContactLog* ground = Listen(Ground());
    GameObject* crate = Box("Crate", {0, 3, 0});
    ContactLog* log = Listen(crate);
    StepSeconds(3.0);
    // The whole list is compared, so a second Enter from a small bounce would fail the test.
    EXPECT_EQ(log->events, std::vector<std::string>{"CollisionEnter Ground"});
    EXPECT_EQ(ground->events, std::vector<std::string>{"CollisionEnter Crate"});
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    const Collision& hit = log->collisions.front();
    EXPECT_EQ(hit.gameObject->name, "Ground");
    // The ground has no body, so the crate is told of none, while the ground's own record names
    // the crate's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_GT(hit.contacts[0].normal.y, 0.9f);   // from the ground toward the crate
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);     // the ground rises toward it at about 7 m/s
    EXPECT_EQ(ground->collisions.front().rigidbody, crate->GetComponent<Rigidbody>());
}

// Two triggers lie in the same place, so the slider enters both in the same physics step. The
// first one's handler changes the slider's shape, and the call to the second has to reflect that
// change, even to the point of not being made at all. This relies on "First" being called before
// "Second".
TEST_F(Contacts, ChangesMadeInsideACallHoldForTheCallsAfterIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> change;
        int secondEnters;
        std::string secondSees;
    };
    const std::vector<Case> cases = {
        {"tag", [](GameObject* g) { g->tag = "Changed"; }, 1, "Changed"},
        {"active", [](GameObject* g) { g->SetActive(false); }, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->SetActiveScene(std::make_unique<Scene>());
        ContactLog* first = Listen(Trigger("First", {0, 1, 0}));
        ContactLog* second = Listen(Trigger("Second", {0, 1, 0}));
        Slider();
        std::string seen;
        first->onEvent = [&](const std::string& e, Collider* other) {
            if (e == "TriggerEnter") c.change(other->gameObject());
        };
        second->onEvent = [&](const std::string& e, Collider* other) {
            if (e == "TriggerEnter") seen = other->gameObject()->tag;
        };
        // After 1 s the slider is at z = 1, still inside, so both Enters are due and no Exit has
        // come up yet.
        StepSeconds(1.0);
        EXPECT_EQ(first->count("TriggerEnter"), 1);
        EXPECT_EQ(second->count("TriggerEnter"), c.secondEnters);
        EXPECT_EQ(seen, c.secondSees);
    }
}

TEST_F(Contacts, DestroyedColliderLeavesWithoutCalls) {
    ContactLog* gate = Listen(Trigger("Gate", {0, 1, 0}, glm::vec3(4.0f)));
    GameObject* slider = Slider();
    slider->GetComponent<Rigidbody>()->setVelocity({0, 0, 2});
    gate->onEvent = [&](const std::string& e, Collider* other) {
        // Destroys the collider in the middle of the call that reports it, so the engine must not
        // use it again for this pair.
        if (e == "TriggerEnter") DestroyImmediate(other->gameObject());
    };
    StepSeconds(1.0);
    // The Enter comes at about 0.9 s, and at 1 s the shape would still overlap. One event means
    // neither a Stay nor an Exit followed, and the pair must also be gone from the engine's own
    // list.
    EXPECT_EQ(gate->events.size(), 1u);
    EXPECT_EQ(physics().contactPairCount(), 0);
}

} // namespace
} // namespace gb::test
