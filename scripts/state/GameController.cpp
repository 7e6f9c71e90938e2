/*
 * Carries out what the gameplay HUD's buttons ask for. Pedal presses write flags on the bound
 * CarController, and what is held is also remembered here, so SetControllers can carry it to
 * another vehicle. Binding comes from the vehicle tagged active, through Start or
 * GetCarController, or from the object given to SetControllers. The panel buttons show or hide
 * their panel and set the global time scale, which pausing puts at 0 and the closing and
 * navigation buttons put back to 1.
 */
#include "scripts/state/GameController.h"

#include "platform/app/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/CarController.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/state/Constants.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelManager.h"

namespace gb {
namespace {

void reloadCurrentScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex); }

// Null both when no object carries the active-vehicle tag and when the tagged one has no
// CarController; the pedal methods test carscript for that reason.
CarController* activeCarController() {
    GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    return car ? car->GetComponent<CarController>() : nullptr;
}

} // namespace

GB_DEFINE_COMPONENT(GameController)

void GameController::describe(TypeInfo<GameController>& t) {
    t.field("pausedialog", &GameController::pausedialog);
    t.field("rateusdialoge", &GameController::rateusdialoge);
    t.field("sound1", &GameController::sound1);
    t.field("gearup", &GameController::gearup);
    t.field("geardown", &GameController::geardown);
    t.field("gearNeutral", &GameController::gearNeutral);
    t.field("ObjectiveDialoge", &GameController::ObjectiveDialoge);
    t.field("stopdialoge", &GameController::stopdialoge);
    t.field("liftFromtrain", &GameController::liftFromtrain);
    t.field("liftFromStation", &GameController::liftFromStation);
    // carscript and gearno are not among the fields registered above: the first is bound by code,
    // the second starts from its default in the header.
    t.method("GetCarController", &GameController::GetCarController);
    t.method("AccelerationStart", &GameController::AccelerationStart);
    t.method("AccelerationStop", &GameController::AccelerationStop);
    t.method("ReverseStart", &GameController::ReverseStart);
    t.method("ReverseStop", &GameController::ReverseStop);
    t.method("ApplyBreak", &GameController::ApplyBreak);
    t.method("RemoveBreak", &GameController::RemoveBreak);
    t.method("Headlights", &GameController::Headlights);
    t.method("hornclicked", &GameController::hornclicked);
    t.method("ResetBike", &GameController::ResetBike);
    t.method("GearBack", &GameController::GearBack);
    t.method("GearNeutral", &GameController::GearNeutral);
    t.method("GearForward", &GameController::GearForward);
    t.method("pausebtnClicked", &GameController::pausebtnClicked);
    t.method("ResumebtnClicked", &GameController::ResumebtnClicked);
    t.method("PauseRestartbtnClicked", &GameController::PauseRestartbtnClicked);
    t.method("RestartbtnClicked", &GameController::RestartbtnClicked);
    t.method("MainMenubtnClicked", &GameController::MainMenubtnClicked);
    t.method("NextLevelBtnClicked", &GameController::NextLevelBtnClicked);
    t.method("ObjectiveDialogeOff", &GameController::ObjectiveDialogeOff);
    t.method("StopTrainDialoge", &GameController::StopTrainDialoge);
    t.method("LiftFromTrain", &GameController::LiftFromTrain);
    t.method("LiftFromStation", &GameController::LiftFromStation);
}

// Binding to the active vehicle -------------------------------------------------------

void GameController::Start() {
    // On these two levels nothing is bound at start, so the pedals do nothing until
    // GetCarController or SetControllers supplies a vehicle.
    if (Gameconstant::selectedlevel == 1 || Gameconstant::selectedlevel == 9) return;
    carscript = activeCarController();
}

// Looks the tag up again, so it has to be called after the tag has moved to the new vehicle.
void GameController::GetCarController() { carscript = activeCarController(); }

// A hand-over moves the pedals with the HUD: the vehicle left behind stops and brakes, the
// new one takes only what a key or finger holds now, never a flag left set by something else;
// with no pedal held it stays parked on its brakes.
void GameController::SetControllers(GameObject* obj) {
    CarController* next = obj ? obj->GetComponent<CarController>() : nullptr;
    CarController* previous = carscript.get();
    carscript = next;
    // The binding above is already done, even when it is to null. A first binding, a lost vehicle
    // or the same vehicle again leaves the pedal flags as they were.
    if (!previous || !next || previous == next) return;
    previous->apply_gas = false;
    previous->apply_brakes = true;
    // Either pedal counts as throttle, since reverse is throttle with the forward flag off.
    next->apply_gas = gasHeld_ || reverseHeld_;
    next->apply_brakes = !next->apply_gas;
    // Reverse held alone gives false; accelerator alone, both together or neither give true, so
    // the accelerator wins when both are down.
    next->isForwardGear = !reverseHeld_ || gasHeld_;
}

// Driving buttons ---------------------------------------------------------------------
// A press acts only while the game runs; a release always lets go.

void GameController::AccelerationStart() {
    if (!Constants::gameStart || !carscript) return;
    gasHeld_ = true;
    carscript->isForwardGear = true;
    carscript->apply_gas = true;
    // Clearing the brakes here lets a vehicle that a hand-over left parked on them move off.
    carscript->apply_brakes = false;
}

void GameController::AccelerationStop() {
    // Cleared before the vehicle is tested, so a pedal released with nothing bound is not carried
    // over as held at the next hand-over.
    gasHeld_ = false;
    if (carscript) carscript->apply_gas = false;
}

void GameController::ReverseStart() {
    if (!Constants::gameStart || !carscript) return;
    reverseHeld_ = true;
    carscript->apply_gas = true;
    carscript->isForwardGear = false;
}

void GameController::ReverseStop() {
    reverseHeld_ = false;
    if (!carscript) return;
    carscript->apply_gas = false;
    carscript->isForwardGear = false;
}

void GameController::ApplyBreak() {
    if (!Constants::gameStart || !carscript) return;
    brakeHeld_ = true;
    // The throttle is cut along with braking, so the two flags are not left set together by this
    // press.
    carscript->apply_gas = false;
    carscript->apply_brakes = true;
}

void GameController::RemoveBreak() {
    brakeHeld_ = false;
    if (carscript) carscript->apply_brakes = false;
}

// Other vehicle buttons ---------------------------------------------------------------

void GameController::Headlights() {
    // Looks up the tagged vehicle instead of using carscript, so the lights also work where no
    // controller is bound. A vehicle without the named child is left alone.
    GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    if (!car) return;
    if (Transform* lights = car->transform()->Find(keys::name::FrontLights)) {
        GameObject* obj = lights->gameObject();
        // Toggles the object's own flag, activeSelf, which does not depend on whether its parents
        // are active.
        obj->SetActive(!obj->activeSelf());
    }
}

void GameController::hornclicked() {
    if (sound1) sound1->hornSound();
}

void GameController::ResetBike() {
    if (Constants::gameStart) Constants::BikeCrash = true;
}

// Gear indicator ----------------------------------------------------------------------

void GameController::click() {
    if (sound1) sound1->playClickSound();
}

// Sets all three images on every call, so the one shown before is cleared without the caller
// knowing which it was.
void GameController::showGear(bool up, bool down, bool neutral) {
    show(gearup, up);
    show(geardown, down);
    show(gearNeutral, neutral);
}

void GameController::GearBack() {
    click();
    // The click sounds on any press, but the indicator moves only from the state this button
    // expects; the other two gear buttons work the same way.
    if (gearno != 1) return;
    showGear(true, false, false);
    gearno = 2;
}

void GameController::GearNeutral() {
    click();
    if (gearno != 2) return;
    showGear(true, false, false);
    gearno = 3;
}

void GameController::GearForward() {
    click();
    if (gearno != 3) return;
    showGear(false, true, false);
    gearno = 0;
}

// Panels and level navigation ---------------------------------------------------------

void GameController::pausebtnClicked() {
    if (!Constants::gameStart) return;
    // Counts pauses up to 2 and stops there: from 0, the first pause gives 1, the second 2, and a
    // third leaves 2. MainMenubtnClicked reads this count.
    if (Constants::rateuscounter <= 1) ++Constants::rateuscounter;
    show(pausedialog, true);
    click();
    // Zero time scale stops scaled time for the whole game, so whatever closes the panel has to
    // set it back to 1.
    Time::timeScale = 0.0f;
}

void GameController::ResumebtnClicked() {
    show(pausedialog, false);
    click();
    Time::timeScale = 1.0f;
}

void GameController::PauseRestartbtnClicked() {
    Time::timeScale = 1.0f;
    reloadCurrentScene();
    click();
}

void GameController::RestartbtnClicked() {
    click();
    Time::timeScale = 1.0f;
    const int level = Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax);
    // When the record differs from the level being played, it goes back one so the same level is
    // replayed: with level 4 played and 5 recorded, 4 is written. A record of 0 is left alone, so
    // it can't turn negative. The write comes before the reload, so the new scene finds the
    // lowered value.
    if (level > 0 && level != LevelManager::levelnumber) Prefs::SetInt(keys::pref::TaskLevel, level - 1);
    reloadCurrentScene();
}

void GameController::MainMenubtnClicked() {
    click();
    // After two counted pauses the first press shows the rate-us panel instead of leaving. The
    // counter returns to 0, so the next press goes on to load the menu.
    if (Constants::rateuscounter == 2) {
        show(rateusdialoge, true);
        Time::timeScale = 1.0f;
        Constants::rateuscounter = 0;
        return;
    }
    Time::timeScale = 1.0f;
    SceneManager::LoadScene(0);
}

void GameController::NextLevelBtnClicked() {
    click();
    Time::timeScale = 1.0f;
    // Site tasks move to another scene; the other levels reload this one and depend on the stored
    // record, with no reload once it is above 10.
    if (Gameconstant::siteTask) SceneManager::LoadScene(Gameconstant::NextSiteTaskScene());
    else if (Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax) <= 10) reloadCurrentScene();
}

void GameController::ObjectiveDialogeOff() {
    click();
    show(ObjectiveDialoge, false);
    // Restores time as well as hiding the panel, so it also ends any freeze that was in force
    // while the panel was open; the three methods below do the same.
    Time::timeScale = 1.0f;
}

void GameController::StopTrainDialoge() {
    click();
    show(stopdialoge, false);
    Time::timeScale = 1.0f;
}

void GameController::LiftFromTrain() {
    click();
    show(liftFromtrain, false);
    Time::timeScale = 1.0f;
}

void GameController::LiftFromStation() {
    click();
    show(liftFromStation, false);
    Time::timeScale = 1.0f;
}

} // namespace gb
