// Runs the action tags of one menu line (a text-menu line, a button's trigger script) through the
// menu's tag table, in the order they stand.
#pragma once

#include "src/state/Tag.h"

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace game {

// Each pass takes what is left of the text from its first "<" and asks the matcher. An opening tag
// of a known row calls its handler on target (its non-public operations) unless runHandlers is
// false; then every copy of the tag's text is removed from what is left and onStripped, when set,
// hears that text. Unknown tags are only removed; text after "<" that is no complete tag ends the
// run. With cutAtBar what is left ends at its first "|" before each pass.
void RunMenuTagLine(TagTable& table, const std::string& text, engine::Component& target, bool cutAtBar,
                    bool runHandlers, const std::function<void(const std::string&)>& onStripped = {});

// Removes every copy of part from text.
void RemoveEveryCopy(std::string& text, std::string_view part);

} // namespace game
