#pragma once
// stoneDestructor: breaks its stone into one flying piece per triangle (each with its own
// mesh, box collider and body on the stone's layer, pushed by one explosion force), hides
// the stone, runs the game at a fifth of its speed for 0.8 s of game time, then removes
// the stone. Each piece lives 5 + r seconds, r uniform in [0, 5] from the engine's random
// source. What starts a break is scene configuration (a binding to SplitMesh); contacts
// only log.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class stoneDestructor : public Component {
    GB_COMPONENT(stoneDestructor, Component)
public:
    static constexpr float kPieceScale = 1.0f / 900.0f;   // of the stone's local scale
    static constexpr float kForce = 20.0f;
    static constexpr float kRadius = 10.0f;
    static constexpr float kSlowMotion = 0.2f;             // time scale while it breaks
    static constexpr float kSlowMotionSeconds = 0.8f;      // game time
    static constexpr float kPieceLife = 5.0f;              // seconds, plus up to kPieceLifeSpread
    static constexpr float kPieceLifeSpread = 5.0f;

    void SplitMesh();
    void OnCollisionEnter(const Collision& c) override;

private:
    Routine split();
};

} // namespace gb
