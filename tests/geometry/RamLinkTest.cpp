// A ram between a fixed pin and a pin on a turning arm: it keeps spanning them within its
// stroke, and does nothing without its anchors.
#include "TestWorld.h"

#include "platform/core/GameObject.h"
#include "platform/geometry/RamLink.h"

namespace gb::test {
namespace {

// Barrel 1 m, rod out by up to 0.8 m. The arm's pin starts 1.41 m from the base pin.
constexpr const char* kScene = R"({ "objects": [
    { "id": "base", "name": "BasePin", "transform": { "position": [0, 1, 0] } },
    { "id": "arm", "name": "Arm", "transform": { "position": [0, 1, 1] },
      "children": [ { "id": "tip", "name": "ArmPin", "transform": { "position": [0, 1, 0] } } ] },
    { "name": "Ram", "components": [ { "type": "RamLink", "anchorA": "#base", "anchorB": "#tip", "rod": "#rod",
                                       "barrelLength": 1, "stroke": 0.8 } ],
      "children": [ { "id": "rod", "name": "Rod" } ] } ] })";

class RamLinkTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LoadInline(kScene);
        arm = GameObject::Find("Arm")->transform();
        ram = GameObject::Find("Ram")->transform();
        rod = GameObject::Find("Rod")->transform();
        pinA = GameObject::Find("BasePin")->transform();
        pinB = GameObject::Find("ArmPin")->transform();
    }
    // The rod's far end: its origin plus a rod as long as the barrel.
    glm::vec3 rodEnd() const { return rod->position() + ram->forward() * 1.0f; }

    Transform *arm = nullptr, *ram = nullptr, *rod = nullptr, *pinA = nullptr, *pinB = nullptr;
};

void expectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " axis " << i;
}

TEST_F(RamLinkTest, SpansBothPinsAsTheArmTurnsKeepingThePinAxis) {
    for (float degrees : {0.0f, -25.0f, 20.0f, 35.0f}) {
        SCOPED_TRACE(degrees);
        arm->setLocalEulerAngles({degrees, 0, 0});
        Step();
        expectNear(ram->position(), pinA->position(), "barrel pin");
        const float distance = glm::length(pinB->position() - pinA->position());
        ASSERT_GT(distance, 1.0f);
        ASSERT_LT(distance, 1.8f);
        expectNear(rodEnd(), pinB->position(), "rod pin");
        expectNear(ram->right(), {1, 0, 0}, "pin axis");
    }
}

TEST_F(RamLinkTest, RodStaysInsideItsStrokeWhenThePinsPartOrClose) {
    struct Case {
        glm::vec3 armAt;
        float extension;
    };
    // Far apart: out by the whole stroke and short of the pin; closer than the barrel: fully in.
    for (const Case& c : {Case{{0, 1, 4}, 0.8f}, Case{{0, 0, 0.5f}, 0.0f}, Case{{0, 0.2f, -0.3f}, 0.0f}}) {
        SCOPED_TRACE(c.armAt.z);
        arm->setPosition(c.armAt);
        Step();
        EXPECT_NEAR(rod->localPosition().z, c.extension, 1e-5f);
        expectNear(ram->forward(), glm::normalize(pinB->position() - pinA->position()), "aim");
    }
}

TEST_F(RamLinkTest, WithoutAnAnchorItLeavesTheRamWhereItWas) {
    Step();
    const glm::vec3 at = ram->position(), rodAt = rod->localPosition();
    const glm::quat turn = ram->rotation();
    Destroy(pinB->gameObject());
    Step();
    arm->setLocalEulerAngles({-40, 0, 0});
    Step();
    expectNear(ram->position(), at, "position");
    expectNear(rod->localPosition(), rodAt, "rod");
    EXPECT_NEAR(glm::dot(ram->rotation(), turn), 1.0f, 1e-5f);
    // Two pins in one place give no direction: the ram keeps its last aim.
    ram->gameObject()->GetComponent<RamLink>()->anchorB = pinA;
    Step();
    EXPECT_NEAR(glm::dot(ram->rotation(), turn), 1.0f, 1e-5f);
    EXPECT_EQ(rod->localPosition().z, 0.0f);
}

} // namespace
} // namespace gb::test
