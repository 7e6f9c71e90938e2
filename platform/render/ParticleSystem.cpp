/*
 * Emits particles, moves them and drops them when their lifetime is over. Play and Stop only
 * switch emission, while simulate does the work for a step: it moves and recolours live particles,
 * removes old ones, then spawns new ones. Membership in ParticleSimulation is what gets a system
 * stepped, so Play, Emit and OnEnable add it and OnDisable removes it.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/anim/StepSystem.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

using ParticleSimulation = StepSystem<ParticleSystem, &ParticleSystem::simulate>;

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;
constexpr int kMaxEmitPerStep = 10000;

} // namespace

GB_DEFINE_COMPONENT(ParticleSystem)

void ParticleSystem::describe(TypeInfo<ParticleSystem>& t) {
    // The fields are public and can be set past these ranges, so spawn and simulate put their own
    // limits on cone angle, lifetime and emission rate.
    t.field("playOnAwake", &ParticleSystem::playOnAwake, "play when enabled");
    t.field("looping", &ParticleSystem::looping);
    t.field("duration", &ParticleSystem::duration, "seconds of emission when not looping").range(0, 3600).unit("s");
    t.field("emissionRate", &ParticleSystem::emissionRate, "particles per second").range(0, 10000).unit("1/s");
    t.field("startLifetime", &ParticleSystem::startLifetime, "seconds").range(0, 600).unit("s");
    t.field("startSpeed", &ParticleSystem::startSpeed, "metres per second").range(-1000, 1000).unit("m/s");
    t.field("startSize", &ParticleSystem::startSize, "metres").range(0, 100).unit("m");
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor, "colour at the end of a particle's life");
    t.field("gravityModifier", &ParticleSystem::gravityModifier, "times 9.81 m/s² down").range(-100, 100);
    t.field("coneAngle", &ParticleSystem::coneAngle, "degrees from the local up axis").range(0, 180).unit("deg");
    t.field("shapeRadius", &ParticleSystem::shapeRadius, "metres").range(0, 1000).unit("m");
    t.field("maxParticles", &ParticleSystem::maxParticles).range(0, 100000);
    t.method("Play", &ParticleSystem::Play);
    t.method("Stop", &ParticleSystem::Stop);
    t.method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Play() {
    // A system still emitting is not restarted, but a non-looping one past its duration is,
    // although playing_ is still true.
    if (playing_ && isEmitting()) return;
    playing_ = true;
    playTime_ = 0.0f;
    emitCarry_ = 0.0f;
    if (gameObject() && gameObject()->activeInHierarchy()) ParticleSimulation::Add(this);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

const std::vector<ParticleSystem*>& ParticleSystem::InScene(const Scene& scene) {
    static const std::vector<ParticleSystem*> none;
    const auto* sim = scene.findSystem<ParticleSimulation>();
    return sim ? sim->members() : none;
}

bool ParticleSystem::isEmitting() const { return playing_ && (looping || playTime_ < duration); }

// Works without Play and adds the system so that the burst moves. With 990 live particles and
// maxParticles at 1000, Emit(50) spawns 10.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) spawn();
    if (count > 0 && gameObject() && gameObject()->activeInHierarchy()) ParticleSimulation::Add(this);
}

void ParticleSystem::OnEnable() {
    ParticleSimulation::Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
    ParticleSimulation::Remove(this);
}

float ParticleSystem::random01() {
    // The state must not be zero, or these shifts would keep it at zero for good.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::spawn() {
    const Transform* t = transform();
    const float ring = kTwoPi * random01();
    // The square root spreads particles evenly over the disc: a quarter of them fall within half
    // the radius, which is a quarter of the area.
    const float r = shapeRadius * std::sqrt(random01());
    const float tilt = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)) * std::sqrt(random01());
    const glm::vec3 localDir(std::sin(tilt) * std::cos(ring), std::cos(tilt), std::sin(tilt) * std::sin(ring));
    Particle p;
    p.position = t->TransformPoint(glm::vec3(r * std::cos(ring), 0.0f, r * std::sin(ring)));
    p.velocity = t->TransformDirection(localDir) * startSpeed;
    // A lifetime above zero keeps age / lifetime in simulate from dividing by zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: with gravityModifier 1 and dt 0.1, a resting particle
        // drops 0.0981 m in its first step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color = Color::Lerp(startColor, endColor, std::min(p.age / p.lifetime, 1.0f));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!isEmitting()) return;
    // The last step of a non-looping run emits only for the time left: at 4.75 s of 5, a step of
    // 0.5 s counts as 0.25 s.
    const float emitTime = looping ? dt : std::min(dt, duration - playTime_);
    playTime_ += dt;
    emitCarry_ += std::max(emissionRate, 0.0f) * emitTime;
    const int n = std::min(static_cast<int>(emitCarry_), kMaxEmitPerStep);
    // The fraction carries over: at 10 per second, steps of 0.05 s spawn one particle every second
    // step. Particles above the step limit wait here too, but those refused by maxParticles are
    // dropped.
    emitCarry_ -= static_cast<float>(n);
    for (int i = 0; i < n && particleCount() < maxParticles; ++i) spawn();
}

} // namespace gb
