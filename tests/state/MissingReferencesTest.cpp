// A missing object means the step is skipped: every registered component, with its references
// empty or pointing at an object destroyed under them, takes every call a binding can make
// and goes on through frames without a fault.
#include "anim/WarningLog.h"
#include "state/SpineWorld.h"

#include "platform/app/SceneManager.h"

namespace gb::test {
namespace {

class MissingReferences : public SpineWorld {
protected:
    // Scene changes by build index reach the real build, as from the gameplay scene.
    void SetUp() override {
        SpineWorld::SetUp();
        ASSERT_TRUE(SceneManager::LoadBuildList().empty());
        scene().buildIndex = 2;
    }
    // One object per concrete registered type, each carrying that type.
    std::vector<Ref<Component>> AddEveryType() {
        std::vector<Ref<Component>> all;
        for (const TypeDesc* type : EngineAndGameTypes()) {
            if (!type->create) continue;
            Component* c = Create(type->name)->AddComponent(*type);
            EXPECT_NE(c, nullptr) << type->name;
            if (c) all.emplace_back(c);
        }
        return all;
    }
    static void CallEverything(const std::vector<Ref<Component>>& all) {
        for (const Ref<Component>& r : all) {
            Component* c = r.get();
            if (!c) continue;
            for (const TypeDesc* d = c->typeDesc(); d; d = d->base)
                for (const MethodInfo& m : d->methods) m.call(c);
        }
    }
    // "Type.field" of every reference field of a live component that saves as `value`.
    static std::vector<std::string> FieldsHolding(const std::vector<Ref<Component>>& all, SaveContext& save,
                                                  const nlohmann::json& value) {
        std::vector<std::string> found;
        for (const Ref<Component>& r : all) {
            const Component* c = r.get();
            if (!c) continue;
            for (const FieldInfo* f : allFields(c->typeDesc()))
                if (f->type.kind == FieldKind::Ref && f->write(c, save) == value)
                    found.push_back(c->typeDesc()->name + "." + f->name);
        }
        return found;
    }
};

TEST_F(MissingReferences, EveryTypeWithEmptyFieldsSkipsItsSteps) {
    WarningLog errors(spdlog::level::err);
    const auto all = AddEveryType();
    ASSERT_GT(all.size(), 100u);
    Step(3);
    CallEverything(all);
    StepSeconds(3.0);
    EXPECT_EQ(errors.lines(), std::vector<std::string>{});
    EXPECT_TRUE(std::isfinite(Time::timeScale));
}

TEST_F(MissingReferences, EveryTypeSkipsStepsOfAnObjectDestroyedUnderItsReferences) {
    const auto all = AddEveryType();
    GameObject* target = Create("target");
    LoadContext ctx;
    ctx.ids["t"] = target;
    size_t refs = 0;
    for (const Ref<Component>& r : all)
        for (const FieldInfo* f : allFields(r->typeDesc()))
            if (f->type.kind == FieldKind::Ref && f->type.refType == "GameObject") {
                f->read(r.get(), "#t", ctx);
                ++refs;
            }
    ctx.resolve();
    ASSERT_TRUE(ctx.errors.empty());
    ASSERT_GT(refs, 20u);
    WarningLog errors(spdlog::level::err);
    Step();
    SaveContext save;
    const auto holding = FieldsHolding(all, save, "#" + save.idOf(target));
    EXPECT_FALSE(holding.empty());
    Destroy(target);
    Step();
    std::vector<std::string> cleared = FieldsHolding(all, save, nullptr);
    for (const std::string& field : holding)   // every handle to the target reads null
        EXPECT_NE(std::find(cleared.begin(), cleared.end(), field), cleared.end()) << field;
    CallEverything(all);
    StepSeconds(3.0);
    EXPECT_EQ(errors.lines(), std::vector<std::string>{});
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
