#pragma once
// Resumable routines: C++20 coroutines started on a component and resumed by the frame loop.
//
//   Routine Blink() {
//       for (;;) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartRoutine("Blink", Blink());

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace hi {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;  // relative, turned into a wake time by the engine on suspension
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool suspendedOnWait = false;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine frame over to the engine, which destroys it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = std::move(wait);
        h.promise().suspendedOnWait = true;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given seconds of game time (stands still at time scale 0).
inline detail::WaitAwaiter WaitForSeconds(float s) {
    return {{RoutineWait::Kind::GameSeconds, s, {}}};
}
// Waits the given seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float s) {
    return {{RoutineWait::Kind::RealSeconds, s, {}}};
}
// Waits until the next frame's routine phase.
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}};
}
// Waits until the predicate holds (checked once per frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {{RoutineWait::Kind::Until, 0, std::move(pred)}};
}

}  // namespace hi
