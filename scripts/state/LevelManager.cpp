#include "scripts/state/LevelManager.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "scripts/state/Constants.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/VehicleManager.h"

namespace gb {
namespace {

// The sprite of the banner resource "Names/l<N>": its Image's sprite; empty when there is none.
// Records outside the ten levels (0 before any choice, 11 after a combat win at level 10) have
// no banner, and asking the store for one would warn.
std::string bannerSprite(int levelNo) {
    if (levelNo < 1 || levelNo > 10) return {};
    const Template t = Resources::Find("Names/l" + std::to_string(levelNo));
    if (!t) return {};
    const auto components = t.object->find("components");
    if (components == t.object->end() || !components->is_array()) return {};
    for (const auto& c : *components) {
        if (c.value("type", "") != "Image") continue;
        const auto sprite = c.find("sprite");
        return sprite != c.end() && sprite->is_string() ? sprite->get<std::string>() : std::string();
    }
    return {};
}

} // namespace

GB_DEFINE_COMPONENT(LevelManager)

void LevelManager::describe(TypeInfo<LevelManager>& t) {
    t.field("StartCount", &LevelManager::StartCount, "countdown display");
    t.field("objectivedialoge", &LevelManager::objectivedialoge, "plays dialogeAnimation");
    t.field("vehicle", &LevelManager::vehicle);
    t.method("StartCountMethod", &LevelManager::StartCountMethod);
    t.method("MoveBack", &LevelManager::MoveBack);
    t.method("PlayObjectiveDialoge", &LevelManager::PlayObjectiveDialoge);
}

std::string_view LevelManager::VehicleFor(int levelNo) {
    switch (levelNo) {
    case 1: case 5: return "Drillerexcavator";
    case 2: case 4: return "blowerTruck";
    case 3: return "crane2";
    default: return {};
    }
}

void LevelManager::Start() {
    const int levelNo = Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax);
    showBanner(Gameconstant::siteTask ? levelNo : Gameconstant::selectedlevel);
    levelnumber = levelNo;
    // A story level keeps the task record as it is, but plays none of its groups.
    if (!Gameconstant::siteTask || levelNo < 1 || levelNo > 10) return;
    if (Transform* group = transform()->GetChild(levelNo - 1)) group->gameObject()->SetActive(true);
    const std::string_view car = VehicleFor(levelNo);
    if (!car.empty() && vehicle) vehicle->GetVehicle(car);
}

// Banner and objective ------------------------------------------------------------------

void LevelManager::showBanner(int levelNo) {
    GameObject* names = GameObject::Find(keys::name::Banner);
    if (!names) return;
    Sp = names->GetComponent<Image>();
    if (Sp) {
        Sp->sprite = bannerSprite(levelNo);
        Sp->setEnabled(!Sp->sprite.empty());
    }
    Tween::MoveLocalX(names, kBannerInX, kBannerIn, gameObject(), "MoveBack");
}

void LevelManager::MoveBack() {
    GameObject* names = Sp ? Sp->gameObject() : GameObject::Find(keys::name::Banner);
    if (names) Tween::MoveLocalX(names, kBannerOutX, kBannerOut, gameObject(), "PlayObjectiveDialoge");
}

// A level that has not shown its objective yet (level 1 during its prologue) has nothing to animate.
void LevelManager::PlayObjectiveDialoge() {
    if (!objectivedialoge || !objectivedialoge->activeInHierarchy()) return;
    if (auto* anim = objectivedialoge->GetComponent<Animation>()) anim->Play("dialogeAnimation");
}

// Start countdown ---------------------------------------------------------------------

void LevelManager::StartCountMethod() { StartCoroutine(release()); }

Routine LevelManager::release() {
    co_await WaitSeconds(1.0f);
    if (StartCount) {
        if (Transform* last = StartCount->transform()->GetChild(3)) last->gameObject()->SetActive(false);
    }
    Constants::gameStart = true;
    Time::timeScale = 1.0f;
}

} // namespace gb
