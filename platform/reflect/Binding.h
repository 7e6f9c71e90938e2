#pragma once
// Binding: a call of a reflected method on a component of a target object, as buttons,
// sliders, event triggers and animation events hold them.
//   {"target": "#panel", "component": "ActiveSwitch", "method": "Toggle"}
// A method that takes one argument (an int, an object or a component) is given it fixed in
// the binding:
//   {"target": "#menu", "component": "Chooser", "method": "Choose", "argument": 3}
//   {"target": "#menu", "component": "Chooser", "method": "ShowImage", "argument": "#slot3"}
#include "platform/core/GameObject.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

struct Binding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    MethodArgument argument;   // for a method that takes one
    bool hasArgument = false;
    // Calls the method; a missing target, component or method is skipped with one warning.
    void Invoke() const;
};

void InvokeAll(const std::vector<Binding>& bindings);

template <> struct FieldCodec<Binding> {
    static FieldType type() { return {FieldKind::Binding, "binding", {}, {}, {}}; }
    static bool same(const Binding& a, const Binding& b) {
        return a.target == b.target && a.component == b.component && a.method == b.method &&
               a.hasArgument == b.hasArgument && a.argument.number == b.argument.number && a.argument.object == b.argument.object;
    }
    static bool read(Binding& b, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const Binding& b, SaveContext& ctx);
};

} // namespace gb
