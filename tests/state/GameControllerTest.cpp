/*
 * Drives GameController's button handlers directly, without a canvas or input, and checks what
 * they change: the bound car's flags, panels, Time::timeScale, the saved LevelNo, the shared
 * Constants values and pending scene changes. The fixture builds one car tagged Maincar, one
 * controller and a sound source whose one-shot count shows whether a handler made a sound. The
 * fixture's controller is not stepped in SetUp, so it has no car until a test calls SetControllers
 * or lets scene start run. Scene loads are requested by a handler and carried out by the next
 * Step.
 */
#include "state/SpineWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/io/Prefs.h"
#include "scripts/driving/CarController.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameController.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelManager.h"

namespace gb::test {
namespace {

class GameControllerTest : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        GameObject* sounds = Create("SoundManager");
        effects = sounds->AddComponent<AudioSource>();
        sound = sounds->AddComponent<SoundManager>();
        sound->source = effects;
        sound->buttonClip = AudioClip::Get("click");
        car = Create("car");
        car->tag = "Maincar";
        carscript = car->AddComponent<CarController>();
        // Only sound1 is wired here. Tests that need panels or gear objects assign those fields
        // themselves, and the controllers they create have no sound at all.
        hud = Create("hud")->AddComponent<GameController>();
        hud->sound1 = sound;
    }
    // Counts every one-shot on the shared source, so the horn is included along with the button
    // clicks.
    int clicks() const { return effects->oneShotCount(); }

    AudioSource* effects;
    SoundManager* sound;
    GameObject* car;
    CarController* carscript;
    GameController* hud;
};

TEST_F(GameControllerTest, DrivingButtonsSetTheirFlagsAndLeaveTheRest) {
    struct Row {
        const char* name;   // the reflected handler
        int gas, brakes, forward;   // 1 set, 0 cleared, -1 unchanged
    };
    // For example, ReverseStart {1, -1, 0} run from all set must give gas on, brakes still on and
    // forward off; from all clear it gives gas on and the other two off.
    const Row rows[] = {
        {"AccelerationStart", 1, 0, 1}, {"AccelerationStop", 0, -1, -1}, {"ReverseStart", 1, -1, 0},
        {"ReverseStop", 0, -1, 0},      {"ApplyBreak", 0, 1, -1},        {"RemoveBreak", -1, 0, -1},
    };
    // The handlers need a bound car and Constants::gameStart to be true. The test binds the car
    // itself and relies on the fixture for gameStart.
    hud->SetControllers(car);
    for (const Row& r : rows)
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (before ? " from all set" : " from all clear"));
            carscript->apply_gas = carscript->apply_brakes = carscript->isForwardGear = before;
            // Calls the handler by its reflected name, the way scene bindings do, so a handler
            // missing from reflection stops the test here.
            ASSERT_TRUE(hud->CallMethod(r.name));
            // A rule of -1 expects the starting value back. Running each row from both starting
            // values is what tells "unchanged" apart from "set" or "cleared".
            auto expect = [&](int rule) { return rule < 0 ? before : rule == 1; };
            EXPECT_EQ(carscript->apply_gas, expect(r.gas));
            EXPECT_EQ(carscript->apply_brakes, expect(r.brakes));
            EXPECT_EQ(carscript->isForwardGear, expect(r.forward));
        }
}

TEST_F(GameControllerTest, DrivingButtonsActOnlyWhileTheGameIsStartedAndBound) {
    // Must return quietly with no car bound. The test has no flag to check at this point; getting
    // past the call is the check.
    hud->AccelerationStart();   // nothing bound yet
    hud->SetControllers(car);
    Constants::gameStart = false;
    carscript->apply_gas = false;
    hud->AccelerationStart();
    EXPECT_FALSE(carscript->apply_gas);
    Constants::gameStart = true;
    // Passing null drops the binding, so the next press must leave the flag false even though the
    // game is started.
    hud->SetControllers(nullptr);
    hud->AccelerationStart();
    EXPECT_FALSE(carscript->apply_gas);
}

TEST_F(GameControllerTest, SceneStartBindsTheActiveVehicleExceptInLevelsOneAndNine) {
    for (int level : {1, 2, 9}) {
        SCOPED_TRACE(level);
        Gameconstant::selectedlevel = level;
        // Each level needs a new controller, because binding happens in its scene start, which
        // runs in the Step that follows.
        auto* other = Create("hud")->AddComponent<GameController>();
        Step();
        EXPECT_EQ(other->carscript.get(), level == 2 ? carscript : nullptr);
    }
    auto* late = Create("hud")->AddComponent<GameController>();
    // selectedlevel is still 9 here, yet the direct call binds the car. The level exception
    // belongs to scene start, not to this lookup.
    late->GetCarController();
    EXPECT_EQ(late->carscript.get(), carscript);
}

TEST_F(GameControllerTest, GearIndicatorStepsBackNeutralForwardThenStops) {
    GameObject* up = Create("up");
    GameObject* down = Create("down");
    GameObject* neutral = Create("neutral");
    hud->gearup = up;
    hud->geardown = down;
    hud->gearNeutral = neutral;
    // gearno goes 1, 2, 3, 0 through GearBack, GearNeutral and GearForward. A handler called in
    // any other state leaves the number and the objects alone.
    hud->GearForward();   // not in state 1: nothing
    EXPECT_EQ(hud->gearno, 1);
    EXPECT_TRUE(neutral->activeSelf());
    hud->GearBack();
    EXPECT_EQ(hud->gearno, 2);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    EXPECT_FALSE(neutral->activeSelf());
    hud->GearNeutral();
    EXPECT_EQ(hud->gearno, 3);
    hud->GearForward();
    EXPECT_EQ(hud->gearno, 0);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    // State 0 is the end of the sequence: none of these three calls moves the indicator.
    hud->GearBack();
    hud->GearNeutral();
    hud->GearForward();
    EXPECT_EQ(hud->gearno, 0);
    EXPECT_TRUE(down->activeSelf());
    // Seven calls give seven clicks, so a press that changes nothing still makes a sound.
    EXPECT_EQ(clicks(), 7);
}

TEST_F(GameControllerTest, RateUsPanelNeedsTwoPausesThenLeavesOnTheNextPress) {
    UseBuild({"Splash", "GamePlay"});
    GameObject* pause = Panel("pause");
    GameObject* rateUs = Panel("rateus");
    hud->pausedialog = pause;
    hud->rateusdialoge = rateUs;
    // Three presses leave the counter at 2, so it does not grow past the value that opens the
    // rate-us panel.
    for (int i = 0; i < 3; ++i) hud->pausebtnClicked();
    EXPECT_EQ(Constants::rateuscounter, 2);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    // With the counter at 2 this press opens the panel instead of leaving, and sets the counter
    // back to 0. After that a single pause is too few, so the next press goes to Splash.
    hud->MainMenubtnClicked();
    EXPECT_TRUE(rateUs->activeSelf());
    EXPECT_EQ(Constants::rateuscounter, 0);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(world->sceneChangePending());
    hud->pausebtnClicked();
    hud->MainMenubtnClicked();
    Step();
    EXPECT_EQ(scene().name, "Splash");
}

TEST_F(GameControllerTest, PauseIsGatedAndResumeCloses) {
    GameObject* pause = Panel("pause");
    hud->pausedialog = pause;
    Constants::gameStart = false;
    hud->pausebtnClicked();
    EXPECT_FALSE(pause->activeSelf());
    // A refused pause must not count towards the rate-us panel either.
    EXPECT_EQ(Constants::rateuscounter, 0);
    Constants::gameStart = true;
    hud->pausebtnClicked();
    hud->ResumebtnClicked();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(GameControllerTest, RestartStepsLevelNoBackOnlyWhenItMovedSinceTheStart) {
    UseBuild({"Splash", "GamePlay"}, R"([{"name": "c", "components": [{"type": "Constants"}]}])");
    struct Case { int levelNo, levelnumber, after; };
    // When the two numbers differ, LevelNo goes down by one and is not set to levelnumber: {4, 0}
    // gives 3, not 0. When they are equal, as in {4, 4}, it stays.
    for (Case c : {Case{4, 3, 3}, Case{4, 4, 4}, Case{0, 0, 0}, Case{4, 0, 3}, Case{11, 10, 10}}) {
        SCOPED_TRACE(c.levelNo);
        ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay").empty());
        auto* h = Create("hud")->AddComponent<GameController>();
        Prefs::SetInt("LevelNo", c.levelNo);
        LevelManager::levelnumber = c.levelnumber;
        // Starts at 2 so that the 0 checked after the reload proves that the new scene's Constants
        // reset it.
        Constants::rateuscounter = 2;
        h->RestartbtnClicked();
        EXPECT_EQ(Prefs::GetInt("LevelNo"), c.after);
        Step();
        EXPECT_EQ(scene().name, "GamePlay");
        EXPECT_EQ(Constants::rateuscounter, 0);   // a fresh scene run
    }
}

TEST_F(GameControllerTest, NextLevelReloadsWhileLevelNoIsTenOrLess) {
    UseBuild({"Splash", "GamePlay"});
    Time::timeScale = 0.0f;
    Prefs::SetInt("LevelNo", 11);
    hud->NextLevelBtnClicked();
    // At 11 nothing is loaded, but time is still restored and the click still plays.
    EXPECT_FALSE(world->sceneChangePending());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(clicks(), 1);
    Prefs::SetInt("LevelNo", 10);
    ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay").empty());
    // The fixture's controller belongs to the earlier scene, so a new one is created in the loaded
    // scene.
    auto* h = Create("hud")->AddComponent<GameController>();
    h->NextLevelBtnClicked();
    EXPECT_TRUE(world->sceneChangePending());
}

TEST_F(GameControllerTest, HeadlightsToggleTheActiveVehiclesFrontLights) {
    // The controller has no bound car in this test. The lights are found through the Maincar tag,
    // which is why removing the tag below stops the toggle.
    hud->Headlights();   // no "FrontLights": nothing
    GameObject* lights = Create("FrontLights", car->transform());
    hud->Headlights();
    EXPECT_FALSE(lights->activeSelf());
    hud->Headlights();
    EXPECT_TRUE(lights->activeSelf());
    car->tag = "Untagged";
    hud->Headlights();
    EXPECT_TRUE(lights->activeSelf());
}

TEST_F(GameControllerTest, HornResetAndInformationPanels) {
    sound->horn = AudioClip::Get("horn");
    hud->hornclicked();
    EXPECT_EQ(clicks(), 1);
    Constants::gameStart = false;
    hud->ResetBike();
    EXPECT_FALSE(Constants::BikeCrash);
    Constants::gameStart = true;
    hud->ResetBike();
    EXPECT_TRUE(Constants::BikeCrash);

    // Pairs each panel field with the handler that must close it, so one loop can assign the field
    // and call the handler by name.
    const std::pair<Ref<GameObject>*, const char*> panels[] = {
        {&hud->ObjectiveDialoge, "ObjectiveDialogeOff"},
        {&hud->stopdialoge, "StopTrainDialoge"},
        {&hud->liftFromtrain, "LiftFromTrain"},
        {&hud->liftFromStation, "LiftFromStation"},
    };
    for (auto [field, handler] : panels) {
        GameObject* panel = Create("panel");
        *field = panel;
        // Stops time first, so the check for 1 shows that the handler restored it.
        Time::timeScale = 0.0f;
        ASSERT_TRUE(hud->CallMethod(handler));
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
    // One horn and four panel handlers make five; neither ResetBike call makes a sound.
    EXPECT_EQ(clicks(), 5);
}

} // namespace
} // namespace gb::test
