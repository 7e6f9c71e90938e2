/*
 * Replaces a stone with loose triangles and slows the whole game while they fly. SplitMesh only
 * starts the coroutine, which builds the pieces, hides the stone and sets the slow motion in one
 * run, then waits and puts the speed back. The time scale is global, so everything that runs on
 * game time slows with it. The stone itself must outlast the wait, since its coroutine restores
 * the speed.
 */
#include "scripts/machines/earth/stoneDestructor.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <string>

namespace gb {
namespace {

// One triangle of `source`, drawn on both faces.
std::shared_ptr<Mesh> triangleMesh(const Mesh& source, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto mesh = std::make_shared<Mesh>();
    const auto& v = source.vertices();
    mesh->setVertices({v[a], v[b], v[c]});
    // Normals and texture coordinates are optional in the source and are copied only when present.
    // The three indices are used unchecked here; split tests them against the vertex count before
    // it calls.
    if (const auto& n = source.normals(); !n.empty()) mesh->setNormals({n[a], n[b], n[c]});
    if (const auto& uv = source.uv(); !uv.empty()) mesh->setUv({uv[a], uv[b], uv[c]});
    // The second triangle lists the same corners in reverse, which turns its face the other way,
    // so a flat piece does not vanish from behind when back faces are culled.
    mesh->setOneSubmesh({0, 1, 2, 2, 1, 0});
    return mesh;
}

} // namespace

GB_DEFINE_COMPONENT(stoneDestructor)

void stoneDestructor::describe(TypeInfo<stoneDestructor>& t) { t.method("SplitMesh", &stoneDestructor::SplitMesh); }

void stoneDestructor::OnCollisionEnter(const Collision& c) {
    if (c.gameObject) Log::Debug("coll collider tag : " + c.gameObject->tag);
}

void stoneDestructor::SplitMesh() { StartCoroutine(split()); }

Routine stoneDestructor::split() {
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    Mesh* mesh = filter ? filter->mesh() : nullptr;
    // Leaves before anything has changed: a stone without a mesh or a renderer stays whole and the
    // game keeps its speed.
    if (!mesh || !renderer) co_return;
    Transform* stone = transform();
    const glm::vec3 position = stone->position();
    const glm::quat rotation = stone->rotation();
    // A stone with a local scale of 900 gives pieces with a scale of 1.
    const glm::vec3 scale = stone->localScale() * kPieceScale;
    const auto vertexCount = static_cast<std::uint32_t>(mesh->vertexCount());
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const std::vector<std::uint32_t>& indices = mesh->GetTriangles(s);
        // Three indices make one triangle, and a remainder is ignored: 7 indices give triangles at
        // 0 and 3. The piece's number is t / 3 and starts again in each submesh, so names can
        // repeat.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
            GameObject* piece = gameObject()->scene()->CreateGameObject("Triangle " + std::to_string(t / 3));
            piece->setLayer(gameObject()->layer());   // the scene decides what the pieces meet
            piece->transform()->setPosition(position);
            piece->transform()->setRotation(rotation);
            piece->transform()->setLocalScale(scale);
            piece->AddComponent<MeshFilter>()->setMesh(triangleMesh(*mesh, a, b, c));
            piece->AddComponent<MeshRenderer>()->materials = {renderer->materialFor(s)};
            piece->AddComponent<BoxCollider>();
            auto* body = piece->AddComponent<Rigidbody>();
            body->AddExplosionForce(kForce, position, kRadius);
            Destroy(piece, kPieceLife + Random::Range(0.0f, kPieceLifeSpread));
        }
    }
    // Only the drawing stops here. The object has to live on until the coroutine has set the time
    // scale back.
    renderer->setEnabled(false);
    Log::Info("stone broken: " + gameObject()->name);
    Time::timeScale = kSlowMotion;
    // The wait counts game time, so 0.8 s at a scale of 0.2 lasts about 4 s on the player's clock.
    co_await WaitSeconds(kSlowMotionSeconds);
    // The speed goes back to 1, not to whatever it was before the break.
    Time::timeScale = 1.0f;
    Destroy(gameObject());
}

} // namespace gb
