#pragma once
// GhostRunner: the ghost of the record's best run. A translucent copy of the machine (the
// same meshes, no colliders, no scripts, no shadow) follows the kept samples on the level
// clock, so it sets off at GO with the player and waits while the clock stands. It is on the
// effects layer, outside the run's state digest, and touches nothing else; the "ghosts"
// setting switches it off.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/state/GhostTrack.h"

#include <optional>
#include <vector>

namespace gb {

class Timer;

class GhostRunner : public Component {
    GB_COMPONENT(GhostRunner, Component)
public:
    Ref<Timer> timer;        // the level countdown
    float alpha = 0.35f;     // the ghost's opacity

    void LateUpdate() override;
    // The ghost's parts of the segment playing now (empty before the ghost shows).
    std::vector<GameObject*> parts() const;
    bool playing() const { return track_.has_value(); }

private:
    struct Built {
        bool tried = false;
        std::vector<Ref<GameObject>> parts;
    };
    void load();
    void build(int segment);
    void showOnly(int segment);

    bool loaded_ = false;
    int shown_ = -1;
    std::optional<GhostTrack> track_;
    std::vector<Built> built_;
};

} // namespace gb
