// Bodies and casts: kinematic switches, teleports, centre of mass, explosions, masks,
// time scale, repeatability and bad input.
#include "physics/PhysicsFixture.h"
#include "anim/WarningLog.h"

#include "platform/core/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"

#include <cmath>

namespace gb::test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, KinematicHoldsUntilSwitchedOffAtRunTime) {
    Ground();
    GameObject* crate = Box("Crate", {0, 3, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->isKinematic = true;
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 3.0f);
    rb->isKinematic = false;
    // The unit crate drops 2.5 m until its centre is half its height above the ground, which takes
    // about 0.7 s of these 2 s.
    StepSeconds(2.0);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

// Crates at rest on a kinematic platform sleep once it stands still; moving it wakes them
// and carries them along, and a tool turned on a body wakes what rests on it.
TEST_F(Bodies, RestingPiecesSleepAndWhatMovesUnderThemWakesThem) {
    Ground();
    GameObject* platform = Box("Platform", {0, 1, 0}, {4, 0.2f, 4}, 100.0f);
    platform->GetComponent<Rigidbody>()->isKinematic = true;
    // The platform's top is at 1 + 0.1 = 1.1, so a unit crate centred at 1.6 starts in contact and
    // has nothing to fall.
    GameObject* crate = Box("Crate", {0, 1.6f, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    StepSeconds(6.0);   // the platform sleeps after 2 s still, the crate 2 s after it
    EXPECT_TRUE(rb->IsSleeping());
    // The platform moves 60 × 0.01 = 0.6 m in total. The crate is dragged along by contact and may
    // lag, so half of that is enough to pass.
    for (int i = 0; i < 60; ++i) {
        platform->transform()->Translate({0.01f, 0, 0});
        Step();
    }
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(crate->transform()->position().x, 0.3f);

    GameObject* cart = Box("Cart", {10, 0.5f, 0}, {3, 1, 3}, 200.0f);
    // With mass 0 and the cart as parent, the lid is a collider of the cart's body, not a body
    // itself. It spans 1.0 to 1.1, and the parcel's underside is at 1.1.
    GameObject* lid = Box("Lid", {10, 1.05f, 0}, {3, 0.1f, 3}, 0.0f, false, cart->transform());
    GameObject* parcel = Box("Parcel", {10, 1.6f, 0});
    StepSeconds(4.0);
    EXPECT_TRUE(parcel->GetComponent<Rigidbody>()->IsSleeping());
    // Only the child's transform changes here, so the wake-up has to reach the cart that owns the
    // collider and then the parcel lying on it.
    lid->transform()->Rotate({1, 0, 0}, 5.0f);
    Step(3);   // a frame may pass without a physics step
    EXPECT_FALSE(parcel->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_FALSE(cart->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(Bodies, ScriptPlacingABodyTeleportsIt) {
    Ground();
    GameObject* crate = Box("Crate", {0, 0.5f, 0});
    StepSeconds(0.5);
    // The pose is written straight to the transform of a simulated body. The simulation must take
    // it over; if it wrote its own pose back, the crate would return to x = 0 during the next half
    // second.
    crate->transform()->setPosition({20, 0.5f, 5});
    crate->transform()->setEulerAngles({0, 90, 0});
    StepSeconds(0.5);
    EXPECT_NEAR(crate->transform()->position().x, 20.0f, 0.01f);
    EXPECT_NEAR(crate->transform()->position().z, 5.0f, 0.01f);
    EXPECT_NEAR(crate->transform()->eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(Bodies, CentreOfMassMovesWithoutMovingTheObject) {
    Ground();
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {2, 1, 2}, 10.0f);
    auto* rb = crate->GetComponent<Rigidbody>();
    StepSeconds(0.5);
    const glm::vec3 before = crate->transform()->position();
    for (int i = 0; i < 30; ++i) {
        // Bullet places a body's origin at its centre of mass, so each change shifts that origin
        // and the object's pose has to be corrected for it. Alternating the height for 30 frames
        // would let a small error per change add up. The 0.3 offset stays well inside the 2 m
        // base, so the crate does not tip.
        rb->setCenterOfMass({0, i % 2 ? -0.4f : 0.2f, 0.3f});
        Step();
    }
    EXPECT_NEAR(glm::length(crate->transform()->position() - before), 0.0f, 0.01f);
    // The crate is not turned, so the local z offset adds directly to its world position.
    EXPECT_NEAR(rb->worldCenterOfMass().z, before.z + 0.3f, 0.01f);
}

TEST_F(Bodies, ExplosionPushesBodiesAwayFromItsCentre) {
    const glm::vec3 centre(0, 5, 0);
    std::vector<Rigidbody*> near;
    for (const glm::vec3& offset : {glm::vec3(2, 0, 0), glm::vec3(0, 0, -3), glm::vec3(-1, 1, 1)}) {
        auto* rb = Box("Piece", centre + offset)->GetComponent<Rigidbody>();
        // Without gravity the blast is the only source of velocity, so direction and speed can be
        // checked exactly.
        rb->useGravity = false;
        near.push_back(rb);
    }
    // At 20 m this body is outside the 10 m radius and must get no push at all, hence the exact
    // comparison with zero at the end.
    auto* far = Box("Far", centre + glm::vec3(20, 0, 0))->GetComponent<Rigidbody>();
    far->useGravity = false;
    for (Rigidbody* rb : near) rb->AddExplosionForce(500.0f, centre, 10.0f);
    far->AddExplosionForce(500.0f, centre, 10.0f);
    Step(2);
    for (Rigidbody* rb : near) {
        const glm::vec3 away = rb->transform()->position() - centre;
        EXPECT_GT(glm::dot(rb->velocity(), glm::normalize(away)), 1.0f);
        // The cross product with a unit vector has the length of the sideways part of the
        // velocity; near zero means the push was purely radial.
        EXPECT_NEAR(glm::length(glm::cross(rb->velocity(), glm::normalize(away))), 0.0f, 0.01f);
    }
    // Applied as a force for one step: 500 N × (1 − 2/10) over 0.02 s on 1 kg.
    EXPECT_NEAR(glm::length(near[0]->velocity()), 8.0f, 0.1f);
    EXPECT_EQ(far->velocity(), glm::vec3(0.0f));
}

TEST_F(Bodies, TimeScaleSlowsAndFreezesTheWorld) {
    auto fallAfterHalfSecond = [this](float scale) {
        // A fresh scene per run, so that the crate of the run before cannot be in the way of the
        // new one at the same place.
        world->SetActiveScene(std::make_unique<Scene>());
        GameObject* crate = Box("Crate", {0, 10, 0});
        Time::timeScale = scale;
        StepSeconds(0.5);
        // The scale is static and outlives the scene, so it is put back before the lambda returns.
        Time::timeScale = 1.0f;
        return 10.0f - crate->transform()->position().y;
    };
    const float normal = fallAfterHalfSecond(1.0f);
    const float slow = fallAfterHalfSecond(0.2f);
    // Free fall is ½·g·t²: 0.5 s at full speed gives about 1.23 m. StepSeconds counts unscaled
    // time, so at 0.2 the world advances 0.1 s and the crate falls about 0.05 m.
    EXPECT_NEAR(normal, 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_NEAR(slow, 0.5f * 9.81f * 0.01f, 0.03f);   // a fifth of the time: a 25th of the fall
    EXPECT_EQ(fallAfterHalfSecond(0.0f), 0.0f);
}

TEST_F(Bodies, TwoRunsOfTheSameSceneEndAlike) {
    auto run = [this] {
        // The old world is destroyed before the new one is made; assigning directly would build
        // the second while the first still exists. The clock is reset in between so that both runs
        // start from the same time.
        world.reset();
        Time::Reset();
        world = std::make_unique<World>();
        Ground();
        // Offsets of up to 0.6 m in x and 0.2 m in z make the crates land off centre and tumble,
        // which turns a tiny difference between runs into a visible one.
        for (int i = 0; i < 12; ++i) Box("Crate", {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
        Truck t = MakeTruck({5, 0.5f, 0});
        t.drive(1500.0f);
        t.steer(15.0f);
        std::vector<glm::vec3> out;
        for (int f = 0; f < 180; ++f) {
            if (f == 90) t.drive(0.0f, 3000.0f);
            Step();
        }
        // The positions are compared by index, so the objects must also be visited in the same
        // order in both runs.
        scene().ForEachObject([&](GameObject* g) { out.push_back(g->transform()->position()); });
        return out;
    };
    const auto a = run();
    const auto b = run();
    // Stops the test on a mismatch, since the loop below reads b with a's length.
    ASSERT_EQ(a.size(), b.size());
    // Exact equality on purpose: a tolerance would hide runs that have started to drift apart.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

TEST_F(Bodies, StaticTriangleMeshHoldsABody) {
    GameObject* floor = Create("Floor");
    // Two triangles make a 10 × 10 m square at y = 0. Both are wound so that the cross product of
    // their edges points up, towards the ball.
    floor->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    GameObject* ball = Create("Ball");
    ball->transform()->setPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>();
    StepSeconds(2.0);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, SceneFilesConfigureBodiesAndColliders) {
    LoadInline(R"({ "objects": [
        { "name": "Ground", "transform": { "position": [0, -0.5, 0] },
          "components": [ { "type": "BoxCollider", "size": [50, 1, 50] } ] },
        { "name": "Crate", "transform": { "position": [0, 4, 0] },
          "components": [ { "type": "Rigidbody", "mass": 20, "drag": 0.5 },
                          { "type": "SphereCollider", "radius": 0.25, "center": [0, 0.25, 0] } ] } ] })");
    StepSeconds(3.0);
    // The sphere's centre is 0.25 above the object and its radius is 0.25, so its lowest point is
    // the object's origin. The ground's top is at -0.5 + 0.5 = 0, and the crate therefore rests at
    // y = 0, not at 0.25.
    EXPECT_NEAR(GameObject::Find("Crate")->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(Bodies, BodyKeptAcrossASceneLoadGoesOnFalling) {
    GameObject* crate = Box("Keeper", {0, 50, 0});
    StepSeconds(0.2);
    DontDestroyOnLoad(crate);
    // Replacing the active scene drops the old one; the crate, its body and its collider have to
    // survive that.
    world->SetActiveScene(std::make_unique<Scene>());
    const float y = crate->transform()->position().y;
    StepSeconds(0.5);
    // Half a second of fall from rest is already 1.2 m, so the 0.5 m bound holds with or without
    // the speed gained earlier; a body lost from the simulation would stay at y.
    EXPECT_LT(crate->transform()->position().y, y - 0.5f);
    EXPECT_TRUE(crate->GetComponent<BoxCollider>()->inWorld());
}

TEST_F(Bodies, CollidersAddedToAMeshFitIt) {
    // A stone's broken piece: one flat triangle, a box fitted by the engine, a body, a push.
    auto tri = std::make_shared<Mesh>();
    tri->setVertices({{0, 0, 0}, {2, 0, 0}, {0, 0, 1}});
    // The same triangle is listed twice with opposite winding, so it has a front on both sides.
    tri->setOneSubmesh({0, 1, 2, 2, 1, 0});
    Ground();
    GameObject* piece = Create("Triangle 0");
    piece->transform()->setPosition({0, 2, 0});
    piece->AddComponent<MeshFilter>()->setMesh(tri);
    // The MeshFilter must have its mesh before this line, because the box is fitted when it is
    // added. The vertices span 0 to 2 in x and 0 to 1 in z, which gives the centre (1, 0, 0.5).
    auto* box = piece->AddComponent<BoxCollider>();
    EXPECT_EQ(box->center, glm::vec3(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(box->size.x, 2.0f);
    EXPECT_EQ(box->size.z, 1.0f);
    EXPECT_GT(box->size.y, 0.0f);   // flat, with a sliver of thickness
    piece->AddComponent<Rigidbody>()->AddExplosionForce(20.0f, {0, 1, 0}, 10.0f);
    StepSeconds(2.0);
    EXPECT_TRUE(box->inWorld());
    // The box is centred on y = 0 and almost flat, so the piece lies on the ground with its origin
    // close to 0.
    EXPECT_NEAR(piece->transform()->position().y, 0.0f, 0.05f);

    GameObject* floor = Create("Floor");
    floor->AddComponent<MeshFilter>()->setMesh(tri);
    // SetMesh is not called here: the collider takes its 3 vertices and 6 indices from the
    // MeshFilter beside it.
    auto* mesh = floor->AddComponent<MeshCollider>();
    EXPECT_EQ(mesh->vertices().size(), 3u);
    EXPECT_EQ(mesh->indices().size(), 6u);
}

// Casts -------------------------------------------------------------------------------

// Boxes are met at their faces, turned, scaled or in a body's compound, as by any shape;
// a ray from inside a box and one at a sphere go on to hit as before.
TEST_F(Bodies, CastsMeetBoxesAtTheirFaces) {
    GameObject* turned = Box("Turned", {0, 0, 10}, {2, 2, 2}, 0.0f);
    turned->transform()->setEulerAngles({0, 45, 0});
    GameObject* cart = Box("Cart", {5, 0, 10}, {1, 1, 1}, 10.0f);
    cart->GetComponent<Rigidbody>()->isKinematic = true;
    Box("Lid", {5, 0, 8}, {3, 1, 0.5f}, 0.0f, false, cart->transform());
    GameObject* ball = Create("Ball");
    ball->transform()->setPosition({-5, 0, 10});
    ball->AddComponent<SphereCollider>()->radius = 1.0f;
    struct Case { glm::vec3 from; const char* name; float distance; glm::vec3 normal; };
    // Turned by 45°, the 2 m box has its nearest edge √2 before its centre, at 10 − √2. The ray
    // passes 0.2 to the side and meets the sloping face 0.2 later, at 10.2 − √2. The lid's face is
    // at 8 − 0.25 = 7.75, ahead of the cart's at 9.5. A distance of 0 marks the start inside a
    // box.
    const Case cases[] = {
        {{0.2f, 0, 0}, "Turned", 10.2f - std::sqrt(2.0f), {1, 0, -1}},
        {{5, 0, 0}, "Lid", 7.75f, {0, 0, -1}},
        {{-5, 0, 0}, "Ball", 9.0f, {0, 0, -1}},
        {{0, 0, 10}, "Turned", 0.0f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.from, {0, 0, 1}, hit);
        if (c.distance == 0.0f) {   // from inside: whatever Bullet's cast gives, never a wrong object
            EXPECT_TRUE(!found || hit.gameObject()->name == c.name);
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(hit.gameObject()->name, c.name);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.name;
        // The listed normals need not have unit length, so they are normalised first; a dot
        // product of 1 then means the same direction.
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.normal)), 1.0f, 1e-3f) << c.name;
    }
}

TEST_F(Bodies, CastsHonourMasksAndTriggers) {
    Layers::Define("Wall");
    Box("Near", {0, 0, 5}, glm::vec3(1.0f), 0.0f);
    GameObject* ignored = Box("Ignored", {0, 0, 10}, glm::vec3(1.0f), 0.0f);
    ignored->setLayer(Layers::kIgnoreRaycast);
    GameObject* wall = Box("Wall", {0, 0, 15}, glm::vec3(1.0f), 0.0f);
    wall->setLayer(Layers::NameToLayer("Wall"));
    // Along the ray the order is Zone at 2, Near at 5, Ignored at 10 and Wall at 15, so the name
    // that is hit shows which objects a cast skipped.
    Trigger("Zone", {0, 0, 2}, glm::vec3(1.0f));
    const glm::vec3 o(0.0f), fwd(0, 0, 1);

    RaycastHit hit;
    // By default the trigger in front is passed, and the ray stops at Near's face, 5 − 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast(o, fwd, hit));
    EXPECT_EQ(hit.gameObject()->name, "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // A range of 4 ends half a metre before that face.
    EXPECT_FALSE(Physics::Raycast(o, fwd, 4.0f));
    ASSERT_TRUE(Physics::Raycast(o, fwd, hit, Physics::kInfinity, Layers::GetMask({"Wall"})));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    ASSERT_TRUE(Physics::Raycast(o, fwd, hit, 100.0f, Physics::kDefaultRaycastLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject()->name, "Zone");

    GameObject::Find("Near")->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(o, fwd, hit));
    EXPECT_EQ(hit.gameObject()->name, "Wall");   // past "Ignore Raycast"
    EXPECT_TRUE(Physics::Raycast(o, fwd, hit, 100.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.gameObject()->name, "Ignored");

    // The wall's face is at 14.5: a line to 14 ends before it, having passed through Ignored, and
    // a line to 16 crosses it.
    EXPECT_FALSE(Physics::Linecast(o, {0, 0, 14}));
    EXPECT_TRUE(Physics::Linecast(o, {0, 0, 16}));
    // A zero vector has no direction to cast in and must give a miss.
    EXPECT_FALSE(Physics::Raycast(o, glm::vec3(0.0f)));
}

TEST_F(Bodies, CastsSeeTheLayerOfEachColliderOfABody) {
    GameObject* root = Box("Crane", {0, 0, 5}, glm::vec3(1.0f), 5.0f);
    root->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* hook = Box("Hook", {0, 3, 5}, glm::vec3(1.0f), 0.0f, false, root->transform());
    hook->setLayer(Layers::kIgnoreRaycast);
    RaycastHit hit;
    // The hook is part of the crane's body, yet its own layer decides: the default mask misses it
    // although the crane is on another layer.
    EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, 0, 1}, hit, 100.0f, Physics::kAllLayers));
    // The hit names the object that holds the collider, while rigidbody() gives the body on the
    // parent that it belongs to.
    EXPECT_EQ(hit.gameObject(), hook);
    EXPECT_EQ(hit.rigidbody(), root->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), root);
}

TEST_F(Bodies, IgnoredLayerPairsPassThrough) {
    Ground();
    const int ghost = Layers::Define("Ghost");
    Physics::IgnoreLayerCollision(Layers::kDefault, ghost);
    GameObject* g = Box("Ghost", {0, 2, 0});
    g->setLayer(ghost);
    GameObject* crate = Box("Crate", {3, 2, 0});
    StepSeconds(1.0);
    // Nothing stops the ghost, which falls about 4.9 m from y = 2 in one second and ends well
    // below the ground.
    EXPECT_LT(g->transform()->position().y, -1.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    Physics::IgnoreLayerCollision(Layers::kDefault, ghost, false);
    EXPECT_TRUE(Physics::LayersCollide(Layers::kDefault, ghost));
}

TEST_F(Bodies, DebugLinesCoverBodiesTriggersWheelsAndCasts) {
    Ground();
    Trigger("Zone", {5, 1, 0});
    MakeTruck();
    // Recording has to be on before a cast is made for the cast to appear among the lines.
    Physics::SetRecordCasts(true);
    Step();
    Physics::Raycast({0, 5, 0}, {0, -1, 0});
    Step();
    std::vector<DebugLine> lines;
    for (unsigned flag : {Physics::DebugBodies, Physics::DebugStatic, Physics::DebugTriggers, Physics::DebugWheels}) {
        Physics::GetDebugLines(lines, flag);
        EXPECT_FALSE(lines.empty()) << flag;
    }
    // One line is expected although there was a cast before the previous step too: that one must
    // be gone by now, and the reused vector must be refilled, not added to.
    Physics::Raycast({0, 5, 0}, {0, -1, 0});
    Step();
    Physics::GetDebugLines(lines, Physics::DebugCasts);
    EXPECT_EQ(lines.size(), 1u);
}

// Bad input ------------------------------------------------------------------------------

TEST_F(Bodies, BadInputWarnsByNameAndKeepsTheWorldSound) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        std::function<void(GameObject*)> spoil;
        const char* words;
        bool falls;   // the spoilt object still falls
    };
    // A bad mass or position must stop the body where it is. A box without size leaves the body
    // falling, and a NaN velocity must not keep it from falling on.
    const std::vector<Case> cases = {
        {"zero mass", [](GameObject* g) { g->GetComponent<Rigidbody>()->mass = 0.0f; }, "mass", false},
        {"negative mass", [](GameObject* g) { g->GetComponent<Rigidbody>()->mass = -5.0f; }, "mass", false},
        {"NaN mass", [nan](GameObject* g) { g->GetComponent<Rigidbody>()->mass = nan; }, "mass", false},
        {"zero-size box", [](GameObject* g) { g->GetComponent<BoxCollider>()->size = glm::vec3(0.0f); }, "size", true},
        {"NaN position", [nan](GameObject* g) { g->transform()->setPosition({nan, 1, 0}); }, "transform", false},
        {"NaN velocity", [nan](GameObject* g) { g->GetComponent<Rigidbody>()->setVelocity({nan, 0, 0}); }, "velocity",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->SetActiveScene(std::make_unique<Scene>());
        // Several cases expect a "mass" warning about the same object name, so the memory of
        // warnings already given is cleared for each case.
        Log::ResetOnce();
        WarningLog warnings;
        Ground();
        GameObject* bad = Box("Spoilt", {0, 3, 0});
        GameObject* good = Box("Sound", {3, 3, 0});
        // The crates fall about 0.05 m before the damage is done. A body that then stops stays
        // near 2.95 and one that goes on passes 2.5, which is the limit tested below.
        StepSeconds(0.1);
        c.spoil(bad);
        StepSeconds(2.0);
        // The bad value stays in place for 2 s of frames, yet it must be reported once, not once
        // per frame.
        EXPECT_EQ(warnings.countWith({"'Spoilt'", c.words}), 1u);
        EXPECT_NEAR(good->transform()->position().y, 0.5f, 0.05f);
        const glm::vec3 p = bad->transform()->position();
        // A transform that still reads NaN has no height to compare, so the check is left out for
        // it.
        if (std::isfinite(p.x)) {
            EXPECT_EQ(p.y < 2.5f, c.falls) << p.y;
        }
        std::vector<DebugLine> lines;
        Physics::GetDebugLines(lines);
        for (const DebugLine& l : lines) ASSERT_TRUE(std::isfinite(l.from.x) && std::isfinite(l.to.y));
        EXPECT_TRUE(std::isfinite(good->GetComponent<Rigidbody>()->velocity().y));
    }
}

TEST_F(Bodies, BadStaticShapesAreLeftOut) {
    WarningLog warnings;
    GameObject* flat = Box("Flat", {0, 0, 0}, {0, 0, 0}, 0.0f);
    GameObject* lost = Box("Lost", {0, 0, 0}, glm::vec3(1.0f), 0.0f);
    lost->transform()->setPosition({0, std::nanf(""), 0});
    GameObject* empty = Create("Empty");
    empty->AddComponent<MeshCollider>();
    Step(2);
    EXPECT_FALSE(flat->GetComponent<BoxCollider>()->inWorld());
    EXPECT_FALSE(lost->GetComponent<BoxCollider>()->inWorld());
    EXPECT_FALSE(empty->GetComponent<MeshCollider>()->inWorld());
    EXPECT_EQ(warnings.countWith({"'Flat'"}), 1u);
    EXPECT_EQ(warnings.countWith({"'Lost'", "transform"}), 1u);
    EXPECT_EQ(warnings.countWith({"'Empty'", "mesh"}), 1u);
    // The ray runs down through the origin, where both Flat and Lost were placed, so a miss shows
    // that neither is in the world.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    // A finite position is enough to bring the collider back at the next step, without adding it
    // again.
    lost->transform()->setPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

} // namespace
} // namespace gb::test
