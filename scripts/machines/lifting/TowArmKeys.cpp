/*
 * Turns held keys into pointer presses and releases on UI buttons. Start adds the key names to the
 * labels; Update compares each key with the state kept for its button and sends an event only on a
 * change.
 */
#include "scripts/machines/lifting/TowArmKeys.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gb {

GB_DEFINE_COMPONENT(TowArmKeys)

void TowArmKeys::describe(TypeInfo<TowArmKeys>& t) {
    t.field("buttons", &TowArmKeys::buttons, "hold-to-work buttons, each with a Label text");
    t.field("keys", &TowArmKeys::keys, "key name per button");
}

namespace {

constexpr int kKeyPointer = -102;   // pointer id of these keys' presses

// A button beyond the end of the key list gets no key instead of an out-of-range read.
Key keyOf(const std::vector<std::string>& keys, size_t i) { return i < keys.size() ? KeyFromName(keys[i]) : Key::None; }

} // namespace

// The key goes under the button's own name, as on the levers.
void TowArmKeys::Start() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        Transform* label = buttons[i] ? buttons[i]->transform()->Find("Label") : nullptr;
        Text* text = label ? label->gameObject()->GetComponent<Text>() : nullptr;
        if (text && keyOf(keys, i) != Key::None) text->text += "\n" + keys[i];
    }
}

void TowArmKeys::Update() {
    // Keeps the states already stored and starts new ones as released, so send can index by
    // button.
    held_.resize(buttons.size(), false);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Key k = keyOf(keys, i);
        const bool now = k != Key::None && Input::GetKey(k);
        if (now != held_[i]) send(i, now);
    }
}

void TowArmKeys::OnDisable() {
    // Update no longer runs once disabled, so a button still held would otherwise miss its
    // release.
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i]) send(i, false);
}

void TowArmKeys::send(size_t i, bool down) {
    held_[i] = down;
    GameObject* button = buttons[i].get();
    if (!button) return;
    PointerEventData data;
    data.pointerId = kKeyPointer;
    if (auto* rect = button->GetComponent<RectTransform>()) data.position = data.pressPosition = rect->screenRect().center();
    data.pointerPress = data.rawPointerPress = data.pointerCurrentRaycast = button;
    const PointerEventType type = down ? PointerEventType::PointerDown : PointerEventType::PointerUp;
    // A press needs an active, enabled trigger; a release needs only an enabled one, so it still
    // arrives when the button has just been hidden.
    for (EventTrigger* t : button->GetComponents<EventTrigger>())
        if (down ? t->isActiveAndEnabled() : t->enabled()) t->OnPointerEvent(type, data);
}

} // namespace gb
