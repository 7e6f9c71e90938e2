// Point joints: a pendulum on the world or on a moving kinematic support, its damping, its
// trigger contacts while swinging, and what happens when either side goes away.
#include "physics/PhysicsFixture.h"

#include "platform/physics/PointJoint.h"

#include <algorithm>

namespace gb::test {
namespace {

class Joints : public PhysicsTest {
protected:
    // A 50 kg hook `length` m below `support` (or the world point `top`), its anchor on top.
    PointJoint* Hook(const glm::vec3& top, float length, float damping, Rigidbody* support = nullptr) {
        hook = Box("Hook", top - glm::vec3(0, length, 0), glm::vec3(0.6f), 50.0f);
        auto* j = hook->AddComponent<PointJoint>();
        j->anchor = {0, length, 0};
        j->damping = damping;
        j->connectedBody = support;
        j->connectedAnchor = support ? glm::vec3(0.0f) : top;
        return j;
    }
    GameObject* Support(const glm::vec3& at) {
        GameObject* s = Box("Trolley", at, glm::vec3(0.4f), 10.0f);
        auto* rb = s->GetComponent<Rigidbody>();
        rb->isKinematic = true;
        return s;
    }
    float Sideways() const { return glm::length(glm::vec2(hook->transform()->position().x, hook->transform()->position().z)); }
    float Speed() const { return glm::length(hook->GetComponent<Rigidbody>()->velocity()); }
    GameObject* hook = nullptr;
};

struct Swing {
    float damping;
    bool settles;   // within 5 s
};
void PrintTo(const Swing& s, std::ostream* os) { *os << "damping " << s.damping; }

class JointSwing : public Joints, public ::testing::WithParamInterface<Swing> {};

// Let go 1 m to the side of a 4 m cable: it keeps its length; damping decides whether it
// still swings after 5 s.
TEST_P(JointSwing, APendulumKeepsItsLengthAndSettlesByItsDamping) {
    const Swing s = GetParam();
    PointJoint* j = Hook({0, 10, 0}, 4.0f, s.damping);
    hook->transform()->setPosition({1.0f, 10.0f - std::sqrt(15.0f), 0.0f});
    hook->transform()->setRotation(glm::angleAxis(std::asin(0.25f), glm::vec3(0, 0, 1)));
    float widest = 0.0f;
    float stretch = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Step();
        stretch = std::max(stretch, glm::length(j->worldAnchor() - j->connectedWorldAnchor()));
        if (i > 240) widest = std::max(widest, Sideways());
    }
    EXPECT_LT(stretch, 0.1f);   // 2.5 % of the cable at the fastest point of the swing
    EXPECT_NEAR(glm::length(hook->transform()->position() - glm::vec3(0, 10, 0)), 4.0f, 0.05f);
    if (s.settles) {
        EXPECT_LT(widest, 0.05f);
        EXPECT_LT(Speed(), 0.05f);
    } else {
        EXPECT_GT(widest, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Damping, JointSwing, ::testing::Values(Swing{0.0f, false}, Swing{2.0f, true}),
                         [](const auto& info) { return std::string(info.param.settles ? "Damped" : "Undamped"); });

// The support slews away and stops: the hook lags behind, swings, then hangs still below it;
// after a long rest it still follows the next move (a jointed body does not sleep).
TEST_F(Joints, AHookOnAMovingSupportSwingsThenSettlesUnderIt) {
    Ground();
    GameObject* trolley = Support({0, 12, 0});
    Hook({0, 12, 0}, 5.0f, 1.5f, trolley->GetComponent<Rigidbody>());
    StepSeconds(1.0);
    float lag = 0.0f;
    for (int i = 0; i < 60; ++i) {
        trolley->transform()->Translate({3.0f / 60.0f, 0, 0});
        Step();
        lag = std::max(lag, trolley->transform()->position().x - hook->transform()->position().x);
    }
    EXPECT_GT(lag, 0.3f);
    StepSeconds(8.0);
    EXPECT_NEAR(hook->transform()->position().x, 3.0f, 0.05f);
    EXPECT_NEAR(hook->transform()->position().y, 7.0f, 0.05f);
    StepSeconds(10.0);
    for (int i = 0; i < 60; ++i) {
        trolley->transform()->Translate({0, 0, 2.0f / 60.0f});
        Step();
    }
    StepSeconds(8.0);
    EXPECT_NEAR(hook->transform()->position().z, 2.0f, 0.05f);
}

// The hook's trigger meets a load lying under its path while the joint carries it.
TEST_F(Joints, ATriggerOnTheSwingingHookMeetsALoad) {
    GameObject* trolley = Support({-6, 8, 0});
    Hook({-6, 8, 0}, 4.0f, 1.0f, trolley->GetComponent<Rigidbody>());
    GameObject* eye = Box("Eye", {-6, 3.5f, 0}, glm::vec3(1.0f), 0.0f, true, hook->transform());
    ContactLog* log = Listen(eye);
    Box("Load", {0, 3.5f, 0}, {1, 1, 1}, 0.0f);
    for (int i = 0; i < 180; ++i) {
        trolley->transform()->Translate({6.0f / 180.0f, 0, 0});
        Step();
    }
    EXPECT_EQ(log->count("TriggerEnter"), 1);
    EXPECT_NE(std::find(log->events.begin(), log->events.end(), "TriggerEnter Load"), log->events.end());
}

// Without its support or its joint the hook simply falls; nothing dangles or crashes.
TEST_F(Joints, TheHookFallsWhenTheJointOrTheSupportGoes) {
    for (bool dropSupport : {false, true}) {
        GameObject* trolley = Support({dropSupport ? 20.0f : 0.0f, 10, 0});
        PointJoint* j = Hook(trolley->transform()->position(), 3.0f, 1.0f, trolley->GetComponent<Rigidbody>());
        StepSeconds(0.5);
        const float y = hook->transform()->position().y;
        EXPECT_NEAR(y, 7.0f, 0.05f);
        if (dropSupport) Destroy(trolley);
        else j->setEnabled(false);
        StepSeconds(0.5);
        EXPECT_LT(hook->transform()->position().y, y - 0.8f) << (dropSupport ? "support destroyed" : "joint off");
    }
    EXPECT_TRUE(allFinite(scene()));
}

} // namespace
} // namespace gb::test
