#pragma once
// Component: behaviour attached to a GameObject. The scene calls its hooks in the frame
// order written in World::Tick. Every concrete type declares GB_COMPONENT and registers
// its scene-settable fields and bindable methods in describe().
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace gb {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeDesc;
template <class T> class TypeInfo;

using RoutineId = std::uint64_t;

// FixedUpdate, Update, LateUpdate and OnPreRender: the hooks a scene lists its components by.
inline constexpr int kFrameHookCount = 4;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    virtual const TypeDesc* typeDesc() const;
    static void describe(TypeInfo<Component>&) {}
    // True when this is a `key` class or derives from one; GB_COMPONENT gives each class its key,
    // so GetComponent<T> needs neither dynamic_cast nor a name.
    virtual bool isKindOf(const void* key) const { return key == &kClassKey; }
    static constexpr char kClassKey = 0;

    // Hooks -----------------------------------------------------------------------
    // The per-frame hooks the class overrides (FrameHook bits), so the scene calls each hook
    // only on the components that have it; GB_COMPONENT answers for its class.
    virtual unsigned frameHooks() const;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // After every LateUpdate of the frame, before drawing: for fixes that must see where the
    // late pass (the camera behaviours) left things.
    virtual void OnPreRender() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool) {}

    // Routines and delayed calls (scaled time) --------------------------------------
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float interval);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Calls a reflected method of this component by name; false when it has none.
    bool CallMethod(std::string_view method);

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    size_t slot_ = 0;   // index in the scene's component list
    size_t hookSlot_[kFrameHookCount] = {};   // index in the scene's list of each frame hook it has
    unsigned hooks_ = 0;               // frameHooks(), taken when the scene lists it
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

enum FrameHook : unsigned {
    kFixedUpdateHook = 1u, kUpdateHook = 2u, kLateUpdateHook = 4u, kPreRenderHook = 8u, kAllFrameHooks = 15u
};

namespace detail {
// Which of a class's hooks are its own or a base's below Component: the pointers' types
// name the class that declares each one.
template <class Fixed, class Update, class Late, class PreRender> constexpr unsigned frameHooksOf() {
    using Inherited = void (Component::*)();
    return (std::is_same_v<Fixed, Inherited> ? 0u : kFixedUpdateHook) |
           (std::is_same_v<Update, Inherited> ? 0u : kUpdateHook) |
           (std::is_same_v<Late, Inherited> ? 0u : kLateUpdateHook) |
           (std::is_same_v<PreRender, Inherited> ? 0u : kPreRenderHook);
}
} // namespace detail

// Declares the type plumbing of a component class: its base, its reflection hook.
#define GB_COMPONENT(Class, Base)                                                   \
public:                                                                             \
    using Super = Base;                                                             \
    using Self = Class;                                                             \
    static constexpr const char* kTypeName = #Class;                                \
    static constexpr char kClassKey = 0;                                            \
    bool isKindOf(const void* key) const override {                                 \
        return key == &kClassKey || Super::isKindOf(key);                           \
    }                                                                               \
    static void describe(::gb::TypeInfo<Class>& t);                                 \
    const ::gb::TypeDesc* typeDesc() const override;                                \
    unsigned frameHooks() const override {                                          \
        return ::gb::detail::frameHooksOf<decltype(&Class::FixedUpdate), decltype(&Class::Update), \
                                          decltype(&Class::LateUpdate), decltype(&Class::OnPreRender)>(); \
    }                                                                               \
                                                                                    \
private:

// Defines what GB_COMPONENT declared; put it in the class's source file.
#define GB_DEFINE_COMPONENT(Class)                                                  \
    const ::gb::TypeDesc* Class::typeDesc() const { return ::gb::TypeDescOf<Class>::get(); }

// Destruction and cloning -------------------------------------------------------------
void Destroy(GameObject* obj, float delay = 0.0f);
void Destroy(Component* c);
void DestroyImmediate(GameObject* obj);
void DontDestroyOnLoad(GameObject* obj);

} // namespace gb
