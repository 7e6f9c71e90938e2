/*
 * Checks meshes from three sources: the built-in primitives at their levels of detail, meshes
 * filled by hand through the setters, and meshes and materials read from scene JSON into
 * MeshFilter and MeshRenderer. The primitive and hand-built tests need no scene and work on Mesh
 * directly, while the field tests load a small world first. One rule runs through them: a
 * primitive is a single mesh shared by its users, so a component edits a copy of its own and the
 * primitive keeps its shape. Bad data is expected to come back as a message, from Validate for a
 * mesh and from the loader's error list for a scene.
 */
#include "TestWorld.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace gb::test {
namespace {

using Json = nlohmann::json;

// Every triangle of every primitive faces outward: its winding agrees with its vertex
// normals, and the normals point away from the centre (the plane and quad: their facing).
TEST(Primitives, EveryLevelOfDetailFacesOutwardWithUnitNormalsAndTheDocumentedSizes) {
    // Bounds expected at every level of detail. A zero marks the flat axis: the plane lies across
    // y, the quad across z.
    const std::map<std::string, glm::vec3> sizes = {
        {"box", {1, 1, 1}},      {"sphere", {1, 1, 1}}, {"cylinder", {1, 2, 1}}, {"capsule", {1, 2, 1}},
        {"cone", {1, 1, 1}},     {"plane", {10, 0, 10}}, {"quad", {1, 1, 0}},
    };
    for (const auto& [name, size] : sizes)
        for (int level = 0; level < Mesh::kDetailLevels; ++level) {
            SCOPED_TRACE(name + " level " + std::to_string(level));
            auto shared = Mesh::Primitive(name);
            ASSERT_NE(shared, nullptr);
            const Mesh* mesh = Mesh::Detail(*shared, level);
            EXPECT_EQ(mesh->Validate(), "");
            EXPECT_EQ(mesh->primitive(), name);
            // Equal counts pass, so a shape may keep its triangles from one level to the next; it
            // may not gain any.
            if (level > 0) {
                EXPECT_LE(mesh->triangles().size(), Mesh::Detail(*shared, level - 1)->triangles().size());
            }
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh->bounds().size()[axis], size[axis], 0.04f);
            const auto& v = mesh->vertices();
            const auto& n = mesh->normals();
            const auto& idx = mesh->GetTriangles(0);
            for (const auto& normal : n) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
            for (size_t t = 0; t < idx.size(); t += 3) {
                const glm::vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
                // The cross product's length is twice the triangle's area and its direction
                // follows the winding. The area is checked first, because a zero vector has no
                // side to compare.
                const glm::vec3 face = glm::cross(b - a, c - a);
                ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3;
                // The sum is left unnormalised, since only the sign of the dot products below
                // matters.
                const glm::vec3 outward = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
                ASSERT_GT(glm::dot(face, outward), 0.0f) << "triangle " << t / 3 << " faces inward";
                // On a flat shape the line from the centre to a triangle lies in the surface, at
                // right angles to the normal, so the dot product would be 0 and fail the strict
                // test.
                if (name != "plane" && name != "quad") {
                    ASSERT_GT(glm::dot(outward, (a + b + c) / 3.0f - mesh->bounds().center), 0.0f);
                }
            }
        }
    EXPECT_LT(Mesh::Detail(*Mesh::Primitive("sphere"), 2)->triangles().size() * 4,
              Mesh::Primitive("sphere")->triangles().size());
    Mesh own;
    EXPECT_EQ(Mesh::Detail(own, 2), &own);   // only shared primitives have coarser levels
    EXPECT_EQ(Mesh::Primitive("cube"), Mesh::Primitive("cube"));   // shared, built once
    EXPECT_EQ(Mesh::Primitive("teapot"), nullptr);
}

TEST(MeshData, ValidateNamesWhatIsWrong) {
    struct Case { std::vector<glm::vec3> v; std::vector<glm::vec3> n; std::vector<std::uint32_t> idx; std::string want; };
    const std::vector<glm::vec3> tri = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const float inf = std::numeric_limits<float>::infinity();
    // An empty normals list is valid, as the first case shows; a list that is present must match
    // the vertex count. The second case lacks triangles too, yet the missing vertices are what
    // gets reported.
    const std::vector<Case> cases = {
        {tri, {}, {0, 1, 2}, ""},
        {{}, {}, {}, "it has no vertices"},
        {tri, {{0, 0, 1}}, {0, 1, 2}, "1 normals for 3 vertices"},
        {tri, {}, {0, 1}, "submesh 0 has 2 indices, not a multiple of 3"},
        {tri, {}, {0, 1, 7}, "submesh 0 uses vertex 7 of 3"},
        {tri, {}, {}, "it has no triangles"},
        {{{0, 0, 0}, {0, inf, 0}, {1, 0, 0}}, {}, {0, 1, 2}, "a vertex is not finite"},
    };
    for (const auto& c : cases) {
        Mesh m;
        m.setVertices(c.v);
        m.setNormals(c.n);
        // The setters take broken data as it is; the fault shows only when Validate runs.
        m.setOneSubmesh(c.idx);
        EXPECT_EQ(m.Validate(), c.want);
    }
}

TEST(MeshData, EveryChangeTakesAFreshVersionAndRecalculatedNormalsFaceTheWinding) {
    Mesh m;
    const auto v0 = m.version();
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    const auto v1 = m.version();
    m.SetTriangles({2, 1, 0}, 1);   // grows to two submeshes, the first empty
    EXPECT_EQ(m.subMeshCount(), 2);
    // The list runs over all submeshes in turn, so the empty first one adds nothing to it.
    EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{2, 1, 0}));
    // Replaces both submeshes with one wound the other way, which the normal expected at the end
    // relies on.
    m.setOneSubmesh({0, 1, 2});
    EXPECT_EQ(m.subMeshCount(), 1);
    m.RecalculateNormals();
    EXPECT_LT(v0, v1);
    EXPECT_LT(v1, m.version());
    EXPECT_NE(Mesh().version(), m.version());
    // cross((0,1,0), (1,0,0)) = (0,0,-1): the triangle faces a camera looking along +Z.
    EXPECT_NEAR(m.normals()[0].z, -1.0f, 1e-6f);
}

class MeshFields : public TestWorld {};

TEST_F(MeshFields, MeshFieldReadsPrimitivesAndArraysAndEditableCopiesSaveTheirArrays) {
    // The shard lists its one triangle twice with opposite windings, once per submesh, so index
    // order can be told apart after loading.
    LoadInline(R"({ "objects": [
        { "name": "Crate", "components": [ { "type": "MeshFilter", "mesh": "box" } ] },
        { "name": "Shard", "components": [ { "type": "MeshFilter", "mesh": {
            "vertices": [[0,0,0],[0,1,0],[1,0,0]], "uv": [[0,0],[0,1],[1,0]], "submeshes": [[0,1,2],[2,1,0]] } } ] } ] })");
    auto* crate = GameObject::Find("Crate")->GetComponent<MeshFilter>();
    auto* shard = GameObject::Find("Shard")->GetComponent<MeshFilter>();
    EXPECT_EQ(crate->sharedMesh, Mesh::Primitive("box"));
    ASSERT_NE(shard->sharedMesh, nullptr);
    EXPECT_EQ(shard->sharedMesh->subMeshCount(), 2);
    EXPECT_EQ(shard->sharedMesh->GetTriangles(1), (std::vector<std::uint32_t>{2, 1, 0}));

    // mesh() copies the shared primitive once; the primitive itself stays untouched.
    Mesh* own = crate->mesh();
    // A second call must return the same copy, or edits made through the first pointer would be
    // lost.
    EXPECT_EQ(crate->mesh(), own);
    own->setVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}});
    own->setOneSubmesh({0, 1, 2});
    // 24 is four corners for each of six faces; had the edit reached the shared box, the count
    // would be 3.
    EXPECT_EQ(Mesh::Primitive("box")->vertexCount(), 24);

    GameObject* clone = Instantiate(crate->gameObject());
    const MeshPtr copied = clone->GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_NE(copied, nullptr);
    // The clone gets equal arrays in a mesh of its own, so later edits to one do not show in the
    // other.
    EXPECT_NE(copied.get(), own);
    EXPECT_EQ(copied->vertices(), own->vertices());
    EXPECT_EQ(copied->GetTriangles(0), own->GetTriangles(0));
}

TEST_F(MeshFields, BadMeshAndMaterialValuesAreLoadErrorsWithTheirPath) {
    // Each case is one component with one bad value, paired with the start of the message it must
    // give. The path counts from the wrapper document below, hence object 0 and component 0
    // throughout.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({ "type": "MeshFilter", "mesh": "teapot" })", "/objects/0/components/0/mesh: unknown primitive 'teapot'"},
        {R"({ "type": "MeshFilter", "mesh": { "vertices": [[0,0]] } })", "/objects/0/components/0/mesh/vertices/0: expected a list of 3 numbers"},
        {R"({ "type": "MeshFilter", "mesh": { "submeshes": [[0, -1, 2]] } })", "/objects/0/components/0/mesh/submeshes/0: expected vertex indices"},
        {R"({ "type": "MeshRenderer", "materials": [ { "colour": "#ffffff" } ] })", "/objects/0/components/0/materials/0/colour: unknown key 'colour' of a material"},
        {R"({ "type": "MeshRenderer", "materials": [ { "color": "red" } ] })", "/objects/0/components/0/materials/0/color: expected a colour"},
        {R"({ "type": "MeshRenderer", "materials": [ { "roughness": 1.5 } ] })", "/objects/0/components/0/materials/0/roughness: expected a number from 0 to 1"},
        {R"({ "type": "MeshRenderer", "materials": [ { "metallic": -0.1 } ] })", "/objects/0/components/0/materials/0/metallic: expected a number from 0 to 1"},
    };
    for (const auto& [component, want] : cases) {
        std::string err;
        auto doc = Assets::ParseJson(R"({ "objects": [ { "components": [ )" + component + " ] } ] }", "f.json", err);
        // The text must parse, so that the error under test comes from loading the values and not
        // from the JSON syntax.
        ASSERT_TRUE(doc) << err;
        const auto errors = SceneLoader::LoadJson(*doc, "f.json").errors;
        ASSERT_EQ(errors.size(), 1u) << component;
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // message may run on after the expected part.
        EXPECT_EQ(errors[0].text().rfind("f.json: " + want, 0), 0u) << errors[0].text();
    }
}

TEST_F(MeshFields, RendererBoundsFollowTheTransformAndMaterialsServeEverySubmesh) {
    LoadInline(R"({ "objects": [ { "name": "Pillar", "transform": { "position": [5, 1, 0], "rotation": [0, 0, 90],
        "scale": [1, 3, 1] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
        { "type": "MeshRenderer", "materials": [ { "color": "#ff0000" }, { "color": "#00ff00", "texture": "brick",
          "mainTextureOffset": [0, 0.5] } ] } ] } ] })");
    auto* r = GameObject::Find("Pillar")->GetComponent<MeshRenderer>();
    // The unit box scaled to 1 x 3 x 1 and rolled 90 degrees about z measures 3 x 1 x 1 in the
    // world, still centred on its position.
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 3.0f, 1e-4f);   // the tall axis lies along x after the roll
    EXPECT_NEAR(b.size().y, 1.0f, 1e-4f);
    EXPECT_EQ(r->materialFor(0).color, Color(1, 0, 0));
    EXPECT_EQ(r->materialFor(1).mainTextureOffset, glm::vec2(0, 0.5f));
    // Only materials 0 and 1 exist; an index past the end gets the last one.
    EXPECT_EQ(r->materialFor(5).texture, "brick");
    r->materials.clear();
    EXPECT_EQ(r->materialFor(0), Material{});
    // With the list empty, material() adds an entry to write to, which the count of 1 confirms.
    r->material().color = Color::black();
    EXPECT_EQ(r->materials.size(), 1u);
}

} // namespace
} // namespace gb::test
