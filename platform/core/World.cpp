/*
 * Runs the game's frame over two scenes, with the survivors going before the active scene in each
 * phase. The constructor registers the single instance that Get and TryGet hand out. Tick first
 * advances the clocks, then polls tasks and swaps in a requested scene, so the rest of the frame
 * sees only the new one.
 */
#include "platform/core/World.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cassert>

namespace gb {
namespace {
World* g_world = nullptr;
}

World::World() : survivors_(std::make_unique<Scene>("DontDestroyOnLoad")), active_(std::make_unique<Scene>()) {
    assert(!g_world && "one World at a time");
    g_world = this;
}

// g_world is cleared last, so code run by the teardown can still reach the World.
World::~World() {
    active_->destroyAll();
    survivors_->destroyAll();
    scheduler_.clear();
    g_world = nullptr;
}

World& World::Get() {
    assert(g_world && "no World");
    return *g_world;
}

World* World::TryGet() { return g_world; }

// The scene must not be null. The old one is still the active scene while its objects are
// destroyed.
void World::SetActiveScene(std::unique_ptr<Scene> scene) {
    active_->destroyAll();
    active_ = std::move(scene);
    if (active_->loading()) active_->Activate();
    if (onSceneChanged) onSceneChanged(*active_);
}

void World::RequestSceneChange(std::function<std::unique_ptr<Scene>()> make) { pendingScene_ = std::move(make); }

void World::applyPendingScene() {
    if (!pendingScene_) return;
    auto make = std::move(pendingScene_);
    // Emptied before make runs, so a request made inside make is kept for the next frame.
    pendingScene_ = nullptr;
    std::unique_ptr<Scene> next = make();
    if (!next) return;
    SetActiveScene(std::move(next));
}

void World::forScenes(void (Scene::*phase)()) {
    (survivors_.get()->*phase)();
    (active_.get()->*phase)();
}

// The frame, in order:
//   input → background loads → pending scene load → Start of new components → fixed steps (FixedUpdate,
//   physics, contacts) → Update → routines and delayed calls → animations and tweens →
//   LateUpdate → late systems (cameras, UI layout) → render → deferred destroys.
void World::Tick(float unscaledDt) {
    unscaledDt = std::max(unscaledDt, 0.0f);
    Time::realtimeSinceStartup += unscaledDt;
    // After a 0.5 s hitch the real-time clock gains 0.5, but the game clocks gain at most
    // maximumDeltaTime, 1/3 by default.
    Time::unscaledDeltaTime = std::min(unscaledDt, Time::maximumDeltaTime);
    Time::deltaTime = Time::unscaledDeltaTime * std::max(Time::timeScale, 0.0f);
    Time::unscaledTime += Time::unscaledDeltaTime;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    if (onInput) onInput();
    for (size_t i = 0; i < frameTasks_.size();) {
        if (frameTasks_[i]()) frameTasks_.erase(frameTasks_.begin() + static_cast<long>(i));
        else ++i;
    }
    applyPendingScene();
    forScenes(&Scene::runStarts);

    fixedAccumulator_ += Time::deltaTime;
    const float step = Time::fixedDeltaTime;
    // A scaled frame of 0.05 with a step of 0.02 runs two steps and carries 0.01 over. The small
    // tolerance absorbs rounding, and a step of 0 skips the loop instead of hanging it.
    while (step > 0.0f && fixedAccumulator_ >= step - 1e-7) {
        Time::inFixedStep = true;
        forScenes(&Scene::runFixedUpdate);
        survivors_->runSystemsFixed(step);
        active_->runSystemsFixed(step);
        Time::fixedTime += step;
        fixedAccumulator_ -= step;
        Time::inFixedStep = false;
    }

    forScenes(&Scene::runUpdate);
    scheduler_.tick();
    survivors_->runAnimate(Time::deltaTime);
    active_->runAnimate(Time::deltaTime);
    forScenes(&Scene::runLateUpdate);
    forScenes(&Scene::runPreRender);
    forScenes(&Scene::runLateFrame);
    if (onRender) onRender();
    forScenes(&Scene::runDestroys);
}

void World::BroadcastApplicationPause(bool paused) {
    survivors_->broadcastApplicationPause(paused);
    active_->broadcastApplicationPause(paused);
}

} // namespace gb
