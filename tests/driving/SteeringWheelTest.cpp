#include "DrivingFixture.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "scripts/driving/SteeringWheel.h"

namespace gb::test {
namespace {

// A 200-pixel wheel image on a screen canvas, its centre at (340, 260).
class SteeringWheelTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        Screen::SetSize(1280, 720);
        Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* img = Create("wheel", canvas->transform());
        auto* rt = img->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 200};
        rt->anchoredPosition = {-300, -100};
        image = img->AddComponent<Image>();
        wheel = Create("steering")->AddComponent<SteeringWheel>();
        wheel->UI_Element = image;
        Step();
    }
    // A screen point at `radius` from the centre, `degrees` clockwise from straight up.
    glm::vec2 around(float degrees, float radius = 100.0f) const {
        const float r = glm::radians(degrees);
        return wheel->center() + radius * glm::vec2(std::sin(r), std::cos(r));
    }
    static PointerEventData at(glm::vec2 p) {
        PointerEventData e;
        e.position = p;
        return e;
    }

    Image* image = nullptr;
    SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheelTest, CentreIsTheImageCentreAndHandlersAreRegistered) {
    EXPECT_NEAR(wheel->center().x, 340.0f, 1e-3f);
    EXPECT_NEAR(wheel->center().y, 260.0f, 1e-3f);
    auto* trigger = image->gameObject()->GetComponent<EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->triggers.size(), 3u);
}

// Clockwise round the wheel the unsigned pointer angle grows on the right half and shrinks
// on the left, where it is subtracted, so the wheel angle keeps growing through the bottom
// and the top. The step that crosses either is measured between mirror angles and counts 0.
TEST_F(SteeringWheelTest, FullCircleDragGrowsThroughBottomAndTop) {
    wheel->maximumSteeringAngle = 1000.0f;
    wheel->PressEvent(at(around(5)));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 0.0f);
    for (float deg = 15; deg <= 725; deg += 10) {
        wheel->DragEvent(at(around(deg)));
        const float crossings = std::floor(deg / 180.0f);
        EXPECT_NEAR(wheel->GetAngle(), deg - 5.0f - 10.0f * crossings, 1e-2f) << "at " << deg;
    }
}

TEST_F(SteeringWheelTest, DragStopsAtTheMaximumEitherWay) {
    wheel->PressEvent(at(around(5)));
    for (float deg = 15; deg <= 365; deg += 10) wheel->DragEvent(at(around(deg)));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 200.0f);
    wheel->DragEvent(at(around(300)));
    EXPECT_NEAR(wheel->GetAngle(), 145.0f, 1e-2f);
    for (float deg = 290; deg >= -355; deg -= 10) wheel->DragEvent(at(around(deg)));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), -200.0f);
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), -1.0f);
}

TEST_F(SteeringWheelTest, DeadZoneTurnsNothingAndLeavingItCausesNoJump) {
    wheel->PressEvent(at(around(0, 10)));
    for (float deg = 0; deg <= 170; deg += 10) wheel->DragEvent(at(around(deg, 19.5f)));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 0.0f);
    wheel->DragEvent(at(around(170, 100)));
    EXPECT_NEAR(wheel->GetAngle(), 0.0f, 1e-3f);
    wheel->DragEvent(at(around(160, 100)));
    EXPECT_NEAR(wheel->GetAngle(), -10.0f, 1e-3f);
}

// With the defaults a wheel released at 100 degrees is back at exactly 0 half a second later.
TEST_F(SteeringWheelTest, ReleasedWheelReturnsToCentreAtItsSpeed) {
    wheel->PressEvent(at(around(0)));
    wheel->DragEvent(at(around(100)));
    wheel->ReleaseEvent(at(around(100)));
    EXPECT_NEAR(wheel->GetAngle(), 100.0f, 1e-3f);
    EXPECT_FALSE(wheel->held());
    Step(1);
    EXPECT_NEAR(wheel->GetAngle(), 100.0f - 200.0f / 60.0f, 1e-3f);
    const glm::quat shown = image->transform()->localRotation();
    EXPECT_NEAR(std::abs(glm::dot(shown, Transform::EulerToQuat({0, 0, -wheel->GetAngle()}))), 1.0f, 1e-5f);
    Step(28);
    EXPECT_GT(wheel->GetAngle(), 3.0f);
    Step(1);   // 0.5 s
    EXPECT_NEAR(wheel->GetAngle(), 0.0f, 1e-3f);
    Step(1);
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
}

TEST_F(SteeringWheelTest, HeldWheelKeepsItsAngleBetweenDrags) {
    wheel->PressEvent(at(around(0)));
    wheel->DragEvent(at(around(-50)));
    EXPECT_NEAR(wheel->GetClampedValue(), -0.25f, 1e-5f);
    Step(30);
    EXPECT_NEAR(wheel->GetAngle(), -50.0f, 1e-3f);
}

// The real path: the mouse through the event system to the wheel's trigger.
TEST_F(SteeringWheelTest, MouseDragThroughTheEventSystemTurnsTheWheel) {
    Input::PushMouseButton(0, true, around(0, 80));
    Step();
    EXPECT_TRUE(wheel->held());
    for (float deg = 10; deg <= 90; deg += 10) {
        Input::PushMouseMove(around(deg, 80));
        Step();
    }
    EXPECT_NEAR(wheel->GetAngle(), 90.0f, 1e-2f);
    Input::PushMouseButton(0, false, around(90, 80));
    Step();
    EXPECT_FALSE(wheel->held());
    StepSeconds(0.5);
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
}

} // namespace
} // namespace gb::test
