#pragma once
// StateDigest: a run's end state in one number, printed as `state: <hex>` at the end of every
// headless run, so two runs (a recording and its replay, two frame rates) compare by one line.
// A 64-bit FNV-1a over the bytes of what is added, in order: the same run on the same build
// gives the same digest.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace gb {

class Scene;

class StateDigest {
public:
    void add(const void* data, std::size_t size);
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void add(T value) {
        add(&value, sizeof value);
    }
    void add(const glm::vec3& v) { add(&v[0], sizeof(float) * 3); }
    void add(const glm::quat& q) { add(&q[0], sizeof(float) * 4); }

    // Every object of the scene in hierarchy order: its active flag and local transform, and
    // the velocities of its body. UI objects are left out (their layout follows the screen), and
    // so is the effects layer (TransparentFX): what only shows has no part in the run.
    void addScene(const Scene& scene);

    std::uint64_t value() const { return hash_; }
    std::string hex() const;

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

} // namespace gb
