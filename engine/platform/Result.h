// A value or the text of why there is none: what engine calls that touch files, streams and
// templates return. The text names the file or stream and the place.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The failure half of a Result: a message that names the file or stream and the place.
struct Failure {
    std::string message;
};
// `return Fail(file + ": line 3: ...");`
inline Failure Fail(std::string message) {
    return Failure{std::move(message)};
}

// Holds either a T or a Failure. Callers must look at it: test Ok() (or the bool conversion) before
// reading Value(), or pass the failure on. Reading the wrong half is a programming error (asserts).
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(std::move(failure)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & {
        assert(Ok());
        return std::get<0>(state_);
    }
    const T& Value() const& {
        assert(Ok());
        return std::get<0>(state_);
    }
    T&& Value() && {
        assert(Ok());
        return std::get<0>(std::move(state_));
    }

    // The failure's message.
    const std::string& Error() const {
        assert(!Ok());
        return std::get<1>(state_).message;
    }
    // Passes the failure on to a caller with another result type.
    Failure TakeFailure() && {
        assert(!Ok());
        return std::get<1>(std::move(state_));
    }

private:
    std::variant<T, Failure> state_;
};

// The result of an operation that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), message_(std::move(failure.message)) {}

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }

    const std::string& Error() const {
        assert(failed_);
        return message_;
    }
    Failure TakeFailure() && {
        assert(failed_);
        return Failure{std::move(message_)};
    }

private:
    bool failed_ = false;
    std::string message_;
};

using Status = Result<void>;

inline Status Success() {
    return {};
}

} // namespace engine
