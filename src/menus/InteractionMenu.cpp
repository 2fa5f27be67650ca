#include "src/menus/InteractionMenu.h"

#include "src/menus/InventoryMenu.h"
#include "src/menus/SetObjectFacts.h"
#include "src/render/SpriteSheetField.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/state/Installed.h"
#include "src/state/LanguageManager.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace game {

void InteractionMenu::Awake() {
    instance = engine::Ref<InteractionMenu>(this);
    SetMenu::Awake();
    tagStrings = VerbPrompts(LanguageManager::Localization());
}

void InteractionMenu::Register() {
    engine::RegisterComponent<InteractionMenu>("InteractionMenu")
        .Extends("SetMenu")
        .Field("iconSize", &InteractionMenu::iconSize)
        .Field("radius", &InteractionMenu::radius)
        .Field("iconSheet", &InteractionMenu::iconSheet);
}

std::vector<std::string> InteractionMenu::VerbsFor(const engine::Component& setObject,
                                                   const std::vector<std::string>& tags) {
    std::vector<std::string> shown;
    for (const std::string& tag : tags) {
        const bool usable = tag == "item" ? InventoryMenu::HasItemsFor(setObject)
                                          : Installed<SetObjectFacts>::Get().HasAction(setObject, tag);
        if (usable) {
            shown.push_back(tag);
        }
    }
    return shown;
}

void InteractionMenu::Launch(engine::Component* _target, const std::vector<std::string>& tags, bool _dpad) {
    ClearIcons();
    target = engine::Ref<engine::Component>(_target);
    verbs = _target != nullptr ? VerbsFor(*_target, tags) : std::vector<std::string>{};
    dpad = _dpad;
    highlighted = -1;
    mouseOverItem = false;
    if (verbs.empty()) {
        return;
    }
    GetObject().SetActive(true);
    // Around the object's hit area when it has one (what the player tapped), else its position.
    engine::Vector3 centre = _target->GetObject().Position();
    if (const auto* area = _target->GetObject().GetComponent<CursorCollider>();
        area && !area->Colliders.empty()) {
        const engine::Vector3 middle = area->Center();
        centre = {middle.x, middle.y, centre.z};
    }
    const engine::Ref<InteractionMenu> self(this);
    for (std::size_t i = 0; i < verbs.size(); ++i) {
        // The first icon above the object, the others clockwise around it.
        const double angle = std::numbers::pi / 2 - 2 * std::numbers::pi * static_cast<double>(i) /
                                                        static_cast<double>(verbs.size());
        engine::Object* icon = GetScene().CreateObject("Icon_" + verbs[i], &GetObject());
        icon->SetPosition({centre.x + radius * static_cast<float>(std::cos(angle)),
                           centre.y + radius * static_cast<float>(std::sin(angle)), centre.z - 1});
        if (iconSheet) {
            auto* sprite = icon->AddComponent<TazzleSprite>();
            sprite->spriteSheet = iconSheet;
            sprite->pivotMode = TazzleSprite::PivotMode::Middle;
            std::string row = "Icon" + verbs[i];
            row[4] = static_cast<char>(std::toupper(static_cast<unsigned char>(row[4])));
            sprite->SetSprite(row);
        }
        auto* box = icon->AddComponent<BoxCollider2D>();
        box->size = iconSize;
        auto* area = icon->AddComponent<CursorCollider>();
        area->Colliders.emplace_back(box);
        area->ActiveRegion = activeRegion;
        const int index = static_cast<int>(i);
        area->OnMouseEnter = [self, index](engine::Object&) {
            if (self) {
                self->OnIconPointed(index);
            }
        };
        area->OnMouseOver = area->OnMouseEnter;
        area->OnMouseExit = [self, index](engine::Object&) {
            if (self) {
                self->OnIconLeft(index);
            }
        };
        area->OnMouseClick = [self, verb = verbs[i]](engine::Object&) {
            // The tap that opened the ring reaches the icons made during it: only an open ring on
            // top of the stack takes a choice.
            if (self && self->InputEnabled()) {
                self->Choose(verb);
            }
        };
        icons.emplace_back(icon);
    }
    MenuIsOpen = true;
    // From directions the first icon is highlighted at once; by the pointer it waits to be pointed at.
    if (dpad) {
        HighlightVerb(0);
    }
    MenuManager::PushMenuNextFrame(this);
}

void InteractionMenu::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled() || verbs.empty()) {
        return;
    }
    if (Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::BACK_NO_KB))) {
        if (onExited) {
            onExited();
        } else {
            Complete();
        }
        return;
    }
    const int count = static_cast<int>(verbs.size());
    const int from = std::max(highlighted, 0);
    if (Any(inputEvent.Flags & (InputFlag::RIGHT | InputFlag::DOWN | InputFlag::RIGHT_SHOULDER))) {
        HighlightVerb(highlighted < 0 ? 0 : (from + 1) % count);
        PlayEffect(toggleSound);
    } else if (Any(inputEvent.Flags & (InputFlag::LEFT | InputFlag::UP | InputFlag::LEFT_SHOULDER))) {
        HighlightVerb(highlighted < 0 ? 0 : (from + count - 1) % count);
        PlayEffect(toggleSound);
    }
    if (inputEvent.HasFlag(InputFlag::SELECT)) {
        Choose(verbs[static_cast<std::size_t>(std::max(highlighted, 0))]);
    }
}

void InteractionMenu::Choose(const std::string& verb) {
    PlayEffect(confirmSound);
    if (onSelect) {
        // Copied: the callback usually completes the ring, which may replace it.
        const auto callback = onSelect;
        callback(verb);
    }
}

void InteractionMenu::ClearIcons() {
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

void InteractionMenu::Complete() {
    ClearIcons();
    verbs.clear();
    highlighted = -1;
    mouseOverItem = false;
    menuItems.clear();
    selected = nullptr;
    if (MenuManager::ActiveMenu() == this) {
        MenuManager::PopMenu();
    } else {
        SetInputEnabled(false);
    }
    GetObject().SetActive(false);
    MenuIsOpen = false;
}

} // namespace game
