#pragma once
// World: the running game. Holds the active scene, the scene of survivors (objects kept
// across loads), the scheduler, and runs one frame in the engine's fixed order (Tick).
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"

#include <functional>
#include <memory>

namespace gb {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get();
    static World* TryGet();

    Scene& active() { return *active_; }
    Scene& survivors() { return *survivors_; }
    Scheduler& scheduler() { return scheduler_; }

    // Replaces the active scene now (start-up, tests). The old scene is torn down first.
    void SetActiveScene(std::unique_ptr<Scene> scene);
    // Replaces the active scene at the start of the next frame.
    void RequestSceneChange(std::function<std::unique_ptr<Scene>()> make);
    bool sceneChangePending() const { return static_cast<bool>(pendingScene_); }

    // One frame of dt seconds of unscaled time.
    void Tick(float unscaledDt);
    void BroadcastApplicationPause(bool paused);

    std::function<void()> onInput;    // feeds this frame's input state
    std::function<void()> onRender;   // draws the frame
    std::function<void(Scene&)> onSceneChanged;
    // Work polled once a frame before the scene change (background loads); a task that
    // returns true is done and dropped.
    void AddFrameTask(std::function<bool()> task) { frameTasks_.push_back(std::move(task)); }

private:
    void forScenes(void (Scene::*phase)());
    void applyPendingScene();

    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<Scene> active_;
    Scheduler scheduler_;
    std::function<std::unique_ptr<Scene>()> pendingScene_;
    std::vector<std::function<bool()>> frameTasks_;
    double fixedAccumulator_ = 0.0;
};

} // namespace gb
