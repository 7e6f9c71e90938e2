// The crane levels played to their end on the real gameplay scene, by the same pilots as
// --autopilot: three pick-ups and three placements, the ending cut-scene, the complete panel.
#include "e2e/GameplayWorld.h"

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Slider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/machines/lifting/CraneWrokingToolInput.h"
#include "scripts/machines/lifting/hookAttach.h"

#include <iostream>

namespace gb::test {
namespace {

struct CraneLevel {
    int level;
    const char* ending;       // the cut-scene object
    const char* placed[2];    // the loads shown after the first and second placement
};

std::ostream& operator<<(std::ostream& o, const CraneLevel& l) { return o << "level " << l.level; }

// Watches the load hanging on the hook against the ground and every solid static box (the
// building, the placed loads): how deep a corner of the load has gone into one.
class LoadWatch {
public:
    explicit LoadWatch(Scene& scene) {
        const int stock = Layers::NameToLayer("Load");   // the pile a load is taken from
        scene.ForEachObject([&](GameObject* g) {
            auto* c = g->GetComponent<BoxCollider>();
            if (!c) return;
            if (g->CompareTag("racks")) loads_.push_back(c);
            else if (!c->isTrigger && g->name != "Ground" && g->layer() != stock) statics_.push_back(c);
        });
    }
    void Check() {
        for (BoxCollider* load : loads_) {
            if (!load->inWorld()) continue;
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
                const glm::vec3 p = load->transform()->TransformPoint(load->center + corner * load->size);
                note(-p.y, "the ground");
                for (BoxCollider* s : statics_)
                    if (s->inWorld() && !s->attachedRigidbody()) note(depthIn(*s, p), s->gameObject()->name);
            }
        }
    }
    float deepest() const { return deepest_; }
    const std::string& into() const { return into_; }

private:
    static float depthIn(const BoxCollider& box, glm::vec3 p) {
        const glm::vec3 local = box.transform()->InverseTransformPoint(p) - box.center;
        const glm::vec3 inside = (box.size * 0.5f - glm::abs(local)) * glm::abs(box.transform()->lossyScale());
        return std::min({inside.x, inside.y, inside.z});
    }
    void note(float depth, const std::string& what) {
        if (depth > deepest_) deepest_ = depth, into_ = what;
    }
    std::vector<BoxCollider*> loads_, statics_;
    float deepest_ = 0.0f;
    std::string into_;
};

class CraneLevelTest : public GameplayWorld, public ::testing::WithParamInterface<CraneLevel> {};

TEST_P(CraneLevelTest, TheAutopilotPlacesThreeLoadsAndWinsTheLevel) {
    const CraneLevel L = GetParam();
    Prefs::SetInt("levelno", L.level);
    Play(L.level);
    auto pilot = MakeLevelPilot(L.level);
    ASSERT_NE(pilot, nullptr);
    const double start = Time::time;
    int placedSeen = 0;
    LoadWatch watch(scene());
    const bool ended = RunUntil([&] { return Shown(L.ending); }, 900, [&] {
        pilot->Drive();
        placedSeen = static_cast<int>(Shown(L.placed[0])) + static_cast<int>(Shown(L.placed[1]));
        watch.Check();
    });
    ASSERT_TRUE(ended) << hookAttach::count << " picked up, " << placedSeen << " placed";
    EXPECT_LT(watch.deepest(), 0.1f) << "a load went " << watch.deepest() << " m into " << watch.into();
    const double took = Time::time - start;
    std::cout << "[ level " << L.level << " ] ending after " << took << " s of simulated time\n";
    RecordProperty("simulated_seconds", std::to_string(took));
    EXPECT_EQ(hookAttach::count, 3);
    EXPECT_TRUE(Shown(L.placed[0]));
    EXPECT_TRUE(Shown(L.placed[1]));
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 10, [&] { pilot->Drive(); }));
    EXPECT_EQ(Prefs::GetInt("levelno"), L.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Cranes, CraneLevelTest,
                         ::testing::Values(CraneLevel{4, "LevelFourEnding", {"PlacedPillarOne", "PlacedPillarTwo"}},
                                           CraneLevel{7, "LevelSevenEnding", {"PlacedShelfOne", "PlacedShelfTwo"}},
                                           CraneLevel{9, "LevelNineEnding", {"PlacedRoofOne", "PlacedRoofTwo"}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The mobile crane, active from the scene start, scrolls its track chains by time since
// start times its first wheel's rpm while it drives.
class MobileCraneTracks : public GameplayWorld {};

TEST_F(MobileCraneTracks, ScrollWithTheWheelsByTimeSinceStartTimesRpm) {
    Play(4);
    GameObject* crane = ActiveVehicle();
    auto* track = crane->transform()->Find("TrackL")->gameObject()->GetComponent<MeshRenderer>();
    auto* wheel = crane->transform()->Find("wheels")->GetChild(0)->gameObject()->GetComponent<WheelCollider>();
    EXPECT_EQ(track->material().mainTextureOffset, glm::vec2(0.0f));
    Hud()->AccelerationStart();
    Step(120);
    ASSERT_GT(std::abs(wheel->rpm()), 0.2f);
    EXPECT_NEAR(track->material().mainTextureOffset.y, static_cast<float>(Time::time) * wheel->rpm(),
                std::abs(wheel->rpm()) * 0.05f);
}

class TowerCraneTest : public GameplayWorld, public ::testing::WithParamInterface<int> {
protected:
    GameObject* Child(const char* path) { return Obj("TowerCrane")->transform()->Find(path)->gameObject(); }
};

// The crane slews for 3 s and stops: the hook, 13 m below the trolley, lags and swings, then
// hangs still under the trolley within a few seconds.
TEST_P(TowerCraneTest, TheHookSwingsAfterASlewAndSettles) {
    Play(GetParam());
    GameObject* hook = Child("Hook");
    GameObject* tip = Child("CraneUperPart/CraneUperBar/Trolley/BoomTip");
    auto* input = Obj("TowerCranePanel")->GetComponent<CraneWrokingToolInput>();
    auto offset = [&] {
        const glm::vec3 d = hook->transform()->position() - tip->transform()->position();
        return glm::length(glm::vec2(d.x, d.z));
    };
    Step(300);
    EXPECT_LT(offset(), 0.05f);
    Obj("TowerCranePanel")->transform()->Find("Right/CraneUpperRoate")->gameObject()->GetComponent<Slider>()->setValue(1.0f);
    input->RoateCrane();
    float widest = 0.0f;
    for (int i = 0; i < 180; ++i, Step()) widest = std::max(widest, offset());
    input->ReleaseRotateButton();
    for (int i = 0; i < 120; ++i, Step()) widest = std::max(widest, offset());
    EXPECT_GT(widest, 0.3f);
    Step(360);
    EXPECT_LT(offset(), 0.1f);
    EXPECT_LT(glm::length(hook->GetComponent<Rigidbody>()->velocity()), 0.1f);
    EXPECT_NEAR(glm::distance(hook->transform()->position(), tip->transform()->position()), 13.0f, 0.15f);
}

// The tower crane's upper part is the active vehicle: the HUD buttons left on screen answer
// sensibly (lights on the crane, horn, pause and resume), the driving controls stay hidden.
TEST_P(TowerCraneTest, TheHudButtonsWorkWithTheCraneAsActiveVehicle) {
    Gameconstant::controls = GetParam() == 7 ? ControlMode::Steering : ControlMode::Button;
    Play(GetParam());
    ASSERT_EQ(ActiveVehicle(), Child("CraneUperPart"));
    for (const char* hidden : {"Accelerator", "Brake", "Reverse", "SteeringWheel", "LeftButton", "RightButton"})
        EXPECT_FALSE(Shown(hidden)) << hidden << " in the mode " << ControlModeName(Gameconstant::controls);
    EXPECT_TRUE(Shown("TowerCranePanel"));
    GameObject* lights = Child("CraneUperPart/FrontLights");
    EXPECT_FALSE(lights->activeSelf());
    Tap(Obj("LightsButton"));
    EXPECT_TRUE(lights->activeSelf());
    Tap(Obj("HornButton"));
    Tap(Obj("PauseButton"));
    EXPECT_TRUE(Shown("PausePanel"));
    Tap(Obj("PausePanel")->transform()->Find("Box/ResumeButton")->gameObject());
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_TRUE(Shown("TowerCranePanel"));
    EXPECT_TRUE(ActiveVehicle() != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cranes, TowerCraneTest, ::testing::Values(7, 9),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace gb::test
