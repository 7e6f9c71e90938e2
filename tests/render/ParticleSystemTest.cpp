/*
 * Steps particle emitters through simulated time and checks the live particles against emission
 * rate times lifetime. The tests take an emitter from Make, adjust it where needed, advance the
 * world with StepSeconds and then read the particles or their count. Most counts allow one
 * particle either way.
 */
#include "TestWorld.h"

#include "platform/render/ParticleSystem.h"

namespace gb::test {
namespace {

class Particles : public TestWorld {
protected:
    ParticleSystem* Make() {
        GameObject* g = Create("DustStorm");
        g->transform()->setPosition({0, 2, 0});
        auto* p = g->AddComponent<ParticleSystem>();
        p->emissionRate = 20.0f;
        p->startLifetime = 1.0f;
        p->startSpeed = 3.0f;
        p->coneAngle = 10.0f;
        return p;
    }
};

TEST_F(Particles, EmitAtTheirRateAndLiveTheirLifetime) {
    ParticleSystem* p = Make();
    EXPECT_TRUE(p->isPlaying());   // playOnAwake
    StepSeconds(0.5);
    EXPECT_NEAR(p->particleCount(), 10, 1);
    StepSeconds(2.0);
    EXPECT_NEAR(p->particleCount(), 20, 1);   // steady: rate × lifetime
    for (const Particle& q : p->particles()) {
        EXPECT_LE(q.age, q.lifetime);
        if (q.age == 0.0f) continue;   // born this frame, where the emitter is
        EXPECT_GT(q.position.y, 2.0f);   // up the cone, no gravity
        EXPECT_LT(q.color.a, 1.0f);      // fading toward the end colour
    }
}

TEST_F(Particles, StartSizeChangesReachNewParticlesOnly) {
    ParticleSystem* p = Make();
    StepSeconds(0.5);
    p->startSize = 25.1f;
    StepSeconds(0.25);
    int big = 0, small = 0;
    // Size tells the two groups apart: 20 per second gives ten particles in the first 0.5 s and
    // five in the next 0.25 s. At 0.75 s none has reached its 1 s lifetime, so both groups are
    // still whole.
    for (const Particle& q : p->particles()) (q.size == 25.1f ? big : small)++;
    EXPECT_NEAR(big, 5, 1);
    EXPECT_NEAR(small, 10, 1);
}

TEST_F(Particles, StopEndsEmissionAndHidingClears) {
    ParticleSystem* p = Make();
    StepSeconds(0.5);
    p->Stop();
    const int left = p->particleCount();
    StepSeconds(0.75);   // those born in the first quarter second are gone
    EXPECT_LT(p->particleCount(), left);
    StepSeconds(0.5);
    // By now 1.25 s have passed since Stop, longer than the 1 s lifetime, so even the last-born
    // are gone.
    EXPECT_EQ(p->particleCount(), 0);
    p->Play();
    StepSeconds(0.5);
    EXPECT_GT(p->particleCount(), 0);
    p->gameObject()->SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(Particles, ScaledTimeDurationGravityAndCap) {
    ParticleSystem* p = Make();
    p->looping = false;
    p->duration = 0.5f;
    p->gravityModifier = 1.0f;
    // With no launch speed, the downward velocity checked below comes from gravity.
    p->startSpeed = 0.0f;
    Time::timeScale = 0.0f;
    StepSeconds(1.0);
    EXPECT_EQ(p->particleCount(), 0);
    Time::timeScale = 1.0f;
    StepSeconds(0.6);
    EXPECT_FALSE(p->isEmitting());
    // Emission ran for 0.5 s at 20 per second, and at 0.6 s none of the ten has expired.
    EXPECT_NEAR(p->particleCount(), 10, 1);
    for (const Particle& q : p->particles()) EXPECT_LT(q.velocity.y, 0.0f);
    p->maxParticles = 3;
    p->Clear();
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 3);
}

TEST_F(Particles, RunsRepeat) {
    ParticleSystem* a = Make();
    ParticleSystem* b = Make();
    StepSeconds(0.5);
    // An unequal count must end the test here, because the loop indexes b by a's count.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[static_cast<size_t>(i)].position, b->particles()[static_cast<size_t>(i)].position);
}

} // namespace
} // namespace gb::test
