#include "engine/routine/Routine.h"

namespace engine {
namespace detail {

namespace {

Routine::Handle Innermost(Routine::Handle top) {
    Routine::Handle h = top;
    while (h.promise().child) {
        h = h.promise().child;
    }
    return h;
}

} // namespace

bool StepChain(Routine::Handle top) {
    Routine::Handle h = Innermost(top);
    for (;;) {
        h.resume();
        auto& promise = h.promise();
        if (h.done()) {
            if (h == top) {
                if (promise.error) {
                    std::rethrow_exception(promise.error);
                }
                return false;
            }
            // A finished inner routine hands control back to the routine that awaited it, which
            // goes on in the same step (rethrowing at its co_await what escaped the inner one).
            Routine::Handle parent = promise.parent;
            parent.promise().childError = promise.error;
            parent.promise().child = {};
            h.destroy();
            h = parent;
            continue;
        }
        if (promise.child) {
            h = promise.child;
            continue;
        }
        return true;
    }
}

} // namespace detail

bool Routine::MoveNext() {
    if (IsDone()) {
        return false;
    }
    return detail::StepChain(handle);
}

RoutineWait& Routine::CurrentWait() const {
    Handle h = handle;
    while (h.promise().child) {
        h = h.promise().child;
    }
    return h.promise().wait;
}

} // namespace engine
