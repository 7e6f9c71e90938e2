/*
 * Converts trigger entries to and from JSON, and passes a pointer event to the entries whose
 * eventID matches it. Bindings loaded from JSON and listeners added from code end up in the same
 * entry list, so one dispatch loop serves both.
 */
#include "platform/ui/EventTrigger.h"

namespace gb {

bool FieldCodec<EventTriggerEntry>::read(EventTriggerEntry& e, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("eventID")) {
        ctx.error("expected a trigger entry {\"eventID\", \"callback\"}");
        return false;
    }
    bool ok = true;
    {
        LoadContext::PathGuard g(ctx, "eventID");
        ok = FieldCodec<PointerEventType>::read(e.eventID, j["eventID"], ctx);
    }
    if (j.contains("callback")) {
        LoadContext::PathGuard g(ctx, "callback");
        // The read stands to the left of && so that it runs even after a bad eventID. With the
        // operands swapped, the callback would be skipped whenever the eventID failed.
        ok = FieldCodec<UiEvent<const PointerEventData&>>::read(e.callback, j["callback"], ctx) && ok;
    }
    return ok;
}

nlohmann::json FieldCodec<EventTriggerEntry>::write(const EventTriggerEntry& e, SaveContext& ctx) {
    return {{"eventID", FieldCodec<PointerEventType>::write(e.eventID, ctx)},
            {"callback", FieldCodec<UiEvent<const PointerEventData&>>::write(e.callback, ctx)}};
}

GB_DEFINE_COMPONENT(EventTrigger)

void EventTrigger::describe(TypeInfo<EventTrigger>& t) {
    t.field("triggers", &EventTrigger::triggers, "entries: eventID and callback bindings");
}

ListenerId EventTrigger::AddListener(PointerEventType type, std::function<void(const PointerEventData&)> fn,
                                     const Object* owner) {
    // The first entry of the type takes the listener, even if the loaded data holds several;
    // dispatch still calls the others.
    for (EventTriggerEntry& e : triggers)
        if (e.eventID == type) return e.callback.AddListener(std::move(fn), owner);
    triggers.push_back({type, {}});
    return triggers.back().callback.AddListener(std::move(fn), owner);
}

void EventTrigger::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    // Index loop: a callback may append entries (Invoke copies what it calls first).
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
}

} // namespace gb
