/*
 * Declares a scene node that holds its Transform by value and owns its components, and defines the
 * typed look-ups over them. The look-ups go through detail::componentAs and pass over components
 * that are marked destroyed but not yet freed. Searches below the object run depth first and skip
 * inactive branches unless told otherwise; the search above climbs the Transform parents. Adding
 * components and switching active state involve the scene, which works on the private fields as a
 * friend.
 */
#pragma once
// GameObject: a named, tagged node of a scene with one Transform and owned components.
#include "platform/core/Label.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

// Names are enough for the class itself; Component.h is included below it, ahead of the templates
// that need the full type.
class Component;
class Scene;
struct TypeDesc;

class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    Label name;
    Label tag = "Untagged";

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    // Active state ----------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    // A stored result, true when activeSelf_ is true and the parent, if there is one, is active
    // too. Reading it needs no walk up the hierarchy.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    int layer() const { return layer_; }
    void setLayer(int layer);

    // Components ------------------------------------------------------------------
    template <class T> T* AddComponent() { return static_cast<T*>(addComponent(std::make_unique<T>())); }
    // Null when the type has no create function.
    Component* AddComponent(const TypeDesc& type);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // GetComponentsInChildren's components in its order, one call each, without building a
    // list: for what runs every frame.
    template <class T, class F> void ForEachComponentInChildren(F&& f, bool includeInactive = false) const;
    // Starts at this object itself and does not look at active state.
    template <class T> T* GetComponentInParent() const;
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene-wide look-ups (active objects only, hierarchy order) -----------------------
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Scene;
    friend class Transform;
    Component* addComponent(std::unique_ptr<Component> c);
    void refreshActive(bool wasActive);
    void propagateActive();
    void removeDestroyedComponents();

    // Not owned; Scene::moveTo points it at the new scene.
    Scene* scene_;
    Transform transform_;
    // In the order added, which decides the match GetComponent returns. The scene's lists keep raw
    // pointers to these components, which stay valid when this vector grows.
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Set for a whole subtree before its teardown hooks run, so a hook that asks to destroy one of
    // those objects again is ignored.
    bool destroying_ = false;
};

} // namespace gb

#include "platform/core/Component.h"

#include <type_traits>

namespace gb {
namespace detail {

// A class that declares GB_COMPONENT itself is found by its key; any other (an interface,
// a subclass without its own declaration) by dynamic_cast.
template <class T> T* componentAs(Component* c) {
    // A subclass without its own declaration inherits a Self that names its base. Testing the
    // inherited key would accept any object of that base, and the static_cast would then be wrong,
    // so such a class takes the dynamic_cast.
    if constexpr (requires { typename T::Self; } && std::is_same_v<typename T::Self, std::remove_const_t<T>>)
        return c->isKindOf(&T::kClassKey) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

} // namespace detail

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Ends the search for the whole branch, since nothing below an inactive object is active.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T, class F> void GameObject::ForEachComponentInChildren(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // The loop runs over the live list, so f must not add components to this object.
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed()) f(t);
    // Passed on as an lvalue, not forwarded: one callable, with the state it gathers, serves the
    // whole subtree.
    for (Transform* child : transform_.children()) child->gameObject()->ForEachComponentInChildren<T>(f, includeInactive);
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>([&out](T* t) { out.push_back(t); }, includeInactive);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

} // namespace gb
