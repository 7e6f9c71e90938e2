#pragma once
// StepSystem<T, Step>: a scene system that calls Step(dt) on each registered component of
// type T once a frame, in the animations-and-tweens phase. Components register when
// enabled and leave when disabled or destroyed; one moved to another scene (kept across a
// load) follows to that scene's system. Shared by animation, audio, particles and agents.
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <vector>

namespace gb {

enum class StepClock { Scaled, Unscaled };

template <class T, void (T::*Step)(float), StepClock Clock = StepClock::Scaled>
class StepSystem final : public SceneSystem {
public:
    explicit StepSystem(Scene& scene) : scene_(scene) {}

    static void Add(T* c) { c->gameObject()->scene()->template system<StepSystem>().add(c); }
    static void Remove(T* c) {
        if (auto* s = c->gameObject()->scene()->template findSystem<StepSystem>()) s->remove(c);
    }

    void add(T* c) {
        if (std::find(members_.begin(), members_.end(), c) == members_.end()) members_.push_back(c);
    }
    void remove(const Component* c) { std::erase(members_, c); }
    const std::vector<T*>& members() const { return members_; }

    void animate(float dt) override {
        if constexpr (Clock == StepClock::Unscaled) dt = Time::unscaledDeltaTime;
        // A step may call game code that enables, disables or destroys members. The snapshot
        // reuses its buffer from frame to frame; a nested step gets one of its own.
        std::vector<Ref<T>> snapshot = std::move(snapshot_);
        snapshot.assign(members_.begin(), members_.end());
        for (const Ref<T>& r : snapshot) {
            T* c = r.get();
            if (!c || std::find(members_.begin(), members_.end(), c) == members_.end()) continue;
            if (Scene* home = c->gameObject()->scene(); home != &scene_) {
                remove(c);
                home->template system<StepSystem>().add(c);
                continue;
            }
            (c->*Step)(dt);
        }
        snapshot.clear();
        snapshot_ = std::move(snapshot);
    }

    void componentDestroyed(Component* c) override { remove(c); }

private:
    Scene& scene_;
    std::vector<Ref<T>> snapshot_;
    std::vector<T*> members_;
};

} // namespace gb
