#pragma once
// ParticleSystem: emits particles from its object in a cone about its local up axis and
// moves them in world space in scaled time. The renderer draws each as a camera-facing
// quad of the particle's size and colour.
//
//   dust->startSize += 0.1f;   // new particles take it; live ones keep theirs
//
// Disabling the object stops emission and clears the particles; enabling it plays again
// when playOnAwake is set. Random numbers come from a fixed seed, so runs repeat.
#include "platform/reflect/TypeRegistry.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace gb {

class Scene;

struct Particle {
    glm::vec3 position{0.0f};   // world space
    glm::vec3 velocity{0.0f};   // metres per second
    float age = 0.0f;           // seconds
    float lifetime = 1.0f;      // seconds
    float size = 1.0f;          // metres, quad side
    Color color;                // start colour blended toward endColor over the lifetime
};

class ParticleSystem : public Component {
    GB_COMPONENT(ParticleSystem, Component)
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;          // seconds of emission when not looping
    float emissionRate = 10.0f;     // particles per second
    float startLifetime = 5.0f;     // seconds
    float startSpeed = 5.0f;        // metres per second
    float startSize = 1.0f;         // metres
    Color startColor = Color::white();
    Color endColor = {1, 1, 1, 0};  // colour at the end of a particle's life
    float gravityModifier = 0.0f;   // times 9.81 m/s² downward
    float coneAngle = 25.0f;        // degrees from the local up axis
    float shapeRadius = 0.5f;       // metres, emission disc
    int maxParticles = 1000;

    void Play();
    void Stop();                    // emission ends; live particles finish their lives
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;

    // Advances the simulation by dt seconds (scaled); the particle system's scene hook calls it.
    void simulate(float dt);
    // The scene's playing or emitted systems (every one with live particles), without a walk of its objects.
    static const std::vector<ParticleSystem*>& InScene(const Scene& scene);

private:
    void spawn();
    float random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::uint32_t rng_ = 0x9E3779B9u;
};

} // namespace gb
