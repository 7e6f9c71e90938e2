/*
 * Drives an ActiveSwitch through bindings, the way a scene would: each binding names an object, a
 * component and a method, and carries the object to switch as its argument. The panel starts
 * inactive and goes through show, toggle and hide, with its own active flag read after the calls.
 */
#include "TestWorld.h"

#include "platform/core/ActiveSwitch.h"
#include "platform/reflect/Binding.h"

namespace gb::test {
namespace {

using ActiveSwitchTest = TestWorld;

TEST_F(ActiveSwitchTest, ShowsHidesAndTogglesTheBoundObject) {
    LoadInline(R"({ "name": "S", "objects": [
        { "id": "ui", "name": "UI", "components": [ { "type": "ActiveSwitch" } ] },
        { "id": "panel", "name": "Panel", "active": false } ] })");
    auto bind = [](const char* method) {
        Binding b;
        b.target = GameObject::Find("UI");
        b.component = "ActiveSwitch";
        b.method = method;
        return b;
    };
    GameObject* panel = nullptr;
    // GameObject::Find skips inactive objects, so the hidden panel has to be picked out of the
    // whole scene.
    scene().ForEachObject([&](GameObject* g) { if (g->name == "Panel") panel = g; });
    ASSERT_NE(panel, nullptr);
    Binding show = bind("Show"), toggle = bind("Toggle"), hide = bind("Hide");
    for (Binding* b : {&show, &toggle, &hide}) {
        b->argument.object = panel;
        b->hasArgument = true;
    }
    show.Invoke();
    EXPECT_TRUE(panel->activeSelf());
    toggle.Invoke();
    EXPECT_FALSE(panel->activeSelf());
    // Turns the panel on again, so that Hide has something to hide.
    toggle.Invoke();
    hide.Invoke();
    EXPECT_FALSE(panel->activeSelf());
    GameObject::Find("UI")->GetComponent<ActiveSwitch>()->CallMethod("Show");   // no object: nothing
}

} // namespace
} // namespace gb::test
