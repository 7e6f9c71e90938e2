#pragma once
// A test world with a 1280 × 720 screen (one screen pixel per reference pixel), a root
// canvas, an event system and the frame's input pass; helpers place elements by their
// bottom-left corner and press, move and release pointers through Input.
#include "TestWorld.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace gb::test {

// A component whose no-argument methods record what the UI hands them.
class UiProbe : public Component {
    GB_COMPONENT(UiProbe, Component)
public:
    Ref<Slider> slider;
    Ref<Text> text;
    std::vector<std::string> log;

    void OnValue() { log.push_back("value " + std::to_string(slider ? slider->value() : -1.0f)); }
    void OnPointer() {
        const PointerEventData& p = EventSystem::currentPointer();
        log.push_back("pointer " + std::to_string(p.pointerId) + " " + std::to_string(static_cast<int>(p.position.x)) +
                      "," + std::to_string(static_cast<int>(p.position.y)));
    }
    void OnClick() { log.push_back("click"); }
    void OnLink() { log.push_back("link " + (text ? text->clickedLink : std::string("?"))); }
};

inline void UiProbe::describe(TypeInfo<UiProbe>& t) {
    t.method("OnValue", &UiProbe::OnValue);
    t.method("OnPointer", &UiProbe::OnPointer);
    t.method("OnClick", &UiProbe::OnClick);
    t.method("OnLink", &UiProbe::OnLink);
}
inline const TypeDesc* UiProbe::typeDesc() const { return TypeDescOf<UiProbe>::get(); }

class UiWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        TypeRegistry::Get().add<UiProbe>();
        Input::Reset();
        Screen::SetSize(1280, 720);
        world->onInput = RunInputPass;
        canvasObject = Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        Create("EventSystem")->AddComponent<EventSystem>();
        probe = Create("probe")->AddComponent<UiProbe>();
    }
    void TearDown() override {
        TestWorld::TearDown();
        Input::Reset();
        Screen::Reset();
    }

    // A rectangle with its bottom-left corner at `corner` in its parent (anchored there).
    RectTransform* Element(const std::string& name, glm::vec2 corner, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* g = Create(name, (parent ? parent : canvasObject)->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->sizeDelta = size;
        rt->anchoredPosition = corner;
        return rt;
    }
    Image* ImageAt(const std::string& name, glm::vec2 corner, glm::vec2 size, GameObject* parent = nullptr) {
        return Element(name, corner, size, parent)->gameObject()->AddComponent<Image>();
    }
    Binding Bound(const std::string& method) {
        Binding b;
        b.target = probe->gameObject();
        b.component = "UiProbe";
        b.method = method;
        return b;
    }

    // One frame each: the event goes through Input and the event system.
    void Touch(int finger, TouchPhase phase, glm::vec2 p) {
        Input::PushTouch(finger, phase, p);
        Step();
    }
    void Mouse(bool down, glm::vec2 p) {
        Input::PushMouseButton(0, down, p);
        Step();
    }
    void MouseMove(glm::vec2 p) {
        Input::PushMouseMove(p);
        Step();
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    UiProbe* probe = nullptr;
};

} // namespace gb::test
