#include "platform/ui/EventSystem.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <set>

namespace gb {
namespace {

std::vector<EventSystem*>& enabledSystems() {
    static std::vector<EventSystem*> list;
    return list;
}

PointerEventData& currentData() {
    static PointerEventData data;
    return data;
}

// A press always ends where it began: the pointer-up reaches the pressed object also when it
// was hidden meanwhile, so a held control never stays held.
PointerHandler* willing(Component* c, PointerEventType type) {
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (!h || !h->HandlesPointer(type) || c->destroyed()) return nullptr;
    const bool reachable = type == PointerEventType::PointerUp ? c->enabled() : c->isActiveAndEnabled();
    return reachable ? h : nullptr;
}

bool hasHandler(const GameObject* g, PointerEventType type) {
    return std::ranges::any_of(g->components(), [type](const auto& c) { return willing(c.get(), type) != nullptr; });
}

GameObject* handlerInParents(GameObject* g, PointerEventType type) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (hasHandler(t->gameObject(), type)) return t->gameObject();
    return nullptr;
}

// Sends to every willing component of the object; a handler may destroy or disable others.
void execute(GameObject* g, PointerEventType type, PointerEventData& data) {
    if (!g) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : g->components())
        if (willing(c.get(), type)) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.get();
        PointerHandler* h = c ? willing(c, type) : nullptr;
        if (!h) continue;
        currentData() = data;
        h->OnPointerEvent(type, data);
    }
}

GameObject* executeInParents(GameObject* g, PointerEventType type, PointerEventData& data) {
    GameObject* h = handlerInParents(g, type);
    execute(h, type, data);
    return h;
}

} // namespace

GB_DEFINE_COMPONENT(EventSystem)

void EventSystem::describe(TypeInfo<EventSystem>& t) {
    t.field("pixelDragThreshold", &EventSystem::pixelDragThreshold, "screen pixels before a press drags");
}

EventSystem* EventSystem::current() {
    for (EventSystem* e : enabledSystems())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

const PointerEventData& EventSystem::currentPointer() { return currentData(); }

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) {
    const RectTransform::Batch batch;
    std::vector<Graphic*> hits;
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<Graphic*> graphics = (*c)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->Raycast(screen)) hits.push_back(*g);
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(glm::vec2 screen) {
    const RectTransform::Batch batch;
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<Graphic*> graphics = (*c)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->Raycast(screen)) return (*g)->gameObject();
    }
    return nullptr;
}

void EventSystem::ProcessPointers() {
    if (EventSystem* e = current()) e->process();
}

void EventSystem::Reset() {
    enabledSystems().clear();
    currentData() = PointerEventData{};
}

void EventSystem::OnEnable() { enabledSystems().push_back(this); }

void EventSystem::OnDisable() {
    std::erase(enabledSystems(), this);
    pointers_.clear();
}

void EventSystem::process() {
    const std::vector<Touch> touches = Input::touches();
    if (touches.empty()) {
        processPointer(PointerEventData::kMousePointer, glm::vec2(Input::mousePosition()), Input::GetMouseButtonDown(0),
                       Input::GetMouseButtonUp(0));
        return;
    }
    const std::shared_ptr<bool> alive = aliveToken();   // a handler may destroy this system
    std::set<int> present;
    for (const Touch& t : touches) {
        if (!*alive) return;
        present.insert(t.fingerId);
        processPointer(t.fingerId, t.position, t.phase == TouchPhase::Began,
                       t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
    }
    if (*alive) std::erase_if(pointers_, [&](const auto& p) { return p.first >= 0 && !present.contains(p.first); });
}

void EventSystem::processPointer(int id, glm::vec2 position, bool pressed, bool released) {
    auto [it, fresh] = pointers_.try_emplace(id);
    PointerEventData& p = it->second;
    p.pointerId = id;
    p.delta = fresh || pressed ? glm::vec2(0.0f) : position - p.position;
    p.position = position;
    const std::shared_ptr<bool> alive = aliveToken();
    if (pressed) press(p);
    if (!*alive) return;
    if (released) release(p);
    else drag(p);
    if (*alive && released && id >= 0) pointers_.erase(id);
}

void EventSystem::press(PointerEventData& p) {
    p.pressPosition = p.position;
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    GameObject* over = RaycastTop(p.position);
    p.pointerCurrentRaycast = over;
    p.rawPointerPress = over;
    GameObject* pressed = executeInParents(over, PointerEventType::PointerDown, p);
    if (!pressed) pressed = handlerInParents(over, PointerEventType::PointerClick);
    p.pointerPress = pressed;
    p.pointerDrag = handlerInParents(over, PointerEventType::Drag);
    execute(p.pointerDrag.get(), PointerEventType::InitializePotentialDrag, p);
}

void EventSystem::drag(PointerEventData& p) {
    GameObject* d = p.pointerDrag.get();
    if (!d || p.delta == glm::vec2(0.0f)) return;
    const float threshold = static_cast<float>(pixelDragThreshold);
    if (!p.dragging && (!p.useDragThreshold || glm::distance(p.pressPosition, p.position) >= threshold)) {
        execute(d, PointerEventType::BeginDrag, p);
        p.dragging = true;
    }
    if (!p.dragging) return;
    // A drag taken by another object than the press ends the press: no click follows.
    if (p.pointerPress.get() != d) {
        execute(p.pointerPress.get(), PointerEventType::PointerUp, p);
        p.eligibleForClick = false;
        p.pointerPress.reset();
        p.rawPointerPress.reset();
    }
    execute(p.pointerDrag.get(), PointerEventType::Drag, p);
}

void EventSystem::release(PointerEventData& p) {
    GameObject* over = RaycastTop(p.position);
    p.pointerCurrentRaycast = over;
    execute(p.pointerPress.get(), PointerEventType::PointerUp, p);
    GameObject* clickHandler = handlerInParents(over, PointerEventType::PointerClick);
    if (p.eligibleForClick && clickHandler && p.pointerPress.get() == clickHandler)
        execute(clickHandler, PointerEventType::PointerClick, p);
    if (p.dragging) execute(p.pointerDrag.get(), PointerEventType::EndDrag, p);
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerDrag.reset();
}

void RunInputPass() {
    Input::BeginFrame(Time::unscaledDeltaTime);
    EventSystem::ProcessPointers();
}

} // namespace gb
