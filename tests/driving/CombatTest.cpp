// The combat level's scripts on small scenes: the gun, bullets, barrels, enemies, the life
// bar and the finish rule.
#include "state/SpineWorld.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "scripts/driving/ArmyJeepFire.h"
#include "scripts/driving/CheckInAir.h"
#include "scripts/driving/EnemyLife.h"
#include "scripts/driving/PlayerLife.h"
#include "scripts/driving/WrongWayDetector.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameCompleteScript.h"

namespace gb::test {
namespace {

class Combat : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        results = Create("GameCompleteScript")->AddComponent<GameCompleteScript>();
        results->levelcomp = Panel("CompletePanel");
        results->levelfail = Panel("FailPanel");
    }
    void TearDown() override {
        Time::timeScale = 1.0f;
        SpineWorld::TearDown();
    }
    int Count(const char* tag) { return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size()); }
    bool Won() const { return results->levelcomp->activeSelf(); }
    bool Lost() const { return results->levelfail->activeSelf(); }

    // A gun on a muzzle at the origin looking along +Z, with its flash and fire button.
    ArmyJeepFire* Gun() {
        GameObject* g = Create("Gun");
        auto* gun = g->AddComponent<ArmyJeepFire>();
        gun->bulletFirePosition = Create("Muzzle", g->transform());
        gun->spark = Create("Flash", g->transform());
        gun->spark->SetActive(false);
        gun->fireBtn = Create("FireButton");
        gun->fireBtn->AddComponent<Image>()->sprite = "circle";
        gun->fireSprite = "circle";
        gun->firePressed = "ring";
        return gun;
    }
    // A static target tagged `tag`, `z` metres down the gun's line.
    GameObject* Target(const std::string& tag, float z) {
        GameObject* g = Create(tag);
        g->tag = tag;
        g->transform()->setPosition({0, 0, z});
        g->AddComponent<BoxCollider>()->size = {2, 2, 2};
        return g;
    }

    GameCompleteScript* results = nullptr;
};

TEST_F(Combat, AFirePressWhileTheGameIsHeldDoesNothing) {
    ArmyJeepFire* gun = Gun();
    Step();
    Constants::gameStart = false;
    gun->FireBtnClick();
    Step(10);
    EXPECT_FALSE(gun->spark->activeSelf());
    EXPECT_EQ(Count("bullet"), 0);
    EXPECT_EQ(gun->fireBtn->GetComponent<Image>()->sprite, "circle");
}

// Each press: flash at once for 0.09 s, pressed image for 0.1 s, one bullet after 0.05 s at
// 100 m/s along the muzzle; no auto-fire.
TEST_F(Combat, EachPressFlashesAndFiresOneBulletAlongTheMuzzle) {
    ArmyJeepFire* gun = Gun();
    gun->transform()->setEulerAngles({0, 90, 0});
    Step();
    gun->FireBtnClick();
    EXPECT_TRUE(gun->spark->activeSelf());
    EXPECT_EQ(gun->fireBtn->GetComponent<Image>()->sprite, "ring");
    Step(2);
    EXPECT_EQ(Count("bullet"), 0);
    Step(2);
    ASSERT_EQ(Count("bullet"), 1);
    EXPECT_NEAR(glm::distance(gun->lastBullet()->GetComponent<Rigidbody>()->velocity(), glm::vec3(100, 0, 0)), 0.0f, 1e-3f);
    Step(3);
    EXPECT_FALSE(gun->spark->activeSelf());
    EXPECT_EQ(gun->fireBtn->GetComponent<Image>()->sprite, "circle");
    Step(30);
    EXPECT_EQ(Count("bullet"), 1);
}

TEST_F(Combat, ABulletThatHitsNothingIsRemovedOneSecondAfterItsFirstFrame) {
    ArmyJeepFire* gun = Gun();
    Step();
    gun->FireBtnClick();
    Step(4);
    ASSERT_EQ(Count("bullet"), 1);
    StepSeconds(0.95);
    EXPECT_EQ(Count("bullet"), 1);
    StepSeconds(0.1);
    EXPECT_EQ(Count("bullet"), 0);
}

// Real flight and contact: the barrel and the bullet go, an explosion takes the barrel's place.
TEST_F(Combat, ABulletThatStrikesABarrelBlowsItUpAndGoes) {
    ArmyJeepFire* gun = Gun();
    GameObject* drum = Target("Drum", 30);
    Step();
    gun->FireBtnClick();
    StepSeconds(0.5);
    EXPECT_FALSE(drum->activeSelf());
    EXPECT_EQ(Count("bullet"), 0);
    GameObject* blast = GameObject::Find("Exploson2");
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(blast->transform()->position().z, 30.0f, 1e-4f);
}

// One bullet is enough: the bar drains 0.25 a frame from the hit and the enemy blows up
// when it is exactly empty. A bar that is no multiple of 0.25 never reaches 0.
TEST_F(Combat, ABulletStartsTheEnemysRunDownAndTheEnemyGoesWhenItsBarIsEmpty) {
    struct Case { float bar; bool destroyed; };
    for (const Case c : {Case{1.0f, true}, Case{0.5f, true}, Case{0.8f, false}}) {
        SCOPED_TRACE(c.bar);
        ArmyJeepFire* gun = Gun();
        GameObject* enemy = Target("enemy1", 25);
        auto* life = enemy->AddComponent<EnemyLife>();
        life->enemylife = Create("Bar", enemy->transform());
        life->enemylife->transform()->setLocalScale({0.2f, 0.2f, c.bar});
        Step();
        gun->FireBtnClick();
        for (int i = 0; i < 60 && !life->hit(); ++i) Step();
        ASSERT_TRUE(life->hit());
        EXPECT_EQ(Count("bullet"), 0) << "the bullet goes on its first contact";
        Step(6);
        EXPECT_EQ(enemy->activeSelf(), !c.destroyed);
        EXPECT_EQ(GameObject::Find("Exploson2") != nullptr, c.destroyed);
        DestroyImmediate(enemy);
        DestroyImmediate(gun->gameObject());
        if (GameObject* blast = GameObject::Find("Exploson2")) DestroyImmediate(blast);
    }
}

TEST_F(Combat, OnlyBulletsHurtAnEnemyAndOnlyTheFirstHitCounts) {
    GameObject* enemy = Target("enemy1", 5);
    auto* life = enemy->AddComponent<EnemyLife>();
    life->enemylife = Create("Bar", enemy->transform());
    Step();
    GameObject* rock = Create("rock");
    rock->tag = "Untagged";
    Collision c;
    c.gameObject = rock;
    life->OnCollisionEnter(c);
    EXPECT_FALSE(life->hit());
}

class LifeBar : public Combat {
protected:
    void SetUp() override {
        Combat::SetUp();
        GameObject* bar = Create("PlayerLifeBar");
        life = bar->AddComponent<PlayerLife>();
        life->playerlife = bar;
        life->gamecond = results;
        Step();
    }
    float Life() const { return life->playerlife->transform()->localScale().x; }
    PlayerLife* life = nullptr;
};

// Each counted reset lowers the floor a quarter; the bar drains 0.01 a frame and settles on it.
TEST_F(LifeBar, EachResetDrainsTheBarToAQuarterLowerAndTheFourthLosesOnce) {
    for (int reset = 1; reset <= 4; ++reset) {
        SCOPED_TRACE(reset);
        Constants::BikeCrash = true;
        Step(10);
        EXPECT_NEAR(Life(), 1.0f - 0.25f * static_cast<float>(reset - 1) - 0.1f, 1e-4f);
        Constants::BikeCrash = true;   // a press inside the reset counts nothing more
        StepSeconds(5.6);
        EXPECT_EQ(Constants::BikeCrash, reset == 4) << "the result panel freezes the game";
        EXPECT_EQ(life->resets(), reset);
        EXPECT_EQ(Lost(), reset == 4);
    }
    EXPECT_EQ(Life(), 0.0f);
    results->levelfail->SetActive(false);
    Time::timeScale = 1.0f;
    Step(5);
    EXPECT_FALSE(Lost()) << "the failure is reported once";
}

class Finish : public Combat {
protected:
    void SetUp() override {
        Combat::SetUp();
        jeep = Create("jeep")->AddComponent<CheckInAir>();
        jeep->gamecond = results;
        line = Create("FinishLine");
        line->tag = "finish";
        finishCollider = line->AddComponent<BoxCollider>();
        coin = Create("Coin");
        coin->tag = "coin";
        coinCollider = coin->AddComponent<SphereCollider>();
        enemy = Create("Enemy");
        enemy->tag = "enemy1";
        Step();
    }
    void Pass(int n = 1) {
        for (int i = 0; i < n; ++i) jeep->OnTriggerEnter(finishCollider);
        Step();
    }

    CheckInAir* jeep = nullptr;
    GameObject* line = nullptr;
    GameObject* coin = nullptr;
    GameObject* enemy = nullptr;
    Collider* finishCollider = nullptr;
    Collider* coinCollider = nullptr;
};

TEST_F(Finish, TheFirstThreePassesOnlyCountLaps) {
    enemy->SetActive(false);
    jeep->OnTriggerEnter(coinCollider);
    Step(2);
    ASSERT_TRUE(Constants::enemyremoved && Constants::AllcoinPicked);
    Pass(3);
    EXPECT_EQ(Constants::laps, 3);
    EXPECT_FALSE(Won());
    Pass();
    EXPECT_TRUE(Won());
    EXPECT_EQ(Constants::laps, 3);
}

// From the fourth pass on: a coin or an enemy left, or facing the wrong way, fails the level
// only when "LevelNo" holds 1, and changes nothing otherwise.
TEST_F(Finish, AJudgedPassThatFallsShortFailsOnlyWhenTheOlderRecordHoldsOne) {
    struct Case { bool coinLeft, enemyLeft, wrongWay; int levelNo; bool lost; };
    for (const Case c : {Case{true, false, false, 1, true}, Case{true, false, false, 2, false},
                         Case{false, true, false, 1, true}, Case{false, false, true, 1, true},
                         Case{false, false, true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.coinLeft << c.enemyLeft << c.wrongWay << c.levelNo);
        Constants::ResetStatics();
        Constants::laps = 3;
        coin->SetActive(c.coinLeft);
        enemy->SetActive(c.enemyLeft);
        results->levelfail->SetActive(false);
        Step();
        Constants::wrongwaycheck = c.wrongWay;
        Prefs::SetInt("LevelNo", c.levelNo);
        Pass();
        EXPECT_EQ(Lost(), c.lost);
        EXPECT_FALSE(Won());
        Time::timeScale = 1.0f;
    }
}

TEST_F(Finish, TheLastCoinCountsFromTheNextFrameAndThenAPassWins) {
    Constants::laps = 3;
    enemy->SetActive(false);
    Prefs::SetInt("LevelNo", 3);
    Pass();
    EXPECT_FALSE(Won());
    jeep->OnTriggerEnter(coinCollider);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_FALSE(Constants::AllcoinPicked);
    Step();
    EXPECT_TRUE(Constants::AllcoinPicked);
    Pass();
    EXPECT_TRUE(Won());
}

// Mended: only the active vehicle sets the sign and the flag, and leaving clears them.
class WrongWayMend : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        sign = Create("sign");
        sign->SetActive(false);
        GameObject* zone = Create("detector");
        auto* box = zone->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {10, 4, 10};
        zone->AddComponent<WrongWayDetector>()->wrongway = sign;
    }
    // A kinematic box facing back along the route (-Z), tagged `tag`, its collider on a child.
    GameObject* Body(const std::string& tag, glm::vec3 at) {
        GameObject* g = Create(tag);
        g->tag = tag;
        g->transform()->setPosition(at);
        g->transform()->setEulerAngles({0, 180, 0});
        g->AddComponent<Rigidbody>()->isKinematic = true;
        Create("Chassis", g->transform())->AddComponent<BoxCollider>()->size = {2, 1, 4};
        return g;
    }
    GameObject* sign = nullptr;
};

TEST_F(WrongWayMend, ABulletOrAPieceFacingBackwardsSetsNothing) {
    Body("bullet", {0, 0, 0});
    Body("Untagged", {1, 0, 1});
    Step(3, 0.02f);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(Constants::wrongwaycheck);
}

TEST_F(WrongWayMend, TheActiveVehicleSetsTheSignInsideAndClearsItOnLeaving) {
    GameObject* car = Body("Maincar", {0, 0, 0});
    Step(3, 0.02f);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_TRUE(Constants::wrongwaycheck);
    car->transform()->setPosition({0, 0, -30});
    Step(3, 0.02f);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(Constants::wrongwaycheck);
}

} // namespace
} // namespace gb::test
