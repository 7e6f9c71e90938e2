#pragma once
// Routine: a C++20 coroutine run by the scheduler, owned by the component that started it.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.5f);    // scaled time
//       co_await NextFrame();
//       co_await WaitRealtime(1.0f);   // unscaled
//       co_await WaitUntil([&] { return done; });
//   }
//   StartCoroutine(Blink());
//
// A routine runs to its first wait inside StartCoroutine; later resumes come from the
// scheduler, at the earliest in the next frame.
#include <coroutine>
#include <functional>
#include <utility>

namespace gb {

enum class WaitKind { None, Frame, Scaled, Realtime, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    int frame = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

// Awaitables ------------------------------------------------------------------------
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

struct WaitSeconds : WaitBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};

struct WaitRealtime : WaitBase {
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};

struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void await_suspend(Routine::Handle h) const;
};

} // namespace gb
