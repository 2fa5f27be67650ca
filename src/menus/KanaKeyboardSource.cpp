/*
 * Hands out the one shared keyboard, loading it on first need. A keyboard the director already has
 * is returned at once; otherwise the template is loaded, instantiated and searched for its
 * BetterKeyboardMenu, which is given to the director so that the next call finds it.
 */
#include "src/menus/KanaKeyboardSource.h"

#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/ScreenDirector.h"
#include "src/state/Installed.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

namespace game {

BetterKeyboardMenu* KanaKeyboard(engine::Scene& scene, engine::Object* fallbackParent, const std::string& asker) {
    ScreenDirector& director = Installed<ScreenDirector>::Get();
    if (BetterKeyboardMenu* keyboard = director.Keyboard()) {
        return keyboard;
    }
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    // Without a current Resources, source is null as well, so both cases end in the same warning.
    const auto source = resources != nullptr ? resources->Load<engine::Template>(KANA_KEYBOARD_TEMPLATE) : nullptr;
    if (!source) {
        engine::LogWarning("--- " + asker + ": no template at \"" + std::string(KANA_KEYBOARD_TEMPLATE) +
                           "\"; no keyboard opens");
        return nullptr;
    }
    engine::Object* gui = director.GuiRoot();
    engine::Object* copy = scene.Instantiate(*source, gui != nullptr ? gui : fallbackParent);
    auto* keyboard = copy->GetComponentInChildren<BetterKeyboardMenu>(true);
    if (keyboard == nullptr) {
        engine::LogWarning("--- " + asker + ": the template \"" + std::string(KANA_KEYBOARD_TEMPLATE) +
                           "\" has no BetterKeyboardMenu; no keyboard opens");
        // The copy is of no use without its keyboard, so it goes again instead of staying in the
        // scene.
        scene.Destroy(copy);
        return nullptr;
    }
    director.SetKeyboard(keyboard);
    return keyboard;
}

} // namespace game
