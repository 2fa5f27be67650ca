// The GUI's item pop-up on a stepped scene with the silent sound service, a catalogue file of three
// items and the clips the pop-up plays, for the inventory tests.
#pragma once

#include "src/flow/SceneManager.h"
#include "src/flow/ScreenLayerLinks.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/ui/MenuManager.h"
#include "tests/audio/AudioFixture.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/render/text/TextFixtures.h"

#include "engine/core/Object.h"

#include <string>

namespace menustest {

// The catalogue: a picture with an animation, a four-field line and a picture held in a variable.
inline constexpr std::string_view kCatalogue = "$key\tWalker,walk\tKey\tLook.\tuseKey\n"
                                               "$coin\tWalker\tCoin\tLook.\n"
                                               "$map\t$mapPicture\tMap\tLook.\tuseMap";

class PopupFixture : public audiotest::AudioFixture {
protected:
    PopupFixture() {
        // The director's side of the lower folders' interfaces, as start-up installs it.
        game::InstallScreenLayerLinks();
        game::InventoryMenu::ResetCatalogue();
        content.Write("Dialogs/en/data/inventory.txt", kCatalogue);
        for (const char* clip : {"Happy", "LoseItem", "Ding"}) {
            WriteClip(std::string("Audio/SFX/") + clip, 0.5);
        }
        engine::Object* object = stepper.Scene().CreateObject("ItemPopup");
        engine::Object* picture = stepper.Scene().CreateObject("Picture", object);
        engine::Object* words = stepper.Scene().CreateObject("Text", object);
        words->SetLocalPosition({7, -16, 0});
        popup = object->AddComponent<game::InventoryPopup>();
        popup->sprite = picture->AddComponent<game::TazzleSprite>();
        popup->sprite->spriteSheet = rendertest::MakeSheet();
        popup->text = words->AddComponent<game::TazzleText>();
        popup->text->spriteSheet = texttest::MakeFont();
        popup->text->textKerning = 1;
        director = &game::SceneManager::Instance();
        // As a set load takes it from the GUI layout.
        director->inventoryPopup = popup;
        director->Paused = false;
        stepper.Step();
    }
    ~PopupFixture() override {
        game::InventoryMenu::ResetCatalogue();
        director->Paused = false;
    }

    // Whether a clip of that name is playing on some channel.
    bool Plays(const std::string& clip) const { return audio->FindClipForSound(clip, true) >= 0; }
    bool Shown() const { return popup->IsShown() && popup->text->GetObject().ActiveSelf(); }
    std::string Message() const { return popup->text->Text(); }
    void Tap() { popup->HandleInput(game::InputEvent(game::InputFlag::TAP)); }

    game::InventoryPopup* popup = nullptr;
    game::SceneManager* director = nullptr;
};

} // namespace menustest
