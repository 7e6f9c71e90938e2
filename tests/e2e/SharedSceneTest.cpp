// The shared gameplay scene on every level: the active vehicle, the cameras, the camera
// button, the guidance arrow, the first screen and the way a level ends.
#include "e2e/GameplayWorld.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Image.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CameraController.h"
#include "scripts/driving/CarController.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/VehicleManager.h"

#include <cmath>

namespace gb::test {
namespace {

struct LevelStart {
    int level;
    const char* vehicle;   // the "Maincar" after setup: on the tower-crane levels its slewing head
    bool aimed;            // the level's arrow target is in the scene
    bool followed = true;  // the cameras are the vehicle's from the start (level 1: its tutorial's)
};
void PrintTo(const LevelStart& s, std::ostream* os) { *os << "level " << s.level; }

// Level 1 is played here as on its second run (prologue seen); its first run is the prologue's.
// Levels 1 and 4 aim at props (woods, the crane's picker) their levels have not placed yet.
const LevelStart kLevels[] = {
    {1, "loader", false, false}, {2, "RoadRoller", true},    {3, "Scoopexcavator", true}, {4, "MobileCrane", false},
    {5, "Dumper", true},         {6, "MixerTruck", true},    {7, "CraneUperPart", false}, {8, "RoadRoller", true},
    {9, "CraneUperPart", false}, {10, "ForkLifter", true},
};

class SharedScene : public GameplayWorld {
protected:
    void Start(int level) {
        if (level == 1) Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
        Play(level);
    }
    static LookAt* CarriedArrow(GameObject* vehicle) {
        Transform* parent = vehicle->transform()->Find(keys::name::ArrowParent);
        Transform* arrow = parent ? parent->GetChild(0) : nullptr;
        return arrow ? arrow->gameObject()->GetComponent<LookAt>() : nullptr;
    }
    static float DegreesOff(const LookAt& arrow) {
        const glm::vec3 to = glm::normalize(arrow.target->transform()->position() - arrow.transform()->position());
        return glm::degrees(std::acos(std::clamp(glm::dot(to, arrow.transform()->forward()), -1.0f, 1.0f)));
    }
    FollowCamera* Follow() { return Obj("Main Camera")->GetComponent<FollowCamera>(); }
    CameraController* Cameras() { return Obj("CameraController")->GetComponent<CameraController>(); }
    Transform* Anchor(GameObject* vehicle, int i) {
        return vehicle->transform()->Find(keys::name::CameraPositions)->GetChild(i);
    }
};

class EveryLevel : public SharedScene, public ::testing::WithParamInterface<LevelStart> {};

TEST_P(EveryLevel, StartsWithOneActiveVehicleFollowedAndGuided) {
    const LevelStart L = GetParam();
    Start(L.level);
    StepSeconds(2);
    const auto tagged = GameObject::FindGameObjectsWithTag(keys::tag::ActiveVehicle);
    ASSERT_EQ(tagged.size(), 1u);
    GameObject* vehicle = tagged.front();
    EXPECT_EQ(vehicle->name, L.vehicle);
    if (L.level == 7 || L.level == 9) return;   // the tower crane is worked from its panel, not driven
    EXPECT_TRUE(vehicle->activeInHierarchy());
    EXPECT_EQ(vehicle->transform()->parent()->gameObject()->name, "Vehicles");
    for (const char* child : {keys::name::CameraPositions, keys::name::FixedTarget, keys::name::FrontLights})
        EXPECT_NE(vehicle->transform()->Find(child), nullptr) << child;

    if (L.followed) {
        EXPECT_LT(glm::distance(Obj("Main Camera")->transform()->position(), vehicle->transform()->position()), 30.0f);
        EXPECT_EQ(Follow()->target.get(), Anchor(vehicle, 1));
    }

    LookAt* arrow = CarriedArrow(vehicle);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject()->activeInHierarchy());
    EXPECT_GT(arrow->transform()->position().y, vehicle->transform()->position().y + 2.0f);
    if (!L.aimed) return;
    ASSERT_NE(arrow->target.get(), nullptr);
    EXPECT_LT(DegreesOff(*arrow), 20.0f);
}

INSTANTIATE_TEST_SUITE_P(GamePlay, EveryLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Every driven vehicle is a named child of the VehicleManager with the children the scripts find
// by name (the tower crane, worked from its panel, has none of them).
TEST_F(SharedScene, EveryVehicleCarriesItsCamerasLightsAndArrow) {
    Start(2);
    std::vector<std::string> names;
    for (Transform* child : Obj("Vehicles")->transform()->children()) {
        GameObject* v = child->gameObject();
        names.push_back(v->name);
        if (!v->GetComponent<CarController>()) continue;
        for (const char* part : {keys::name::CameraPositions, keys::name::FixedTarget, keys::name::FrontLights})
            EXPECT_NE(v->transform()->Find(part), nullptr) << v->name << " lacks " << part;
        Transform* cameras = v->transform()->Find(keys::name::CameraPositions);
        ASSERT_NE(cameras, nullptr) << v->name;
        EXPECT_GE(cameras->childCount(), 4) << v->name;
        EXPECT_NE(CarriedArrow(v), nullptr) << v->name;
    }
    for (const char* name : {keys::name::Dumper, keys::name::Loader, keys::name::ScoopExcavator})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// The camera button on the roller's levels: from view 2 it runs 3, 4, 5, 1, 2.
class CameraButton : public SharedScene, public ::testing::WithParamInterface<int> {};

TEST_P(CameraButton, CyclesTheViewsOfTheLevelVehicle) {
    Start(GetParam());
    StepSeconds(1);
    GameObject* roller = ActiveVehicle();
    ASSERT_NE(roller, nullptr);
    struct View { int anchor; float distance, height; };
    const View ring[] = {{2, 5, 1}, {3, 5, 1}, {0, 10, 9}, {0, 10, 3}, {1, 1, 0.2f}};
    for (const View& v : ring) {
        Tap(Obj("CameraButton"));
        EXPECT_EQ(Follow()->target.get(), Anchor(roller, v.anchor));
        EXPECT_FLOAT_EQ(Follow()->distance, v.distance);
        EXPECT_FLOAT_EQ(Follow()->height, v.height);
    }
}

INSTANTIATE_TEST_SUITE_P(GamePlay, CameraButton, ::testing::Values(2, 8),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A hand-over shows view 2 of the new vehicle; the button goes on from the view before it.
TEST_F(SharedScene, AHandOverShowsViewTwoAndTheRingGoesOn) {
    Start(2);
    StepSeconds(1);
    Tap(Obj("CameraButton"));
    Tap(Obj("CameraButton"));   // view 4
    GameObject* roller = ActiveVehicle();
    GameObject* dumper = Obj(keys::name::Dumper);
    dumper->SetActive(true);
    Obj("Vehicles")->GetComponent<VehicleManager>()->GetVehicle(keys::name::Dumper);
    EXPECT_EQ(dumper->tag, keys::tag::ActiveVehicle);
    EXPECT_EQ(roller->tag, keys::tag::ActiveVehicle);   // callers untag the previous vehicle
    EXPECT_EQ(Follow()->target.get(), Anchor(dumper, 1));
    EXPECT_FLOAT_EQ(Follow()->distance, 1.0f);

    roller->tag = keys::tag::Untagged;
    Tap(Obj("CameraButton"));
    EXPECT_EQ(Follow()->target.get(), Anchor(dumper, 0));
    EXPECT_FLOAT_EQ(Follow()->height, 9.0f);
}

// A hand-over while the accelerator is held: the new vehicle drives on, the old one stops.
TEST_F(SharedScene, AHandOverKeepsTheHeldPedalsAnswering) {
    Start(2);
    StepSeconds(4);   // past the countdown
    GameObject* roller = ActiveVehicle();
    GameObject* dumper = Obj(keys::name::Dumper);
    dumper->transform()->setPosition(roller->transform()->position() + glm::vec3(8, 0, 0));
    dumper->SetActive(true);
    Hud()->AccelerationStart();
    StepSeconds(1);
    Obj("Vehicles")->GetComponent<VehicleManager>()->GetVehicle(keys::name::Dumper);
    roller->tag = keys::tag::Untagged;
    const glm::vec3 from = dumper->transform()->position();
    StepSeconds(2);
    EXPECT_GT(glm::distance(dumper->transform()->position(), from), 1.0f);
    EXPECT_FALSE(roller->GetComponent<CarController>()->apply_gas);
    Hud()->AccelerationStop();
    EXPECT_FALSE(dumper->GetComponent<CarController>()->apply_gas);
}

// The arrow keeps pointing at its target while the vehicle drives and turns.
TEST_F(SharedScene, TheArrowTurnsAsTheVehicleMoves) {
    Start(3);
    StepSeconds(4);   // past the countdown
    GameObject* excavator = ActiveVehicle();
    LookAt* arrow = CarriedArrow(excavator);
    ASSERT_NE(arrow->target.get(), nullptr);
    Hud()->AccelerationStart();
    Input::PushGamepadAxis(GamepadAxis::LeftX, 1.0f);
    const glm::vec3 heading = excavator->transform()->forward();
    StepSeconds(3);
    Hud()->AccelerationStop();
    EXPECT_LT(glm::dot(heading, excavator->transform()->forward()), 0.98f);
    EXPECT_LT(DegreesOff(*arrow), 20.0f);
}

// Holding the accelerator from a spawn point for 10 s never reaches the water.
class SpawnPoint : public SharedScene, public ::testing::WithParamInterface<LevelStart> {};

TEST_P(SpawnPoint, FacesIntoTheSite) {
    const LevelStart L = GetParam();
    Start(L.level);
    StepSeconds(4);
    ASSERT_NE(ActiveVehicle(), nullptr);
    Hud()->AccelerationStart();
    StepSeconds(10);
    Hud()->AccelerationStop();
    Hud()->ApplyBreak();
    StepSeconds(3);   // a failure's fade comes before its panel
    EXPECT_EQ(LevelEnding::Get(), LevelEnding::Result::None);
    EXPECT_FALSE(Shown("FailPanel"));
}

INSTANTIATE_TEST_SUITE_P(GamePlay, SpawnPoint,
                         ::testing::Values(kLevels[0], kLevels[1], kLevels[2], kLevels[3], kLevels[4], kLevels[5],
                                           kLevels[7], kLevels[9]),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The banner shows the level being played: the story level, or "LevelNo" for a site task.
TEST_F(SharedScene, TheBannerShowsTheLevelBeingPlayed) {
    Prefs::SetInt(keys::pref::TaskLevel, 0);
    Start(6);
    EXPECT_EQ(Obj(keys::name::Banner)->GetComponent<Image>()->sprite, "text:Level 6");

    PlayTask(3);
    EXPECT_EQ(Obj(keys::name::Banner)->GetComponent<Image>()->sprite, "text:Level 3");
}

// The first screen: the objective panel covers neither the vehicle nor its arrow.
struct Window {
    int width, height;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

class FirstScreen : public SharedScene, public ::testing::WithParamInterface<std::tuple<int, Window>> {
protected:
    void TearDown() override {
        Screen::SetSize(1280, 720);
        SharedScene::TearDown();
    }
    // The screen rectangle of every shown renderer under `root`: the corners of its bounds in
    // front of the camera, projected.
    static Rect OnScreen(GameObject* root) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        std::vector<GameObject*> todo{root};
        while (!todo.empty()) {
            GameObject* g = todo.back();
            todo.pop_back();
            for (Transform* c : g->transform()->children()) todo.push_back(c->gameObject());
            auto* r = g->GetComponent<MeshRenderer>();
            if (!r || !g->activeInHierarchy()) continue;
            const Bounds b = r->bounds();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                const glm::vec3 p = Camera::main()->WorldToScreenPoint(corner);
                if (p.z <= 0.0f) continue;   // behind the camera: not on screen
                lo = glm::min(lo, glm::vec2(p)), hi = glm::max(hi, glm::vec2(p));
            }
        }
        return Rect::MinMax(lo, hi);
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

TEST_P(FirstScreen, TheObjectivePanelLeavesTheVehicleAndTheArrowInSight) {
    const auto [level, window] = GetParam();
    Screen::SetSize(window.width, window.height);
    Start(level);
    ASSERT_TRUE(RunUntil([&] { return Shown("ObjectivePanel"); }, 8));
    Step();
    GameObject* vehicle = ActiveVehicle();
    const Rect panel = Obj("ObjectivePanel")->GetComponent<RectTransform>()->screenRect();
    const Rect arrow = OnScreen(CarriedArrow(vehicle)->gameObject());
    EXPECT_FALSE(Overlap(panel, arrow)) << "arrow at " << arrow.x << ", " << arrow.y;
    const Rect body = OnScreen(vehicle);
    EXPECT_FALSE(Overlap(panel, body)) << "vehicle from " << body.x << ", " << body.y << " to " << body.max().x << ", "
                                       << body.max().y << "; panel to " << panel.max().x << ", " << panel.y;
}

INSTANTIATE_TEST_SUITE_P(GamePlay, FirstScreen,
                         ::testing::Combine(::testing::Values(2, 3, 6, 10),
                                            ::testing::Values(Window{1280, 720}, Window{1024, 768})),
                         [](const auto& info) {
                             const Window w = std::get<1>(info.param);
                             return "Level" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(w.width) +
                                    "x" + std::to_string(w.height);
                         });

// Every ending draws its panel alone: the objective panel goes first, and the ending is
// recorded once for the runner, the first one standing.
TEST_F(SharedScene, ResultPanelsNeverDrawOverTheObjectivePanel) {
    Start(2);
    ASSERT_TRUE(RunUntil([&] { return Shown("ObjectivePanel"); }, 8));
    auto* results = Obj("GameCompleteScript")->GetComponent<GameCompleteScript>();
    results->LevelFail();
    EXPECT_TRUE(Shown("FailPanel"));
    EXPECT_FALSE(Shown("ObjectivePanel"));
    results->TimeUp();
    EXPECT_EQ(LevelEnding::Get(), LevelEnding::Result::Failed);
}

} // namespace
} // namespace gb::test
