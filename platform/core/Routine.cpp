/*
 * Turns each co_await into a WaitState on the coroutine's promise, recording the current frame
 * and, for timed waits, an absolute deadline.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace gb {

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Frame, 0.0, Time::frameCount, {}};
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    // At time 10 a wait of 0.5 seconds stores 10.5.
    h.promise().wait = {WaitKind::Scaled, Time::time + seconds, Time::frameCount, {}};
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Realtime, Time::realtimeSinceStartup + seconds, Time::frameCount, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Until, 0.0, Time::frameCount, predicate};
}

} // namespace gb
