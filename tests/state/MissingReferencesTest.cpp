/*
 * Creates each listed component with its references empty or pointing at a destroyed object, then
 * calls all its reflected methods to show that the missing steps are skipped without a crash. The
 * last test checks that the scene loader reports a reference to an unknown id.
 */
#include "state/SpineWorld.h"

#include "platform/app/Platform.h"

namespace gb::test {
namespace {

const char* const kTypes[] = {"Gameconstant", "Constants",      "GameManager",  "GameCompleteScript",
                              "Timer",        "lvl_fail",       "GameController", "LevelManager",
                              "VehicleManager", "AdsManager",   "Add_MainMenu", "SoundManager"};

class MissingReferences : public SpineWorld {
protected:
    Component* Add(const char* type) {
        const TypeDesc* desc = TypeRegistry::Get().find(type);
        EXPECT_NE(desc, nullptr) << type;
        // An unknown type fails the test but returns null, so the remaining types can still be
        // created.
        return desc ? Create(type)->AddComponent(*desc) : nullptr;
    }
    static void CallEverything(Component* c) {
        // Walks up the base types as well, so inherited methods are called too.
        for (const TypeDesc* d = c->typeDesc(); d; d = d->base)
            for (const MethodInfo& m : d->methods) m.call(c);
    }
};

TEST_F(MissingReferences, EmptyFieldsSkipTheirSteps) {
    std::vector<Component*> all;
    for (const char* type : kTypes) all.push_back(Add(type));
    Step(3);
    for (Component* c : all)
        if (c && !c->destroyed()) CallEverything(c);
    // Lets coroutines started by those calls run on past their waits, where they touch the empty
    // fields.
    StepSeconds(3.0);
    SUCCEED();
}

TEST_F(MissingReferences, ObjectsDestroyedUnderAReferenceSkipTheirSteps) {
    std::vector<Component*> all;
    GameObject* target = Create("target");
    LoadContext ctx;
    ctx.ids["t"] = target;
    for (const char* type : kTypes) {
        Component* c = Add(type);
        all.push_back(c);
        // Reading "#t" only notes the reference; ctx.resolve() then fills the field from ctx.ids.
        for (const FieldInfo* f : allFields(c->typeDesc()))
            if (f->type.kind == FieldKind::Ref && f->type.refType == "GameObject") f->read(c, "#t", ctx);
    }
    ctx.resolve();
    ASSERT_TRUE(ctx.errors.empty());
    Step();
    // Destroyed after a frame, so the components have started with a live object and then lose it.
    Destroy(target);
    Step();
    for (Component* c : all)
        if (!c->destroyed()) CallEverything(c);
    StepSeconds(3.0);
    SUCCEED();
}

TEST_F(MissingReferences, AReferenceToAnUnknownIdIsALoadError) {
    std::string err;
    auto doc = Assets::ParseJson(R"({"name": "S", "objects": [
        {"id": "gm", "name": "gm", "components": [{"type": "GameManager", "dialog_pause": "#nothing"}]}]})",
                                 "inline", err);
    ASSERT_TRUE(doc) << err;
    const SceneLoadResult r = SceneLoader::LoadJson(*doc, "inline");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].path.find("dialog_pause"), std::string::npos) << r.errors[0].text();
    EXPECT_NE(r.errors[0].message.find("nothing"), std::string::npos) << r.errors[0].text();
}

} // namespace
} // namespace gb::test
