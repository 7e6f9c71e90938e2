#pragma once
// PhysicsWorld: a scene's physics, as a SceneSystem. Colliders, bodies and wheels register
// while enabled and active; each fixed step pushes moved Transforms to the simulation, steps
// it once, writes dynamic poses back and delivers the contact callbacks.
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"

#include <memory>

namespace gb {

class Collider;
class PointJoint;
class Rigidbody;
class WheelCollider;
struct RaycastHit;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    int order() const override { return -100; }
    void fixedStep(float dt) override;
    void lateFrame() override;
    void componentDestroyed(Component* c) override;

    void add(Collider* c);
    void remove(Collider* c);
    void add(Rigidbody* rb);
    void remove(Rigidbody* rb);
    void add(PointJoint* j);
    void remove(PointJoint* j);

    // Applies pending registrations and moved Transforms, as a step would, without stepping.
    void Sync();
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                 bool hitTriggers, RaycastHit* hit);
    void DebugLines(std::vector<DebugLine>& out, unsigned flags);
    // The bare simulation step, without Transform sync or contacts: the benchmark's baseline.
    void StepSimulationOnly(float dt);

    // Counts, for tests and the overlay.
    int bodyCount() const;
    int colliderCount() const;
    int contactPairCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace gb
