/*
 * Connects a component to its surroundings: identity comes from the owning GameObject, routines
 * and delayed calls go to the World's scheduler, and destruction goes to the scene. setEnabled
 * also pairs OnEnable with OnDisable through enableDelivered_. The identity accessors need an
 * owner, since they use it unchecked.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

Transform* Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

const TypeDesc* Component::typeDesc() const { return nullptr; }

// A class without GB_COMPONENT may override any of them.
unsigned Component::frameHooks() const { return kAllFrameHooks; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already stored, so a change made during loading, before Awake or on an inactive
    // object is remembered without running a hook here.
    if (!owner_ || owner_->scene()->loading() || !owner_->activeInHierarchy() || !awoken_) return;
    if (value && !enableDelivered_) {
        // Set before the hook, so a setEnabled(false) inside OnEnable sees it and delivers
        // OnDisable.
        enableDelivered_ = true;
        OnEnable();
        // Start is queued, not called here; enabling again after it has run queues nothing.
        if (!started_) owner_->scene()->pendingStart_.push_back(this);
    } else if (!value && enableDelivered_) {
        enableDelivered_ = false;
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    // Returns 0 when nothing was started. Only the object's activity counts: a disabled component
    // on an active object can still start routines.
    if (!owner_ || !owner_->activeInHierarchy()) return 0;
    return World::Get().scheduler().start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { World::Get().scheduler().stop(id); }
void Component::StopAllCoroutines() { World::Get().scheduler().stopAll(this); }

void Component::Invoke(std::string_view method, float delay) {
    World::Get().scheduler().invoke(this, method, delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float interval) {
    World::Get().scheduler().invoke(this, method, delay, interval);
}

void Component::CancelInvoke() { World::Get().scheduler().cancelInvoke(this); }
void Component::CancelInvoke(std::string_view method) { World::Get().scheduler().cancelInvoke(this, method); }

bool Component::IsInvoking(std::string_view method) const {
    return World::Get().scheduler().isInvoking(this, method);
}

bool Component::CallMethod(std::string_view method) {
    const MethodInfo* m = findMethod(typeDesc(), method);
    if (!m) return false;
    m->call(this);
    return true;
}

void Destroy(GameObject* obj, float delay) {
    if (obj) obj->scene()->destroyLater(obj, delay);
}

void Destroy(Component* c) {
    if (c && c->gameObject()) c->gameObject()->scene()->destroyComponent(c);
}

void DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    obj->scene()->destroyImmediate(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    World& w = World::Get();
    // The move takes the whole hierarchy, so a call on a child keeps its root too.
    Transform* root = obj->transform()->root();
    // Already among the survivors, so calling twice does nothing more.
    if (root->gameObject()->scene() == &w.survivors()) return;
    root->gameObject()->scene()->moveTo(root->gameObject(), w.survivors());
}

} // namespace gb
