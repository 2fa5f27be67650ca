#include "src/menus/InventoryMenu.h"

#include "src/menus/SetObjectFacts.h"
#include "src/render/SpriteSheetField.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void InventoryMenu::InventoryItem::DescribeFields(engine::RecordTable<InventoryItem>& table) {
    table.Field("id", &InventoryItem::id)
        .Field("action", &InventoryItem::action)
        .Field("itemName", &InventoryItem::itemName)
        .Field("spriteName", &InventoryItem::spriteName)
        .Field("menu", &InventoryItem::menu);
}

void InventoryMenu::Register() {
    engine::RegisterComponent<InventoryMenu>("InventoryMenu")
        .Extends("SetMenu")
        .Field("catalogue", &InventoryMenu::catalogue)
        .Field("iconSize", &InventoryMenu::iconSize)
        .Field("itemSheet", &InventoryMenu::itemSheet);
}

void InventoryMenu::Awake() {
    instance = engine::Ref<InventoryMenu>(this);
    SetMenu::Awake();
}

std::vector<InventoryMenu::InventoryItem> InventoryMenu::ItemsFor(const engine::Component& setObject) const {
    std::vector<InventoryItem> usable;
    SetObjectFacts& facts = Installed<SetObjectFacts>::Get();
    for (const InventoryItem& item : Catalogue()) {
        if (!item.id.empty() && Memory::Get(item.id, false).ToBool() &&
            facts.HasAction(setObject, item.action)) {
            usable.push_back(item);
        }
    }
    return usable;
}

bool InventoryMenu::HasItemsFor(const engine::Component& setObject) {
    const InventoryMenu* inventory = singleton();
    return inventory != nullptr && !inventory->ItemsFor(setObject).empty();
}

void InventoryMenu::Create(engine::Component* setObject) {
    ClearIcons();
    shown = setObject != nullptr ? ItemsFor(*setObject) : std::vector<InventoryItem>{};
    isVisible = true;
    GetObject().SetActive(true);
    const engine::Vector3 origin = GetObject().Position();
    const engine::Ref<InventoryMenu> self(this);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::Object* icon = GetScene().CreateObject("Item_" + shown[i].id, &GetObject());
        icon->SetPosition({origin.x + iconSize.x * (static_cast<float>(i) + 0.5f), origin.y, origin.z - 1});
        if (itemSheet) {
            auto* sprite = icon->AddComponent<TazzleSprite>();
            sprite->spriteSheet = itemSheet;
            sprite->pivotMode = TazzleSprite::PivotMode::Middle;
            const ItemPicture picture = ResolveSprite(shown[i]);
            sprite->SetSprite(picture.row);
            if (!picture.animation.empty()) {
                sprite->PlayNamedAnimation(picture.animation);
            }
        }
        auto* box = icon->AddComponent<BoxCollider2D>();
        box->size = iconSize;
        auto* area = icon->AddComponent<CursorCollider>();
        area->Colliders.emplace_back(box);
        area->OnMouseClick = [self, word = shown[i].action](engine::Object&) {
            // Only the inventory on top of the stack takes a choice, never the tap that opened it.
            if (self && self->InputEnabled() && self->onSelect) {
                const auto callback = self->onSelect;
                callback(word);
            }
        };
        icons.emplace_back(icon);
    }
    MenuManager::PushMenuNextFrame(this);
}

void InventoryMenu::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled() || !isVisible) {
        return;
    }
    if (Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::BACK_NO_KB))) {
        if (onExited) {
            const auto callback = onExited;
            callback();
        } else {
            Complete(false);
        }
    }
}

void InventoryMenu::Complete(bool clearText) {
    if (clearText && dialogTypewriter != nullptr) {
        dialogTypewriter->ClearText();
    }
    ClearIcons();
    shown.clear();
    StartRoutine(PopAtEndOfFrame());
}

engine::Routine InventoryMenu::PopAtEndOfFrame() {
    // Hidden and popped at the end of this frame: before the menu that the chosen item's action
    // pushes at the end of the same frame (its dialogue), so the inventory is not left in the stack
    // under that menu, to take the input back when it closes.
    co_await engine::EndOfFrame();
    isVisible = false;
    MenuManager::PopMenuIf(this);
}

void InventoryMenu::ClearIcons() {
    for (const auto& icon : icons) {
        if (engine::Object* object = icon.Get()) {
            if (auto* area = object->GetComponent<CursorCollider>()) {
                area->SetActive(false);
            }
            GetScene().Destroy(object);
        }
    }
    icons.clear();
}

} // namespace game
