/*
 * Start first fills in the unset arrows, because the level setup aims them, and then sets up the
 * selected level unless a site task is running. Most levels differ only in what they hand to
 * driveLevel: vehicle, props, arrow, target and spawn group. Levels 7 and 9 share towerCraneLevel.
 * Level 1 goes straight to LevelOne once the cutscene key exists; before that, startPrologue runs
 * the Prologue component, whose last step calls LevelOne.
 */
#include "scripts/state/levelManage.h"

#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/CameraController.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/GameController.h"
#include "scripts/state/GameManager.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/VehicleManager.h"

#include <algorithm>

namespace gb {
namespace {

constexpr int kTowerCraneDrivingControls = 5;
constexpr int kPrologueShots = 4;

void aim(const Ref<LookAt>& arrow, GameObject* target) {
    // A null target is stored too and replaces the old one; only a missing arrow is skipped.
    if (arrow) arrow->target = target;
}

// Position, then rotation, of the named point.
void place(GameObject* vehicle, GameObject* point) {
    // If either is missing, the vehicle stays where the scene has it.
    if (!vehicle || !point) return;
    vehicle->transform()->setPosition(point->transform()->position());
    vehicle->transform()->setRotation(point->transform()->rotation());
}

// Tagged and shown, then handed to the cameras and the HUD through its VehicleManager as a
// hand-over does, so the camera button has the vehicle's views from the first frame.
void makeActiveVehicle(GameObject* vehicle, bool handOver = true) {
    if (!vehicle) return;
    // Tag and visibility are set here as well, so a vehicle whose parent has no VehicleManager
    // still becomes the active one.
    vehicle->tag = keys::tag::ActiveVehicle;
    vehicle->SetActive(true);
    if (!handOver) return;
    Transform* owner = vehicle->transform()->parent();
    // The manager is looked for on the direct parent only, and it finds the vehicle again by name
    // among its children.
    if (auto* vehicles = owner ? owner->gameObject()->GetComponent<VehicleManager>() : nullptr)
        vehicles->GetVehicle(vehicle->name);
}

// The guidance arrow a vehicle carries: the first child of its "ArrowParent".
LookAt* carriedArrow(const Ref<GameObject>& vehicle) {
    // Any missing link gives null, which leaves the arrow unset, and aim then skips it.
    Transform* parent = vehicle ? vehicle->transform()->Find(keys::name::ArrowParent) : nullptr;
    Transform* arrow = parent ? parent->GetChild(0) : nullptr;
    return arrow ? arrow->gameObject()->GetComponent<LookAt>() : nullptr;
}

} // namespace

GB_DEFINE_COMPONENT(levelManage)

void levelManage::describe(TypeInfo<levelManage>& t) {
    t.field("loader", &levelManage::loader);
    t.field("dumper", &levelManage::dumper);
    t.field("scooper", &levelManage::scooper, "the excavator");
    t.field("crane", &levelManage::crane);
    t.field("steamRoller", &levelManage::steamRoller, "the road roller");
    t.field("mixerTruck", &levelManage::mixerTruck);
    t.field("towerCrane", &levelManage::towerCrane);
    t.field("forkLifter", &levelManage::forkLifter);
    t.field("towerCraneControls", &levelManage::towerCraneControls);
    t.field("towerCraneDrivingControls", &levelManage::towerCraneDrivingControls, "at least 5");
    t.field("drivingControls", &levelManage::drivingControls);
    t.field("woods", &levelManage::woods);
    t.field("sand", &levelManage::sand);
    t.field("bumpyArea", &levelManage::bumpyArea);
    t.field("paintArea", &levelManage::paintArea);
    t.field("cranePicker", &levelManage::cranePicker);
    t.field("mesh1", &levelManage::mesh1);
    t.field("mesh2", &levelManage::mesh2);
    t.field("dumper_bricks", &levelManage::dumper_bricks);
    t.field("loader_arrow", &levelManage::loader_arrow);
    t.field("dumper_arrow", &levelManage::dumper_arrow);
    t.field("scoper_arrow", &levelManage::scoper_arrow);
    t.field("crane_Arrow", &levelManage::crane_Arrow);
    t.field("steamRollerArrow", &levelManage::steamRollerArrow);
    t.field("mixerTruckArrow", &levelManage::mixerTruckArrow);
    t.field("forkLifterArrow", &levelManage::forkLifterArrow);
    t.field("arrow_dumper", &levelManage::arrow_dumper);
    t.field("arow_of1", &levelManage::arow_of1);
    t.field("arow_of2", &levelManage::arow_of2);
    t.field("refPrologue", &levelManage::refPrologue, "object carrying the Prologue");
    t.field("prologueCutscene", &levelManage::prologueCutscene, "first four children are its shots");
    t.field("prologueCamera", &levelManage::prologueCamera);
    t.field("refGameController", &levelManage::refGameController);
    t.field("refGameManager", &levelManage::refGameManager);
    t.method("LevelOne", &levelManage::LevelOne);
}

// The index counts from 0, so level 3's group is group(2).
GameObject* levelManage::group(int index) const {
    Transform* t = transform()->GetChild(index);
    return t ? t->gameObject() : nullptr;
}

// Both indices count from 0: groupChild(2, 1) is the second child of level 3's group, and child 0
// is a group's spawn point. A missing group or child gives null.
GameObject* levelManage::groupChild(int index, int child) const {
    GameObject* g = group(index);
    Transform* t = g ? g->transform()->GetChild(child) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void levelManage::Start() {
    takeCarriedArrows();
    if (!Gameconstant::siteTask) setUp(Gameconstant::selectedlevel);
}

// An arrow the scene leaves unset is the one its vehicle carries, whatever the machine.
void levelManage::takeCarriedArrows() {
    // The pairs hold the addresses of the component's own fields, so the loop below writes to the
    // fields themselves and not to copies. A new machine with a carried arrow needs its pair here.
    const std::pair<Ref<LookAt>*, const Ref<GameObject>*> arrows[] = {
        {&loader_arrow, &loader},           {&dumper_arrow, &dumper},         {&scoper_arrow, &scooper},
        {&crane_Arrow, &crane},             {&steamRollerArrow, &steamRoller}, {&mixerTruckArrow, &mixerTruck},
        {&forkLifterArrow, &forkLifter}};
    for (auto [arrow, vehicle] : arrows)
        if (!*arrow) *arrow = carriedArrow(*vehicle);
}

void levelManage::setUp(int level) {
    switch (level) {
    case 1:
        // Only the presence of the key counts; its value is not read.
        if (Prefs::HasKey(keys::pref::Cutscene)) LevelOne();
        else startPrologue();
        return;
    case 2: driveLevel(2, steamRoller, {bumpyArea.get()}, steamRollerArrow, bumpyArea.get(), 1); return;
    case 3: {
        // The heap is found by name within the group, not by position. If it is absent the target
        // stays null and the arrow gets no target.
        GameObject* sandTarget = nullptr;
        if (GameObject* g = group(2))
            if (Transform* t = g->transform()->Find(keys::name::ExcavationSand)) sandTarget = t->gameObject();
        driveLevel(3, scooper, {sand.get()}, scoper_arrow, sandTarget, 2);
        // The dumper waits beside the heap for the hand-over; its arrow leads to its parking.
        show(dumper.get());
        place(dumper.get(), groupChild(2, 1));
        aim(dumper_arrow, groupChild(2, 2));
        return;
    }
    // The mobile crane starts on the level-2 group's spawn point.
    case 4: driveLevel(4, crane, {cranePicker.get()}, crane_Arrow, cranePicker.get(), 1); return;
    case 5:
        // The last argument is a group index, not a level: 4 is level 5's own group, whose third
        // child is the arrow's target.
        driveLevel(5, dumper, {mesh1.get(), mesh2.get(), dumper_bricks.get()}, dumper_arrow, groupChild(4, 2), 4);
        return;
    case 6:
        driveLevel(6, mixerTruck, {mesh1.get(), mesh2.get()}, mixerTruckArrow, groupChild(5, 1), 5);
        show(arow_of1.get(), false);
        show(arow_of2.get(), false);
        return;
    case 7:
    case 9: towerCraneLevel(level); return;
    case 8: driveLevel(8, steamRoller, {paintArea.get()}, steamRollerArrow, paintArea.get(), 7); return;
    case 10:
        driveLevel(10, forkLifter, {}, forkLifterArrow, groupChild(9, 2), 9);
        show(arow_of1.get(), false);
        show(arow_of2.get(), false);
        return;
    // Any other number leaves the scene as it was loaded.
    default: return;
    }
}

void levelManage::driveLevel(int level, const Ref<GameObject>& vehicle, std::vector<GameObject*> props,
                             const Ref<LookAt>& arrow, GameObject* target, int spawnGroup) {
    // The level counts from 1 but spawnGroup from 0. Level 4 passes 1, so group(3) is shown while
    // the crane is placed on the first child of group(1).
    show(group(level - 1));
    // Placing comes before showing, so a vehicle hidden until now does not appear at its old
    // position first.
    place(vehicle.get(), groupChild(spawnGroup, 0));
    makeActiveVehicle(vehicle.get());
    for (GameObject* p : props) show(p);
    aim(arrow, target);
}

// The tower crane is shown but not tagged, and stays where the scene has it. The cameras take
// the views its slewing head carries, so the crane is in view from the start.
void levelManage::towerCraneLevel(int level) {
    show(group(level - 1));
    show(towerCrane.get());
    show(towerCraneControls.get());
    Transform* owner = towerCrane ? towerCrane->transform()->parent() : nullptr;
    auto* vehicles = owner ? owner->gameObject()->GetComponent<VehicleManager>() : nullptr;
    // The crane is not tagged here, so this passes whichever object already carries the active
    // tag. The HUD is not told of a new vehicle, unlike in a hand-over through GetVehicle.
    if (vehicles && vehicles->cam) vehicles->cam->SetDefaultCamPos(GameObject::FindWithTag(keys::tag::ActiveVehicle));
    // The smaller of 5 and the list's length: a list of 3 hides all 3, while one of 8 hides the
    // first 5 and leaves the rest alone.
    const int n = std::min<int>(kTowerCraneDrivingControls, static_cast<int>(towerCraneDrivingControls.size()));
    for (int i = 0; i < n; ++i) show(towerCraneDrivingControls[static_cast<size_t>(i)].get(), false);
}

void levelManage::startPrologue() {
    // The key is written before the prologue plays, so leaving halfway and starting level 1 again
    // goes straight to LevelOne.
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    show(drivingControls.get(), false);
    show(prologueCutscene.get());
    Component* prologue = refPrologue ? refPrologue->GetComponent("Prologue") : nullptr;
    // Called by name, so the string must match the method registered in Prologue's describe.
    if (prologue) prologue->CallMethod("StartPrologue");
}

// Reached with or without the prologue, so it puts back all that startPrologue changed: the
// driving HUD returns, and the prologue's camera, caption box and shots are hidden. Then it places
// and shows the loader, with the dumper waiting at the group's second child.
void levelManage::LevelOne() {
    show(drivingControls.get());
    if (refGameManager) refGameManager->ShowLevelOneObjective();
    show(prologueCamera.get(), false);
    show(prologueTextBG(), false);
    show(group(0));
    place(loader.get(), groupChild(0, 0));
    // Level 1 keeps the scene's follow camera: its tutorial zooms in from there.
    makeActiveVehicle(loader.get(), false);
    show(dumper.get());
    show(woods.get());
    aim(loader_arrow, woods.get());
    place(dumper.get(), groupChild(0, 1));
    aim(dumper_arrow, groupChild(0, 2));
    show(arrow_dumper.get(), false);
    // Skipping the hand-over also skips the HUD's SetControllers call, so the game controller is
    // called directly, once the loader carries the active tag.
    if (refGameController) refGameController->GetCarController();
    if (!prologueCutscene) return;
    // Hides children 0 to 3, passing over any that are missing; the cutscene object itself and any
    // later children keep their state.
    for (int i = 0; i < kPrologueShots; ++i)
        if (Transform* shot = prologueCutscene->transform()->GetChild(i)) shot->gameObject()->SetActive(false);
}

// The level scripting reaches the story's Prologue by name and through its reflected
// fields, so that state/ needs nothing from story/.
GameObject* levelManage::prologueTextBG() const {
    Component* prologue = refPrologue ? refPrologue->GetComponent("Prologue") : nullptr;
    // The name must match the one registered in Prologue's describe; otherwise no field is found
    // and the result is null.
    const FieldInfo* field = prologue ? findField(prologue->typeDesc(), "textBG") : nullptr;
    if (!field) return nullptr;
    SaveContext ctx;
    // Writing the field out serves to read it: the context collects the objects the field refers
    // to, and as textBG is a single reference the first entry is the caption box. With nothing
    // collected the result is null.
    field->write(prologue, ctx);
    return ctx.external.empty() ? nullptr : ctx.external.front();
}

} // namespace gb
