/*
 * Builds a gameplay scene as inline JSON, starts it with a chosen level number and checks which
 * objects end up shown, tagged, placed and aimed at. Play stores the level in a static setting
 * before the scene loads, so that the value is in place when the level scripting starts; the
 * checks then find objects by name. A table-driven test covers the levels that put one tagged
 * vehicle on a spawn point. Separate tests cover the tower crane levels, numbers outside one to
 * ten, and level one, whose start depends on the stored "Cutscene" preference.
 */
#include "state/SpineWorld.h"

#include "scripts/driving/CarController.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/GameController.h"
#include "scripts/state/GameManager.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/levelManage.h"

namespace gb::test {
namespace {

using nlohmann::json;

// Each name in these lists serves three times: as object id, as object name and as the name of the
// levelManage field that refers to it. The spelling, odd cases such as "scoper_arrow" included,
// has to match the field.
const char* kVehicles[] = {"loader", "dumper", "scooper", "crane", "steamRoller", "mixerTruck", "towerCrane", "forkLifter"};
const char* kProps[] = {"woods", "sand", "bumpyArea", "paintArea", "cranePicker", "mesh1", "mesh2", "dumper_bricks"};
const char* kArrows[] = {"loader_arrow", "dumper_arrow", "scoper_arrow", "crane_Arrow", "steamRollerArrow",
                         "mixerTruckArrow", "forkLifterArrow"};
// These arrows get no LookAt in the scene, so TargetOf can't be used on them. They start shown,
// which makes a later check that one is hidden mean something.
const char* kShownArrows[] = {"arrow_dumper", "arow_of1", "arow_of2"};

json Object(const std::string& id, bool active = true) { return {{"id", id}, {"name", id}, {"active", active}}; }

// A gameplay scene with the level scripting's ten groups (spawn point, two targets; group 2
// also "ExcavationSand"), every vehicle, prop and arrow it sets up, and the HUD pieces of
// level 1. Groups, vehicles and props start hidden, as the scene holds them.
json LevelScene() {
    json objects = json::array();
    json manage = Object("Levels");
    json fields = {{"type", "levelManage"}};
    for (int g = 0; g < 10; ++g) {
        json group = Object("Group" + std::to_string(g), false);
        json spawn = Object("Spawn" + std::to_string(g));
        // Position and turn both depend on g, so no two spawn points match: group 4 gives (40, 0,
        // 5) and 80 degrees. Even group 0 lies off the origin, so a vehicle left where it was
        // can't pass for a placed one.
        spawn["transform"] = {{"position", {g * 10.0, 0.0, 5.0}}, {"rotation", {0.0, g * 20.0, 0.0}}};
        // The children are active themselves and are hidden through their group alone, so showing
        // the group shows them too.
        group["children"] = {spawn, Object("First" + std::to_string(g)), Object("Second" + std::to_string(g))};
        if (g == 2) group["children"].push_back(Object("ExcavationSand"));
        manage["children"].push_back(group);
    }
    for (const char* v : kVehicles) {
        json car = Object(v, false);
        car["components"] = {{{"type", "CarController"}}};
        objects.push_back(car);
        fields[v] = std::string("#") + v;
    }
    for (const char* p : kProps) {
        objects.push_back(Object(p, false));
        fields[p] = std::string("#") + p;
    }
    for (const char* a : kArrows) {
        json arrow = Object(a);
        arrow["components"] = {{{"type", "LookAt"}}};
        objects.push_back(arrow);
        fields[a] = std::string("#") + a;
    }
    for (const char* a : kShownArrows) {
        objects.push_back(Object(a));
        fields[a] = std::string("#") + a;
    }
    objects.push_back(Object("towerCraneControls", false));
    fields["towerCraneControls"] = "#towerCraneControls";
    for (int i = 0; i < 6; ++i) {
        objects.push_back(Object("craneHidden" + std::to_string(i)));
        // The first push_back turns the missing key into an array. The tower crane levels hide
        // entries 0 to 4 and leave entry 5 shown.
        fields["towerCraneDrivingControls"].push_back("#craneHidden" + std::to_string(i));
    }
    objects.push_back(Object("drivingControls"));
    json cutscene = Object("prologueCutscene", false);
    for (int i = 0; i < 5; ++i) cutscene["children"].push_back(Object("Shot" + std::to_string(i)));
    objects.push_back(cutscene);
    objects.push_back(Object("prologueCamera"));
    objects.push_back(Object("objective", false));
    json text = Object("objectiveText");
    text["components"] = {{{"type", "Text"}}};
    objects.push_back(text);
    json hud = Object("Hud");
    hud["components"] = {{{"type", "GameManager"}, {"objctv1", "#objective"}, {"objctv2", "#objectiveText"}},
                         {{"type", "GameController"}}};
    objects.push_back(hud);
    fields.update({{"drivingControls", "#drivingControls"}, {"prologueCutscene", "#prologueCutscene"},
                   {"prologueCamera", "#prologueCamera"}, {"refGameController", "#Hud"}, {"refGameManager", "#Hud"}});
    manage["components"] = {fields};
    // The fields fill up while the other objects are listed, so Levels can be added only now.
    // Inserting it at the front still lists it ahead of the Hud, whose GameController binds to the
    // vehicle that the setup tags.
    objects.insert(objects.begin(), manage);
    return {{"name", "GamePlay"}, {"objects", objects}};
}

class levelManageTest : public SpineWorld {
protected:
    // The level must be set before the load, and the Step afterwards runs the frame in which the
    // scene starts. A preference a test depends on has to be written before this call as well.
    void Play(int level) {
        Gameconstant::selectedlevel = level;
        LoadInline(LevelScene().dump());
        Step();
    }
    // Gives the first match in visiting order, or null. The visit has no early exit, so the test
    // on found is what keeps a later object of the same name from replacing it. Shown and TargetOf
    // use the result directly and need a name that exists.
    GameObject* Obj(const std::string& name) {
        GameObject* found = nullptr;
        scene().ForEachObject([&](GameObject* g) { if (!found && g->name == name) found = g; });
        return found;
    }
    // Looks at the whole parent chain, so an active child of a hidden group counts as hidden.
    bool Shown(const std::string& name) { return Obj(name)->activeInHierarchy(); }
    GameObject* TargetOf(const std::string& arrow) { return Obj(arrow)->GetComponent<LookAt>()->target.get(); }
    // Returning names lets one comparison check both which vehicle carries the tag and that no
    // second one does.
    std::vector<std::string> Tagged() {
        std::vector<std::string> names;
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Maincar")) names.push_back(g->name);
        return names;
    }
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 0.9999 allows about 1.6 degrees,
    // far less than the 20 degrees between neighbouring spawn points.
    static bool SamePlace(GameObject* a, GameObject* b) {
        return glm::distance(a->transform()->position(), b->transform()->position()) < 1e-4f &&
               std::abs(glm::dot(a->transform()->rotation(), b->transform()->rotation())) > 0.9999f;
    }
};

// One level's expected setup. level counts from 1 but spawnGroup from 0, and the two are
// independent: level 4 shows Group3 yet spawns at Spawn1.
struct Row {
    int level;
    const char* vehicle;
    std::vector<const char*> props;
    const char* arrow;
    const char* target;
    int spawnGroup;
    std::vector<const char*> hidden;
};
// GoogleTest finds this by argument lookup and prints "level 4" for a failing row instead of its
// raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << "level " << r.level; }

class levelManageRowTest : public levelManageTest, public ::testing::WithParamInterface<Row> {};

TEST_P(levelManageRowTest, TheLevelsRowIsSetUpAtSceneStart) {
    const Row& r = GetParam();
    Play(r.level);
    EXPECT_TRUE(Shown("Group" + std::to_string(r.level - 1)));
    for (int g = 0; g < 10; ++g) {
        if (g == r.level - 1) continue;
        EXPECT_FALSE(Shown("Group" + std::to_string(g))) << g;
    }
    // An exact list, so a vehicle tagged in addition to the expected one fails too.
    EXPECT_EQ(Tagged(), std::vector<std::string>{r.vehicle});
    EXPECT_TRUE(SamePlace(Obj(r.vehicle), Obj("Spawn" + std::to_string(r.spawnGroup))));
    for (const char* p : r.props) EXPECT_TRUE(Shown(p)) << p;
    EXPECT_EQ(TargetOf(r.arrow), Obj(r.target));
    for (const char* h : r.hidden) EXPECT_FALSE(Shown(h)) << h;
    EXPECT_TRUE(Shown("drivingControls"));
}

// Levels 1, 7 and 9 are left to tests of their own. Level 4 takes its place from Spawn1 while
// Group1 stays hidden, so a hidden spawn point must still give a usable position. The arrows in
// the hidden column start shown and must be switched off; the areas there start hidden and must
// just stay so.
INSTANTIATE_TEST_SUITE_P(
    Levels, levelManageRowTest,
    ::testing::Values(Row{2, "steamRoller", {"bumpyArea"}, "steamRollerArrow", "bumpyArea", 1, {"paintArea"}},
                      Row{3, "scooper", {"sand"}, "scoper_arrow", "ExcavationSand", 2, {}},
                      Row{4, "crane", {"cranePicker"}, "crane_Arrow", "cranePicker", 1, {}},
                      Row{5, "dumper", {"mesh1", "mesh2", "dumper_bricks"}, "dumper_arrow", "Second4", 4, {}},
                      Row{6, "mixerTruck", {"mesh1", "mesh2"}, "mixerTruckArrow", "First5", 5, {"arow_of1", "arow_of2"}},
                      Row{8, "steamRoller", {"paintArea"}, "steamRollerArrow", "paintArea", 7, {"bumpyArea"}},
                      Row{10, "forkLifter", {}, "forkLifterArrow", "Second9", 9, {"arow_of1", "arow_of2"}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(levelManageTest, TowerCraneLevelsShowTheCraneAndItsPanelButTagNoVehicle) {
    for (int level : {7, 9}) {
        SCOPED_TRACE(level);
        Play(level);
        EXPECT_TRUE(Shown("Group" + std::to_string(level - 1)));
        EXPECT_TRUE(Tagged().empty());
        EXPECT_TRUE(Shown("towerCrane"));
        EXPECT_TRUE(Shown("towerCraneControls"));
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(Shown("craneHidden" + std::to_string(i))) << i;
        EXPECT_TRUE(Shown("craneHidden5"));
        // The scene gives the crane no transform, so the origin means that the setup didn't move
        // it to a spawn point.
        EXPECT_EQ(Obj("towerCrane")->transform()->position(), glm::vec3(0.0f));
    }
}

TEST_F(levelManageTest, ALevelOutsideOneToTenSetsNothingUp) {
    // The nearest numbers on either side of the valid range.
    for (int level : {0, 11}) {
        Play(level);
        EXPECT_TRUE(Tagged().empty());
        for (int g = 0; g < 10; ++g) EXPECT_FALSE(Shown("Group" + std::to_string(g)));
    }
}

TEST_F(levelManageTest, TheFirstStartOfLevelOneStartsThePrologueAndHidesTheDrivingHud) {
    // Needs the "Cutscene" preference to be unset; the start itself then writes it, which is what
    // sends later starts down the other path.
    Play(1);
    EXPECT_EQ(Prefs::GetString("Cutscene"), "CutsceneDone");
    EXPECT_FALSE(Shown("drivingControls"));
    EXPECT_TRUE(Shown("prologueCutscene"));
    EXPECT_TRUE(Tagged().empty());
    EXPECT_FALSE(Shown("objective"));
}

TEST_F(levelManageTest, LaterStartsOfLevelOneGoStraightToTheLoader) {
    // Stands in for an earlier run that has already started the prologue.
    Prefs::SetString("Cutscene", "CutsceneDone");
    Play(1);
    EXPECT_EQ(Prefs::GetString("Cutscene"), "CutsceneDone");
    EXPECT_TRUE(Shown("drivingControls"));
    EXPECT_TRUE(Shown("objective"));
    EXPECT_EQ(TextOf(Obj("objectiveText")), GameManager::kLevelOneObjective);
    EXPECT_FALSE(Shown("prologueCamera"));
    EXPECT_TRUE(Shown("Group0"));
    EXPECT_EQ(Tagged(), std::vector<std::string>{"loader"});
    EXPECT_TRUE(Shown("dumper"));
    // Level one shows two vehicles, but just the loader may carry the tag by which the player's
    // vehicle is found.
    EXPECT_EQ(Obj("dumper")->tag, "Untagged");
    EXPECT_TRUE(Shown("woods"));
    EXPECT_EQ(TargetOf("loader_arrow"), Obj("woods"));
    EXPECT_EQ(TargetOf("dumper_arrow"), Obj("Second0"));
    EXPECT_TRUE(SamePlace(Obj("loader"), Obj("Spawn0")));
    EXPECT_TRUE(SamePlace(Obj("dumper"), Obj("First0")));
    EXPECT_FALSE(Shown("arrow_dumper"));
    EXPECT_EQ(Obj("Hud")->GetComponent<GameController>()->carscript.get(), Obj("loader")->GetComponent<CarController>());
    // Uses activeSelf because the parent cutscene starts hidden, so Shown could not tell Shot4
    // from the others.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Obj("Shot" + std::to_string(i))->activeSelf()) << i;
    EXPECT_TRUE(Obj("Shot4")->activeSelf());
}

// GameController binds the vehicle at its own scene start; the setup runs before it.
TEST_F(levelManageTest, TheHudDrivesTheVehicleTheSetupTagged) {
    Play(8);
    EXPECT_EQ(Obj("Hud")->GetComponent<GameController>()->carscript.get(),
              Obj("steamRoller")->GetComponent<CarController>());
}

} // namespace
} // namespace gb::test
