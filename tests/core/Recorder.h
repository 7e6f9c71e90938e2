/*
 * Provides a component that leaves a trace of its hooks, so tests can compare the order of calls
 * as plain strings. Its fields and one method are also reflected, which lets cloning and calls by
 * name be tested on it.
 */
#pragma once
// Recorder: a test component that writes each hook it gets into a shared log.
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb::test {

// One list for the whole program, even though several test files include this header; it keeps its
// entries until a test clears it.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public Component {
    GB_COMPONENT(Recorder, Component)
public:
    // Read at the moment of each hook, so hooks that run before it is set appear under "r".
    std::string label = "r";
    int value = 0;
    float speed = 1.5f;
    Ref<GameObject> other;
    std::vector<int> numbers;
    int calls = 0;

    void Awake() override { log("Awake"); }
    void OnEnable() override { log("OnEnable"); }
    void Start() override { log("Start"); }
    void FixedUpdate() override { log("FixedUpdate"); }
    void Update() override { log("Update"); }
    void LateUpdate() override { log("LateUpdate"); }
    void OnDisable() override { log("OnDisable"); }
    void OnDestroy() override { log("OnDestroy"); }
    void Ping() { ++calls; log("Ping"); }

private:
    void log(const char* hook) { HookLog().push_back(label + "." + hook); }
};

inline void Recorder::describe(TypeInfo<Recorder>& t) {
    t.field("label", &Recorder::label);
    t.field("value", &Recorder::value);
    t.field("speed", &Recorder::speed);
    t.field("other", &Recorder::other);
    t.field("numbers", &Recorder::numbers);
    // Makes Ping callable by name, which Invoke needs.
    t.method("Ping", &Recorder::Ping);
}
inline const TypeDesc* Recorder::typeDesc() const { return TypeDescOf<Recorder>::get(); }

inline void RegisterRecorder() { TypeRegistry::Get().add<Recorder>(); }

} // namespace gb::test
