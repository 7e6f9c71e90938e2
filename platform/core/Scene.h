#pragma once
// Scene: owns its GameObjects, the per-scene systems (physics world, UI, ...) and the
// bookkeeping of component lifecycles. World::Tick drives it through the frame phases.
#include "platform/core/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace gb {

// A per-scene service with hooks into the frame. Created on first use by Scene::system<T>().
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual int order() const { return 0; }          // lower runs first within a phase
    virtual void fixedStep(float /*dt*/) {}           // after FixedUpdate, each fixed step
    virtual void animate(float /*dt*/) {}             // after routines, before LateUpdate
    virtual void lateFrame() {}                       // after LateUpdate, before render
    virtual void componentDestroyed(Component*) {}
};

class Scene {
public:
    explicit Scene(std::string name = "Untitled", int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string name;
    int buildIndex;

    GameObject* CreateGameObject(std::string objName, Transform* parent = nullptr);
    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Look-ups: active objects only, depth-first in hierarchy order.
    GameObject* Find(std::string_view objName) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive = true) const;

    template <class T> T& system();
    template <class T> T* findSystem() const;

    // While loading, hooks are held back; Activate() delivers Awake and OnEnable to all.
    void BeginLoad() { loading_ = true; }
    void Activate();
    void ActivateSubtree(GameObject* root);   // Awake and OnEnable for an object built into a live scene
    bool loading() const { return loading_; }

    // Frame phases, called by World::Tick in order.
    void runStarts();
    void runFixedUpdate();
    void runSystemsFixed(float dt);
    void runUpdate();
    void runAnimate(float dt);
    void runLateUpdate();
    void runPreRender();
    void runLateFrame();
    void runDestroys();
    void broadcastApplicationPause(bool paused);

    void destroyLater(GameObject* obj, float delay);
    // When the earliest destroy pending for obj takes effect (scaled time); negative if none.
    double pendingDestroyTime(const GameObject* obj) const;
    void destroyComponent(Component* c);
    void destroyImmediate(GameObject* obj);
    void destroyAll();

    // Moves a root object (and its subtree) into another scene, e.g. the survivors' scene.
    void moveTo(GameObject* obj, Scene& target);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void componentAdded(Component* c);
    void deliverAwakeEnable(GameObject* go);
    void awakeThenEnable(const std::vector<Ref<GameObject>>& objects);
    void destroyNow(GameObject* go);
    void retireComponents(const std::vector<GameObject*>& subtree);
    void hierarchyChanged() { orderDirty_ = true; }
    const std::vector<GameObject*>& activeInOrder() const;
    void enlist(Component* c);
    void releaseSlot(Component* c);
    void compactComponents();
    template <class Fn> void forEachHooked(int hook, Fn&& fn);
    void forEachDepthFirst(Transform* t, const std::function<bool(GameObject*)>& fn) const;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;
    // The active objects, depth first in hierarchy order, for the look-ups; made again after
    // any change of the hierarchy or of an object's active state.
    mutable std::vector<GameObject*> activeOrder_;
    mutable bool orderDirty_ = true;
    // The same objects under each name and each tag, in that order: filled again with the
    // order, or after any name or tag took a new value.
    struct LabelIndex {
        std::map<std::string, std::vector<GameObject*>, std::less<>> names;
        std::map<std::string, std::vector<GameObject*>, std::less<>> tags;
    };
    const LabelIndex& labelIndex() const;
    mutable LabelIndex index_;
    mutable unsigned indexVersion_ = 0;
    mutable bool indexDirty_ = true;
    std::vector<Component*> hooked_[kFrameHookCount];   // by FrameHook bit: the components with the hook, in list order
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;   // runStarts' spare buffer
    struct PendingDestroy { Ref<GameObject> obj; double when; };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    bool loading_ = false;
    bool componentsDirty_ = false;
};

template <class T> T& Scene::system() {
    if (T* s = findSystem<T>()) return *s;
    auto sys = std::make_unique<T>(*this);
    T* raw = sys.get();
    auto it = systems_.begin();
    while (it != systems_.end() && it->second->order() <= raw->order()) ++it;
    systems_.insert(it, {std::type_index(typeid(T)), std::move(sys)});
    return *raw;
}

template <class T> T* Scene::findSystem() const {
    for (const auto& [type, sys] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
    return nullptr;
}

} // namespace gb
