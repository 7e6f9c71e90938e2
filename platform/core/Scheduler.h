#pragma once
// Scheduler: resumes routines whose wait is over and fires delayed calls. Both belong to
// a component and end with it: when it is destroyed, and (routines only) when its object
// is deactivated.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

class Component;

class Scheduler {
public:
    ~Scheduler();

    std::uint64_t start(Component* owner, Routine routine);
    void stop(std::uint64_t id);
    void stopAll(const Component* owner);

    void invoke(Component* owner, std::string_view method, float delay, float interval);
    void cancelInvoke(const Component* owner, std::string_view method = {});
    bool isInvoking(const Component* owner, std::string_view method) const;

    void tick();
    void clear();
    size_t routineCount() const { return routines_.size(); }

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        Ref<Component> ownerRef;
        Routine::Handle handle;
        bool cancelled = false;
    };
    struct Call {
        Component* owner;
        Ref<Component> ownerRef;
        std::string method;
        double when;
        float interval;  // < 0: once
        bool cancelled = false;
    };
    static bool ready(const WaitState& w);
    bool resume(Entry& e);
    void compact();

    std::vector<Entry> routines_;
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
    int running_ = 0;
};

} // namespace gb
