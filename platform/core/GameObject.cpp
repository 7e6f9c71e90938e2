/*
 * Attaches components to an object, finds them by type name and carries active state down the
 * hierarchy. A new component is stored first and then handed to the scene, which decides when its
 * hooks run. A change of active state ends in propagateActive, which settles this object's hooks
 * before it goes on to the children. The static look-ups ask the active scene first, then the
 * survivors scene, and find nothing without a World.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner and list entry are set before the scene is told, because componentAdded may call Awake
    // and OnEnable at once and those may use them.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_->componentAdded(raw);
    return raw;
}

Component* GameObject::AddComponent(const TypeDesc& type) {
    if (!type.create) return nullptr;
    return addComponent(std::unique_ptr<Component>(type.create()));
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        // Climbs the base types, so asking for a base's name also finds a component of a derived
        // type.
        for (const TypeDesc* t = c->typeDesc(); t; t = t->base)
            if (t->name == typeName) return c.get();
    }
    return nullptr;
}

void GameObject::setLayer(int layer) { layer_ = layer; }

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = value;
    refreshActive(was);
}

void GameObject::refreshActive(bool wasActive) {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now == wasActive && now == activeInHierarchy_) return;
    propagateActive();
}

void GameObject::propagateActive() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // The children depend on this object only through this flag, so when it stays the same the
    // walk can stop here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->hierarchyChanged();
    // During loading only the flag changes; Scene::Activate delivers the hooks later.
    if (!scene_->loading_) {
        if (now) {
            scene_->deliverAwakeEnable(this);
        } else {
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (auto* w = World::TryGet()) w->scheduler().stopAll(c);
                if (!c->enableDelivered_) continue;
                // Cleared before the hook, so an OnDisable that leads back here is not delivered
                // twice.
                c->enableDelivered_ = false;
                c->OnDisable();
            }
        }
    }
    // A hook above may have changed the hierarchy; walk a copy.
    const std::vector<Transform*> kids = transform_.children();
    for (Transform* child : kids) child->gameObject()->propagateActive();
}

void GameObject::removeDestroyedComponents() {
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
}

namespace {
template <class Fn> GameObject* findInScenes(Fn&& fn) {
    World* w = World::TryGet();
    if (!w) return nullptr;
    if (GameObject* g = fn(w->active())) return g;
    return fn(w->survivors());
}
} // namespace

GameObject* GameObject::Find(std::string_view n) {
    return findInScenes([n](Scene& s) { return s.Find(n); });
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    return findInScenes([t](Scene& s) { return s.FindWithTag(t); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    if (World* w = World::TryGet()) {
        w->active().FindAllWithTag(t, out);
        w->survivors().FindAllWithTag(t, out);
    }
    return out;
}

} // namespace gb
