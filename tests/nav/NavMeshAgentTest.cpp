/*
 * Builds navigation meshes from simple boxes and triangles and checks the paths over them, both
 * through direct NavMesh queries and through an agent that walks frame by frame. The fixture
 * installs a walled yard as the geometry source, and tests that need other ground replace that
 * source or reset it to the default one, which reads the scene's colliders. The mesh is built from
 * whatever source is set when it is needed, so a change made after a first query has to be
 * followed by MarkDirty.
 */
#include "TestWorld.h"
#include "anim/WarningLog.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace gb::test {
namespace {

glm::mat4 at(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// A 40 × 40 m floor (top at y = 0) with a wall across the straight way from x = −8 to 8.
void Yard(Scene&, NavGeometry& g) {
    // AddBox takes a centre transform and half extents, so a centre at -0.5 with a half height of
    // 0.5 puts the top at y = 0.
    g.AddBox(at({0, -0.5f, 0}), {20, 0.5f, 20});
    // The wall spans x ±0.5, y 0 to 3 and z ±6, so the way round leads past z = 6 or z = -6.
    g.AddBox(at({0, 1.5f, 0}), {0.5f, 1.5f, 6});
}

class Nav : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        NavMesh::SetGeometrySource(Yard);
    }
    NavMeshAgent* MakeAgent(const glm::vec3& p) {
        GameObject* g = Create("enemy");
        g->transform()->setPosition(p);
        return g->AddComponent<NavMeshAgent>();
    }
};

TEST_F(Nav, AgentReachesAPointAroundAnObstacle) {
    NavMeshAgent* a = MakeAgent({-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    EXPECT_GT(a->pathCorners().size(), 2u);   // not straight through the wall
    // The straight line is 16 m. Even touching the wall's corners, the detour is 2 × √(7.5² + 6²)
    // + 1, about 20.2 m.
    EXPECT_GT(a->remainingDistance(), 16.5f);
    float fastest = 0.0f;
    // 60 steps make a second, so this is 20 s: enough to arrive and come to rest before the checks
    // below.
    for (int i = 0; i < 60 * 20; ++i) {
        Step();
        const glm::vec3 p = a->transform()->position();
        // Never inside the wall or its agent-radius margin.
        if (std::abs(p.x) < 0.5f + 0.45f) {
            EXPECT_GT(std::abs(p.z), 6.0f + 0.45f) << p.x << " " << p.z;
        }
        fastest = std::max(fastest, glm::length(a->velocity()));
    }
    EXPECT_NEAR(glm::distance(a->transform()->position(), glm::vec3(8, 0, 0)), 0.0f, 0.1f);
    EXPECT_LE(fastest, a->speed + 1e-3f);
    EXPECT_NEAR(glm::length(a->velocity()), 0.0f, 1e-3f);
    // Facing the way it last went: toward +x, coming back from round the wall's end.
    EXPECT_GT(a->transform()->forward().x, 0.3f);
}

TEST_F(Nav, StoppingDistanceAndScaledTime) {
    NavMeshAgent* a = MakeAgent({-8, 0, 10});
    // At z = 10 the way is straight and clear of the wall, so stopping 2 m short of x = 8 means
    // resting at x = 6.
    a->stoppingDistance = 2.0f;
    ASSERT_TRUE(a->SetDestination({8, 0, 10}));
    // The destination is already set, so only the zero time scale holds the agent still for these
    // two seconds.
    Time::timeScale = 0.0f;
    StepSeconds(2.0);
    EXPECT_EQ(a->transform()->position(), glm::vec3(-8, 0, 10));
    Time::timeScale = 1.0f;
    StepSeconds(10.0);
    EXPECT_NEAR(a->transform()->position().x, 6.0f, 0.15f);
    EXPECT_LT(a->remainingDistance(), 2.0f + 1e-3f);
}

TEST_F(Nav, DestinationOffTheMeshGoesToTheNearestReachablePoint) {
    NavMeshAgent* a = MakeAgent({-8, 0, 0});
    // The floor ends at z = 20 and the mesh stops an agent's radius before that. The call still
    // succeeds, and the agent halts short of the point asked for.
    ASSERT_TRUE(a->SetDestination({-8, 0, 19.9f}));   // within the floor's edge margin
    StepSeconds(10.0);
    const glm::vec3 p = a->transform()->position();
    EXPECT_NEAR(p.x, -8.0f, 0.2f);
    EXPECT_GT(p.z, 18.5f);
    EXPECT_LT(p.z, 19.9f);
}

TEST_F(Nav, NoMeshWarnsOnceNamingTheAgent) {
    // A source that adds nothing leaves no mesh to stand on. Two failed requests and a second of
    // stepping must give one warning between them.
    NavMesh::SetGeometrySource([](Scene&, NavGeometry&) {});
    WarningLog log;
    NavMeshAgent* a = MakeAgent({0, 0, 0});
    EXPECT_FALSE(a->SetDestination({5, 0, 0}));
    EXPECT_FALSE(a->SetDestination({6, 0, 0}));
    StepSeconds(1.0);
    EXPECT_EQ(a->transform()->position(), glm::vec3(0.0f));
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(log.countWith({"enemy"}), 1u);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(Nav, MarkDirtyRebuildsFromTheSource) {
    NavMeshAgent* a = MakeAgent({-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    EXPECT_GT(a->pathCorners().size(), 2u);
    NavMesh::SetGeometrySource([](Scene&, NavGeometry& g) { g.AddBox(at({0, -0.5f, 0}), {20, 0.5f, 20}); });
    // The mesh with the wall was built by the first request, so a new source alone is not enough.
    // ResetPath then drops the old route, so the corners counted below belong to the new one.
    NavMesh::MarkDirty(scene());
    a->ResetPath();
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    EXPECT_EQ(a->pathCorners().size(), 2u);   // the wall is gone: straight there
}

// A big floor spreads over many tiles; paths cross their seams.
TEST_F(Nav, PathsCrossTiles) {
    NavMesh::SetGeometrySource([](Scene&, NavGeometry& g) { g.AddBox(at({0, -0.5f, 0}), {60, 0.5f, 60}); });
    EXPECT_GT(NavMesh::TileCount(scene()), 4);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(scene(), {-55, 0, -55}, {55, 0, 55}, corners));
    EXPECT_NEAR(glm::distance(corners.back(), glm::vec3(55, 0, 55)), 0.0f, 0.2f);
    glm::vec3 hit;
    // The floor is 10 m below this point, outside the 2 m search distance. From y = 1 it is within
    // reach.
    EXPECT_FALSE(NavMesh::SamplePosition(scene(), {0, 10, 0}, 2.0f, hit));
    EXPECT_TRUE(NavMesh::SamplePosition(scene(), {0, 1, 0}, 2.0f, hit));
    EXPECT_NEAR(hit.y, 0.0f, 0.25f);
}

// The default source: solid static colliders count; triggers, bodies and hidden objects don't.
TEST_F(Nav, TheMeshComesFromSolidStaticColliders) {
    // Drops the yard set by the fixture and goes back to the default source.
    NavMesh::Reset();
    const auto box = [&](const char* name, glm::vec3 pos, glm::vec3 size) {
        GameObject* g = Create(name);
        g->transform()->setPosition(pos);
        g->transform()->setLocalScale(size);   // a unit box, scaled
        return g->AddComponent<BoxCollider>();
    };
    box("ground", {0, -0.5f, 0}, {40, 1, 40});
    box("wall", {0, 1.5f, 0}, {1, 3, 12});
    // The gate covers z 6 to 14, the crate -14 to -6 and the hidden box -20 to -10. If they
    // counted, the three probes below would land inside obstacles.
    box("gate", {0, 1.5f, 10}, {1, 3, 8})->isTrigger = true;
    box("crate", {0, 0.5f, -10}, {1, 1, 8})->gameObject()->AddComponent<Rigidbody>();
    box("hidden", {0, 1.5f, -15}, {1, 3, 10})->gameObject()->SetActive(false);
    glm::vec3 hit;
    // A reach of 0.3 m from the wall's middle cannot get past its half thickness of 0.5 m.
    EXPECT_FALSE(NavMesh::SamplePosition(scene(), {0, 0, 0}, 0.3f, hit));   // inside the wall
    for (glm::vec3 p : {glm::vec3(0, 0, 10), glm::vec3(0, 0, -10), glm::vec3(0, 0, -15)}) {
        ASSERT_TRUE(NavMesh::SamplePosition(scene(), p, 0.3f, hit)) << p.z;
        EXPECT_NEAR(hit.y, 0.0f, 1e-3f);   // on the real surface, not a voxel above it
    }
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(scene(), {-8, 0, 0}, {8, 0, 0}, corners));
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [](const glm::vec3& c) { return std::abs(c.z) > 6.0f; }));
}

// A ground mesh wound either way is walkable on its upper side.
TEST_F(Nav, GroundMeshesAreWalkableWhicheverWayTheyAreWound) {
    NavMesh::Reset();
    for (bool flipped : {false, true}) {
        GameObject* g = Create("terrain");
        auto* mc = g->AddComponent<MeshCollider>();
        std::vector<unsigned> tris = {0, 2, 1, 0, 3, 2};
        if (flipped) tris = {0, 1, 2, 0, 2, 3};
        // The quad rises from y = 0 at z = -10 to y = 1 at z = 10, so its middle lies at 0.5.
        mc->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 1, 10}, {-10, 1, 10}}, tris);
        NavMesh::MarkDirty(scene());
        glm::vec3 hit;
        ASSERT_TRUE(NavMesh::SamplePosition(scene(), {0, 0.5f, 0}, 0.5f, hit)) << flipped;
        EXPECT_NEAR(hit.y, 0.5f, 1e-3f);
        // Removed at once, so the flipped mesh is judged alone and not beside the first one.
        DestroyImmediate(g);
    }
}

} // namespace
} // namespace gb::test
