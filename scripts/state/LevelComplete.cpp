/*
 * Turns loads that enter the trigger into progress and, in the end, the level's outcome. The
 * load's tag decides: counted materials fill the delivery bar, blocks and cement complete the
 * level directly, and a crane load is handled by the selected level and the hook's count. The
 * third crane load starts a cut-scene, and after kEndingSeconds CompleteLevelFour() runs the same
 * completion as the direct route. Later steps are invoked by method name, so those strings must
 * match the names registered in describe().
 */
#include "scripts/state/LevelComplete.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/LookAt.h"
#include "scripts/machines/lifting/hookAttach.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelOutcome.h"

#include <string>

namespace gb {
namespace {

// The object stays in the scene (and keeps its colliders); only its drawing goes, for the
// marker and every part under it.
void stopDrawing(const Ref<GameObject>& obj) {
    if (!obj) return;
    for (MeshRenderer* r : obj->GetComponentsInChildren<MeshRenderer>(true)) r->setEnabled(false);
}

// Lets a list with fewer than eight entries work: an index past its end gives an empty Ref, which
// stopDrawing() ignores. The empty Ref is static because a reference to it is returned.
const Ref<GameObject>& element(const std::vector<Ref<GameObject>>& list, size_t i) {
    static const Ref<GameObject> none;
    return i < list.size() ? list[i] : none;
}

} // namespace

GB_DEFINE_COMPONENT(LevelComplete)

void LevelComplete::describe(TypeInfo<LevelComplete>& t) {
    t.field("sbmt_btn", &LevelComplete::sbmt_btn, "the submit button");
    t.field("img", &LevelComplete::img, "delivery progress bar fill");
    t.field("image_bg", &LevelComplete::image_bg, "delivery progress bar background");
    t.field("dialog_cmplt", &LevelComplete::dialog_cmplt, "complete panel");
    t.field("dialog_fail", &LevelComplete::dialog_fail, "fail panel");
    t.field("sound_GP", &LevelComplete::sound_GP, "gameplay sound object");
    t.field("levelFourParkingOne", &LevelComplete::levelFourParkingOne);
    t.field("levelFourParkingTwo", &LevelComplete::levelFourParkingTwo);
    t.field("levelFourParkingThree", &LevelComplete::levelFourParkingThree);
    t.field("levelSevenParkingOne", &LevelComplete::levelSevenParkingOne);
    t.field("levelSevenParkingTwo", &LevelComplete::levelSevenParkingTwo);
    t.field("levelSevenParkingThree", &LevelComplete::levelSevenParkingThree);
    t.field("levelNineParkingOne", &LevelComplete::levelNineParkingOne);
    t.field("levelNineParkingTwo", &LevelComplete::levelNineParkingTwo);
    t.field("levelNineParkingThree", &LevelComplete::levelNineParkingThree);
    t.field("cranePillar", &LevelComplete::cranePillar, "level 4's load on the hook");
    t.field("craneCounter", &LevelComplete::craneCounter, "level 7's load on the hook");
    t.field("craneRoof", &LevelComplete::craneRoof, "level 9's load on the hook");
    t.field("placedPillarOne", &LevelComplete::placedPillarOne);
    t.field("placedPillarTwo", &LevelComplete::placedPillarTwo);
    t.field("placedCounterOne", &LevelComplete::placedCounterOne);
    t.field("placedCounterTwo", &LevelComplete::placedCounterTwo);
    t.field("placedRoofOne", &LevelComplete::placedRoofOne);
    t.field("placedRoofTwo", &LevelComplete::placedRoofTwo);
    t.field("pickThisPillar", &LevelComplete::pickThisPillar, "level 4's next pillar");
    t.field("levelFourEnding", &LevelComplete::levelFourEnding, "cut-scene");
    t.field("levelSevenEnding", &LevelComplete::levelSevenEnding, "cut-scene");
    t.field("levelNineEnding", &LevelComplete::levelNineEnding, "cut-scene");
    t.field("hideLevelNine", &LevelComplete::hideLevelNine, "8: hidden 0-2, undrawn 3-5, hidden 6-7");
    // These names are the strings passed to Invoke() below; rename both together.
    t.method("ShowLevelFourEnding", &LevelComplete::ShowLevelFourEnding);
    t.method("ShowLevelSevenEnding", &LevelComplete::ShowLevelSevenEnding);
    t.method("ShowLevelNineEnding", &LevelComplete::ShowLevelNineEnding);
    t.method("CompleteLevelFour", &LevelComplete::CompleteLevelFour);
}

// The counts are static and outlive a scene, so Start() clears them to keep the last level's
// deliveries out of this one.
void LevelComplete::ResetStatics() { stone = wood = sand = rock = brick = pipe = 0; }

void LevelComplete::Start() {
    ResetStatics();
    cementOnce = false;
}

// The tests run one after another, not as an else chain, and each reads the load's tag at that
// moment.
void LevelComplete::OnTriggerEnter(Collider* other) {
    GameObject* load = other ? other->gameObject() : nullptr;
    if (!load) return;
    if (load->CompareTag(keys::tag::Stone)) {
        ++stone;
        deliver(kStoneFill);
    }
    if (load->CompareTag(keys::tag::Wood)) {
        ++wood;
        Log::Debug("WOOD COUNT IS : " + std::to_string(wood));
        deliver(kWoodFill);
        // The new tag keeps the same piece from counting twice if it leaves the trigger and enters
        // again. It is set last, once the delivery has been recorded.
        load->tag = keys::tag::CountedWood;
    }
    if (load->CompareTag(keys::tag::CraneLoad)) placeCraneLoad();
    if (load->CompareTag(keys::tag::Blocks)) StartCoroutine(complete());
    // Only the first cement to arrive starts the completion; later pieces do nothing until Start()
    // clears the flag.
    if (load->CompareTag(keys::tag::Cement) && !cementOnce) {
        cementOnce = true;
        StartCoroutine(complete());
    }
    if (load->CompareTag(keys::tag::Sand)) {
        ++sand;
        deliver(kHeavyFill);
    }
    if (load->CompareTag(keys::tag::Rock)) {
        ++rock;
        deliver(kHeavyFill);
    }
    if (load->CompareTag(keys::tag::Brick)) {
        ++brick;
        deliver(kBrickFill);
    }
    if (load->CompareTag(keys::tag::Pipe)) {
        ++pipe;
        deliver(kPipeFill);
    }
}

// The submit button and the bar appear with the first delivery, not when the bar is full. The fill
// is added to what the bar already shows, so different materials add up in one bar.
void LevelComplete::deliver(float fill) {
    show(sbmt_btn);
    show(image_bg);
    if (img) img->setFillAmount(img->fillAmount() + fill);
}

// Reads the hook's count but does not change it. Counts 1 and 2 place a load and free the hook for
// another, 3 or more ends the level, and 0 does nothing.
void LevelComplete::placeCraneLoad() {
    const int n = hookAttach::count;
    Log::Debug("racks entered, hook count " + std::to_string(n));
    switch (Gameconstant::selectedlevel) {
    case 4:
        // Tested first and with >=, so a count of 4 still reaches the ending. The last load leaves
        // hookAttach::once as it is, since no further load is wanted.
        if (n >= 3) return placeLast(cranePillar, levelFourParkingThree, "ShowLevelFourEnding");
        if (n == 1) place(levelFourParkingOne, cranePillar, placedPillarOne);
        if (n == 2) place(levelFourParkingTwo, cranePillar, placedPillarTwo);
        // nextPillar() also clears hookAttach::once, which levels 7 and 9 do directly.
        if (n == 1 || n == 2) nextPillar();
        return;
    case 7:
        if (n >= 3) return placeLast(craneCounter, levelSevenParkingThree, "ShowLevelSevenEnding");
        if (n == 1) place(levelSevenParkingOne, craneCounter, placedCounterOne);
        if (n == 2) place(levelSevenParkingTwo, craneCounter, placedCounterTwo);
        if (n == 1 || n == 2) hookAttach::once = false;
        return;
    case 9:
        if (n >= 3) return placeLast(craneRoof, levelNineParkingThree, "ShowLevelNineEnding");
        if (n == 1) place(levelNineParkingOne, craneRoof, placedRoofOne);
        if (n == 2) place(levelNineParkingTwo, craneRoof, placedRoofTwo);
        if (n == 1 || n == 2) hookAttach::once = false;
        return;
    // A site task sets selectedlevel to 0 and ends up here, so its crane loads place nothing.
    default: return;
    }
}

// Swaps the load on the hook for the one already standing at the marker. The hanging object is
// hidden, not destroyed, because the level's three loads share it.
void LevelComplete::place(const Ref<GameObject>& marker, const Ref<GameObject>& hanging,
                          const Ref<GameObject>& placed) {
    show(marker, false);
    show(hanging, false);
    show(placed);
}

// Takes the hanging load first and the marker second, the reverse of place(); both have the same
// type, so the compiler will not catch a swap. No placed copy is shown here.
void LevelComplete::placeLast(const Ref<GameObject>& hanging, const Ref<GameObject>& marker, const char* ending) {
    show(hanging, false);
    stopDrawing(marker);
    Invoke(ending, 0.0f);
}

void LevelComplete::nextPillar() {
    show(pickThisPillar);
    hookAttach::once = false;
    GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    Transform* arrows = car ? car->transform()->Find(keys::name::ArrowParent) : nullptr;
    // Without a vehicle, an arrow parent or a child under it, the arrow is left alone; the pillar
    // is already shown and the hook freed by then.
    if (!arrows || arrows->childCount() == 0) return;
    // Only the first child is turned to the new pillar, and only if it has a LookAt.
    if (auto* arrow = arrows->GetChild(0)->gameObject()->GetComponent<LookAt>()) arrow->target = pickThisPillar;
}

void LevelComplete::ShowLevelFourEnding() {
    show(levelFourEnding);
    Invoke("CompleteLevelFour", kEndingSeconds);
}

void LevelComplete::ShowLevelSevenEnding() { showSiteEnding(levelSevenEnding); }
void LevelComplete::ShowLevelNineEnding() { showSiteEnding(levelNineEnding); }

// Shared by levels 7 and 9, so hideLevelNine must suit both scenes. Elements 3 to 5 lose only
// their drawing and keep their colliders, while the others are hidden whole.
void LevelComplete::showSiteEnding(const Ref<GameObject>& ending) {
    for (size_t i : {0u, 1u, 2u, 6u, 7u}) show(element(hideLevelNine, i), false);
    for (size_t i : {3u, 4u, 5u}) stopDrawing(element(hideLevelNine, i));
    show(ending);
    Invoke("CompleteLevelFour", kEndingSeconds);
}

// The common last step of all three crane endings, despite its name. Invoke() needs a registered
// method, and this one starts the routine that complete() only returns.
void LevelComplete::CompleteLevelFour() { StartCoroutine(complete()); }

Routine LevelComplete::complete() {
    return LevelOutcome::Run(LevelOutcome::Of("LevelComplete.complete"), {dialog_cmplt, sound_GP, image_bg, nullptr});
}

// Differs from complete() in the panel it passes and the outcome it names; the caller has to start
// the returned routine here too.
Routine LevelComplete::fail() {
    return LevelOutcome::Run(LevelOutcome::Of("LevelComplete.fail"), {dialog_fail, sound_GP, image_bg, nullptr});
}

} // namespace gb
