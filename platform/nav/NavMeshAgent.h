#pragma once
// NavMeshAgent: moves its object along a path on the scene's navigation mesh.
//
//   agent->SetDestination(target->position());
//
// Each frame (scaled time) the agent steers toward the next corner of its path, speeding
// up by `acceleration` up to `speed`, slowing to stop at `stoppingDistance` from the end,
// turning at `angularSpeed` and keeping to the mesh surface. A destination off the mesh
// goes to its nearest reachable point. An agent with no mesh under it gives one warning
// naming its object and stays where it is.
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>
#include <vector>

namespace gb {

class NavMeshAgent : public Component {
    GB_COMPONENT(NavMeshAgent, Component)
public:
    float speed = 3.5f;             // metres per second
    float angularSpeed = 120.0f;    // degrees per second
    float acceleration = 8.0f;      // metres per second²
    float stoppingDistance = 0.0f;  // metres
    bool autoBraking = true;        // slow down before the end of the path
    bool updateRotation = true;     // face the direction of travel
    bool isStopped = false;         // hold still, keeping the path

    // False when no path can be found (no mesh, or nothing reachable near the point).
    bool SetDestination(const glm::vec3& point);
    void ResetPath();
    // Moves the agent to the mesh point nearest `point` without a path.
    bool Warp(const glm::vec3& point);

    glm::vec3 destination() const { return destination_; }
    bool hasPath() const { return !corners_.empty(); }
    const std::vector<glm::vec3>& pathCorners() const { return corners_; }
    float remainingDistance() const;   // along the path, metres
    glm::vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

    // One movement step of dt seconds (scaled); the navigation system calls it.
    void step(float dt);

private:
    bool replan();
    void faceVelocity(float dt);

    glm::vec3 destination_{0.0f};
    bool wantsPath_ = false;
    std::vector<glm::vec3> corners_;   // straight path from the current position, end last
    size_t nextCorner_ = 0;
    glm::vec3 velocity_{0.0f};
};

} // namespace gb
