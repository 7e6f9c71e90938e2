#pragma once
// EventTrigger: calls its entries for pointer events on its object. Bound methods read
// the event from EventSystem::currentPointer(); code listeners get it as an argument.
// As in common engines, a trigger takes every pointer event of its object, also those it
// has no entry for, so a parent does not get them.
//
//   "triggers": [ { "eventID": "PointerDown", "callback": [ { "target": "#hud", ... } ] } ]
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

#include <vector>

namespace gb {

struct EventTriggerEntry {
    PointerEventType eventID = PointerEventType::PointerDown;
    UiEvent<const PointerEventData&> callback;
};

template <> struct FieldCodec<EventTriggerEntry> {
    static const char* kind() { return "trigger"; }
    static bool read(EventTriggerEntry& e, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const EventTriggerEntry& e, SaveContext& ctx);
};

class EventTrigger : public Component, public PointerHandler {
    GB_COMPONENT(EventTrigger, Component)
public:
    std::vector<EventTriggerEntry> triggers;

    // Appends a listener to the entry of that event (a new entry when there is none).
    ListenerId AddListener(PointerEventType type, std::function<void(const PointerEventData&)> fn,
                           const Object* owner = nullptr);

    bool HandlesPointer(PointerEventType) const override { return true; }
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
};

} // namespace gb
