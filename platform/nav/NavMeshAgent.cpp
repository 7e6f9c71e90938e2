/*
 * Plans a path over the scene's navigation mesh and walks the object along it. SetDestination, and
 * Warp while a destination is wanted, call replan, which fills corners_ and picks nextCorner_.
 * Each step then skips the corners already reached, steers velocity_ toward the next one, lets the
 * mesh correct the move and turns the object to face its travel. With corners_ empty a step does
 * nothing, while wantsPath_ remembers the wish for a destination even after planning failed.
 * OnEnable and OnDisable add the agent to the stepping system and take it out.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/anim/StepSystem.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

using AgentSystem = StepSystem<NavMeshAgent, &NavMeshAgent::step>;

constexpr float kCornerReach = 0.1f;       // metres: a corner this close is passed
constexpr float kSameDestination = 0.05f;  // metres: closer than this keeps the path

// Leaves height out, so a corner counts as passed even when the agent stands somewhat above or
// below it.
float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    return len <= maxStep || len == 0.0f ? to : from + d / len * maxStep;
}

} // namespace

GB_DEFINE_COMPONENT(NavMeshAgent)

void NavMeshAgent::describe(TypeInfo<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed, "metres per second").range(0, 1000).unit("m/s");
    t.field("angularSpeed", &NavMeshAgent::angularSpeed, "degrees per second").range(0, 36000).unit("deg/s");
    t.field("acceleration", &NavMeshAgent::acceleration, "metres per second²").range(0, 10000).unit("m/s²");
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance, "metres").range(0, 1000).unit("m");
    t.field("autoBraking", &NavMeshAgent::autoBraking);
    t.field("updateRotation", &NavMeshAgent::updateRotation);
    t.field("isStopped", &NavMeshAgent::isStopped);
    t.method("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() { AgentSystem::Add(this); }

void NavMeshAgent::OnDisable() {
    AgentSystem::Remove(this);
    // The path is left in place, so an agent enabled again goes on along it, starting from rest.
    velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::isOnNavMesh() const {
    glm::vec3 hit;
    return NavMesh::SamplePosition(*gameObject()->scene(), transform()->position(), 2.0f, hit);
}

bool NavMeshAgent::SetDestination(const glm::vec3& point) {
    // Setting nearly the same point again costs no new search. hasPath() is part of the test so
    // that a failed plan is tried again.
    if (wantsPath_ && hasPath() && glm::distance(point, destination_) < kSameDestination) return true;
    destination_ = point;
    wantsPath_ = true;
    return replan();
}

void NavMeshAgent::ResetPath() {
    wantsPath_ = false;
    corners_.clear();
    nextCorner_ = 0;
}

bool NavMeshAgent::Warp(const glm::vec3& point) {
    glm::vec3 hit;
    if (!NavMesh::SamplePosition(*gameObject()->scene(), point, 2.0f, hit)) {
        Log::WarnOnce(name() + ": no navigation mesh near the warp point");
        return false;
    }
    transform()->setPosition(hit);
    velocity_ = glm::vec3(0.0f);
    // The old corners lead from the old place, so the path is planned anew. The result tells only
    // of the move: it is true even when no path is found.
    if (wantsPath_) replan();
    return true;
}

bool NavMeshAgent::replan() {
    nextCorner_ = 0;
    if (NavMesh::CalculatePath(*gameObject()->scene(), transform()->position(), destination_, corners_)) {
        // Corner 0 is where the path starts, so the agent heads for corner 1; a path of one corner
        // keeps index 0, which stays in range.
        nextCorner_ = corners_.size() > 1 ? 1 : 0;
        return true;
    }
    corners_.clear();
    Log::WarnOnce(name() + ": no navigation path (no mesh under the agent or near its destination)");
    return false;
}

float NavMeshAgent::remainingDistance() const {
    if (corners_.empty()) return 0.0f;
    float d = glm::distance(transform()->position(), corners_[nextCorner_]);
    for (size_t i = nextCorner_ + 1; i < corners_.size(); ++i) d += glm::distance(corners_[i - 1], corners_[i]);
    return d;
}

void NavMeshAgent::faceVelocity(float dt) {
    const glm::vec2 flat(velocity_.x, velocity_.z);
    if (!updateRotation || glm::length(flat) < 1e-3f) return;
    const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
    const float current = transform()->eulerAngles().y;
    // Wraps the turn into -180 to 180 so the agent takes the short way: from 170 to -170 the sum
    // is 200, which gives +20, not -340.
    float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    delta = std::clamp(delta, -angularSpeed * dt, angularSpeed * dt);
    transform()->setRotation(Transform::EulerToQuat({0.0f, current + delta, 0.0f}));
}

void NavMeshAgent::step(float dt) {
    if (dt <= 0.0f || corners_.empty()) return;
    if (isStopped) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 pos = transform()->position();
    while (nextCorner_ + 1 < corners_.size() && flatDistance(pos, corners_[nextCorner_]) < kCornerReach) ++nextCorner_;
    const float remaining = remainingDistance();
    const bool last = nextCorner_ + 1 == corners_.size();
    // The 1 mm floor lets the agent finish when stoppingDistance is 0.
    if (last && remaining <= std::max(stoppingDistance, 1e-3f)) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    float wantedSpeed = speed;
    // On the last leg the speed is held to what `acceleration` can still brake away, sqrt(2ad): at
    // 8 m/s² with 0.25 m left that is 2 m/s.
    if (autoBraking && last)
        wantedSpeed = std::min(speed, std::sqrt(2.0f * acceleration * std::max(remaining - stoppingDistance, 0.0f)));
    glm::vec3 toCorner = corners_[nextCorner_] - pos;
    toCorner.y = 0.0f;
    const float len = glm::length(toCorner);
    const glm::vec3 wanted = len > 0.0f ? toCorner / len * wantedSpeed : glm::vec3(0.0f);
    velocity_ = moveTowards(velocity_, wanted, acceleration * dt);
    glm::vec3 next = pos + velocity_ * dt;
    // Never past the corner in one step: arrive on it, and on the end exactly.
    if (glm::length(velocity_) * dt >= len) next = corners_[nextCorner_];
    glm::vec3 onMesh;
    if (!NavMesh::MoveAlongSurface(*gameObject()->scene(), pos, next, onMesh)) {
        Log::WarnOnce(name() + ": the agent is off the navigation mesh");
        velocity_ = glm::vec3(0.0f);
        return;
    }
    transform()->setPosition(onMesh);
    faceVelocity(dt);
}

} // namespace gb
