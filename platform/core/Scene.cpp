/*
 * Owns a scene's objects and takes their components through Awake, OnEnable, Start, the frame
 * hooks, OnDisable and OnDestroy. While loading_ is set, added components are only listed;
 * Activate or ActivateSubtree clears it and delivers the hooks held back. After that,
 * enableDelivered_ and started_ decide who gets the frame hooks. Destroy requests wait for
 * runDestroys, except through destroyImmediate. The component lists hold raw pointers at recorded
 * slots: destruction nulls a slot and compactComponents closes the gaps. Look-ups share a cached
 * order and label index, rebuilt on the next query once stale.
 */
#include "platform/core/Scene.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <algorithm>

namespace gb {

Scene::Scene(std::string n, int index) : name(std::move(n)), buildIndex(index) {}

Scene::~Scene() { destroyAll(); }

GameObject* Scene::CreateGameObject(std::string objName, Transform* parent) {
    hierarchyChanged();
    objects_.push_back(std::make_unique<GameObject>(this, std::move(objName)));
    GameObject* go = objects_.back().get();
    if (parent) {
        parent->children_.push_back(go->transform());
        go->transform_.parent_ = parent;
        // The new object's own flag is on, so its state is simply the parent's. It has no
        // components yet, so no hook is due.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        roots_.push_back(go->transform());
    }
    return go;
}

// Records where the component stands in each list, so releaseSlot can clear its entries without a
// search.
void Scene::enlist(Component* c) {
    c->slot_ = components_.size();
    components_.push_back(c);
    c->hooks_ = c->frameHooks();
    // Bit k of hooks_ selects list k. A value of 5 has bits 0 and 2 set, which puts the component
    // in the FixedUpdate and LateUpdate lists and in no other.
    for (int k = 0; k < kFrameHookCount; ++k) {
        if (!(c->hooks_ & (1u << k))) continue;
        c->hookSlot_[k] = hooked_[k].size();
        hooked_[k].push_back(c);
    }
}

void Scene::componentAdded(Component* c) {
    enlist(c);
    if (loading_) return;
    GameObject* go = c->gameObject();
    // On an inactive object nothing is delivered yet; deliverAwakeEnable does it when the object
    // becomes active.
    if (!go->activeInHierarchy()) return;
    // Set before the call, so an Awake that switches the object off and on again does not get a
    // second Awake.
    c->awoken_ = true;
    c->Awake();
    // Tested after Awake, which may have disabled or destroyed the component, or already caused
    // its OnEnable.
    if (c->enabled_ && !c->destroyed_ && !c->enableDelivered_) {
        c->enableDelivered_ = true;
        c->OnEnable();
    }
    // Queued even when disabled: runStarts keeps it waiting until its enable has been delivered.
    pendingStart_.push_back(c);
}

// Finishes the Awake pass before the first OnEnable. Either pass stops once a hook leaves the
// object inactive; components not reached keep their flags clear and are served at the next
// activation.
void Scene::deliverAwakeEnable(GameObject* go) {
    // Index loops: a hook may add components to this object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->awoken_ || c->destroyed_) continue;
        c->awoken_ = true;
        c->Awake();
        if (!go->activeInHierarchy()) return;
    }
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->enabled_ || c->enableDelivered_ || c->destroyed_) continue;
        c->enableDelivered_ = true;
        c->OnEnable();
        // A component switched off and on before its Start can be queued twice; runStarts skips
        // the second entry because started_ is set by then.
        if (!c->started_) pendingStart_.push_back(c);
        if (!go->activeInHierarchy()) return;
    }
}

// Every Awake before any OnEnable, so OnEnable may rely on what other objects set up.
void Scene::awakeThenEnable(const std::vector<Ref<GameObject>>& objects) {
    // The entries are Refs because a hook may destroy an object further down the list, which then
    // reads as null.
    for (const auto& r : objects) {
        GameObject* g = r.get();
        if (!g || !g->activeInHierarchy()) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_ || c->destroyed_) continue;
            c->awoken_ = true;
            c->Awake();
        }
    }
    // deliverAwakeEnable skips what is already awake, so its first pass only catches components
    // that were added or missed since.
    for (const auto& r : objects)
        if (GameObject* g = r.get(); g && g->activeInHierarchy()) deliverAwakeEnable(g);
}

void Scene::Activate() {
    // Cleared before the hooks run, so components they add get their own hooks at once through
    // componentAdded instead of being held back.
    loading_ = false;
    std::vector<Ref<GameObject>> objects;
    ForEachObject([&](GameObject* g) { objects.emplace_back(g); }, false);
    awakeThenEnable(objects);
}

void Scene::ActivateSubtree(GameObject* root) {
    loading_ = false;
    if (!root || !root->activeInHierarchy()) return;
    std::vector<Ref<GameObject>> objects;
    forEachDepthFirst(root->transform(), [&](GameObject* g) {
        // Returning false prunes the branch: the descendants of an inactive object are inactive as
        // well.
        if (!g->activeInHierarchy()) return false;
        objects.emplace_back(g);
        return true;
    });
    awakeThenEnable(objects);
}

void Scene::forEachDepthFirst(Transform* t, const std::function<bool(GameObject*)>& fn) const {
    if (!fn(t->gameObject())) return;
    for (Transform* c : t->children()) forEachDepthFirst(c, fn);
}

void Scene::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
    // A copy, so a callback that creates a root object does not disturb this loop.
    const std::vector<Transform*> roots = roots_;
    for (Transform* r : roots)
        forEachDepthFirst(r, [&](GameObject* g) {
            if (!includeInactive && !g->activeInHierarchy()) return false;
            fn(g);
            return true;
        });
}

namespace {
void appendActive(Transform* t, std::vector<GameObject*>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    out.push_back(t->gameObject());
    for (Transform* c : t->children()) appendActive(c, out);
}

GameObject* firstUnder(const std::map<std::string, std::vector<GameObject*>, std::less<>>& index, std::string_view label) {
    const auto it = index.find(label);
    // An entry can exist with no objects, because labelIndex empties entries without erasing them.
    // That counts as not found.
    return it == index.end() || it->second.empty() ? nullptr : it->second.front();
}
} // namespace

const std::vector<GameObject*>& Scene::activeInOrder() const {
    if (!orderDirty_) return activeOrder_;
    activeOrder_.clear();
    for (Transform* r : roots_) appendActive(r, activeOrder_);
    orderDirty_ = false;
    // The index is filled from this order, so a new order makes it stale too.
    indexDirty_ = true;
    return activeOrder_;
}

const Scene::LabelIndex& Scene::labelIndex() const {
    const std::vector<GameObject*>& order = activeInOrder();
    // The version is shared by all labels, so a rename in another scene also causes a rebuild
    // here.
    if (!indexDirty_ && indexVersion_ == Label::version()) return index_;
    // Entries are emptied, not erased: a rebuild of a scene whose labels are known takes no memory.
    for (auto* index : {&index_.names, &index_.tags})
        for (auto& entry : *index) entry.second.clear();
    // Filling in hierarchy order makes the front of each entry the first match. With two active
    // objects named "Door", Find returns the one that comes earlier in the hierarchy.
    for (GameObject* g : order) {
        index_.names.try_emplace(g->name).first->second.push_back(g);
        index_.tags.try_emplace(g->tag).first->second.push_back(g);
    }
    indexVersion_ = Label::version();
    indexDirty_ = false;
    return index_;
}

GameObject* Scene::Find(std::string_view objName) const {
    // "a/b" names a path from a root, as the engine's Find does.
    if (objName.find('/') != std::string_view::npos) {
        // For "a/b/c" the head is "a" and the root searches its children for "b/c". When that
        // fails, the loop tries the next active root named "a".
        const std::string_view head = objName.substr(0, objName.find('/'));
        for (Transform* r : roots_) {
            if (r->gameObject()->name != head || !r->gameObject()->activeInHierarchy()) continue;
            if (Transform* t = r->Find(objName.substr(head.size() + 1)); t && t->gameObject()->activeInHierarchy())
                return t->gameObject();
        }
        return nullptr;
    }
    return firstUnder(labelIndex().names, objName);
}

GameObject* Scene::FindWithTag(std::string_view tag) const { return firstUnder(labelIndex().tags, tag); }

// Appends without clearing out, which lets GameObject::FindGameObjectsWithTag gather two scenes in
// one list.
void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    const auto& tags = labelIndex().tags;
    if (const auto it = tags.find(tag); it != tags.end()) out.insert(out.end(), it->second.begin(), it->second.end());
}

// Frame phases -------------------------------------------------------------------------

void Scene::runStarts() {
    if (pendingStart_.empty()) return;
    // The two lists trade buffers, so components that wait for their enable every frame cost
    // no allocation; a Start that runs the starts again gets buffers of its own.
    std::vector<Component*> batch = std::move(startBatch_);
    batch.clear();
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        if (c->destroyed_ || c->started_) continue;
        // Not enabled yet, so it goes back in the queue for the next run.
        if (!c->enableDelivered_) { pendingStart_.push_back(c); continue; }
        // Set before the call, so a Start that runs the starts again does not start this component
        // twice.
        c->started_ = true;
        c->Start();
    }
    batch.clear();
    startBatch_ = std::move(batch);
}

// Components added during the pass wait for the next; those destroyed leave a null (an
// immediate destroy may compact the list under the pass: it stops at its end).
template <class Fn> void Scene::forEachHooked(int hook, Fn&& fn) {
    const std::vector<Component*>& list = hooked_[hook];
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->enableDelivered_ && c->started_ && !c->destroyed_) fn(c);
    }
}

// The number is both the list and the bit in hooks_, so these four must agree with the order of
// bits that frameHooks returns.
void Scene::runFixedUpdate() { forEachHooked(0, [](Component* c) { c->FixedUpdate(); }); }
void Scene::runUpdate() { forEachHooked(1, [](Component* c) { c->Update(); }); }
void Scene::runLateUpdate() { forEachHooked(2, [](Component* c) { c->LateUpdate(); }); }
void Scene::runPreRender() { forEachHooked(3, [](Component* c) { c->OnPreRender(); }); }

void Scene::runSystemsFixed(float dt) {
    // The size is read afresh at each step, so a system added by another one during the pass is
    // stepped in the same pass.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->fixedStep(dt);
}

void Scene::runAnimate(float dt) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->animate(dt);
}

void Scene::runLateFrame() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->lateFrame();
}

void Scene::broadcastApplicationPause(bool paused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Components that are enabled but not yet started are told too, unlike in the frame hooks.
        if (c && !c->destroyed_ && c->enableDelivered_) c->OnApplicationPause(paused);
    }
}

// Destruction --------------------------------------------------------------------------

void Scene::destroyLater(GameObject* obj, float delay) {
    if (!obj || obj->destroying_) return;
    // A negative delay counts as zero. At time 10, a delay of 2 falls due at 12 and a delay of -1
    // at 10. An object may be queued more than once: the earliest entry destroys it and the later
    // ones then hold a null Ref.
    pendingDestroy_.push_back({Ref<GameObject>(obj), Time::time + std::max(delay, 0.0f)});
}

double Scene::pendingDestroyTime(const GameObject* obj) const {
    // -1 means no destroy is pending. Of several entries the earliest wins: 12 and 9 give 9.
    double when = -1.0;
    for (const PendingDestroy& p : pendingDestroy_)
        if (p.obj.get() == obj && (when < 0.0 || p.when < when)) when = p.when;
    return when;
}

void Scene::destroyComponent(Component* c) {
    if (!c || c->destroyed_) return;
    pendingComponentDestroy_.push_back(c);
}

void Scene::runDestroys() {
    if (!pendingComponentDestroy_.empty()) {
        std::vector<Component*> batch;
        // Taken out first, so a component destroy requested by one of these hooks waits for the
        // next call.
        batch.swap(pendingComponentDestroy_);
        for (Component* c : batch) {
            if (c->destroyed_) continue;
            if (c->enableDelivered_) { c->enableDelivered_ = false; c->OnDisable(); }
            // A component that never had its Awake gets no OnDestroy either.
            if (c->awoken_) c->OnDestroy();
            if (auto* w = World::TryGet()) w->scheduler().stopAll(c);
            for (auto& [type, sys] : systems_) sys->componentDestroyed(c);
            c->destroyed_ = true;
            // The slot must be released before the next line frees the component, since the lists
            // would otherwise keep a pointer to freed memory.
            releaseSlot(c);
            c->gameObject()->removeDestroyedComponents();
        }
    }
    if (!pendingDestroy_.empty()) {
        std::vector<PendingDestroy> due;
        // Entries still in the future stay in front in their order. Due ones, and those whose
        // object is already gone, move to the back and leave the queue before any hook runs,
        // because a hook may queue more.
        auto split = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                           [](const PendingDestroy& p) { return p.obj && p.when > Time::time; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pendingDestroy_.end()));
        pendingDestroy_.erase(split, pendingDestroy_.end());
        // An earlier entry may have destroyed this object as part of its subtree; its Ref is then
        // null and it is skipped.
        for (auto& p : due)
            if (GameObject* g = p.obj.get()) destroyNow(g);
    }
    compactComponents();
}

// Nulls the entries instead of erasing them, so a pass in progress keeps its positions. Each slot
// is compared with the component first, so an outdated index cannot clear another one's entry.
void Scene::releaseSlot(Component* c) {
    if (c->slot_ < components_.size() && components_[c->slot_] == c) components_[c->slot_] = nullptr;
    for (int k = 0; k < kFrameHookCount; ++k) {
        std::vector<Component*>& list = hooked_[k];
        if ((c->hooks_ & (1u << k)) && c->hookSlot_[k] < list.size() && list[c->hookSlot_[k]] == c)
            list[c->hookSlot_[k]] = nullptr;
    }
    componentsDirty_ = true;
}

void Scene::compactComponents() {
    if (!componentsDirty_) return;
    std::erase(components_, nullptr);
    // Slots are renumbered because releaseSlot relies on them. When [A, null, C] closes up to [A,
    // C], the slot of C goes from 2 to 1.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    for (int k = 0; k < kFrameHookCount; ++k) {
        std::erase(hooked_[k], nullptr);
        for (size_t i = 0; i < hooked_[k].size(); ++i) hooked_[k][i]->hookSlot_[k] = i;
    }
    componentsDirty_ = false;
}

void Scene::destroyImmediate(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    destroyNow(obj);
    compactComponents();
}

// Runs the teardown hooks while the whole subtree still exists: OnDisable goes to all of it before
// the first OnDestroy. Callers mark the objects dead and free them afterwards, so Refs between
// them still work inside the hooks.
void Scene::retireComponents(const std::vector<GameObject*>& subtree) {
    for (GameObject* g : subtree) g->destroying_ = true;
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enableDelivered_) { c->enableDelivered_ = false; c->OnDisable(); }
        }
    // There may be no World, and then there are no coroutines to stop.
    Scheduler* sched = World::TryGet() ? &World::TryGet()->scheduler() : nullptr;
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            if (sched) sched->stopAll(c);
            for (auto& [type, sys] : systems_) sys->componentDestroyed(c);
            c->destroyed_ = true;
            releaseSlot(c);
        }
}

void Scene::destroyNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    forEachDepthFirst(go->transform(), [&](GameObject* g) { subtree.push_back(g); return true; });
    retireComponents(subtree);
    // The queue holds raw pointers, so these entries must go before the objects that own the
    // components are freed.
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    // Only the top needs detaching, as the links below it vanish with the subtree.
    go->transform()->detachFromParent();
    for (GameObject* g : subtree) g->markDead();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

void Scene::destroyAll() {
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
    std::vector<GameObject*> all;
    ForEachObject([&](GameObject* g) { all.push_back(g); });
    retireComponents(all);
    for (GameObject* g : all) g->markDead();
    roots_.clear();
    hierarchyChanged();
    objects_.clear();
    components_.clear();
    for (auto& list : hooked_) list.clear();
    pendingStart_.clear();
    // The systems go after retireComponents, which still reports the destroyed components to them.
    systems_.clear();
    componentsDirty_ = false;
}

// Hands a subtree over to another scene without running component hooks; its top becomes a root
// there. The objects must belong to this scene, because the owning entry found for each is used
// directly.
void Scene::moveTo(GameObject* obj, Scene& target) {
    std::vector<GameObject*> subtree;
    forEachDepthFirst(obj->transform(), [&](GameObject* g) { subtree.push_back(g); return true; });
    obj->transform()->detachFromParent();
    target.roots_.push_back(obj->transform());
    target.hierarchyChanged();
    for (GameObject* g : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [g](const auto& o) { return o.get() == g; });
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        g->scene_ = &target;
        for (auto& c : g->components_) {
            // Must come before enlist, which overwrites the slots that releaseSlot needs to find
            // the old entries.
            releaseSlot(c.get());
            target.enlist(c.get());
            // A Start still owed moves along, so the target scene delivers it.
            if (std::erase(pendingStart_, c.get())) target.pendingStart_.push_back(c.get());
        }
    }
    compactComponents();
}

} // namespace gb
