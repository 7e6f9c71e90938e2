#pragma once
// EventSystem: routes each pointer (every touch finger, or the left mouse button while no
// finger is down) to the topmost raycast target under it; see PointerEvents.h for who gets
// what. It is a component, so a scene has one (or not: then nothing is routed, as in the
// game's scenes without one); the first enabled one routes. Routing runs at the start of
// the frame, after Input::BeginFrame (RunInputPass), before any Start or Update.
//
// Keys and the gamepad work the same controls: the arrows and the D-pad move a focus over
// the interactable controls a pointer can reach at their centre (so a panel in front hides
// what is behind it), Tab and Shift+Tab step through them in reading order, Enter, Space and
// the gamepad's A press the focused one, and the back keys press the topmost Back button
// (Button::keyRole). A key that pressed something is swallowed (Input::Swallow). The focus is
// drawn once a key has moved it; the mouse highlights the control it is over.
#include "platform/core/EnumNames.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/PointerEvents.h"

#include <map>
#include <vector>

namespace gb {

class Graphic;
class Selectable;
struct Rect;

// Always: every reachable control takes the focus (menus). Panels: only controls inside a
// panel that covers the screen's centre, so the keys of a game's own HUD controls stay theirs.
enum class KeyNavigation { Always, Panels, Never };
template <> struct EnumNames<KeyNavigation> {
    static constexpr std::array<const char*, 3> names = {"Always", "Panels", "Never"};
};

class EventSystem : public Component {
    GB_COMPONENT(EventSystem, Component)
public:
    int pixelDragThreshold = 10;                 // screen pixels a press moves before it drags
    KeyNavigation keyNavigation = KeyNavigation::Always;

    static EventSystem* current();
    // The event being sent; after sending, the last one sent.
    static const PointerEventData& currentPointer();
    // Raycast targets under a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(glm::vec2 screen);
    static GameObject* RaycastTop(glm::vec2 screen);

    static void ProcessPointers();
    static void Reset();

    // The controls keys can reach now, in draw order (topmost last).
    static std::vector<Selectable*> Navigable();
    static Selectable* focused();
    static Selectable* hovered();
    static bool focusShown();                    // a key moved the focus since the last click
    static void SetFocus(Selectable* s);

    void OnEnable() override;
    void OnDisable() override;

private:
    void process();
    void processPointer(int id, glm::vec2 position, bool pressed, bool released);
    void press(PointerEventData& p);
    void drag(PointerEventData& p);
    void release(PointerEventData& p);
    void hover();
    void refreshFocus();
    void navigate();
    bool pressByRole(const std::vector<Selectable*>& controls);
    void submit(const std::vector<Selectable*>& controls, Selectable* focus);
    std::map<int, PointerEventData> pointers_;
};

// The frame's input pass (World::onInput): Input::BeginFrame, then EventSystem routing.
void RunInputPass();

} // namespace gb
