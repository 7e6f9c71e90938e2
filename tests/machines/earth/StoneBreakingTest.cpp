// Stone breaking, delayed drops and the dropped-surface check, and the scene's contact
// bindings they rely on.
#include "state/SpineWorld.h"

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/machines/earth/checkdropedsurface.h"
#include "scripts/machines/earth/cudedropscript.h"
#include "scripts/machines/earth/stoneDestructor.h"
#include "scripts/state/GameCompleteScript.h"

namespace gb::test {
namespace {

// Fixture for breaking a stone into triangles. Stone builds a mesh with two coloured submeshes and
// keeps its stoneDestructor, SplitMesh does the break, and Pieces collects the results by name so
// that tests can compare them with the source mesh.
class StoneBreaking : public SpineWorld {
protected:
    void TearDown() override {
        // The break slows the global time scale and some tests end while it is still slow. Without
        // this line the next test would run at a fifth of its speed.
        Time::timeScale = 1.0f;
        SpineWorld::TearDown();
    }
    // A stone of two submeshes: a box's first four triangles red, the rest blue.
    GameObject* Stone(glm::vec3 scale) {
        GameObject* g = Create("Stone");
        g->transform()->setPosition({0, 5, 0});
        g->transform()->setLocalScale(scale);
        // Works on a copy, because the submeshes are rewritten below and the shared box primitive
        // must stay as it is.
        auto mesh = Mesh::Copy(*Mesh::Primitive("box"));
        // Taken by value before the submeshes change. The box has 12 triangles, so 36 indices: the
        // first 12 make 4 triangles for submesh 0 and the other 24 make 8 for submesh 1.
        const std::vector<std::uint32_t> all = mesh->triangles();
        mesh->setSubMeshCount(2);
        mesh->SetTriangles({all.begin(), all.begin() + 12}, 0);
        mesh->SetTriangles({all.begin() + 12, all.end()}, 1);
        g->AddComponent<MeshFilter>()->setMesh(mesh);
        auto* renderer = g->AddComponent<MeshRenderer>();
        renderer->materials.resize(2);
        renderer->materials[0].color = Color{1, 0, 0, 1};
        renderer->materials[1].color = Color{0, 0, 1, 1};
        stone = g->AddComponent<stoneDestructor>();
        return g;
    }
    // Returns the pieces in the order in which the scene visits its objects. The first test relies
    // on the pieces of submesh 0 coming before those of submesh 1.
    std::vector<GameObject*> Pieces() {
        std::vector<GameObject*> out;
        scene().ForEachObject([&](GameObject* g) { if (g->name.starts_with("Triangle ")) out.push_back(g); });
        return out;
    }
    stoneDestructor* stone = nullptr;
};

TEST_F(StoneBreaking, EachTriangleBecomesAPieceWithTheMaterialAndNumberOfItsSubmesh) {
    Stone({900, 900, 900})->setLayer(Layers::Define("Debris"));
    Step();
    stone->SplitMesh();
    const std::vector<GameObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 12u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* p = pieces[i];
        const bool first = i < 4;
        // The number starts again with each submesh. Piece 5 of the list is the second triangle of
        // submesh 1, so it is called "Triangle 1" and is blue.
        EXPECT_EQ(p->name, "Triangle " + std::to_string(first ? i : i - 4));
        EXPECT_EQ(p->GetComponent<MeshRenderer>()->materials.at(0).color.b, first ? 0.0f : 1.0f);
        // The stone is scaled by 900, yet each piece has scale 1 and sits at the stone's own
        // position.
        EXPECT_NEAR(glm::distance(p->transform()->localScale(), glm::vec3(1)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(p->transform()->position(), glm::vec3(0, 5, 0)), 0.0f, 1e-4f);
        const Mesh* m = p->GetComponent<MeshFilter>()->sharedMesh.get();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->vertexCount(), 3);
        // The same three vertices are listed twice with opposite winding, so a flying piece can be
        // seen from both sides.
        EXPECT_EQ(m->GetTriangles(0), (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 0}));
        EXPECT_NE(p->GetComponent<BoxCollider>(), nullptr);
        EXPECT_NE(p->GetComponent<Rigidbody>(), nullptr);
        EXPECT_EQ(p->layer(), Layers::NameToLayer("Debris"));
        // Time left until the scheduled destruction. It may differ from piece to piece, so only
        // the range of 5 to 10 is checked.
        const double life = scene().pendingDestroyTime(p) - Time::time;
        EXPECT_GE(life, 5.0);
        EXPECT_LE(life, 10.0);
    }
}

// The stone hides, the game slows to a fifth for 0.8 s of game time (4 s real), then the
// stone goes and time runs at full speed; the pieces fly out from the centre.
TEST_F(StoneBreaking, TheBreakRunsInSlowMotionThenTheStoneGoes) {
    GameObject* g = Stone({900, 900, 900});
    Step();
    stone->SplitMesh();
    EXPECT_FALSE(g->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    const std::vector<GameObject*> pieces = Pieces();
    // Real seconds: 3.9 at a fifth of the speed is 0.78 s of game time, just short of 0.8. The
    // further 0.2 below brings it to 0.82, just past it.
    StepSeconds(3.9);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    StepSeconds(0.2);
    EXPECT_EQ(GameObject::Find("Stone"), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    int outward = 0;
    // The pointers collected earlier are still good here: the pieces live for at least 5 s of game
    // time and less than 1 s has gone by.
    for (GameObject* p : pieces) {
        const glm::vec3 v = p->GetComponent<Rigidbody>()->velocity();
        // The piece's transform sits at the stone's centre, so its direction has to come from its
        // bounds. Height is left out of the product, because falling changes the vertical speed
        // whatever the push was.
        const glm::vec3 centre = p->GetComponent<MeshRenderer>()->bounds().center - glm::vec3(0, 5, 0);
        outward += glm::dot(glm::vec3(v.x, 0, v.z), glm::vec3(centre.x, 0, centre.z)) > 0.0f ? 1 : 0;
    }
    // Asks for a majority, at least 7 of the 12, and not for every piece.
    EXPECT_GT(outward, static_cast<int>(pieces.size()) / 2);
}

TEST_F(StoneBreaking, AStoneWithoutAMeshOrRendererDoesNotBreak) {
    GameObject* g = Create("bare");
    auto* s = g->AddComponent<stoneDestructor>();
    Step();
    s->SplitMesh();
    EXPECT_TRUE(Pieces().empty());
    // The time scale is checked too: slow motion without a break would leave the game slow for
    // nothing.
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

// A scene starts a break by binding: a tagged contact, on the other collider's object or its body's.
TEST_F(StoneBreaking, ContactEventsCallTheirBindingsOnceForATaggedContact) {
    GameObject* g = Stone({900, 900, 900});
    auto* events = g->AddComponent<ContactEvents>();
    events->tags = {"bullet", "Maincar"};
    Binding b;
    b.target = g;
    // The component and the method are found by these names, so renaming either one must be
    // followed here and in the scenes that bind them.
    b.component = "stoneDestructor";
    b.method = "SplitMesh";
    events->onEnter = {b};
    Step();
    GameObject* loose = Create("loose");
    events->OnTriggerEnter(loose->AddComponent<BoxCollider>());
    EXPECT_FALSE(events->fired());
    GameObject* car = Create("car");
    car->tag = "Maincar";
    car->AddComponent<Rigidbody>();
    GameObject* chassis = Create("Chassis", car->transform());
    // The collider's own object has no matching tag. The match comes from the car above it, which
    // carries the Rigidbody and the tag "Maincar".
    events->OnTriggerEnter(chassis->AddComponent<BoxCollider>());
    EXPECT_TRUE(events->fired());
    EXPECT_EQ(Pieces().size(), 12u);
    // The same contact again must not run the binding a second time, so the count stays at 12.
    events->OnTriggerEnter(chassis->GetComponent<BoxCollider>());
    EXPECT_EQ(Pieces().size(), 12u);
}

// Fixture for delayed drops. A crate carries both scripts: cudedropscript lets it fall some time
// after a touch, and checkdropedsurface reports to the results when it lands.
class Drops : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        results = Create("GameCompleteScript")->AddComponent<GameCompleteScript>();
        results->levelfail = Panel("FailPanel");
        GameObject* ground = Create("Ground");
        ground->tag = "Plan";
        // The box is 1 high and centred at -0.5, which puts the top of the ground at y = 0.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    }
    void TearDown() override {
        Time::timeScale = 1.0f;
        SpineWorld::TearDown();
    }
    GameObject* Crate(const std::string& tag) {
        GameObject* g = Create("Crate");
        g->tag = tag;
        g->transform()->setPosition({0, 3, 0});
        g->AddComponent<BoxCollider>();
        // Kinematic, so the crate hangs in the air at y = 3 until the countdown releases it.
        g->AddComponent<Rigidbody>()->isKinematic = true;
        g->AddComponent<cudedropscript>();
        g->AddComponent<checkdropedsurface>()->gamecond = results;
        return g;
    }
    // Each call makes a new object for the contact and tells only cudedropscript. The landing
    // contact comes from the physics.
    void Touch(GameObject* crate) {
        Collision c;
        c.gameObject = Create("jeep");
        crate->GetComponent<cudedropscript>()->OnCollisionEnter(c);
    }
    GameCompleteScript* results = nullptr;
};

TEST_F(Drops, ATouchedObstacleFallsAfterItsDelayAndTheFirstCountdownReleasesIt) {
    GameObject* crate = Crate("Untagged");
    Step();
    Touch(crate);
    StepSeconds(1.0);
    Touch(crate);   // a second contact starts a second countdown; the first still wins
    // 3.6 s after the first touch the crate still hangs, and 0.15 s later it is free. The second
    // countdown began 1 s later and could not have ended by then.
    StepSeconds(2.6);
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->isKinematic);
    StepSeconds(0.15);
    EXPECT_FALSE(crate->GetComponent<Rigidbody>()->isKinematic);
}

// Real fall: an untagged crate that lands on the "Plan" ground fails the level; one that
// still carries a tag does not.
TEST_F(Drops, AnUntaggedObjectLandingOnThePlanFailsTheLevel) {
    for (const char* tag : {"Untagged", "racks"}) {
        SCOPED_TRACE(tag);
        results->levelfail->SetActive(false);
        GameObject* crate = Crate(tag);
        Step();
        Touch(crate);
        // The countdown takes at most 3.75 s, as the test above shows, which leaves at least 1.75
        // s for the fall and the landing.
        StepSeconds(5.5);
        EXPECT_EQ(results->levelfail->activeSelf(), std::string(tag) == "Untagged");
        // Both passes share one world. Time is set back to full speed and the crate is removed at
        // once, so the second crate falls under the same conditions and onto bare ground.
        Time::timeScale = 1.0f;
        DestroyImmediate(crate);
    }
}

} // namespace
} // namespace gb::test
