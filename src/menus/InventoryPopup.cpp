/*
 * Changes which items the player holds and tells the player about it. AddItem, RemoveItem and
 * ReplaceItem write the item variables in Memory first and stop there when silent; otherwise they
 * pass a message to SetItem, which fills and opens the box, pauses the game and queues the pop-up
 * on the MenuManager. HandleInput undoes that: it hides the box, takes the menu off and lifts the
 * pause. The static ThroughGui versions find the pop-up through the scene director and fall back
 * to writing the variables alone. The default messages come from ItemChangeText and
 * ItemReplacedText.
 */
#include "src/menus/InventoryPopup.h"

#include "src/audio/AudioManager.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/ItemChangeText.h"
#include "src/menus/ScreenDirector.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/state/TagFieldResult.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/templates/ComponentRegistry.h"

#include <cmath>

namespace game {
namespace {

// The catalogue's name of the item; an id the catalogue lacks shows as itself, so the player still
// reads which item changed.
std::string ItemName(const std::string& id) {
    if (const InventoryMenu::InventoryItem* item = InventoryMenu::GetInventoryItemByID(id)) {
        return item->itemName;
    }
    engine::LogWarning("--- inventory pop-up: the item " + id + " is not in the catalogue; its id is shown");
    return id;
}

// An empty clip name means the caller chose no sound, and the fallback plays in its place.
void PlayClip(const std::string& audioClip, const char* fallback) {
    AudioManager::Instance().PlaySound(audioClip.empty() ? std::string(fallback) : audioClip, 1);
}

} // namespace

void InventoryPopup::Register() {
    engine::RegisterComponent<InventoryPopup>("InventoryPopup")
        .Extends("Menu")
        .Field("sprite", &InventoryPopup::sprite)
        .Field("loadBox", &InventoryPopup::loadBox)
        .Field("text", &InventoryPopup::text);
}

void InventoryPopup::Awake() {
    Menu::Awake();
    Installed<ScreenDirector>::Get().SetItemPopup(this);
    Show(false);
}

float InventoryPopup::Now() const {
    return static_cast<float>(GetTime().Now());
}

// Switches the children and leaves this component's own object alone, and keeps shown in step with
// them for IsShown.
void InventoryPopup::Show(bool visible) {
    shown = visible;
    for (engine::Object* child : GetObject().Children()) {
        child->SetActive(visible);
    }
}

// ---- Giving and taking ----------------------------------------------------------------------------------

void InventoryPopup::AddItem(const std::string& id, const std::optional<std::string>& message,
                             const std::string& audioClip, bool silent) {
    // The variable is written before the silent check, so a silent change is stored just like a
    // shown one.
    Memory::Set(id, true);
    if (silent) {
        return;
    }
    // value_or evaluates its argument in either case, so ItemName looks the id up, and logs its
    // warning for an unknown one, even when a message is given.
    SetItem(id, message.value_or(ItemChangeText(ItemChange::Added, ItemName(id))));
    PlayClip(audioClip, "Happy");
}

void InventoryPopup::RemoveItem(const std::string& id, const std::optional<std::string>& message,
                                const std::string& audioClip, bool silent) {
    Memory::Set(id, false);
    if (silent) {
        return;
    }
    SetItem(id, message.value_or(ItemChangeText(ItemChange::Removed, ItemName(id))));
    PlayClip(audioClip, "LoseItem");
    CheckSetMenu(id);
}

void InventoryPopup::ReplaceItem(const std::string& id0, const std::string& id1,
                                 const std::optional<std::string>& message, const std::string& audioClip,
                                 bool silent) {
    // The old item goes first and the new one second, so if both ids are the same the item ends up
    // held.
    Memory::Set(id0, false);
    Memory::Set(id1, true);
    if (silent) {
        return;
    }
    SetItem(id1, message.value_or(ItemReplacedText(ItemName(id0), ItemName(id1))));
    PlayClip(audioClip, "Happy");
    // Checks the item that went away, not the one now shown, since the set menu may still be in
    // the mode for using it.
    CheckSetMenu(id0);
}

void InventoryPopup::CheckSetMenu(const std::string& id) {
    const InventoryMenu::InventoryItem* item = InventoryMenu::GetInventoryItemByID(id);
    ScreenDirector& director = Installed<ScreenDirector>::Get();
    const SetMenu* setMenu = director.CurrentSetMenu();
    if (item == nullptr || setMenu == nullptr) {
        return;
    }
    // The mode is the part of spriteName before its first comma: "coin,2" gives "coin". Without a
    // comma find returns npos and substr keeps the whole name.
    const std::string mode = item->spriteName.substr(0, item->spriteName.find(','));
    // An empty mode is ruled out first, because it would match a set menu whose currentTag is
    // empty too.
    if (!mode.empty() && mode == setMenu->currentTag) {
        director.SetMenuMode("", false, false, false);
    }
}

void InventoryPopup::SetItem(const std::string& id, const std::string& message) {
    ScreenDirector& director = Installed<ScreenDirector>::Get();
    InventoryMenu* inventory = director.Inventory();
    if (inventory != nullptr) {
        inventory->SetVisible(false);
    }
    // HandleInput measures its dismiss delay from this moment, so each opening starts the delay
    // afresh.
    _creationTime = Now();
    Show(true);
    if (sprite != nullptr) {
        if (const InventoryMenu::InventoryItem* item = InventoryMenu::GetInventoryItemByID(id)) {
            const InventoryMenu::ItemPicture picture = InventoryMenu::ResolveSprite(*item);
            sprite->SetSprite(picture.row);
            if (!picture.animation.empty()) {
                sprite->PlayNamedAnimation(picture.animation);
            }
        }
        // This one id also starts the "play" animation, after any picture the catalogue gave, and
        // does so even if the catalogue lacks it.
        if (id == "$maplocation") {
            sprite->PlayNamedAnimation("play");
        }
    }
    if (text != nullptr) {
        text->SetText(message);
        // Centred on the pop-up, on whole pixels: an odd width needs the extra half unit.
        const float width = text->GetMesh() ? text->GetMesh()->Bounds().width : 0.0f;
        // A width of 30 gives 2 - 15 = -13 and a width of 31 gives 2.5 - 15.5 = -13, so both land
        // on a whole unit.
        const bool odd = static_cast<long>(std::trunc(width)) % 2 != 0;
        engine::Vector3 at = text->GetObject().LocalPosition();
        at.x = (odd ? 2.5f : 2.0f) - width / 2;
        text->GetObject().SetLocalPosition(at);
    }
    if (loadBox != nullptr) {
        loadBox->PlayNamedAnimation("loadBoxAni");
    }
    if (inventory != nullptr) {
        // The callers in this class have already changed the item's variable by now, so the
        // refresh runs against the new state.
        inventory->Refresh();
    }
    director.SetPaused(true);
    MenuManager::PushMenuNextFrame(this);
    engine::Log("--- item pop-up: " + message);
}

// ---- Dismissing -----------------------------------------------------------------------------------------

InputFlag InventoryPopup::InputFlags() const {
    return InputFlag::SELECT | InputFlag::TAP | InputFlag::BACK | InputFlag::BACK_NO_KB;
}

void InventoryPopup::HandleInput(const InputEvent& inputEvent) {
    // The comparison includes the limit, so at exactly DismissDelay seconds after opening input is
    // still ignored.
    if (!InputEnabled() || Now() - _creationTime <= DismissDelay) {
        return;
    }
    if (!inputEvent.HasFlag(InputFlag::SELECT) && !inputEvent.HasFlag(InputFlag::TAP)) {
        return;
    }
    if (sprite != nullptr) {
        sprite->StopAnimation();
    }
    Show(false);
    MenuManager::PopMenuIf(this);
    Installed<ScreenDirector>::Get().SetPaused(false);
    engine::Log("--- item pop-up closed: " + (text != nullptr ? text->Text() : std::string()));
}

std::optional<std::string> InventoryPopup::MessageOf(const TagFieldResult& fields) {
    if (!fields.Has("message")) {
        return std::nullopt;
    }
    return fields.Text("message");
}

// ---- Without a GUI --------------------------------------------------------------------------------------

namespace {

// The loaded GUI's pop-up. Without a director there is no GUI either (a menu's tag run in a bare test
// scene), and the item is stored all the same.
InventoryPopup* GuiPopup() {
    ScreenDirector* director = Installed<ScreenDirector>::GetOrNull();
    return director != nullptr ? director->ItemPopup() : nullptr;
}

} // namespace

// With no pop-up to show, message, audioClip and silent have no effect and just the variable is
// written.
void InventoryPopup::AddItemThroughGui(const std::string& id, const std::optional<std::string>& message,
                                       const std::string& audioClip, bool silent) {
    if (InventoryPopup* popup = GuiPopup()) {
        popup->AddItem(id, message, audioClip, silent);
    } else {
        Memory::Set(id, true);
    }
}

void InventoryPopup::RemoveItemThroughGui(const std::string& id, const std::optional<std::string>& message,
                                          const std::string& audioClip, bool silent) {
    if (InventoryPopup* popup = GuiPopup()) {
        popup->RemoveItem(id, message, audioClip, silent);
    } else {
        Memory::Set(id, false);
    }
}

void InventoryPopup::ReplaceItemThroughGui(const std::string& id0, const std::string& id1,
                                           const std::optional<std::string>& message,
                                           const std::string& audioClip, bool silent) {
    if (InventoryPopup* popup = GuiPopup()) {
        popup->ReplaceItem(id0, id1, message, audioClip, silent);
    } else {
        Memory::Set(id0, false);
        Memory::Set(id1, true);
    }
}

} // namespace game
