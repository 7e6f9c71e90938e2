/*
 * Turns the frame's touches, or the left mouse button when there are none, into pointer events,
 * and key presses into focus moves and whole taps on controls. Pointer input runs from process()
 * through processPointer() to press(), drag() and release(), which raycast for the object on top
 * and walk up its parents to find who takes an event. With no touches, hover() and then navigate()
 * follow in the same pass, and both work on one KeyFocus shared by the whole program. Handlers may
 * destroy objects, this system included, so targets are held as Refs and an alive token is checked
 * between steps.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <optional>
#include <set>

namespace gb {
namespace {

std::vector<EventSystem*>& enabledSystems() {
    static std::vector<EventSystem*> list;
    return list;
}

// Backs currentPointer(). execute() overwrites it before each handler call, so it stays at the
// last event sent.
PointerEventData& currentData() {
    static PointerEventData data;
    return data;
}

void execute(GameObject* g, PointerEventType type, PointerEventData& data);

// Outlives any single EventSystem. shown says a key or SetFocus put the focus on display, while
// visible is worked out from it by refreshFocus(), so a focus covered by a panel can come back
// when the panel goes.
struct KeyFocus {
    Ref<Component> focus, hover;
    bool shown = false;
    bool visible = false;   // shown, and the focused control can still be reached
    glm::vec2 lastMouse{0.0f};
    bool mouseMoved = false;
};

KeyFocus& keyFocus() {
    static KeyFocus f;
    return f;
}

constexpr Key kSubmitKeys[] = {Key::Return, Key::Space, Key::GamepadA};
constexpr Key kBackKeys[] = {Key::Escape, Key::Backspace, Key::GamepadB};

bool anyDown(std::initializer_list<Key> keys) {
    return std::ranges::any_of(keys, [](Key k) { return Input::GetKeyDown(k); });
}

template <size_t N> bool anyDown(const Key (&keys)[N]) {
    return std::ranges::any_of(keys, [](Key k) { return Input::GetKeyDown(k); });
}

// Takes just the keys that went down this frame; a key held from before is left as it is.
template <size_t N> void swallow(const Key (&keys)[N]) {
    for (Key k : keys)
        if (Input::GetKeyDown(k)) Input::Swallow(k);
}

// Gives one move a frame, the first match in this order: with Up and Right pressed together the
// result is Up, and Tab beats both.
std::optional<Navigation::Move> moveFromKeys() {
    using M = Navigation::Move;
    if (Input::GetKeyDown(Key::Tab))
        return Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift) ? M::Previous : M::Next;
    if (anyDown({Key::UpArrow, Key::GamepadDpadUp})) return M::Up;
    if (anyDown({Key::DownArrow, Key::GamepadDpadDown})) return M::Down;
    if (anyDown({Key::LeftArrow, Key::GamepadDpadLeft})) return M::Left;
    if (anyDown({Key::RightArrow, Key::GamepadDpadRight})) return M::Right;
    return std::nullopt;
}

Rect rectOf(const Selectable* s) {
    auto* rt = s->gameObject()->GetComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

// Tests the centre point alone. The hit may be a child, such as a label lying on a button; a hit
// on an unrelated object or on a parent means the control is covered.
bool reachable(GameObject* g, const Rect& r) {
    GameObject* top = EventSystem::RaycastTop(r.center());
    return top && (top == g || top->transform()->IsChildOf(g->transform()));
}

// Inside a panel: some parent carries a raycast target over the screen's centre.
bool inPanel(GameObject* g) {
    const glm::vec2 centre(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f);
    // Starts at the parent, so the control's own graphic never counts as its panel, even when it
    // covers the centre.
    for (Transform* t = g->transform()->parent(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->raycastTarget &&
                graphic->isActiveAndEnabled() && graphic->Raycast(centre))
                return true;
    return false;
}

// The list must not be empty, since front() is taken from its reading order. If several controls
// set startFocus, the first in draw order wins.
Selectable* firstFocus(const std::vector<Selectable*>& controls) {
    if (auto start = std::ranges::find_if(controls, [](const Selectable* s) { return s->startFocus; }); start != controls.end())
        return *start;
    std::vector<Rect> rects;
    for (Selectable* s : controls) rects.push_back(rectOf(s));
    return controls[Navigation::ReadingOrder(rects).front()];
}

// Sends a whole press and release at the control's centre, as a tap would.
void pressControl(Selectable* s) {
    GameObject* g = s->gameObject();
    PointerEventData data;
    // The id is -2, which differs from the mouse (-1) and from touch fingers (0 and up), so
    // handlers that track a pointer by id do not mix this press up with a real one.
    data.pointerId = PointerEventData::kMousePointer - 1;
    data.position = data.pressPosition = rectOf(s).center();
    data.pointerPress = g;
    data.rawPointerPress = g;
    data.pointerCurrentRaycast = g;
    data.eligibleForClick = true;
    // The handlers of one step may destroy the object, so the Ref is checked again before Up and
    // before Click.
    const Ref<GameObject> alive(g);
    execute(g, PointerEventType::PointerDown, data);
    if (alive) execute(g, PointerEventType::PointerUp, data);
    if (alive) execute(g, PointerEventType::PointerClick, data);
}

void nudgeSlider(Slider& slider, Navigation::Move move) {
    // Ten steps cross the range: from 0 to 50 each press moves by 5. Sliders with whole numbers
    // move by 1 whatever their range.
    const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) * 0.1f;
    // The two tests cancel out on a right-to-left slider: Right gives true != true, so the value
    // falls and the handle still moves the way of the arrow. With other directions Right raises
    // the value.
    const bool up = (move == Navigation::Move::Right) != (slider.direction == SliderDirection::RightToLeft);
    slider.setValue(slider.value() + (up ? step : -step));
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

// The search begins at g itself and stops at the first object with a willing component; a null g
// gives null.
GameObject* handlerInParents(GameObject* g, PointerEventType type) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (hasHandler(t->gameObject(), type)) return t->gameObject();
    return nullptr;
}

// Sends to every willing component of the object; a handler may destroy or disable others.
void execute(GameObject* g, PointerEventType type, PointerEventData& data) {
    if (!g) return;
    // Targets are gathered before the first call, because a handler may change the component list
    // while it would be walked.
    std::vector<Ref<Component>> targets;
    for (const auto& c : g->components())
        if (willing(c.get(), type)) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.get();
        // Asked again just before the call: an earlier handler may have destroyed this component,
        // which empties its Ref, or disabled it.
        PointerHandler* h = c ? willing(c, type) : nullptr;
        if (!h) continue;
        // The copy is taken before the handler runs. Changes a handler makes go into data itself,
        // where the next handler and the caller see them; useDragThreshold relies on this.
        currentData() = data;
        h->OnPointerEvent(type, data);
    }
}

// Returns the object that was chosen, or null when nobody up the chain takes the event.
GameObject* executeInParents(GameObject* g, PointerEventType type, PointerEventData& data) {
    GameObject* h = handlerInParents(g, type);
    execute(h, type, data);
    return h;
}

} // namespace

GB_DEFINE_COMPONENT(EventSystem)

void EventSystem::describe(TypeInfo<EventSystem>& t) {
    // At 0 a drag starts with the first movement, since drag() compares with >=.
    t.field("pixelDragThreshold", &EventSystem::pixelDragThreshold, "screen pixels before a press drags").range(0, 1000).unit("px");
    t.field("keyNavigation", &EventSystem::keyNavigation, "which controls keys and the gamepad reach");
}

// Systems stand in the order they were enabled, so the earliest one that is still active routes.
EventSystem* EventSystem::current() {
    for (EventSystem* e : enabledSystems())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

const PointerEventData& EventSystem::currentPointer() { return currentData(); }

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) {
    // Lets each RectTransform lay itself out once for the whole walk instead of again for each
    // graphic under the same parents.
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

// Walks back to front like RaycastAll but stops at the first hit. The lists are shared between
// calls, so a Raycast override must not call this function: it would refill the lists during the
// walk.
GameObject* EventSystem::RaycastTop(glm::vec2 screen) {
    const RectTransform::Batch batch;
    // Asked every frame (a camera ignores drags that start on the HUD): lists kept for the next call.
    static std::vector<Canvas*> canvases;
    static std::vector<Graphic*> graphics;
    Canvas::RootCanvasesInDrawOrder(canvases);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        (*c)->GraphicsInDrawOrder(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->Raycast(screen)) return (*g)->gameObject();
    }
    return nullptr;
}

void EventSystem::ProcessPointers() {
    if (EventSystem* e = current()) e->process();
}

// Forgets the enabled systems as well as the focus and the last event. A system that stays enabled
// through this is not current again until its next OnEnable.
void EventSystem::Reset() {
    enabledSystems().clear();
    currentData() = PointerEventData{};
    keyFocus() = KeyFocus{};
}

std::vector<Selectable*> EventSystem::Navigable() {
    const EventSystem* e = current();
    if (!e || e->keyNavigation == KeyNavigation::Never) return {};
    const RectTransform::Batch batch;
    std::vector<Selectable*> out;
    // A list of its own, not RaycastTop's: reachable() calls RaycastTop inside the loop below.
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        canvas->GraphicsInDrawOrder(graphics);
        for (Graphic* graphic : graphics) {
            GameObject* g = graphic->gameObject();
            auto* s = g->GetComponent<Selectable>();
            // The control is found through a graphic on its own object, so an object with two
            // graphics would come up twice without the search in out.
            if (!s || !s->IsFocusable() || std::ranges::find(out, s) != out.end()) continue;
            const Rect r = rectOf(s);
            if (r.width <= 0 || r.height <= 0 || !reachable(g, r)) continue;
            if (e->keyNavigation == KeyNavigation::Panels && !s->panelControl && !inPanel(g)) continue;
            out.push_back(s);
        }
    }
    return out;
}

Selectable* EventSystem::focused() { return dynamic_cast<Selectable*>(keyFocus().focus.get()); }
Selectable* EventSystem::hovered() { return dynamic_cast<Selectable*>(keyFocus().hover.get()); }
// The Ref is tested too, because the control may have been destroyed since visible was last worked
// out.
bool EventSystem::focusShown() { return keyFocus().visible && keyFocus().focus; }

// Shows the focus at once without testing whether it can be reached; the next refreshFocus() does
// that. Null clears and hides it.
void EventSystem::SetFocus(Selectable* s) {
    keyFocus().focus = s;
    keyFocus().shown = keyFocus().visible = s != nullptr;
}

void EventSystem::OnEnable() { enabledSystems().push_back(this); }

// Enabling again puts the system at the end of the list, behind others that are enabled. Its
// pointers then start afresh, with a delta of zero.
void EventSystem::OnDisable() {
    std::erase(enabledSystems(), this);
    pointers_.clear();
}

void EventSystem::process() {
    const std::vector<Touch> touches = Input::touches();
    const std::shared_ptr<bool> alive = aliveToken();   // a handler may destroy this system
    if (touches.empty()) {
        processPointer(PointerEventData::kMousePointer, glm::vec2(Input::mousePosition()), Input::GetMouseButtonDown(0),
                       Input::GetMouseButtonUp(0));
        if (*alive) hover();
        if (*alive) navigate();
        return;
    }
    // While fingers are down there is no mouse hover, and keys do not navigate either, as both
    // belong to the branch above.
    keyFocus().hover.reset();
    std::set<int> present;
    for (const Touch& t : touches) {
        if (!*alive) return;
        present.insert(t.fingerId);
        processPointer(t.fingerId, t.position, t.phase == TouchPhase::Began,
                       t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
    }
    // Drops fingers that are no longer reported. The mouse's entry has a negative id and stays.
    if (*alive) std::erase_if(pointers_, [&](const auto& p) { return p.first >= 0 && !present.contains(p.first); });
}

void EventSystem::processPointer(int id, glm::vec2 position, bool pressed, bool released) {
    auto [it, fresh] = pointers_.try_emplace(id);
    PointerEventData& p = it->second;
    p.pointerId = id;
    // A new or newly pressed pointer has no earlier place to measure from, so it starts at zero
    // and cannot set off a drag in drag(). Later, going from (100, 100) to (130, 100) gives (30,
    // 0).
    p.delta = fresh || pressed ? glm::vec2(0.0f) : position - p.position;
    p.position = position;
    const std::shared_ptr<bool> alive = aliveToken();
    if (pressed) press(p);
    // p lives inside pointers_, so it must not be touched once a handler has destroyed this
    // system.
    if (!*alive) return;
    // Not tied to pressed: a tap that begins and ends within one frame gets both its press and its
    // release.
    if (released) release(p);
    else drag(p);
    // A lifted finger's entry goes, so that a later touch with the same id starts fresh. The mouse
    // keeps its entry for the next delta.
    if (*alive && released && id >= 0) pointers_.erase(id);
}

void EventSystem::press(PointerEventData& p) {
    p.pressPosition = p.position;
    p.eligibleForClick = true;
    p.dragging = false;
    // Must come before InitializePotentialDrag at the end, where a handler may clear it for this
    // press.
    p.useDragThreshold = true;
    GameObject* over = RaycastTop(p.position);
    p.pointerCurrentRaycast = over;
    p.rawPointerPress = over;
    GameObject* pressed = executeInParents(over, PointerEventType::PointerDown, p);
    // Nobody took the press itself, so an object that handles just clicks becomes the pressed
    // object; release() compares against it.
    if (!pressed) pressed = handlerInParents(over, PointerEventType::PointerClick);
    p.pointerPress = pressed;
    // Searched from the object under the pointer, not from the pressed one, so a button inside a
    // dragging parent can have the button as press and the parent as drag.
    p.pointerDrag = handlerInParents(over, PointerEventType::Drag);
    execute(p.pointerDrag.get(), PointerEventType::InitializePotentialDrag, p);
}

void EventSystem::drag(PointerEventData& p) {
    GameObject* d = p.pointerDrag.get();
    if (!d || p.delta == glm::vec2(0.0f)) return;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // With a threshold of 10, a press at (100, 100) starts to drag at (106, 108), exactly 10
    // pixels away. Handlers of BeginDrag still see dragging as false.
    if (!p.dragging && (!p.useDragThreshold || glm::distance(p.pressPosition, p.position) >= threshold)) {
        execute(d, PointerEventType::BeginDrag, p);
        p.dragging = true;
    }
    if (!p.dragging) return;
    // A drag taken by another object than the press ends the press: no click follows.
    if (p.pointerPress.get() != d) {
        // On later frames of such a drag pointerPress is already empty, and execute() does nothing
        // for null.
        execute(p.pointerPress.get(), PointerEventType::PointerUp, p);
        p.eligibleForClick = false;
        p.pointerPress.reset();
        p.rawPointerPress.reset();
    }
    // Read again from the Ref, since the handlers called above may have destroyed the object.
    execute(p.pointerDrag.get(), PointerEventType::Drag, p);
}

void EventSystem::release(PointerEventData& p) {
    GameObject* over = RaycastTop(p.position);
    p.pointerCurrentRaycast = over;
    // Goes to the pressed object wherever the pointer is now, and before the click.
    execute(p.pointerPress.get(), PointerEventType::PointerUp, p);
    GameObject* clickHandler = handlerInParents(over, PointerEventType::PointerClick);
    // Both ends must lead to the same object: pressing a button's edge and releasing on its label
    // finds the button twice. A drag by the pressed object itself leaves it eligible, so it may
    // get Click and then EndDrag.
    if (p.eligibleForClick && clickHandler && p.pointerPress.get() == clickHandler)
        execute(clickHandler, PointerEventType::PointerClick, p);
    if (p.dragging) execute(p.pointerDrag.get(), PointerEventType::EndDrag, p);
    // The mouse's entry lives on after the release, so what belongs to this press is cleared here.
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerDrag.reset();
}

// The mouse highlights what it is over once it has moved (a headless run's pointer never does).
void EventSystem::hover() {
    KeyFocus& f = keyFocus();
    const glm::vec2 mouse(Input::mousePosition());
    f.mouseMoved = f.mouseMoved || mouse != f.lastMouse;
    f.lastMouse = mouse;
    // A click hides the focus but keeps it stored. The next move key then starts from
    // firstFocus(), as navigate() treats a hidden focus like none.
    if (Input::GetMouseButtonDown(0)) f.shown = false;
    if (!f.mouseMoved) return;
    GameObject* over = RaycastTop(mouse);
    Selectable* s = nullptr;
    // Stops at the nearest Selectable. If that one is not interactable nothing is highlighted,
    // even with an interactable one further up.
    for (Transform* t = over ? over->transform() : nullptr; t && !s; t = t->parent())
        s = t->gameObject()->GetComponent<Selectable>();
    f.hover = s && s->IsInteractable() ? s : nullptr;
}

// A focus behind a panel that opened since, or on a control gone, is not drawn.
void EventSystem::refreshFocus() {
    KeyFocus& f = keyFocus();
    auto* s = dynamic_cast<Selectable*>(f.focus.get());
    f.visible = f.shown && s && s->IsFocusable() && reachable(s->gameObject(), rectOf(s));
}

void EventSystem::navigate() {
    // Comes before the early return, so the drawn focus follows opening panels on frames without a
    // key too.
    refreshFocus();
    if (keyNavigation == KeyNavigation::Never || !Input::anyKeyDown()) return;
    const std::vector<Selectable*> controls = Navigable();
    Selectable* focus = focused();
    if (focus && std::ranges::find(controls, focus) == controls.end()) focus = nullptr;
    // Nothing in controls is used after a press, because its handlers may have destroyed what the
    // list points to.
    if (pressByRole(controls)) return;
    if (controls.empty()) return;
    if (const std::optional<Navigation::Move> move = moveFromKeys()) {
        auto* slider = dynamic_cast<Slider*>(focus);
        // Left and Right change a slider whose focus is shown; Up, Down and Tab still leave it.
        if (slider && keyFocus().shown && (*move == Navigation::Move::Left || *move == Navigation::Move::Right))
            return nudgeSlider(*slider, *move);
        // The first key just brings the focus up, without also stepping on from it.
        if (!keyFocus().shown || !focus) return SetFocus(firstFocus(controls));
        std::vector<Rect> rects;
        for (Selectable* s : controls) rects.push_back(rectOf(s));
        const auto from = static_cast<size_t>(std::ranges::find(controls, focus) - controls.begin());
        SetFocus(controls[Navigation::Step(rects, from, *move)]);
        return;
    }
    if (anyDown(kSubmitKeys)) submit(controls, keyFocus().shown ? focus : nullptr);
}

// A press with nothing focused focuses the first control, unless it is the only one.
void EventSystem::submit(const std::vector<Selectable*>& controls, Selectable* focus) {
    // Done before the press and also when the key merely places the focus, so later code in the
    // frame does not act on the same key.
    swallow(kSubmitKeys);
    if (!focus && controls.size() > 1) return SetFocus(firstFocus(controls));
    pressControl(focus ? focus : controls.front());
}

// A button that takes any key (an interstitial's close) goes first: what it closes stands in
// front of any Back button still in reach beside it.
bool EventSystem::pressByRole(const std::vector<Selectable*>& controls) {
    const bool back = anyDown(kBackKeys);
    for (KeyRole role : {KeyRole::AnyKey, KeyRole::Back}) {
        // navigate() has made sure some key is down, which is enough for AnyKey; the Back role
        // needs one of kBackKeys.
        if (role == KeyRole::Back && !back) break;
        // Controls come in draw order, so walking backwards tries the topmost button first.
        for (auto s = controls.rbegin(); s != controls.rend(); ++s) {
            auto* b = dynamic_cast<Button*>(*s);
            if (!b || b->keyRole != role) continue;
            for (Key k : Input::KeysDown()) Input::Swallow(k);
            pressControl(b);
            return true;
        }
    }
    return false;
}

// BeginFrame has to come first, as the routing reads the key and button changes it sets up for
// this frame.
void RunInputPass() {
    Input::BeginFrame(Time::unscaledDeltaTime);
    EventSystem::ProcessPointers();
}

} // namespace gb
