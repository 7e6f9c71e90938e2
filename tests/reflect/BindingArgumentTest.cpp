/*
 * Checks that a click binding written in JSON hands its one fixed argument to the bound method,
 * that a wrong argument is reported while the scene loads, and that a call by name alone supplies
 * a default. Chooser has a method for each kind of argument and remembers what it received. The
 * tests load scene text, run the bindings with InvokeAll or call by name, then read Chooser's
 * fields; SetUp has to register the type before that.
 */
#include "TestWorld.h"

#include "platform/reflect/Binding.h"

namespace gb::test {
namespace {

class Chooser : public Component {
    GB_COMPONENT(Chooser, Component)
public:
    std::vector<Binding> onClick;
    // Starts at -1 so that a call passing 0 can be told from no call at all.
    int chosen = -1;
    GameObject* picked = nullptr;
    Chooser* pickedChooser = nullptr;
    void Choose(int n) { chosen = n; }
    void Pick(GameObject* g) { picked = g; }
    void PickChooser(Chooser* c) { pickedChooser = c; }
    void Clear() { chosen = -1; }
};

// Bindings find their methods by the names given here. Only onClick is described as a field; the
// recorded results are left out of the type's description.
void Chooser::describe(TypeInfo<Chooser>& t) {
    t.field("onClick", &Chooser::onClick);
    t.method("Choose", &Chooser::Choose);
    t.method("Pick", &Chooser::Pick);
    t.method("PickChooser", &Chooser::PickChooser);
    t.method("Clear", &Chooser::Clear);
}
const TypeDesc* Chooser::typeDesc() const { return TypeDescOf<Chooser>::get(); }

class BindingArgument : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        TypeRegistry::Get().add<Chooser>();
    }
    // Splices the text in as the value of onClick and returns the messages without file or path.
    // It must be well-formed JSON, since only its meaning is under test. Object B has no Chooser,
    // which gives the cases a target of the wrong type.
    std::vector<std::string> errorsOf(const std::string& bindings) {
        std::string err;
        auto doc = Assets::ParseJson(R"({ "name": "S", "objects": [
            { "id": "a", "name": "A", "components": [ { "type": "Chooser", "onClick": )" + bindings + R"( } ] },
            { "id": "b", "name": "B" } ] })", "f.json", err);
        std::vector<std::string> out;
        for (auto& e : SceneLoader::LoadJson(*doc, "f.json").errors) out.push_back(e.message);
        return out;
    }
};

TEST_F(BindingArgument, PassesTheFixedNumberObjectOrComponent) {
    // The second binding refers to "#b", which is defined only after it, so references have to be
    // resolved once all objects exist.
    LoadInline(R"({ "name": "S", "objects": [
        { "id": "a", "name": "A", "components": [ { "type": "Chooser", "onClick": [
            { "target": "#a", "component": "Chooser", "method": "Choose", "argument": 7 },
            { "target": "#a", "component": "Chooser", "method": "Pick", "argument": "#b" },
            { "target": "#a", "component": "Chooser", "method": "PickChooser", "argument": "#a" } ] } ] },
        { "id": "b", "name": "B" } ] })");
    auto* c = GameObject::Find("A")->GetComponent<Chooser>();
    InvokeAll(c->onClick);
    EXPECT_EQ(c->chosen, 7);
    EXPECT_EQ(c->picked, GameObject::Find("B"));
    EXPECT_EQ(c->pickedChooser, c);

    SaveContext save;
    const auto saved = SceneLoader::SaveComponent(c, save)["onClick"];
    EXPECT_EQ(saved[0]["argument"], 7);
    // Ids are given out anew when saving, so the expected one is asked from the same SaveContext
    // and not taken from the source text.
    EXPECT_EQ(saved[1]["argument"], "#" + save.idOf(GameObject::Find("B")));
}

TEST_F(BindingArgument, ReportsAMissingExtraOrMistypedArgument) {
    // Each pair holds a binding list with a single mistake and a fragment that its message must
    // contain.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([{ "target": "#a", "component": "Chooser", "method": "Choose" }])", "needs an \"argument\" (int)"},
        {R"([{ "target": "#a", "component": "Chooser", "method": "Choose", "argument": "x" }])", "expected an integer"},
        {R"([{ "target": "#a", "component": "Chooser", "method": "Clear", "argument": 1 }])", "takes no argument"},
        {R"([{ "target": "#a", "component": "Chooser", "method": "PickChooser", "argument": "#b" }])", "object 'B' has no Chooser"},
        {R"([{ "target": "#a", "component": "Chooser", "method": "Pick", "argument": "#nobody" }])", "nobody"},
    };
    for (const auto& [bindings, message] : cases) {
        const auto errors = errorsOf(bindings);
        // Stops here unless there is exactly one error, which both protects errors[0] and shows
        // that one mistake is not reported twice.
        ASSERT_EQ(errors.size(), 1u) << bindings;
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
    }
}

TEST_F(BindingArgument, CallingByNameGivesTheDefaultArgument) {
    auto* c = Create("A")->AddComponent<Chooser>();
    EXPECT_TRUE(c->CallMethod("Choose"));
    // The change from -1 to 0 proves that the method ran, with a zero in place of the missing
    // number.
    EXPECT_EQ(c->chosen, 0);
    EXPECT_TRUE(c->CallMethod("Pick"));
    EXPECT_EQ(c->picked, nullptr);
}

} // namespace
} // namespace gb::test
