#pragma once
// EventSystem: routes each pointer (every touch finger, or the left mouse button while no
// finger is down) to the topmost raycast target under it; see PointerEvents.h for who gets
// what. It is a component, so a scene has one (or not: then nothing is routed, as in the
// game's scenes without one); the first enabled one routes. Routing runs at the start of
// the frame, after Input::BeginFrame (RunInputPass), before any Start or Update.
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/PointerEvents.h"

#include <map>
#include <vector>

namespace gb {

class Graphic;

class EventSystem : public Component {
    GB_COMPONENT(EventSystem, Component)
public:
    int pixelDragThreshold = 10;                 // screen pixels a press moves before it drags

    static EventSystem* current();
    // The event being sent; after sending, the last one sent.
    static const PointerEventData& currentPointer();
    // Raycast targets under a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(glm::vec2 screen);
    static GameObject* RaycastTop(glm::vec2 screen);

    static void ProcessPointers();
    static void Reset();

    void OnEnable() override;
    void OnDisable() override;

private:
    void process();
    void processPointer(int id, glm::vec2 position, bool pressed, bool released);
    void press(PointerEventData& p);
    void drag(PointerEventData& p);
    void release(PointerEventData& p);
    std::map<int, PointerEventData> pointers_;
};

// The frame's input pass (World::onInput): Input::BeginFrame, then EventSystem routing.
void RunInputPass();

} // namespace gb
