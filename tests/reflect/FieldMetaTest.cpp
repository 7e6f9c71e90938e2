/*
 * Declares two small components and checks what the reflection layer makes of their fields: kinds,
 * ranges, units, allowed names and defaults, and then how loading, asset checking, saving and
 * cloning treat those values. describe() lists a type's fields, and typeDesc() hands back the
 * descriptor of the object's own class. The fixture registers the derived component before a test
 * runs. Most tests pass JSON snippets through load(), which puts them in the first object of a
 * scene, so a fault is reported under /objects/0/components.
 */
#include "TestWorld.h"

#include "platform/app/Validator.h"

#include <fstream>

namespace gb {
namespace test {
// The values run from 0 without gaps because the table of names below goes by position: 0 is Off,
// 2 is High, and 3 has no name and is refused.
enum class Dial { Off, Low, High };
}
// A specialisation has to stand in a namespace that encloses its template, so test is closed
// before it and opened again after. A new enumerator needs its name here, in the same position,
// and a larger array.
template <> struct EnumNames<test::Dial> { static constexpr std::array<const char*, 3> names = {"Off", "Low", "High"}; };

namespace test {
namespace {

using nlohmann::json;

class Gauge : public Component {
    // The macro declares describe() and typeDesc(), which are defined outside the class below.
    GB_COMPONENT(Gauge, Component)
public:
    float rate = 2.0f;
    int count = 0;
    Dial dial = Dial::Low;
    std::string layer = "a";
    // Written in JSON as "#" and an object's id; that object must have a Gauge, or loading reports
    // an error.
    Ref<Gauge> other;
    void Set(int n) { count = n; }
};

// A derived type whose constructor changes a base field: its default is its own.
class WideGauge : public Gauge {
    GB_COMPONENT(WideGauge, Gauge)
public:
    WideGauge() { rate = 5.0f; }
};

// The names given here are the JSON keys, the ends of the error paths and what findField() looks
// up.
void Gauge::describe(TypeInfo<Gauge>& t) {
    t.field("rate", &Gauge::rate).range(0, 20).unit("deg/s");
    t.field("count", &Gauge::count, "how many");
    t.field("dial", &Gauge::dial);
    // A plain string held to a list given here, whereas dial gets its list from EnumNames.
    t.field("layer", &Gauge::layer).oneOf({"a", "b"});
    t.field("other", &Gauge::other);
    t.method("Set", &Gauge::Set);
}
const TypeDesc* Gauge::typeDesc() const { return TypeDescOf<Gauge>::get(); }
// Empty because the type adds no fields; the inherited ones, such as rate and dial, still load and
// save through it.
void WideGauge::describe(TypeInfo<WideGauge>&) {}
const TypeDesc* WideGauge::typeDesc() const { return TypeDescOf<WideGauge>::get(); }

class Metadata : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The tests look up "Gauge" as well, which has no add() of its own here and relies on
        // coming in with the type derived from it.
        TypeRegistry::Get().add<WideGauge>();
    }
    // Builds a scene of two objects: A holds the given components, and B holds none, so "#b"
    // refers to an object without a Gauge. The text in more lands after B inside the objects array
    // and so has to begin with a comma.
    static SceneLoadResult load(const std::string& components, const std::string& more = "") {
        std::string err;
        auto doc = Assets::ParseJson(R"({ "objects": [ { "id": "a", "name": "A", "components": [ )" + components +
                                         R"( ] }, { "id": "b", "name": "B" } )" + more + "] }",
                                     "f.json", err);
        EXPECT_TRUE(doc) << err;
        return SceneLoader::LoadJson(*doc, "f.json");
    }
    static std::vector<std::string> errorsOf(const std::string& components) {
        std::vector<std::string> out;
        for (const auto& e : load(components).errors) out.push_back(e.text());
        return out;
    }
};

TEST_F(Metadata, FieldsCarryKindMetaAndTheirTypesDefaults) {
    const TypeDesc* gauge = TypeRegistry::Get().find("Gauge");
    ASSERT_NE(gauge, nullptr);
    const FieldInfo* rate = findField(gauge, "rate");
    EXPECT_EQ(rate->type.kind, FieldKind::Float);
    EXPECT_EQ(rate->meta.minimum, 0.0);
    EXPECT_EQ(rate->meta.maximum, 20.0);
    EXPECT_EQ(rate->meta.unit, "deg/s");
    EXPECT_EQ(findField(gauge, "count")->meta.description, "how many");   // a free text stays a description
    const FieldInfo* dial = findField(gauge, "dial");
    EXPECT_EQ(dial->type.kind, FieldKind::Enum);
    EXPECT_EQ(dial->meta.enumNames, (std::vector<std::string>{"Off", "Low", "High"}));
    const FieldInfo* other = findField(gauge, "other");
    EXPECT_EQ(other->type.kind, FieldKind::Ref);
    EXPECT_EQ(other->type.refType, "Gauge");
    EXPECT_EQ(findMethod(gauge, "Set")->parameter->kind, FieldKind::Int);

    EXPECT_EQ(*defaultOf(gauge, rate), 2.0);
    EXPECT_EQ(*defaultOf(gauge, dial), "Low");
    // The same FieldInfo gives 2 for a Gauge and 5 here, so a default has to be asked for by type
    // and not read off the field.
    EXPECT_EQ(*defaultOf(TypeRegistry::Get().find("WideGauge"), rate), 5.0);
}

TEST_F(Metadata, EnumsSaveByNameAndReadNamesOrOlderNumbers) {
    auto r = load(R"({ "type": "Gauge", "dial": "High" }, { "type": "WideGauge", "dial": 0 })");
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front().text());
    GameObject* a = r.scene->roots()[0]->gameObject();
    EXPECT_EQ(a->GetComponent<Gauge>()->dial, Dial::High);
    EXPECT_EQ(a->GetComponent<WideGauge>()->dial, Dial::Off);
    SaveContext save;
    // The value was read as the number 0 and is written as a name; it is written at all because
    // Off differs from the default, Low.
    EXPECT_EQ(SceneLoader::SaveComponent(a->GetComponent<WideGauge>(), save)["dial"], "Off");
    EXPECT_EQ(Enum::Name(Dial::High), "High");
    EXPECT_EQ(Enum::Parse<Dial>("Low"), Dial::Low);
    // Names are matched with their case.
    EXPECT_FALSE(Enum::Parse<Dial>("low"));
}

// Out of range, an unknown name, a reference to an object without the type: each names the
// file, the JSON path and what was allowed.
TEST_F(Metadata, ConstraintsAreReportedWithFileAndPath) {
    struct Case { const char* component; const char* error; };
    const Case cases[] = {
        {R"({ "type": "Gauge", "rate": 25 })", "f.json: /objects/0/components/0/rate: 25 is outside the range 0..20 deg/s"},
        {R"({ "type": "Gauge", "rate": -0.5 })", "f.json: /objects/0/components/0/rate: -0.5 is outside the range 0..20 deg/s"},
        {R"({ "type": "Gauge", "dial": "Max" })", "f.json: /objects/0/components/0/dial: unknown name 'Max'; expected one of Off, Low, High"},
        {R"({ "type": "Gauge", "dial": 3 })", "f.json: /objects/0/components/0/dial: unknown value 3; expected one of Off, Low, High"},
        {R"({ "type": "Gauge", "layer": "c" })", "f.json: /objects/0/components/0/layer: unknown name 'c'; expected one of a, b"},
        {R"({ "type": "Gauge", "other": "#b" })", "f.json: /objects/0/components/0/other: object 'B' has no Gauge"},
    };
    // Comparing whole lists also proves that one fault gives exactly one error.
    for (const auto& c : cases) EXPECT_EQ(errorsOf(c.component), std::vector<std::string>{c.error}) << c.component;
    // 20 is the upper end of the range and still allowed, and "#a" refers to the component's own
    // object.
    EXPECT_TRUE(errorsOf(R"({ "type": "Gauge", "rate": 20, "layer": "b", "other": "#a" })").empty());
}

TEST_F(Metadata, CheckNamesTheFileOfAFieldOutOfRange) {
    const auto root = dataDir / "assets";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "prefabs");
    // Sound apart from the dial: the build's scenes and settings are there.
    std::ofstream(root / "build.json") << R"({ "scenes": ["ConsentSplash", "MainMenu", "GamePlay", "One"] })";
    for (const char* scene : {"ConsentSplash", "MainMenu", "GamePlay"})
        std::ofstream(root / "scenes" / (std::string(scene) + ".json")) << R"({ "objects": [] })";
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before CheckAssets() reads them.
    std::ofstream(root / "settings.json") << R"({ "ads": { "interstitial_seconds": 5 } })";
    std::ofstream(root / "scenes/One.json") << R"({ "objects": [ { "prefab": "Dial" } ] })";
    std::ofstream(root / "prefabs/Dial.json") << R"({ "children": [ { "components": [ { "type": "Gauge", "rate": 99 } ] } ] })";
    Assets::SetRoot(root);
    const Validator::Report r = Validator::CheckAssets();
    ASSERT_FALSE(r.errors.empty());
    // The prefab may be met both as a file and through scene One, so the number of errors is left
    // open, but each must point into the prefab and not at the scene.
    for (const LoadError& e : r.errors) {
        EXPECT_TRUE(e.file.ends_with("Dial.json")) << e.text();
        EXPECT_EQ(e.path, "/children/0/components/0/rate");
        EXPECT_EQ(e.message, "99 is outside the range 0..20 deg/s");
    }
}

// Saving writes what differs from a new object: no default field, no unused id, short numbers.
TEST_F(Metadata, SavingLeavesOutDefaults) {
    auto r = load(R"({ "type": "Gauge", "rate": 0.3, "other": "#a" })",
                  R"(, { "name": "GameObject", "tag": "Untagged", "layer": 0, "active": true,
                        "transform": { "position": [0, 0, 0], "scale": [1, 1, 1] }, "components": [ { "type": "WideGauge" } ] })");
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front().text());
    const json saved = SceneLoader::SaveScene(*r.scene);
    // Id "a" becomes "o0" and stays because the Gauge refers to it, while B's id goes. The third
    // object spelled out only default values, so just its component is left. A float 0.3 widened
    // to double is not 0.3, so it must be shortened to match.
    const json want = json::parse(R"({ "name": "f", "objects": [
        { "id": "o0", "name": "A", "components": [ { "type": "Gauge", "rate": 0.3, "other": "#o0" } ] },
        { "name": "B" },
        { "components": [ { "type": "WideGauge" } ] } ] })");
    EXPECT_EQ(saved, want) << saved.dump();
}

// A live object's values are copied as they are, in range or not.
TEST_F(Metadata, ClonesKeepValuesOutOfRange) {
    GameObject* g = Create("g");
    // Set directly on the member, past the upper end of 20 that the loader would enforce.
    g->AddComponent<Gauge>()->rate = 40.0f;
    GameObject* copy = Instantiate(g);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Gauge>()->rate, 40.0f);
}

} // namespace
} // namespace test
} // namespace gb
