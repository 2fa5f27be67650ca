// The menu stack: every registered menu and a stack of active menus, of which only the top is
// enabled and so takes input. Opening a screen pushes its menu; closing it pops it and hands the
// input back to the menu below.
//
// Menus register and unregister themselves (Menu's creation and destruction steps); a set load
// clears the registry. The stack may hold a menu twice and may hold menus destroyed since they were
// pushed; pops and the tidy-up skip those. All operations are static and run on the game thread.
#pragma once

#include "src/state/Manager.h"

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Menu;

class MenuManager : public Manager {
public:
    static constexpr std::string_view ObjectName = "MenuManager";
    static MenuManager& Instance() { return GetInstance<MenuManager>(); }

    void Init() override;

    // Called by a menu's creation step: listed (again, when it already is), named after its
    // object, marked registered, disabled.
    static void RegisterMenu(Menu* menu);
    // Called by a menu's destruction step: popped when on top, taken out of the registry, the links
    // of every other menu to it dropped, its name forgotten.
    static void UnregisterMenu(Menu* menu);
    // Makes the menu the only enabled menu and the top of the stack, lifting it when it lies lower.
    // A menu that is not registered changes nothing but the tidy-up.
    static void PushMenu(Menu* menu);
    // Pushes the menu at the end of the current frame, after the input dispatch and drawing; dropped
    // when the menu is destroyed (or on its way out) by then.
    static void PushMenuNextFrame(Menu* menu);
    // Removes the top (and further entries of it) and enables the menu below.
    static void PopMenu();
    // Pops when the menu is the top; otherwise only disables it where it lies.
    static void PopMenuIf(Menu* menu);
    // Takes every entry of the menu out of the stack wherever it lies, for a screen that closes for
    // good while another menu stands above it (a dialogue's choices over a finished puzzle): it must
    // not take input again when that menu pops. When it was the top, the menu below takes input.
    static void RemoveMenu(Menu* menu);
    // The top of the stack, or nullptr when it is empty (or the top was destroyed).
    static Menu* ActiveMenu();
    // The registered menu of that object name, or nullptr.
    static Menu* NameToMenu(std::string_view menuName);
    // Tidies the stack, disables every menu, enables this one and pushes it, without notifications
    // and without lifting an earlier entry. Nothing for nullptr or a menu not registered.
    static void GoToMenu(Menu* menu);
    // Unregisters every registered menu. The scene director calls it at the start of a set load.
    static void ClearMenus();

    // Read access for tests and diagnostics: the registry in registration order and the stack from
    // bottom to top (destroyed entries as nullptr).
    static std::vector<Menu*> RegisteredMenus();
    static std::vector<Menu*> Stack();

private:
    // An entry keeps the address for identity (a menu being destroyed no longer answers its Ref)
    // and the Ref for whether it still exists.
    struct Entry {
        Menu* menu = nullptr;
        engine::Ref<Menu> ref;
        // The object's name when registered; the current name while the menu lives.
        std::string name;
        bool Alive() const;
        std::string Name() const;
    };

    // The bound service, or nullptr when none lives (nothing can be registered then).
    static MenuManager* Live();
    static bool IsRegistered(const Menu* menu);
    static void DeactivateMenus();
    static void UpdateActiveMenus();
    static void Unregister(Menu* menu);
    engine::Routine PushAtEndOfFrame(Entry entry);

    std::vector<Entry> menus;
    std::vector<Entry> activeMenus;
    std::map<std::string, Entry, std::less<>> menusByName;

};

} // namespace game
