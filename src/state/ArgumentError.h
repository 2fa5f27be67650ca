// The argument errors the variable store raises: a failed typed read and a read with a bad key.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A value that cannot be converted, or a call outside an operation's range; the message says which.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}

    // The parameter that was wrong, when the raiser names one ("key").
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// A key that is empty or one of the store's sentinels.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

} // namespace game
