#pragma once
// UiEvent: what a button, slider, text link or event trigger calls. The scene's bindings
// (no-argument methods, saved with the scene) run first, then the listeners code added.
// A listener added with an owner is skipped once the owner is destroyed. A no-argument
// bound method reads what the event carries from its sender (Slider::value(),
// Text::clickedLink, EventSystem::currentPointer()).
#include "platform/reflect/Binding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gb {

using ListenerId = std::uint64_t;

template <class... Args> class UiEvent {
public:
    std::vector<Binding> bindings;

    ListenerId AddListener(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        listeners_.push_back({nextId_, std::move(fn), owner ? owner->aliveToken() : nullptr});
        return nextId_++;
    }
    void RemoveListener(ListenerId id) { std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }   // bindings stay
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        // A call may change the lists or destroy the sender: take copies first.
        const std::vector<Binding> bound = bindings;
        const std::vector<Listener> copy = listeners_;
        InvokeAll(bound);
        for (const Listener& l : copy)
            if (!l.owner || *l.owner) l.fn(args...);
    }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
        std::shared_ptr<bool> owner;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

// Saved as the list of bindings; code listeners are not part of the scene.
template <class... Args> struct FieldCodec<UiEvent<Args...>> {
    static FieldType type() { return fieldTypeOf<std::vector<Binding>>(); }
    static bool same(const UiEvent<Args...>& a, const UiEvent<Args...>& b) { return sameValue(a.bindings, b.bindings); }
    static bool read(UiEvent<Args...>& e, const nlohmann::json& j, LoadContext& ctx) {
        return FieldCodec<std::vector<Binding>>::read(e.bindings, j, ctx);
    }
    static nlohmann::json write(const UiEvent<Args...>& e, SaveContext& ctx) {
        return FieldCodec<std::vector<Binding>>::write(e.bindings, ctx);
    }
};

} // namespace gb
