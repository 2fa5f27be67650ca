// A set on a stepped scene for the set-menu tests: tagged objects made in code (optionally drawn by
// a 16 x 16 sprite from the object's position up and right), the set menu made by the scene
// director, and the pointer driven frame by frame.
#pragma once

#include "tests/input/InputFixture.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/support/TempContent.h"

#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/menus/InteractionMenu.h"
#include "src/menus/InventoryMenu.h"
#include "src/render/RenderComponents.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"
#include "src/ui/SpriteHighlight.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"

#include <map>
#include <string>
#include <vector>

namespace uitest {

using Actions = std::map<std::string, std::vector<std::string>>;

class SetMenuFixture : public InputFixture {
protected:
    SetMenuFixture() : sheet(rendertest::MakeSheet()) {
        // The outline copies are made by instantiating the sprite's object: its types must be known.
        engine::RegisterRenderTypes();
        game::RegisterRenderComponents();
        game::SpriteHighlight::Register();
        // The ring's template holds set tags and the ring itself.
        static const bool registered = [] {
            game::RegisterComponents();
            return true;
        }();
        (void)registered;
        game::TazzleSprite::ClearSharedMaterials();
        game::SetMenu::dialogTypewriter = nullptr;
        game::InteractionMenu::MenuIsOpen = false;
        game::Memory::Set("currentSet", "Bar");
        // The larger ring is the one the default settings ask for ("bigUI").
        content.Write("Menus/InteractionMenu.json", RingTemplate());
        content.Write("Menus/InteractionMenuZarvo.json", RingTemplate());
    }
    ~SetMenuFixture() override {
        game::SetMenu::dialogTypewriter = nullptr;
        game::TazzleSprite::ClearSharedMaterials();
    }

    // A tagged object at `at`; drawn by the 16 x 16 "Walker" sprite when `drawn`.
    game::SetTag* AddObject(const std::string& name, engine::Vector3 at, Actions actions,
                            const std::string& descriptiveName = "", bool drawn = true) {
        engine::Object* object = stepper.Scene().CreateObject(name);
        object->SetPosition(at);
        if (drawn) {
            auto* sprite = object->AddComponent<game::TazzleSprite>();
            sprite->spriteSheet = sheet;
            sprite->SetSprite("Walker");
        }
        auto* tag = object->AddComponent<game::SetTag>();
        tag->ActionList = std::move(actions);
        tag->descriptiveName = descriptiveName;
        return tag;
    }

    // The director's set menu for the action, built and pushed; the frame it needs to get the top.
    game::SetMenu* OpenSetMenu(const std::string& tag, bool ring) {
        game::SceneManager& director = game::SceneManager::Instance();
        director.RebuildSetLists(false);
        built = director.SetMenuMode(tag, false, true, ring);
        menu = director.setMenu.Get();
        Frame();
        return menu;
    }

    void MoveTo(engine::Vector2 at) {
        Frame([at](engine::InputCollector& p) { p.MoveMouse(at); });
    }
    void Tap(engine::Vector2 at) {
        Frame([at](engine::InputCollector& p) { p.PressButton(engine::MouseButton::Left, at); });
        Frame([at](engine::InputCollector& p) { p.ReleaseButton(engine::MouseButton::Left, at); });
    }
    // The centre of the sprite of an object placed at `at`.
    static engine::Vector2 CentreOf(engine::Vector3 at) { return {at.x + 8, at.y + 8}; }
    static engine::Vector2 CentreOf(const engine::Object& object) { return CentreOf(object.Position()); }

    // The selected object's name, "-" without a selection.
    std::string SelectedName() const {
        const auto* item = menu ? menu->Selected() : nullptr;
        return item && item->Item() ? item->Item()->Name() : "-";
    }
    // The number of outline copies shown now.
    std::size_t OutlineCopies() const {
        std::size_t copies = 0;
        for (const auto& highlight : menu->highlights) {
            copies += highlight ? highlight->highlightSprites.size() : 0;
        }
        return copies;
    }
    // The ring's icon of a verb while it is shown, or null.
    engine::Object* Icon(const std::string& verb) const {
        game::InteractionMenu* ring = menu->interactionMenu.Get();
        engine::Object* icon = ring ? ring->GetObject().FindChild("Icon_" + verb) : nullptr;
        return icon != nullptr && icon->ActiveSelf() ? icon : nullptr;
    }
    // The verbs of the icons the ring shows, in menu order.
    std::vector<std::string> ShownVerbs() const {
        std::vector<std::string> verbs;
        if (game::InteractionMenu* ring = menu->interactionMenu.Get()) {
            for (const auto& item : ring->menuItems) {
                verbs.push_back(ring->VerbOf(item->Item()));
            }
        }
        return verbs;
    }

    // A ring like the game's: the icons of look, item, use and talk above, left of, right of and below
    // its origin, 22 units out, with 16 x 16 boxes and no pictures; the directions go round the ring
    // clockwise (look, use, talk, item) with RIGHT and DOWN, and back with LEFT and UP.
    static std::string RingTemplate() {
        const std::vector<std::string> verbs{"look", "item", "use", "talk"};
        const std::map<std::string, std::string> at{
            {"look", "[0, 22, -1]"}, {"item", "[-22, 0, -1]"}, {"use", "[22, 0, -1]"}, {"talk", "[0, -22, -1]"}};
        const std::vector<std::string> clockwise{"look", "use", "talk", "item"};
        const auto around = [&](const std::string& verb, int step) {
            std::size_t k = 0;
            while (clockwise[k] != verb) {
                ++k;
            }
            std::string list;
            for (int j = 1; j <= 3; ++j) {
                list += (j > 1 ? ", " : "") + std::string("\"Icon_") +
                        clockwise[(k + 4 + static_cast<std::size_t>(step * j)) % 4] + "\"";
            }
            return "[" + list + "]";
        };
        std::string icons;
        std::string sprites;
        std::string tagIcons;
        for (const std::string& verb : verbs) {
            const std::string next = around(verb, 1);
            const std::string previous = around(verb, -1);
            icons += std::string(icons.empty() ? "" : ",") + R"({"name": "Icon_)" + verb +
                     R"(", "active": false, "position": )" + at.at(verb) +
                     R"(, "components": [{"type": "BoxCollider2D", "size": [16, 16]}, {"type": "SetTag", )" +
                     R"("manualMenu": {"right": )" + next + R"(, "down": )" + next + R"(, "left": )" + previous +
                     R"(, "up": )" + previous + "}}]}";
            sprites += std::string(sprites.empty() ? "" : ", ") + "\"Icon_" + verb + "\"";
            tagIcons += std::string(tagIcons.empty() ? "" : ", ") + R"({"tag": ")" + verb +
                        R"(", "staticAnim": "idle", "activeAnim": "active", "colliderSize": [16, 16]})";
        }
        return R"({"name": "InteractionMenu", "components": [{"type": "InteractionMenu", "interactionSprites": [)" +
               sprites + R"(], "tagIcons": [)" + tagIcons + R"(]}], "children": [)" + icons + "]}";
    }

    test::TempContent content;
    std::shared_ptr<game::TazzleSpriteSheet> sheet;
    game::SetMenu* menu = nullptr;
    bool built = false;
};

} // namespace uitest
