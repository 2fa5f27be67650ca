// The result of an engine call that can fail on outside data: a value, or an error whose text names
// the file and the place. Callers must look at it.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : data(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : data(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return data.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & {
        assert(Ok());
        return std::get<0>(data);
    }
    const T& Value() const& {
        assert(Ok());
        return std::get<0>(data);
    }
    T&& Value() && {
        assert(Ok());
        return std::get<0>(std::move(data));
    }
    const std::string& ErrorText() const {
        assert(!Ok());
        return std::get<1>(data).message;
    }

private:
    std::variant<T, Error> data;
};

// For calls that answer nothing but may fail.
struct Done {};
using Status = Result<Done>;
inline Status Success() {
    return Done{};
}

} // namespace engine
