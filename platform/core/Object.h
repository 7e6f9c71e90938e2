#pragma once
// Object: base of everything a Ref can point at. Carries a shared liveness flag that
// handles read, so a destroyed object reads as null instead of dangling.
#include <memory>
#include <string>

namespace gb {

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    const std::shared_ptr<bool>& aliveToken() const { return alive_; }
    bool alive() const { return *alive_; }

protected:
    void markDead() { *alive_ = false; }
    // Lets an object share the liveness of its owner (a Transform shares its GameObject's).
    void shareAlive(const std::shared_ptr<bool>& token) { alive_ = token; }

private:
    std::shared_ptr<bool> alive_;
};

// Weak handle: null once the object is destroyed or marked for destruction.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { reset(o.get()); }

    void reset(T* p = nullptr) {
        ptr_ = p;
        alive_ = p ? static_cast<const Object*>(p)->aliveToken() : nullptr;
    }
    T* get() const { return (ptr_ && *alive_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

} // namespace gb
