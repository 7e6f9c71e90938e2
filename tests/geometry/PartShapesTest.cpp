#include "TestWorld.h"

#include "platform/geometry/PartShapes.h"
#include "platform/io/Assets.h"
#include "platform/render/MeshFilter.h"

#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace gb::test {
namespace {

using Json = nlohmann::json;

// Vertices at one place (within 1e-5) share one id: pieces meet at seams and caps.
std::vector<int> weld(const std::vector<glm::vec3>& v) {
    std::map<std::tuple<long, long, long>, std::vector<int>> cells;
    std::vector<int> id(v.size());
    const auto cell = [](float x) { return static_cast<long>(std::floor(x * 1000.0f)); };
    for (size_t i = 0; i < v.size(); ++i) {
        id[i] = static_cast<int>(i);
        const long cx = cell(v[i].x), cy = cell(v[i].y), cz = cell(v[i].z);
        bool found = false;
        for (long dx = -1; dx <= 1 && !found; ++dx)
            for (long dy = -1; dy <= 1 && !found; ++dy)
                for (long dz = -1; dz <= 1 && !found; ++dz) {
                    auto it = cells.find({cx + dx, cy + dy, cz + dz});
                    if (it == cells.end()) continue;
                    for (int j : it->second)
                        if (glm::length(v[static_cast<size_t>(j)] - v[i]) < 1e-5f) { id[i] = id[static_cast<size_t>(j)]; found = true; break; }
                }
        cells[{cx, cy, cz}].push_back(static_cast<int>(i));
    }
    return id;
}

int root(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) i = parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    return i;
}

// What is wrong with a shape's mesh as a closed solid; empty when nothing is. Every edge
// is met once each way (closed, consistently wound), every triangle agrees with its
// corners' normals and has an area, normals are unit length, texture coordinates lie in
// 0..1, and each connected piece encloses a positive volume (its faces point outward).
std::string solidProblem(const Mesh& mesh) {
    if (std::string p = mesh.Validate(); !p.empty()) return p;
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    for (const auto& normal : n)
        if (std::abs(glm::length(normal) - 1.0f) > 1e-4f) return "a normal is not unit length";
    for (const auto& t : mesh.uv())
        if (t.x < 0 || t.x > 1 || t.y < 0 || t.y > 1) return "a texture coordinate is out of 0..1";
    const std::vector<int> id = weld(v);
    std::map<std::pair<int, int>, int> edges;
    std::vector<int> parent(v.size());
    std::iota(parent.begin(), parent.end(), 0);
    const std::vector<std::uint32_t> idx = mesh.triangles();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const glm::vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-10f) return "triangle " + std::to_string(t / 3) + " has no area";
        if (glm::dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]) <= 0)
            return "triangle " + std::to_string(t / 3) + " faces against its normals";
        for (int k = 0; k < 3; ++k) {
            const int from = id[idx[t + static_cast<size_t>(k)]], to = id[idx[t + static_cast<size_t>((k + 1) % 3)]];
            ++edges[{from, to}];
            parent[static_cast<size_t>(root(parent, from))] = root(parent, to);
        }
    }
    for (const auto& [edge, uses] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != uses) return "an edge is open (the mesh has a hole)";
    }
    std::map<int, double> volume;
    for (size_t t = 0; t < idx.size(); t += 3) {
        const glm::dvec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        volume[root(parent, id[idx[t]])] += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    for (const auto& [piece, vol] : volume)
        if (vol <= 0) return "a piece encloses no volume: its faces point inward";
    return {};
}

MeshPtr shape(const Json& desc) {
    std::string error;
    MeshPtr m = PartShapes::Build(desc, error);
    EXPECT_NE(m, nullptr) << desc.dump() << ": " << error;
    return m;
}

int trianglesWith(const char* name, const char* param, int value) {
    MeshPtr m = shape({{"shape", name}, {param, value}});
    return m ? static_cast<int>(m->triangles().size() / 3) : -1;
}

// Each shape at its defaults and at a few counts of the number that drives its detail:
// a closed solid every time, its triangles growing by the same step for each step of the
// count, and the submeshes its materials colour.
TEST(PartShapes, EveryShapeIsAClosedOutwardSolidWhoseTrianglesFollowItsCounts) {
    struct Case {
        const char* shape;
        const char* count;   // a whole number the triangle count grows with
        int from;
        int submeshes;
        glm::vec3 size;      // bounds at the defaults
        bool linear = true;  // false: a grid of the count on each face grows faster
    };
    const std::vector<Case> cases = {
        {"bevelbox", "segments", 1, 1, {1, 1, 1}, false},     {"tube", "segments", 6, 1, {1, 1, 1}},
        {"wheel", "lugs", 8, 2, {0.4f, 0.9f, 0.9f}},   {"track", "grousers", 10, 2, {0.56f, 0.8f, 3.2f}},
        {"boom", "segments", 6, 1, {0.44f, 0.5f, 4.0f}}, {"ram", "segments", 6, 2, {0.18f, 0.18f, 2.0f}},
        {"ladder", "rungs", 3, 1, {0.49f, 2.4f, 0.04f}}, {"railing", "posts", 2, 1, {3.05f, 1.0f, 0.05f}},
        {"lattice", "bays", 2, 1, {0.88f, 6.0f, 0.88f}}, {"chain", "links", 2, 1, {0.1f, 0.86f, 0.1f}},
        {"cable", "segments", 4, 1, {0.03f, 5.0f, 0.03f}}, {"outline", "segments", 2, 1, {4.0f, 0.03f, 4.0f}},
        {"arrow", "segments", 6, 1, {0.56f, 0.56f, 1.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const MeshPtr m = shape(c.shape);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(solidProblem(*m), "");
        EXPECT_EQ(m->subMeshCount(), c.submeshes);
        for (int s = 0; s < m->subMeshCount(); ++s) EXPECT_FALSE(m->GetTriangles(s).empty()) << "submesh " << s;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(m->bounds().size()[axis], c.size[axis], c.size[axis] * 0.12f + 0.02f) << axis;
        for (int k = 0; k < 3; ++k) {
            const MeshPtr varied = shape({{"shape", c.shape}, {c.count, c.from + k}});
            ASSERT_NE(varied, nullptr);
            EXPECT_EQ(solidProblem(*varied), "") << c.count << " " << c.from + k;
        }
        const int t0 = trianglesWith(c.shape, c.count, c.from), t1 = trianglesWith(c.shape, c.count, c.from + 1);
        const int t2 = trianglesWith(c.shape, c.count, c.from + 2);
        EXPECT_GT(t1, t0);
        EXPECT_GT(t2, t1);
        if (c.linear) {
            EXPECT_EQ(t2 - t1, t1 - t0) << "triangles " << t0 << ", " << t1 << ", " << t2;
        }
    }
    // The cab has no count: its pieces are fixed.
    const MeshPtr cab = shape("cab");
    ASSERT_NE(cab, nullptr);
    EXPECT_EQ(solidProblem(*cab), "");
    EXPECT_EQ(cab->subMeshCount(), 2);
    EXPECT_NEAR(cab->bounds().min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(cab->bounds().max().y, 1.7f, 1e-4f);
}

TEST(PartShapes, SizesFollowTheirNumbersAndEqualSpecsShareOneMesh) {
    const MeshPtr big = shape({{"shape", "wheel"}, {"radius", 0.8}, {"width", 0.6}});
    ASSERT_NE(big, nullptr);
    EXPECT_NEAR(big->bounds().size().y, 1.6f, 0.03f);   // lug corners stand a little proud
    EXPECT_NEAR(big->bounds().size().x, 0.6f, 0.05f);
    EXPECT_EQ(shape({{"shape", "wheel"}, {"width", 0.6}, {"radius", 0.8}}), big);
    EXPECT_NE(shape("wheel"), big);
    const MeshPtr hollow = shape({{"shape", "tube"}, {"inner", 0.3}, {"length", 2}});
    ASSERT_NE(hollow, nullptr);
    EXPECT_EQ(solidProblem(*hollow), "");
    EXPECT_NEAR(hollow->bounds().size().y, 2.0f, 1e-4f);
    // A ram's barrel and rod alone, for a RamLink: one closed piece each, as long as asked.
    for (int piece : {1, 2}) {
        const MeshPtr part = shape({{"shape", "ram"}, {"length", 1.5}, {"piece", piece}});
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(solidProblem(*part), "") << piece;
        EXPECT_EQ(part->subMeshCount(), 1);
        EXPECT_NEAR(part->bounds().min().z, piece == 1 ? -0.07f : 0.0f, 0.01f) << piece;
        EXPECT_NEAR(part->bounds().max().z, piece == 1 ? 1.5f : 1.55f, 0.01f) << piece;
    }
    // A round outline is a ring; a sharp one a square frame.
    for (double corner : {0.0, 2.0}) {
        const MeshPtr ring = shape({{"shape", "outline"}, {"corner", corner}});
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(solidProblem(*ring), "") << corner;
    }
}

TEST(PartShapes, BadSpecsSayWhatIsWrong) {
    const std::vector<std::pair<Json, std::string>> cases = {
        {"gear", "unknown shape 'gear'"},
        {{{"shape", "wheel"}, {"radius", -1}}, "'radius' of shape 'wheel' must be a number from 0.02"},
        {{{"shape", "ladder"}, {"rungs", 2.5}}, "'rungs' of shape 'ladder' must be a whole number"},
        {{{"shape", "ladder"}, {"rungs", "many"}}, "'rungs' of shape 'ladder' must be a whole number"},
        {{{"shape", "wheel"}, {"diameter", 1}}, "unknown number 'diameter' of shape 'wheel' (radius, width"},
        {{{"shape", 3}}, "expected a shape's name"},
    };
    for (const auto& [desc, want] : cases) {
        std::string error;
        EXPECT_EQ(PartShapes::Build(desc, error), nullptr) << desc.dump();
        EXPECT_EQ(error.rfind(want, 0), 0u) << error;
    }
}

class ShapeFields : public TestWorld {};

TEST_F(ShapeFields, MeshFilterNamesAShapeOrItsNumbersAndSavesTheDescription) {
    LoadInline(R"({ "objects": [
        { "name": "Plain", "components": [ { "type": "MeshFilter", "mesh": "wheel" } ] },
        { "name": "Big", "components": [ { "type": "MeshFilter", "mesh": { "shape": "wheel", "radius": 0.8 } } ] } ] })");
    auto* plain = GameObject::Find("Plain")->GetComponent<MeshFilter>();
    auto* big = GameObject::Find("Big")->GetComponent<MeshFilter>();
    EXPECT_EQ(plain->sharedMesh, shape("wheel"));
    EXPECT_EQ(big->sharedMesh, shape({{"shape", "wheel"}, {"radius", 0.8}}));
    // A copy keeps the shape's description, so it shares the same mesh; an edited mesh saves its arrays.
    GameObject* copy = Instantiate(big->gameObject());
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, big->sharedMesh);
    plain->mesh()->setOneSubmesh({0, 1, 2});
    EXPECT_EQ(plain->sharedMesh->shape(), nullptr);
    EXPECT_EQ(shape("wheel")->shape(), "wheel");

    std::string err;
    auto doc = Assets::ParseJson(R"({ "objects": [ { "components": [
        { "type": "MeshFilter", "mesh": { "shape": "cab", "glass": 1 } } ] } ] })", "f.json", err);
    ASSERT_TRUE(doc) << err;
    const auto errors = SceneLoader::LoadJson(*doc, "f.json").errors;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text().rfind("f.json: /objects/0/components/0/mesh: unknown number 'glass' of shape 'cab'", 0), 0u)
        << errors[0].text();
}

} // namespace
} // namespace gb::test
