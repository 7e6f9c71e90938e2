/*
 * Loads two inline scenes, one without an EventSystem and one that already has one, and counts the
 * components after a frame. Both must end with exactly one, since the checker adds its own object
 * only where none exists.
 */
#include "menus/MenuWorld.h"

#include "platform/ui/EventSystem.h"

namespace gb::test {
namespace {

using EventSystemCheckerTest = MenuWorld;

int eventSystems(Scene& s) {
    int n = 0;
    s.ForEachObject([&n](GameObject* g) { n += g->GetComponent<EventSystem>() != nullptr; });
    return n;
}

TEST_F(EventSystemCheckerTest, AddsAnEventSystemOnlyWhereTheSceneHasNone) {
    LoadAt(R"({ "name": "A", "objects": [ { "name": "Checker", "components": [ { "type": "EventSystemChecker" } ] } ] })", -1);
    Step();
    EXPECT_EQ(eventSystems(scene()), 1);
    GameObject* made = GameObject::Find("EventSystem");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(EventSystem::current(), made->GetComponent<EventSystem>());

    LoadAt(R"({ "name": "B", "objects": [ { "name": "Checker", "components": [ { "type": "EventSystemChecker" } ] },
                                           { "name": "Events", "components": [ { "type": "EventSystem" } ] } ] })", -1);
    Step();
    EXPECT_EQ(eventSystems(scene()), 1);
    // The scene's own object is called "Events", so finding no "EventSystem" shows that nothing
    // was added.
    EXPECT_EQ(GameObject::Find("EventSystem"), nullptr);
}

} // namespace
} // namespace gb::test
