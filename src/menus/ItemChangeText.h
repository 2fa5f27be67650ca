#pragma once

#include <string>
#include <string_view>

namespace game {

// What happened to an item, as the item pop-up tells the player.
enum class ItemChange { Added, Removed, Served };

// The pop-up's default line for a change of the named item in the current language: English and
// Japanese put their phrase after the name (" added to items", "を手に入れた"); Spanish has its own
// phrases, worded so that they agree with an item name of either gender.
std::string ItemChangeText(ItemChange change, std::string_view itemName);

// The line for one item turning into another ("Key has become Coin"); Japanese keeps the English form.
std::string ItemReplacedText(std::string_view oldName, std::string_view newName);

} // namespace game
