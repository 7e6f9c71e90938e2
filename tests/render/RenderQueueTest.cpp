/*
 * Checks how a scene's mesh renderers become draw items, and which of them a camera and the shadow
 * map then take. Collect() gathers the items with their meshes, materials and textures, and the
 * tests call it again after changing an object. Select() and SelectCasters() filter those items by
 * frustum and choose a mesh by its size on screen or in the map; the references they return hold
 * an index into items(), so they belong to the queue as last collected.
 */
#include "TestWorld.h"
#include "anim/WarningLog.h"

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace gb::test {
namespace {

// Loads one scene for each test: sound and faulty objects at z 10, glass at 30, a box behind the
// origin at -10, and three objects that must yield no item.
class Queue : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LoadInline(R"({ "objects": [
            { "name": "Crate", "transform": { "position": [0, 0, 10] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "texture": "wood" } ] } ] },
            { "name": "Off", "components": [ { "type": "MeshFilter", "mesh": "box" }, { "type": "MeshRenderer", "enabled": false } ] },
            { "name": "Hidden", "active": false, "components": [ { "type": "MeshFilter", "mesh": "box" }, { "type": "MeshRenderer" } ] },
            { "name": "NoMesh", "components": [ { "type": "MeshRenderer" } ] },
            { "name": "Broken", "transform": { "position": [0, 0, 10] }, "components": [
                { "type": "MeshFilter", "mesh": { "vertices": [[0,0,0],[2,4,0],[2,0,6]], "submeshes": [[0, 1, 9]] } },
                { "type": "MeshRenderer" } ] },
            { "name": "Painted", "transform": { "position": [0, 0, 10] }, "components": [ { "type": "MeshFilter", "mesh": "sphere" },
                { "type": "MeshRenderer", "materials": [ { "texture": "marble" } ] } ] },
            { "name": "Stone", "transform": { "position": [0, 0, 10] }, "components": [
                { "type": "MeshFilter", "mesh": { "vertices": [[0,0,0],[0,1,0],[1,0,0],[1,1,0]], "submeshes": [[0,1,2],[2,1,3]] } },
                { "type": "MeshRenderer", "materials": [ { "color": "#ff0000" }, { "color": "#00ff0080" } ] } ] },
            { "name": "Far glass", "transform": { "position": [0, 0, 30] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "color": "#ffffff40" } ] } ] },
            { "name": "Behind", "transform": { "position": [0, 0, -10] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer" } ] } ] })");
    }
    // Hidden is inactive and is looked up here too, so the walk has to reach inactive objects. An
    // unknown name gives null, which itemOf() does not check for.
    GameObject* object(const std::string& name) {
        GameObject* found = nullptr;
        scene().ForEachObject([&](GameObject* g) { if (g->name == name) found = g; });
        return found;
    }
    // Knows an object's item by the address of its material together with the submesh number, and
    // gives null when the queue has none. The result points into the queue's own list, so look it
    // up again after another Collect().
    const DrawItem* itemOf(const RenderQueue& q, const std::string& name, int submesh = 0) {
        const auto* r = object(name)->GetComponent<MeshRenderer>();
        for (const DrawItem& d : q.items())
            if (d.material == &r->materialFor(submesh) && d.submesh == submesh) return &d;
        return nullptr;
    }
};

TEST_F(Queue, CollectsWhatIsSwitchedOnAndMendsFaultyMeshesAndTextures) {
    // Stands before the first Collect() so that the warnings raised there are counted.
    WarningLog log;
    RenderQueue q;
    q.Collect();
    q.Collect();   // a second frame warns no more
    EXPECT_EQ(itemOf(q, "Off"), nullptr);
    EXPECT_EQ(itemOf(q, "Hidden"), nullptr);
    EXPECT_EQ(itemOf(q, "NoMesh"), nullptr);

    const DrawItem* crate = itemOf(q, "Crate");
    ASSERT_NE(crate, nullptr);
    // A texture is an index into textures(), with -1 for none, so it is checked before it is used.
    ASSERT_GE(crate->texture, 0);
    EXPECT_EQ(q.textures()[static_cast<size_t>(crate->texture)], "wood");

    // The broken mesh draws as a box over its bounds, where the object stands.
    const DrawItem* broken = itemOf(q, "Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->mesh, Mesh::Primitive("box").get());
    // The vertices span (0, 0, 0) to (2, 4, 6), so the box is scaled by 2, 4 and 6.
    EXPECT_NEAR(broken->model[0][0], 2.0f, 1e-5f);
    EXPECT_NEAR(broken->model[1][1], 4.0f, 1e-5f);
    EXPECT_NEAR(broken->model[2][2], 6.0f, 1e-5f);
    // The middle of those bounds, (1, 2, 3), moved by the object's position, (0, 0, 10).
    EXPECT_EQ(glm::vec3(broken->model[3]), glm::vec3(1, 2, 13));
    EXPECT_EQ(log.countWith({"'Broken'", "submesh 0 uses vertex 9 of 3", "plain box"}), 1u);

    const DrawItem* painted = itemOf(q, "Painted");
    ASSERT_NE(painted, nullptr);
    // An unknown texture costs the object only its texture: the sphere is still drawn.
    EXPECT_EQ(painted->texture, -1);
    EXPECT_EQ(log.countWith({"'marble'", "'Painted'"}), 1u);
    // One warning for the mesh and one for the texture, so nothing else in the scene raised any.
    EXPECT_EQ(log.count(), 2u);

    // Each submesh with its own material; a material with alpha is transparent.
    const DrawItem* first = itemOf(q, "Stone", 0);
    const DrawItem* second = itemOf(q, "Stone", 1);
    ASSERT_TRUE(first && second);
    // "#ff0000" has no alpha digits and counts as opaque; "#00ff0080" ends in 80, about half.
    EXPECT_FALSE(first->transparent);
    EXPECT_TRUE(second->transparent);

    // Switching a renderer off (the object stays active) takes it out.
    GameObject::Find("Crate")->GetComponent<MeshRenderer>()->setEnabled(false);
    q.Collect();
    EXPECT_EQ(itemOf(q, "Crate"), nullptr);
}

TEST_F(Queue, ACameraSeesWhatIsInFrontOnItsLayersTransparentFarToNear) {
    GameObject* camObj = Create("Cam");
    Camera* cam = camObj->AddComponent<Camera>();
    RenderQueue q;
    q.Collect();
    // The view matrix stands on the right because it applies first: world to camera, then camera
    // to clip space.
    const glm::mat4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    std::vector<DrawRef> opaque, transparent;
    // A DrawRef leads back to an object only through its item's material, so names are found by
    // comparing material addresses, in the order of the list.
    const auto names = [&](const std::vector<DrawRef>& list) {
        std::vector<std::string> out;
        for (const DrawRef& r : list)
            for (const char* n : {"Crate", "Broken", "Painted", "Stone", "Far glass", "Behind"})
                for (GameObject* g : {object(n)})
                for (const auto& m : g->GetComponent<MeshRenderer>()->materials)
                    if (&m == q.items()[static_cast<size_t>(r.item)].material) out.push_back(g->name);
        return out;
    };
    q.Select(Frustum::FromMatrix(viewProj), cam->cullingMask, camObj->transform()->position(), 600.0f, opaque, transparent);
    EXPECT_EQ(opaque.size(), 4u);   // crate, stand-in box, sphere, stone's first part; not the one behind
    for (const auto& n : names(opaque)) EXPECT_NE(n, "Behind");
    // The glass at 30 m comes before the part of Stone at 10 m, since blending needs what lies
    // behind to be drawn already.
    EXPECT_EQ(names(transparent), (std::vector<std::string>{"Far glass", "Stone"}));
    // Opaque items come grouped by mesh, so equal meshes sit side by side.
    for (size_t i = 1; i + 1 < opaque.size(); ++i) {
        if (opaque[i].mesh == opaque[i - 1].mesh) continue;
        // Where the mesh changes at i, the one before it must not turn up again further on.
        for (size_t j = i + 1; j < opaque.size(); ++j) EXPECT_NE(opaque[j].mesh, opaque[i - 1].mesh);
    }
    GameObject::Find("Crate")->setLayer(Layers::kWater);
    q.Collect();
    q.Select(Frustum::FromMatrix(viewProj), ~(1 << Layers::kWater), camObj->transform()->position(), 600.0f, opaque,
             transparent);
    // The mask has a bit for each layer and here lacks only water's, so the crate drops out. The
    // lists were still full from the first call: 3 and not 7 shows that Select() replaces their
    // contents.
    EXPECT_EQ(opaque.size(), 3u);
}

// The shadow map covers the view ahead: a caster behind the camera or past the shadow
// distance is left out of it, one inside is in; glass casts nothing.
TEST_F(Queue, ShadowCastersAreThoseInTheLightsVolume) {
    RenderQueue q;
    q.Collect();
    // Fits the light's volume to a view from the origin along +Z, 40 m deep, and names which of
    // three objects cast into it. Other casters, such as the sphere, are passed over.
    const auto casters = [&](const glm::vec3& lightDirection) {
        std::vector<DrawRef> out;
        q.SelectCasters(Frustum::FromMatrix(FitShadow({0, 0, 0}, {0, 0, 1}, lightDirection, 40.0f, 1024)), 25.0f, out);
        std::vector<std::string> names;
        for (const DrawRef& r : out)
            for (const char* n : {"Crate", "Far glass", "Behind"})
                if (q.items()[static_cast<size_t>(r.item)].material == &object(n)->GetComponent<MeshRenderer>()->materialFor(0))
                    names.push_back(n);
        return names;
    };
    // The glass at 30 m is within the 40 m, so its transparency is what keeps it out.
    for (const glm::vec3 sun : {glm::vec3(0, -1, 0), glm::vec3(0.3f, -1, 0.4f), glm::vec3(-0.5f, -0.6f, -0.2f)})
        EXPECT_EQ(casters(sun), std::vector<std::string>{"Crate"}) << sun.x << ", " << sun.y << ", " << sun.z;
    GameObject::Find("Crate")->transform()->setPosition({0, 0, 60});
    q.Collect();
    EXPECT_TRUE(casters({0, -1, 0}).empty());
}

// Round primitives far away or small on screen, and in the shadow map, draw coarser.
TEST_F(Queue, LevelOfDetailFollowsTheSizeOnScreen) {
    // Level 0 is the full mesh. The sizes are radii in pixels, and a level covers a span of them:
    // 20 and 10 both give 2.
    const std::pair<float, int> levels[] = {{100.0f, 0}, {40.0f, 1}, {20.0f, 2}, {10.0f, 2}, {5.0f, 3}};
    for (const auto& [pixels, level] : levels) EXPECT_EQ(RenderQueue::DetailFor(pixels), level) << pixels << " pixels";
    Camera* cam = Create("Cam")->AddComponent<Camera>();
    const Frustum view = Frustum::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
    RenderQueue q;
    q.Collect();
    const DrawItem* painted = itemOf(q, "Painted");   // a sphere of diameter 1, 10 m ahead
    ASSERT_NE(painted, nullptr);
    // The distance from the start of the list is the index that DrawRef::item holds; it is good
    // until the next Collect().
    const int index = static_cast<int>(painted - q.items().data());
    // Returns the mesh picked for the sphere, or null if it was not selected. A mask of -1 has
    // every bit set and so lets all layers through.
    const auto chosen = [&](float pixelsPerRadian) {
        std::vector<DrawRef> opaque, transparent;
        q.Select(view, -1, {0, 0, 0}, pixelsPerRadian, opaque, transparent);
        for (const DrawRef& r : opaque)
            if (r.item == index) return r.mesh;
        // Both returns of a lambda without a declared return type must have the same type, hence
        // the cast.
        return static_cast<const Mesh*>(nullptr);
    };
    const Mesh& sphere = *Mesh::Primitive("sphere");
    // The outline's radius is 0.5 m: 70 pixels at 1,400 pixels per radian (where the bounding
    // sphere, sqrt(3) / 2 m, would count 121), 10 at 200.
    EXPECT_EQ(chosen(1400.0f), &sphere);
    // 0.5 m at 10 m is 0.05 radians, which makes 35 pixels at 700 per radian.
    EXPECT_EQ(chosen(700.0f), Mesh::Detail(sphere, 1));
    EXPECT_EQ(chosen(200.0f), Mesh::Detail(sphere, 2));
    // A caster goes one level coarser at the same size: 70 texels across its radius.
    const std::pair<float, int> casterLevels[] = {{140.0f, 0}, {70.0f, 1}, {40.0f, 2}, {10.0f, 3}};
    for (const auto& [texels, level] : casterLevels) EXPECT_EQ(RenderQueue::CasterDetailFor(texels), level) << texels << " texels";
    std::vector<DrawRef> casters;
    // The 140 is texels per metre: times the radius of 0.5 m it gives 70 texels, level 1 in the
    // table above.
    q.SelectCasters(Frustum::FromMatrix(FitShadow({0, 0, 0}, {0, 0, 1}, {0, -1, 0}, 40.0f, 1024)), 140.0f, casters);
    const auto caster = std::find_if(casters.begin(), casters.end(), [&](const DrawRef& r) { return r.item == index; });
    ASSERT_NE(caster, casters.end());
    EXPECT_EQ(caster->mesh, Mesh::Detail(sphere, 1));
}

TEST_F(Queue, CollidersReadTheShownMeshAndNothingFromABrokenOne) {
    MeshGeometry stone, broken, none;
    ASSERT_TRUE(Physics::ReadMesh(*GameObject::Find("Stone"), stone));
    EXPECT_EQ(stone.vertices.size(), 4u);
    // The two submeshes are joined into one index list over the shared vertices.
    EXPECT_EQ(stone.indices, (std::vector<unsigned>{0, 1, 2, 2, 1, 3}));
    EXPECT_FALSE(Physics::ReadMesh(*GameObject::Find("Broken"), broken));
    EXPECT_FALSE(Physics::ReadMesh(*GameObject::Find("NoMesh"), none));
}

} // namespace
} // namespace gb::test
