// Site task 3 played on the real gameplay scene: the tow crane takes the task from the
// template's record, its pilot hooks both damaged cars onto their spots through the crane
// levers' handlers, and only the crane's own parking after both ends the task.
#include "e2e/GameplayWorld.h"

#include "platform/input/InputScript.h"
#include "platform/ui/Text.h"
#include "scripts/autopilot/ArrowGoal.h"
#include "scripts/autopilot/LiftingPilots.h"
#include "scripts/machines/lifting/hookworking.h"
#include "scripts/state/LevelEnding.h"

#include <cmath>
#include <fstream>
#include <iostream>

namespace gb::test {
namespace {

class SiteTaskTow : public GameplayWorld {
protected:
    hookworking* Tow() { return Obj("crane2")->GetComponent<hookworking>(); }
    GameObject* Hanging(const char* car) { return Obj("crane2")->transform()->Find(std::string("Hook/") + car)->gameObject(); }
    bool Completed() const { return LevelEnding::Get() == LevelEnding::Result::Complete; }
    // Whether the crane's hull (7.8 m long) reaches into the marker's spot (4 m by 8).
    bool CraneOn(const char* marker) {
        const glm::vec3 c = Obj("crane2")->transform()->position();
        const glm::vec3 m = Obj(marker)->transform()->position();
        return std::abs(c.x - m.x) < 3.3f && std::abs(c.z - m.z) < 8.0f;
    }
};

TEST_F(SiteTaskTow, TheTowCraneIsTheTasksMachineAndTheCranePanelShows) {
    Gameconstant::ChooseStoryLevel(4);
    PlayTask(3);
    ASSERT_NE(ActiveVehicle(), nullptr);
    EXPECT_EQ(ActiveVehicle()->name, "crane2");
    EXPECT_EQ(Gameconstant::selectedlevel, 0);
    EXPECT_NEAR(glm::distance(ActiveVehicle()->transform()->position(), Obj("Task3")->transform()->Find("SpawnPoint")->position()), 0.0f, 0.5f);
    Step(30);
    EXPECT_TRUE(Shown("MobileCranePanel"));
    EXPECT_FALSE(Shown("MobileCrane"));
    EXPECT_EQ(ArrowTarget(ActiveVehicle()), Obj("TowParking"));   // the stand first
    for (const char* hidden : {"CarOneSpot", "CarTwoSpot", "CraneSpot"}) EXPECT_FALSE(Shown(hidden)) << hidden;
}

TEST_F(SiteTaskTow, ThePilotHooksBothCarsOntoTheirSpotsAndCompletesOnlyAtTheCranesParking) {
    PlayTask(3);
    auto pilot = MakeTaskPilot(3);
    ASSERT_NE(pilot, nullptr);
    hookworking* tow = Tow();
    bool carried[2] = {false, false};
    bool completedEarly = false;
    const bool ended = RunUntil([&] { return Completed(); }, 400, [&] {
        pilot->Drive();
        carried[0] |= Hanging("DamagedCarOne")->activeSelf();
        carried[1] |= Hanging("DamagedCarTwo")->activeSelf();
        completedEarly |= Completed() && tow->delivered() < hookworking::kCars;
    });
    ASSERT_TRUE(ended) << tow->delivered() << " delivered, car on hook " << tow->carOnHook();
    std::cout << "[ task 3 ] complete after " << Time::time << " s of simulated time\n";
    EXPECT_TRUE(carried[0]);
    EXPECT_TRUE(carried[1]);
    EXPECT_FALSE(completedEarly);
    EXPECT_EQ(tow->delivered(), 2);
    EXPECT_TRUE(CraneOn("craneparking")) << "the task ended away from the crane's spot";
    EXPECT_TRUE(Shown("CompletePanel"));
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 4);
    // The set-down cars rest on the ground on their spots (3 m by 5): the ray sets a car down
    // as soon as it meets the spot's edge.
    const std::pair<const char*, const char*> down[] = {{"CarOneSetDown", "damagecar1parking"}, {"CarTwoSetDown", "damagecar2parking"}};
    for (const auto& [car, spot] : down) {
        ASSERT_TRUE(Shown(car)) << car;
        const glm::vec3 at = Obj(car)->transform()->position(), want = Obj(spot)->transform()->position();
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(want.x, want.z)), 3.0f) << car;
        EXPECT_LT(at.y, 0.3f) << car;
    }
}

TEST_F(SiteTaskTow, ARestartWithACarOnTheHookStartsTheTaskAfresh) {
    PlayTask(3);
    auto pilot = MakeTaskPilot(3);
    ASSERT_TRUE(RunUntil([&] { return Tow()->carOnHook(); }, 120, [&] { pilot->Drive(); }));
    Tap(Obj("PauseButton"));
    Tap(Obj("PausePanel")->transform()->Find("Box/RestartButton")->gameObject());
    Step(2);
    ASSERT_TRUE(Shown("Task3"));
    ASSERT_EQ(ActiveVehicle(), Obj("crane2"));
    EXPECT_LT(glm::distance(ActiveVehicle()->transform()->position(), Obj("Task3")->transform()->Find("SpawnPoint")->position()), 0.2f);
    EXPECT_FALSE(Tow()->carOnHook());
    EXPECT_EQ(Tow()->delivered(), 0);
    EXPECT_FALSE(Hanging("DamagedCarOne")->activeSelf());
    const Transform* car = Obj("Task3")->transform()->Find("DamagedCarOne");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->gameObject()->activeSelf());
    EXPECT_EQ(car->gameObject()->tag, "damagecar");
    EXPECT_TRUE(Shown("TowParking"));
    EXPECT_FALSE(Shown("CarOneSpot"));
}

// The tow crane's hold buttons work its wheel-lift by a tenth of a degree per physics step
// while a finger holds them; the mobile crane of level 4 shows none of them.
TEST_F(SiteTaskTow, TheTowArmButtonsHoldTheWheelLiftAndShowOnlyForTheTowCrane) {
    PlayTask(3);
    Step(30);
    ASSERT_TRUE(Shown("TowArmButtons"));
    const Transform* arm = Obj("crane2")->transform()->Find("WheelLift/LiftArm");
    auto pitch = [&] { return std::fmod(arm->localEulerAngles().x + 360.0f, 360.0f); };
    auto hold = [&](const char* button, int frames) {
        GameObject* b = Obj(button);
        ASSERT_TRUE(DesktopControls::Reachable(b)) << button;
        const glm::vec2 at = b->GetComponent<RectTransform>()->screenRect().center();
        Input::PushMouseButton(0, true, at);
        Step(frames);
        Input::PushMouseButton(0, false, at);
        Step();
    };
    const float rest = pitch();
    hold("LiftDownButton", 60);   // 50 physics steps: 5 degrees toward 295
    EXPECT_NEAR(pitch(), rest - 5.0f, 0.25f);
    const float lowered = pitch();
    Step(30);
    EXPECT_FLOAT_EQ(pitch(), lowered);
    hold("LiftUpButton", 180);    // up to its limit at 358
    EXPECT_GE(pitch(), 358.0f);
    EXPECT_LT(pitch(), 358.2f);

    // The keys do what the fingers do, and each button shows its key.
    for (auto [button, key] : {std::pair{"LiftUpButton", "I"}, {"LiftDownButton", "K"}, {"LegsButton", "O"}}) {
        const std::string& label = Obj(button)->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text;
        EXPECT_EQ(label.substr(label.size() - 2), std::string("\n") + key) << button;
    }
    const float top = pitch();
    Input::PushKey(Key::K, true);
    Step(60);
    Input::PushKey(Key::K, false);
    Step(30);
    EXPECT_NEAR(pitch(), top - 5.0f, 0.25f);

    Play(4);
    Step(30);
    EXPECT_TRUE(Shown("MobileCranePanel"));
    EXPECT_FALSE(Shown("TowArmButtons"));
}

} // namespace
} // namespace gb::test
