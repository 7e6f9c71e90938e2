#include "platform/reflect/Binding.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void Binding::Invoke() const {
    GameObject* g = target.get();
    if (!g) { Log::WarnOnce("binding " + component + "." + method + ": target is gone"); return; }
    Component* c = g->GetComponent(component);
    if (!c) { Log::WarnOnce(g->name + ": no component " + component + " for " + method); return; }
    if (!c->CallMethod(method)) Log::WarnOnce(g->name + ": " + component + " has no method " + method);
}

void InvokeAll(const std::vector<Binding>& bindings) {
    // A call may reload the scene or change the list; iterate a copy.
    const std::vector<Binding> copy = bindings;
    for (const Binding& b : copy) b.Invoke();
}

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
    if (!findMethod(type, b.method)) {
        ctx.error("unknown method '" + b.method + "' of " + b.component);
        return false;
    }
    LoadContext::PathGuard g(ctx, "target");
    if (!FieldCodec<Ref<GameObject>>::read(b.target, j["target"], ctx)) return false;
    Binding* bp = &b;
    const std::string where = ctx.pointer();
    ctx.afterResolve([bp, &ctx, where] {
        if (bp->target && !bp->target->GetComponent(bp->component))
            ctx.errors.push_back({ctx.file, where, "object '" + bp->target->name + "' has no " + bp->component});
    });
    return true;
}

nlohmann::json FieldCodec<Binding>::write(const Binding& b, SaveContext& ctx) {
    return {{"target", FieldCodec<Ref<GameObject>>::write(b.target, ctx)},
            {"component", b.component},
            {"method", b.method}};
}

} // namespace gb
