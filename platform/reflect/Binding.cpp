/*
 * Turns JSON bindings into checked calls and runs them by name. Loading checks the component type,
 * the method and the argument's form at once, but checks that need the actual objects wait until
 * references are resolved, because ids are only queued while reading. Invoking looks up the
 * target, component and method afresh on each call, so a binding holds no component pointer that
 * could go stale. Saving consults the same method description to decide which half of the argument
 * to write.
 */
#include "platform/reflect/Binding.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void Binding::Invoke() const {
    GameObject* g = target.get();
    if (!g) { Log::WarnOnce("binding " + component + "." + method + ": target is gone"); return; }
    Component* c = g->GetComponent(component);
    if (!c) { Log::WarnOnce(g->name + ": no component " + component + " for " + method); return; }
    const MethodInfo* m = findMethod(c->typeDesc(), method);
    if (!m) { Log::WarnOnce(g->name + ": " + component + " has no method " + method); return; }
    // The argument is passed only if the binding holds one and the method has a form that accepts
    // it; otherwise the plain call is used.
    if (hasArgument && m->callWith) m->callWith(c, argument);
    else m->call(c);
}

void InvokeAll(const std::vector<Binding>& bindings) {
    // A call may reload the scene or change the list; iterate a copy.
    const std::vector<Binding> copy = bindings;
    for (const Binding& b : copy) b.Invoke();
}

namespace {

// The argument must match the method: a number for an int parameter, an "#id" whose object
// has the parameter's component for a reference, nothing for a method without parameter.
bool readArgument(Binding& b, const MethodInfo& m, const nlohmann::json& j, LoadContext& ctx) {
    // Recorded before the checks, so it is set even when reading then fails. Invoke and write both
    // rely on it to know whether the argument counts.
    b.hasArgument = j.contains("argument");
    if (!m.parameter) {
        if (b.hasArgument) ctx.error("method '" + b.method + "' of " + b.component + " takes no argument");
        return !b.hasArgument;
    }
    if (!b.hasArgument) {
        ctx.error("method '" + b.method + "' of " + b.component + " needs an \"argument\" (" + m.parameter->name + ")");
        return false;
    }
    LoadContext::PathGuard g(ctx, "argument");
    // An int parameter fills argument.number; any other kind is read as an object reference into
    // argument.object.
    if (m.parameter->kind == FieldKind::Int) return FieldCodec<int>::read(b.argument.number, j["argument"], ctx);
    if (!FieldCodec<Ref<GameObject>>::read(b.argument.object, j["argument"], ctx)) return false;
    const std::string type = m.parameter->refType;
    // These two need no component lookup on the object, so the deferred check below is skipped.
    if (type == "GameObject" || type == "Transform") return true;
    // The callback keeps this raw pointer, so the binding must stay at the same address until
    // references are resolved. The list codec meets this by sizing its vector before it reads the
    // entries.
    Binding* bp = &b;
    // The path is copied now because the guard will have left "argument" by the time the callback
    // runs, and the error must still point there.
    const std::string where = ctx.pointer();
    ctx.afterResolve([bp, type, &ctx, where] {
        GameObject* arg = bp->argument.object.get();
        // A null argument passes without an error; only a resolved object that lacks the component
        // is reported.
        if (arg && !arg->GetComponent(type))
            ctx.errors.push_back({ctx.file, where, "object '" + arg->name + "' has no " + type});
    });
    return true;
}

} // namespace

bool FieldCodec<Binding>::read(Binding& b, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("method") ||
        !j["component"].is_string() || !j["method"].is_string()) {
        ctx.error("expected a binding {\"target\", \"component\", \"method\"}");
        return false;
    }
    b.component = j["component"].get<std::string>();
    b.method = j["method"].get<std::string>();
    const TypeDesc* type = TypeRegistry::Get().find(b.component);
    if (!type) { ctx.error("unknown component type '" + b.component + "'"); return false; }
    const MethodInfo* m = findMethod(type, b.method);
    if (!m) {
        ctx.error("unknown method '" + b.method + "' of " + b.component);
        return false;
    }
    // Read before the "target" guard below opens, so that argument errors are not reported under
    // the target's path.
    if (!readArgument(b, *m, j, ctx)) return false;
    LoadContext::PathGuard g(ctx, "target");
    if (!FieldCodec<Ref<GameObject>>::read(b.target, j["target"], ctx)) return false;
    Binding* bp = &b;
    const std::string where = ctx.pointer();
    // The component can be checked only once the target's id has become an object. An empty target
    // is accepted here and gives a warning when invoked.
    ctx.afterResolve([bp, &ctx, where] {
        if (bp->target && !bp->target->GetComponent(bp->component))
            ctx.errors.push_back({ctx.file, where, "object '" + bp->target->name + "' has no " + bp->component});
    });
    return true;
}

nlohmann::json FieldCodec<Binding>::write(const Binding& b, SaveContext& ctx) {
    nlohmann::json j = {{"target", FieldCodec<Ref<GameObject>>::write(b.target, ctx)},
                        {"component", b.component},
                        {"method", b.method}};
    if (!b.hasArgument) return j;
    // The binding doesn't record which kind of argument it holds, so the method's parameter
    // decides: an int writes the number, anything else writes the object reference.
    const MethodInfo* m = findMethod(TypeRegistry::Get().find(b.component), b.method);
    if (m && m->parameter && m->parameter->kind == FieldKind::Int) j["argument"] = b.argument.number;
    else j["argument"] = FieldCodec<Ref<GameObject>>::write(b.argument.object, ctx);
    return j;
}

} // namespace gb
