// Keyboard keys, named as SDL names them ("Escape", "Return", "Backspace", "Space", "Keypad Enter").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An SDL key code.
using Key = std::int32_t;

// The key of an SDL key name, case-insensitive; "KP ..." is accepted for "Keypad ...". None for a
// name SDL does not know.
std::optional<Key> KeyFromName(std::string_view name);
std::string KeyName(Key key);

namespace keys {
// The keys the game reads by name.
Key Escape();
Key Return();
Key Backspace();
Key Delete();
Key Space();
Key KeypadEnter();
} // namespace keys

} // namespace engine
