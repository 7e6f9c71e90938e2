/*
 * Slides objects along their local x with an easing curve and sends a call by name at the end.
 * MoveLocalX records the start position and hands a Move to the TweenSystem of the object's scene,
 * creating that system if needed; its animate then advances the moves each frame. Stop and
 * IsMoving only look for an existing system. Finished moves leave the list before their end calls
 * go out through SendMessage, so the called code can start new ones.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/Messages.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <vector>

namespace gb {
namespace {

// Both objects are held as Refs because either may be destroyed mid-move: without obj the move is
// dropped, without callTarget the end call becomes a warning.
struct Move {
    Ref<GameObject> obj;
    float from = 0.0f, to = 0.0f;
    float seconds = 0.0f;
    double elapsed = 0.0;
    Ease ease = Ease::OutExpo;
    Ref<GameObject> callTarget;
    std::string method;
};

// How far through `seconds` a move is; frame times summed in floats may fall a hair short.
float fraction(double elapsed, float seconds) {
    // The first test also keeps a zero duration away from the division below.
    if (seconds <= 0.0f || elapsed >= seconds - 1e-6) return 1.0f;
    return static_cast<float>(elapsed / seconds);
}

// The running moves of a scene's objects, advanced in the animations-and-tweens phase.
class TweenSystem final : public SceneSystem {
public:
    explicit TweenSystem(Scene&) {}

    void add(Move m) {
        // Keeps at most one move per object, so two never write the same x in one frame.
        stop(m.obj.get());
        moves_.push_back(std::move(m));
    }
    void stop(const GameObject* obj) {
        std::erase_if(moves_, [obj](const Move& m) { return m.obj.get() == obj; });
    }
    bool moving(const GameObject* obj) const {
        return std::any_of(moves_.begin(), moves_.end(), [obj](const Move& m) { return m.obj.get() == obj; });
    }

    void animate(float dt) override {
        // Holds copies, because the originals are erased before the end calls run.
        std::vector<Move> done;
        for (Move& m : moves_) {
            GameObject* g = m.obj.get();
            if (!g) continue;
            m.elapsed += dt;
            const float f = fraction(m.elapsed, m.seconds);
            // The last frame takes m.to itself, free of rounding. Before that, a linear move from
            // 2 to 10 that is 1 second into 4 has f = 0.25 and x = 4.
            const float x = f >= 1.0f ? m.to : m.from + (m.to - m.from) * Tween::Apply(m.ease, f);
            // Read afresh each frame and changed only in x, so y and z set by other code survive.
            glm::vec3 p = g->transform()->localPosition();
            p.x = x;
            g->transform()->setLocalPosition(p);
            if (f >= 1.0f) done.push_back(m);
        }
        // Has to precede the end calls: a move they start with zero seconds would otherwise be
        // erased here before its first step.
        std::erase_if(moves_, [](const Move& m) { return !m.obj || fraction(m.elapsed, m.seconds) >= 1.0f; });
        // End calls last: they may start new moves, also of the same object.
        for (const Move& m : done)
            if (!m.method.empty()) SendMessage(m.callTarget.get(), m.method, "tween of " + nameOf(m));
    }

private:
    static std::string nameOf(const Move& m) { return m.obj ? m.obj->name : std::string("a destroyed object"); }
    std::vector<Move> moves_;
};

} // namespace

namespace Tween {

void MoveLocalX(GameObject* obj, float x, float seconds, GameObject* callTarget, const std::string& method,
                Ease ease) {
    if (!obj) {
        Log::WarnOnce("tween: no object to move" + (method.empty() ? std::string() : " (then " + method + ")"));
        return;
    }
    // Only a warning: the move still runs, and its method is left empty below so that the end
    // brings no second one.
    if (!method.empty() && !callTarget) Log::WarnOnce(obj->name + ": tween end call " + method + " has no target");
    Move m;
    m.obj.reset(obj);
    // Starts from the present position, so replacing a move halfway causes no jump.
    m.from = obj->transform()->localPosition().x;
    m.to = x;
    // A negative time becomes 0, which finishes at the next animate and not inside this call.
    m.seconds = std::max(seconds, 0.0f);
    m.ease = ease;
    m.callTarget.reset(callTarget);
    if (callTarget) m.method = method;
    obj->scene()->system<TweenSystem>().add(std::move(m));
}

void Stop(GameObject* obj) {
    if (!obj) return;
    if (auto* s = obj->scene()->findSystem<TweenSystem>()) s->stop(obj);
}

bool IsMoving(const GameObject* obj) {
    if (!obj) return false;
    const auto* s = obj->scene()->findSystem<TweenSystem>();
    return s && s->moving(obj);
}

// Out-of-range t is clamped first, and a value outside the enum falls through to linear.
float Apply(Ease ease, float t) {
    using E = tweeny::easing;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

} // namespace Tween
} // namespace gb
