/*
 * Exposes the binding list to scene data and passes it to InvokeAll on Start.
 */
#include "platform/core/StartCalls.h"

namespace gb {

GB_DEFINE_COMPONENT(StartCalls)

void StartCalls::describe(TypeInfo<StartCalls>& t) { t.field("calls", &StartCalls::calls, "called once at scene start"); }

void StartCalls::Start() { InvokeAll(calls); }

} // namespace gb
