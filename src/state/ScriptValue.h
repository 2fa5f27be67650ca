// The result of every read of the variable store: a variable's name and its text, converted at use.
#pragma once

#include "src/state/DoorState.h"
#include "src/state/LocalizationCode.h"

#include <string>
#include <string_view>

namespace game {

// A value as read from the store. The conversions raise `ArgumentError` (message naming the variable
// and the value) when the text does not convert; the undefined marker converts to 0 and false.
class ScriptValue {
public:
    static constexpr std::string_view NUMERIC_TRUE = "1";
    static constexpr std::string_view NUMERIC_FALSE = "0";

    ScriptValue() = default;
    ScriptValue(std::string value, std::string name) : _value(std::move(value)), _name(std::move(name)) {}
    virtual ~ScriptValue() = default;

    // The text form: the value as read.
    virtual std::string ToString() const { return _value; }
    const std::string& Text() const { return _value; }
    operator const std::string&() const { return _value; }

    // The key that was read; empty for the undefined marker.
    const std::string& Name() const { return _name; }

    // "true"/"false" in any case give 1/0, door-state names their number, else the integer text.
    int ToInt() const;
    // "true"/"false" in any case, or exactly "1"/"0"; the undefined marker is false.
    bool ToBool() const;
    // "true"/"false" in any case give 1/0, else the float text.
    float ToFloat() const;
    // "EN", "JP" or "ES" in any case.
    LocalizationCode ToLocalizationCode() const;
    // The integer conversion taken as a tunnel door state.
    DoorState ToState() const;

private:
    [[noreturn]] void Fail(std::string_view kind) const;

    std::string _value;
    std::string _name;
};

} // namespace game
