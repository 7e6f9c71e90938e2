#pragma once
// Registered<T>: keeps a process-wide list of every live T, in creation order, so the
// renderer finds its components without walking the scenes. The list holds exactly the
// objects that exist, so it needs no reset between tests.
//
//   class Light : public Component, public Registered<Light> {
//       Light() : Registered(this) {}
#include <algorithm>
#include <vector>

namespace gb {

template <class T> class Registered {
public:
    static const std::vector<T*>& All() { return list(); }

protected:
    explicit Registered(T* self) : self_(self) { list().push_back(self); }
    ~Registered() {
        auto& l = list();
        l.erase(std::find(l.begin(), l.end(), self_));
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    static std::vector<T*>& list() {
        static std::vector<T*> l;
        return l;
    }
    T* self_;
};

} // namespace gb
