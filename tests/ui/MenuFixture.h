// Menus on a stepped scene with the silent sound service, for the menu tests: a menu that writes its
// push and pop notifications to a journal, and the effects the menus play ("toggle", "confirm").
#pragma once

#include "src/render/RenderComponents.h"
#include "src/ui/Menu.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"
#include "tests/audio/AudioFixture.h"

#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"

#include <string>
#include <vector>

namespace menutest {

// A menu that says when it is pushed, popped and redrawn.
class JournalMenu : public game::Menu {
public:
    std::vector<std::string>* journal = nullptr;
    bool canPush = true;

    void OnPush() override { Note("push"); }
    void OnPop() override { Note("pop"); }
    bool CanPush() override { return canPush; }

private:
    void Note(const char* what) {
        if (journal) {
            journal->push_back(GetObject().Name() + ":" + what);
        }
    }
};

// Template types of the menus, registered once per test program.
inline void RegisterMenuTypes() {
    static const bool registered = [] {
        engine::RegisterRenderTypes();
        game::RegisterRenderComponents();
        game::Menu::Register();
        game::TextMenu::Register();
        return true;
    }();
    (void)registered;
}

class MenuFixture : public audiotest::AudioFixture {
protected:
    MenuFixture() {
        RegisterMenuTypes();
        for (const char* effect : {"Audio/SFX/toggle", "Audio/SFX/confirm", "Audio/SFX/step"}) {
            WriteClip(effect, 0.2);
        }
    }

    JournalMenu* MakeMenu(const std::string& name) {
        engine::Object* object = stepper.Scene().CreateObject(name);
        auto* menu = object->AddComponent<JournalMenu>();
        menu->journal = &journal;
        return menu;
    }

    // The clip names of every channel playing now, in channel order.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (int channel = 0; channel < game::AudioManager::MAX_CHANNELS; ++channel) {
            if (audio->Source(channel) != nullptr && audio->clipIsPlaying(channel)) {
                names.push_back(ClipOn(channel));
            }
        }
        return names;
    }
    void StopSounds() {
        for (int channel = 0; channel < game::AudioManager::MAX_CHANNELS; ++channel) {
            if (auto* source = audio->Source(channel)) {
                source->Stop();
            }
        }
    }

    // The names of the enabled registered menus.
    std::vector<std::string> EnabledMenus() const {
        std::vector<std::string> names;
        for (game::Menu* menu : game::MenuManager::RegisteredMenus()) {
            if (menu != nullptr && menu->InputEnabled()) {
                names.push_back(menu->GetObject().Name());
            }
        }
        return names;
    }
    // The stack from bottom to top by object name ("-" for a destroyed entry).
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (game::Menu* menu : game::MenuManager::Stack()) {
            names.push_back(menu != nullptr ? menu->GetObject().Name() : "-");
        }
        return names;
    }

    std::vector<std::string> journal;
};

using Names = std::vector<std::string>;

} // namespace menutest
