/*
 * Keeps two lists, suspended coroutines and timed method calls, and works through both in tick. A
 * routine runs inside start up to its first wait, then tick resumes it when ready says the wait is
 * over. Stopping marks an entry, and compact frees the coroutine and drops it, but only while
 * running_ is zero. Timed calls are marked in the same way and swept at the end of tick.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace gb {

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (Entry& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    calls_.clear();
}

std::uint64_t Scheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const std::uint64_t id = nextId_++;
    // Stored before the first resume, so a routine that stops itself while running is found and
    // marked.
    routines_.push_back({id, owner, Ref<Component>(owner), h});
    // Run to the first wait now; the entry may move while it runs, so find it again.
    ++running_;
    h.resume();
    --running_;
    if (h.done()) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Entry& e) { return e.id == id; });
        if (it != routines_.end()) it->cancelled = true;
        // A coroutine must not be destroyed while it is executing, so the sweep waits until no
        // resume is on the stack.
        if (running_ == 0) compact();
    }
    return id;
}

void Scheduler::stop(std::uint64_t id) {
    for (Entry& e : routines_)
        if (e.id == id) e.cancelled = true;
    if (running_ == 0) compact();
}

void Scheduler::stopAll(const Component* owner) {
    for (Entry& e : routines_)
        if (e.owner == owner) e.cancelled = true;
    if (running_ == 0) compact();
}

void Scheduler::invoke(Component* owner, std::string_view method, float delay, float interval) {
    calls_.push_back({owner, Ref<Component>(owner), std::string(method), Time::time + delay, interval});
}

void Scheduler::cancelInvoke(const Component* owner, std::string_view method) {
    // An empty name matches all of the owner's calls. They are marked, not erased, so tick's
    // indexes hold when a called method cancels.
    for (Call& c : calls_)
        if (c.owner == owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component* owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && c.method == method;
    });
}

bool Scheduler::ready(const WaitState& w) {
    if (Time::frameCount <= w.frame) return false;
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::Scaled: return Time::time >= w.until;
    case WaitKind::Realtime: return Time::realtimeSinceStartup >= w.until;
    case WaitKind::Until: return !w.predicate || w.predicate();
    }
    return true;
}

bool Scheduler::resume(Entry& e) {
    Component* owner = e.ownerRef.get();
    // False ends the routine for good: an inactive owner loses it instead of pausing it.
    if (!owner || !owner->gameObject()->activeInHierarchy()) return false;
    if (!ready(e.handle.promise().wait)) return true;
    Routine::Handle h = e.handle;
    ++running_;
    h.resume();
    --running_;
    return !h.done();
}

void Scheduler::tick() {
    // Taken before the loop, so routines started during this pass, already run to their first
    // wait, are not resumed until the next tick.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].cancelled) continue;
        const std::uint64_t id = routines_[i].id;
        const bool keep = resume(routines_[i]);
        if (!keep) {
            // The vector may have grown while resuming; the index still names the entry.
            if (i < routines_.size() && routines_[i].id == id) routines_[i].cancelled = true;
        }
    }
    compact();

    const size_t m = calls_.size();
    for (size_t i = 0; i < m; ++i) {
        if (calls_[i].cancelled || Time::time < calls_[i].when) continue;
        Component* owner = calls_[i].ownerRef.get();
        // Copied because the called method may add calls and reallocate the vector.
        const std::string method = calls_[i].method;
        // Counts from the due time, not the current time, so lateness does not build up. Due at
        // 2.0 with interval 0.5 and ticked at 2.7, it fires once, moves to 2.5 and fires again
        // next tick. The minimum keeps a zero interval advancing.
        if (calls_[i].interval >= 0.0f) calls_[i].when += std::max(calls_[i].interval, 1e-4f);
        else calls_[i].cancelled = true;
        if (!owner) { calls_[i].cancelled = true; continue; }
        if (!owner->CallMethod(method))
            Log::WarnOnce(owner->name() + ": no method '" + method + "' to invoke");
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled || !c.ownerRef; }),
                 calls_.end());
}

void Scheduler::compact() {
    auto dead = [](const Entry& e) { return e.cancelled || !e.ownerRef || !e.ownerRef->gameObject()->activeInHierarchy(); };
    for (Entry& e : routines_)
        if (dead(e) && e.handle) { e.handle.destroy(); e.handle = {}; }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.handle; }),
                    routines_.end());
}

} // namespace gb
