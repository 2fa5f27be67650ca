// Routines: C++20 coroutines that a component runs over many frames, waiting between steps.
//
//   engine::Routine Fade(float seconds) {
//       for (float t = 0; t < seconds; t += GetTime().Delta()) { ...; co_await engine::NextFrame(); }
//       co_await engine::Seconds(0.2f);
//       co_await OtherRoutine();        // runs it to its end, starting at once
//   }
//   StartRoutine(Fade(1));              // runs synchronously up to the first wait
//
// A routine may await: NextFrame(), Seconds(s) (scaled game time), RealSeconds(s), Until(pred),
// While(pred), EndOfFrame(), another Routine (moved in), or anything with `bool IsDone() const`
// (a RoutineHandle, an asynchronous resource load), which resumes in the frame it is done.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for. The scheduler arms it (notes frame and time) when it begins.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, While, EndOfFrame };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> predicate;

    bool armed = false;
    std::int64_t frame = 0; // frame the wait began in; for EndOfFrame the frame it fires in
    double due = 0;         // game or real time at which a Seconds/RealSeconds wait is over
};

// The awaitable that the wait functions below answer.
struct [[nodiscard]] WaitFor {
    RoutineWait wait;

    static WaitFor Make(RoutineWait::Kind kind, double seconds = 0, std::function<bool()> predicate = {}) {
        WaitFor w;
        w.wait.kind = kind;
        w.wait.seconds = seconds;
        w.wait.predicate = std::move(predicate);
        return w;
    }
};

// Resumes in the routine step of the next frame.
inline WaitFor NextFrame() {
    return WaitFor::Make(RoutineWait::Kind::NextFrame);
}
// Resumes in the first frame whose scaled game time has passed `seconds` since the wait began;
// always at least one frame later. Game time stands still while the time scale is 0.
inline WaitFor Seconds(double seconds) {
    return WaitFor::Make(RoutineWait::Kind::Seconds, seconds);
}
// Like Seconds, in real time whatever the time scale.
inline WaitFor RealSeconds(double seconds) {
    return WaitFor::Make(RoutineWait::Kind::RealSeconds, seconds);
}
// Goes on at once when the predicate already holds, else in the first routine step where it holds.
inline WaitFor Until(std::function<bool()> predicate) {
    return WaitFor::Make(RoutineWait::Kind::Until, 0, std::move(predicate));
}
// Goes on at once when the predicate is false, else in the first routine step where it is false.
inline WaitFor While(std::function<bool()> predicate) {
    return WaitFor::Make(RoutineWait::Kind::While, 0, std::move(predicate));
}
// Resumes after drawing, in this frame when reached before the end-of-frame step, else in the next.
inline WaitFor EndOfFrame() {
    return WaitFor::Make(RoutineWait::Kind::EndOfFrame);
}

class Routine;

// Anything a routine can wait on by polling; copied into the wait.
template <class T>
concept Completable = !std::same_as<std::remove_cvref_t<T>, Routine> &&
                      std::copy_constructible<std::remove_cvref_t<T>> && requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

// One coroutine: the value a routine function returns. Move-only; owns its frame (and the frames
// of the routines it awaits). Hand it to Component::StartRoutine, await it from another routine,
// or step it by hand with MoveNext.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Resumes the routine past whatever it waits for, without honouring the wait, and runs it to its
    // next wait. True while it has not finished. An exception out of the routine comes out here.
    bool MoveNext();
    // True for a finished or empty routine.
    bool IsDone() const { return !handle || handle.done(); }
    bool Valid() const { return static_cast<bool>(handle); }

    // The wait of the innermost awaited routine: what this routine waits for now.
    RoutineWait& CurrentWait() const;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

struct Routine::promise_type {
    RoutineWait wait;
    Handle child;                  // the routine this one awaits; owned here
    Handle parent;                 // the routine awaiting this one
    std::exception_ptr error;      // what escaped this frame
    std::exception_ptr childError; // what escaped the child; rethrown at its co_await

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    ~promise_type() {
        if (child) {
            child.destroy();
        }
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
        promise_type* promise;
        RoutineWait wait;
        bool await_ready() {
            switch (wait.kind) {
            case RoutineWait::Kind::Until:
                return !wait.predicate || wait.predicate();
            case RoutineWait::Kind::While:
                return !wait.predicate || !wait.predicate();
            default:
                return false;
            }
        }
        void await_suspend(std::coroutine_handle<>) { promise->wait = std::move(wait); }
        void await_resume() { promise->wait = {}; }
    };

    struct ChildAwaiter {
        promise_type* promise;
        Handle child;
        ChildAwaiter(promise_type* p, Handle c) : promise(p), child(c) {}
        ChildAwaiter(ChildAwaiter&& other) noexcept
            : promise(other.promise), child(std::exchange(other.child, {})) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ~ChildAwaiter() {
            if (child) {
                child.destroy();
            }
        }
        bool await_ready() const { return !child || child.done(); }
        // The stepper sees the new child and runs it up to its first wait in the same step.
        void await_suspend(std::coroutine_handle<>) {
            child.promise().parent = Handle::from_promise(*promise);
            promise->child = std::exchange(child, {});
        }
        void await_resume() {
            if (promise->childError) {
                std::rethrow_exception(std::exchange(promise->childError, nullptr));
            }
            if (child && child.promise().error) {
                std::rethrow_exception(child.promise().error);
            }
        }
    };

    WaitAwaiter await_transform(WaitFor waitFor) { return {this, std::move(waitFor.wait)}; }
    ChildAwaiter await_transform(Routine&& routine) {
        return ChildAwaiter(this, std::exchange(routine.handle, {}));
    }
    template <Completable T>
    WaitAwaiter await_transform(const T& completable) {
        auto done = [c = completable] {
            return static_cast<bool>(c.IsDone());
        };
        return {this, WaitFor::Make(RoutineWait::Kind::Until, 0, std::move(done)).wait};
    }
};

namespace detail {

struct RoutineState;

} // namespace detail

// A running routine, as StartRoutine answers it: copyable, for StopRoutine and for waiting on it
// (co_await handle resumes in the first routine step after it ended).
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    explicit operator bool() const { return IsRunning(); }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state(std::move(s)) {}
    std::shared_ptr<detail::RoutineState> state;
};

namespace detail {

// One routine as its scheduler (engine/core/RoutineScheduler.h) runs it; the scheduler keeps its
// owner beside it.
struct RoutineState {
    Routine routine;
    bool running = false;  // inside a step right now
    bool finished = false; // ended, stopped or failed
};

// Resumes the innermost frame of the chain and goes on while frames finish (their parent continues
// at once) or start a child (which runs up to its first wait). True while the top frame runs.
bool StepChain(Routine::Handle top);

} // namespace detail

inline bool RoutineHandle::IsRunning() const {
    return state && !state->finished;
}

} // namespace engine
