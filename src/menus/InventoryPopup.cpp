#include "src/menus/InventoryPopup.h"

#include "src/audio/AudioManager.h"
#include "src/flow/SceneManager.h"
#include "src/state/Memory.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {
namespace {

void Give(const std::string& id, bool has, const std::string& audioClip, const char* fallbackClip,
          bool silent) {
    Memory::Set(id, has);
    if (!silent) {
        AudioManager::Instance().PlaySound(audioClip.empty() ? std::string(fallbackClip) : audioClip, 1);
    }
}

} // namespace

void InventoryPopup::Register() {
    engine::RegisterComponent<InventoryPopup>("InventoryPopup");
}

void InventoryPopup::AddItem(const std::string& id, const std::string&, const std::string& audioClip,
                             bool silent) {
    Give(id, true, audioClip, "Happy", silent);
}

void InventoryPopup::RemoveItem(const std::string& id, const std::string&, const std::string& audioClip,
                                bool silent) {
    Give(id, false, audioClip, "LoseItem", silent);
}

void InventoryPopup::AddItemThroughGui(const std::string& id, const std::string& message,
                                       const std::string& audioClip, bool silent) {
    if (InventoryPopup* popup = SceneManager::Instance().inventoryPopup.Get()) {
        popup->AddItem(id, message, audioClip, silent);
    } else {
        Memory::Set(id, true);
    }
}

void InventoryPopup::RemoveItemThroughGui(const std::string& id, const std::string& message,
                                          const std::string& audioClip, bool silent) {
    if (InventoryPopup* popup = SceneManager::Instance().inventoryPopup.Get()) {
        popup->RemoveItem(id, message, audioClip, silent);
    } else {
        Memory::Set(id, false);
    }
}

} // namespace game
