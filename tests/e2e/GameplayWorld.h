#pragma once
// GameplayWorld: the real build (assets/, build.json, every scene) in the headless test
// world, with the frame's input pass, recording ad and analytics services, and the helpers
// the end-to-end tests play with: taps on the HUD through the pointer path, look-ups that
// see hidden objects, and runs until something happens.
#include "TestWorld.h"
#include "services/RecordingServices.h"

#include "platform/app/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/io/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scripts/state/DesktopControls.h"
#include "scripts/state/GameController.h"
#include "scripts/state/Gameconstant.h"

#include <algorithm>
#include <functional>

namespace gb::test {

class GameplayWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Input::Reset();
        world->onInput = [] { RunInputPass(); };
        ASSERT_TRUE(SceneManager::LoadBuildList().empty());
        analytics = &InstallRecordingAnalytics();
        ads = &InstallRecordingAds();
    }
    void TearDown() override {
        Input::Reset();
        TestWorld::TearDown();
    }

    // Starts "GamePlay" with `level` selected, as the level selection does, and lets the
    // level set itself up.
    void Play(int level) {
        Gameconstant::ChooseStoryLevel(level);
        const auto errors = SceneManager::LoadSceneNow("GamePlay");
        for (const auto& e : errors) ADD_FAILURE() << e.text();
        Step(2);
    }

    // Starts "GamePlay" with site task `task` ("LevelNo") chosen, as the template selection
    // does, and lets the task set itself up.
    void PlayTask(int task) {
        Prefs::SetInt("LevelNo", task);
        Gameconstant::ChooseSiteTask();
        const auto errors = SceneManager::LoadSceneNow("GamePlay");
        for (const auto& e : errors) ADD_FAILURE() << e.text();
        Step(2);
    }

    // Starts another scene of the build by name (the combat level, a menu) and lets it set
    // itself up.
    void PlayScene(const char* name) {
        const auto errors = SceneManager::LoadSceneNow(name);
        for (const auto& e : errors) ADD_FAILURE() << e.text();
        Step(2);
    }

    // The first object of that name, shown or not.
    GameObject* Obj(const std::string& name) {
        GameObject* found = nullptr;
        scene().ForEachObject([&](GameObject* g) { if (!found && g->name == name) found = g; });
        return found;
    }
    bool Shown(const std::string& name) {
        GameObject* g = Obj(name);
        return g && g->activeInHierarchy();
    }
    GameController* Hud() { return Obj("GameController")->GetComponent<GameController>(); }
    GameObject* ActiveVehicle() { return GameObject::FindWithTag("Maincar"); }
    bool Reported(const std::string& text) const {
        return std::find(analytics->texts.begin(), analytics->texts.end(), text) != analytics->texts.end();
    }
    bool Requested(const std::string& call) const {
        return std::find(ads->calls.begin(), ads->calls.end(), call) != ads->calls.end();
    }

    // A finger's tap at the centre of a HUD control a finger can reach: down one frame, up
    // the next, through the pointer path.
    void Tap(GameObject* control) {
        ASSERT_TRUE(DesktopControls::Reachable(control)) << (control ? control->name : "no control") << " out of reach";
        const glm::vec2 at = control->GetComponent<RectTransform>()->screenRect().center();
        Input::PushMouseButton(0, true, at);
        Step();
        Input::PushMouseButton(0, false, at);
        Step();
    }

    // Steps frames, calling `each` before every one, until `done` holds or `seconds` of
    // unscaled time have passed; whether `done` held.
    bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        const double end = Time::unscaledTime + seconds;
        while (Time::unscaledTime < end) {
            if (done()) return true;
            if (each) each();
            Step();
        }
        return done();
    }

    RecordingAnalytics* analytics = nullptr;
    RecordingAds* ads = nullptr;
};

} // namespace gb::test
