/*
 * Holds one darkness value per scene and moves it linearly to a target. Add creates the scene
 * system that owns the value, To and From start a fade on it, animate advances the fade each
 * frame, and Amount, Alpha and Fading read the result. All of them look up the active scene on
 * every call, so none keeps a pointer across a scene change.
 */
#include "platform/anim/CameraFade.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace gb {
namespace {

// The overlay of one scene: its darkness and the fade that moves it.
class CameraFadeSystem final : public SceneSystem {
public:
    explicit CameraFadeSystem(Scene&) {}

    float amount = 0.0f;

    // Even with zero seconds the amount shows `from` until the next animate, which then goes to
    // `to` and ends the fade.
    void fade(float from, float to, float seconds) {
        amount = from;
        from_ = from;
        to_ = to;
        seconds_ = std::max(seconds, 0.0f);
        elapsed_ = 0.0;
        fading_ = true;
    }
    bool fading() const { return fading_; }

    void animate(float dt) override {
        if (!fading_) return;
        elapsed_ += dt;
        // The small tolerance keeps rounding in the summed frame times from costing one more
        // frame. For a fade from 0 to 1.4 over 5 seconds, f is 0.5 after 2.5 seconds and the
        // amount 0.7.
        const float f = seconds_ > 0.0f && elapsed_ < seconds_ - 1e-6 ? static_cast<float>(elapsed_ / seconds_) : 1.0f;
        amount = from_ + (to_ - from_) * f;
        if (f >= 1.0f) fading_ = false;
    }

private:
    float from_ = 0.0f, to_ = 0.0f, seconds_ = 0.0f;
    double elapsed_ = 0.0;
    bool fading_ = false;
};

// Looks the system up without creating it, so a query does not add an overlay.
CameraFadeSystem* overlay() {
    World* w = World::TryGet();
    return w ? w->active().findSystem<CameraFadeSystem>() : nullptr;
}

CameraFadeSystem* overlayFor(const char* what) {
    CameraFadeSystem* s = overlay();
    if (!s) Log::WarnOnce(std::string("camera fade: ") + what + " before the overlay was added");
    return s;
}

} // namespace

namespace CameraFade {

void Add() {
    if (World* w = World::TryGet()) w->active().system<CameraFadeSystem>();
}

bool Added() { return overlay() != nullptr; }

void To(float amount, float seconds) {
    if (CameraFadeSystem* s = overlayFor("fade to")) s->fade(s->amount, amount, seconds);
}

void From(float amount, float seconds) {
    // s->amount is passed by value before fade overwrites it, so it becomes the target: at amount
    // 0, From(2, 2) jumps to 2 and falls back to 0. During a running fade the target is the amount
    // of that moment.
    if (CameraFadeSystem* s = overlayFor("fade from")) s->fade(amount, s->amount, seconds);
}

bool Fading() {
    const CameraFadeSystem* s = overlay();
    return s && s->fading();
}

float Amount() {
    const CameraFadeSystem* s = overlay();
    return s ? s->amount : 0.0f;
}

float Alpha() { return std::clamp(Amount(), 0.0f, 1.0f); }

} // namespace CameraFade
} // namespace gb
