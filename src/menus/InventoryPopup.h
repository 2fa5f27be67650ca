// The item pop-up of the GUI: gives and takes inventory items. For now the part that the menu
// commands use: the item's variable and the sound; showing the message grows with the inventory.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class InventoryPopup : public engine::Component {
public:
    // Stores the item's variable (named id) as true; unless silent, plays audioClip, or "Happy",
    // at volume 1.
    void AddItem(const std::string& id, const std::string& message, const std::string& audioClip,
                 bool silent);
    // As AddItem, storing false; the sound is audioClip or "LoseItem".
    void RemoveItem(const std::string& id, const std::string& message, const std::string& audioClip,
                    bool silent);

    // Through the loaded GUI's pop-up; without a GUI the item's variable is still stored, so that a
    // menu line that gives an item never loses it.
    static void AddItemThroughGui(const std::string& id, const std::string& message,
                                  const std::string& audioClip, bool silent);
    static void RemoveItemThroughGui(const std::string& id, const std::string& message,
                                     const std::string& audioClip, bool silent);

    static void Register();
};

} // namespace game
