/*
 * Tracks which menus exist and which one takes input, using a registry list, a name map beside it
 * and a stack of active entries. A menu has to be registered before a push accepts it; the push
 * disables the other registered menus and notifies the old and new top, and a pop hands input back
 * to the nearest live entry below. Entries are matched by address, and an entry's pointer is
 * followed only once its Ref shows that the menu still lives. OnPop, OnPush and SetInputEnabled
 * are virtual and may call back in here, so entries and lists are copied before such calls.
 */
#include "src/ui/MenuManager.h"

#include "src/ui/Menu.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <unordered_set>

namespace game {
namespace {

// A menu whose object, or one of its parents, is to be destroyed at the end of this frame counts
// as gone already: a push asked for before the destroy must not bring it back.
bool OnItsWayOut(const Menu& menu) {
    for (const engine::Object* object = &menu.GetObject(); object != nullptr; object = object->Parent()) {
        if (object->IsDestroyed() || object->IsDestroyPending()) {
            return true;
        }
    }
    return false;
}

} // namespace

// Needs both tests: the Ref may be empty, or it may still give a menu that is already marked
// destroyed.
bool MenuManager::Entry::Alive() const {
    const Menu* live = ref.Get();
    return live != nullptr && !live->IsDestroyed();
}

std::string MenuManager::Entry::Name() const {
    return Alive() ? menu->GetObject().Name() : name;
}

// Forgets everything silently: no menu hears OnPop, is disabled or has its registeredAsMenu flag
// reset.
void MenuManager::Init() {
    menus.clear();
    activeMenus.clear();
    menusByName.clear();
}

// A service that is still bound but already destroyed counts as none, so callers need only one
// null test.
MenuManager* MenuManager::Live() {
    MenuManager* bound = GetInstanceOrNull<MenuManager>();
    return bound != nullptr && !bound->IsDestroyed() ? bound : nullptr;
}

// Compares addresses without following the pointer, so it also works for a menu in the middle of
// its destruction. nullptr gives false, because RegisterMenu lets no null entry in.
bool MenuManager::IsRegistered(const Menu* menu) {
    MenuManager* self = Live();
    if (self == nullptr) {
        return false;
    }
    const auto& list = self->menus;
    return std::any_of(list.begin(), list.end(), [menu](const Entry& e) { return e.menu == menu; });
}

void MenuManager::RegisterMenu(Menu* menu) {
    if (ShuttingDown() || menu == nullptr) {
        return;
    }
    MenuManager& self = Instance();
    Entry entry{menu, engine::Ref<Menu>(menu), menu->GetObject().Name()};
    self.menus.push_back(entry);
    // The map keeps one entry per name: when two menus share a name, the one registered later is
    // the one NameToMenu finds.
    self.menusByName[entry.name] = entry;
    menu->registeredAsMenu = true;
    menu->SetInputEnabled(false);
}

void MenuManager::UnregisterMenu(Menu* menu) {
    if (ShuttingDown()) {
        return;
    }
    Unregister(menu);
}

void MenuManager::Unregister(Menu* menu) {
    // Without a live service (the scene is being torn down) there is no registry to leave.
    MenuManager* live = Live();
    if (live == nullptr) {
        return;
    }
    MenuManager& self = *live;
    auto found =
        std::find_if(self.menus.begin(), self.menus.end(), [menu](const Entry& e) { return e.menu == menu; });
    if (found == self.menus.end()) {
        return;
    }
    // Popping first hands input to the menu below while this one is still listed. Entries lying
    // lower stay in the stack and are dropped when a pop or the tidy-up reaches them.
    if (!self.activeMenus.empty() && self.activeMenus.back().menu == menu) {
        PopMenu();
    }
    const Entry removed = *found;
    self.menus.erase(std::find_if(self.menus.begin(), self.menus.end(),
                                  [menu](const Entry& e) { return e.menu == menu; }));
    // Copied: a menu dropping its link may not change the registry, but stay safe if it does.
    const std::vector<Entry> remaining = self.menus;
    for (const Entry& other : remaining) {
        if (other.Alive()) {
            other.menu->UnlinkMenu(menu);
        }
    }
    self.menusByName.erase(removed.Name());
    // A menu in its destruction step no longer answers its Ref, so the flag is reset only on one
    // that lives on.
    if (removed.Alive()) {
        menu->registeredAsMenu = false;
    }
}

void MenuManager::DeactivateMenus() {
    // Works on a copy, since SetInputEnabled redraws the menu and a derived redraw could change
    // the registry.
    const std::vector<Entry> list = Live() != nullptr ? Live()->menus : std::vector<Entry>{};
    for (const Entry& entry : list) {
        if (entry.Alive()) {
            entry.menu->SetInputEnabled(false);
        }
    }
}

void MenuManager::PushMenu(Menu* menu) {
    if (ShuttingDown()) {
        return;
    }
    MenuManager* live = Live();
    if (live == nullptr) {
        return;
    }
    MenuManager& self = *live;
    if (menu != nullptr && IsRegistered(menu)) {
        DeactivateMenus();
        menu->SetInputEnabled(true);
        auto& stack = self.activeMenus;
        if (!stack.empty()) {
            // Copied because the pop_back below would destroy the entry while it is still being
            // compared. The old top hears OnPop while it is still on the stack, even when it is
            // the menu being pushed again.
            const Entry top = stack.back();
            if (top.Alive()) {
                top.menu->OnPop();
            }
            if (top.menu == menu) {
                stack.pop_back();
            }
        }
        // Lifting: the entries above the menu keep their order below it.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            // At most one lower entry is lifted, the one nearest the top. With A, B, C from bottom
            // to top, pushing A gives B, C, A. A reverse iterator's base() lies one past its
            // element, hence the std::next before erasing.
            if (it->menu == menu) {
                stack.erase(std::next(it).base());
                break;
            }
        }
        // OnPush runs before the entry is added, so ActiveMenu called from inside it does not yet
        // give this menu.
        menu->OnPush();
        stack.push_back(Entry{menu, engine::Ref<Menu>(menu), menu->GetObject().Name()});
    }
    UpdateActiveMenus();
}

void MenuManager::PushMenuNextFrame(Menu* menu) {
    if (menu == nullptr) {
        return;
    }
    MenuManager& self = Instance();
    self.StartRoutine(self.PushAtEndOfFrame(Entry{menu, engine::Ref<Menu>(menu), menu->GetObject().Name()}));
}

// The entry is taken by value so that the suspended routine owns its copy; a reference to the
// caller's temporary would dangle after the wait.
engine::Routine MenuManager::PushAtEndOfFrame(Entry entry) {
    co_await engine::EndOfFrame();
    if (entry.Alive() && !OnItsWayOut(*entry.menu)) {
        PushMenu(entry.menu);
    }
}

void MenuManager::PopMenu() {
    if (ShuttingDown()) {
        return;
    }
    MenuManager* live = Live();
    if (live == nullptr || live->activeMenus.empty()) {
        return;
    }
    auto& stack = live->activeMenus;
    const Entry top = stack.back();
    // A menu being destroyed hears no OnPop: it has nothing left to hide.
    if (top.Alive()) {
        top.menu->OnPop();
    }
    stack.pop_back();
    if (top.Alive()) {
        top.menu->SetInputEnabled(false);
    }
    // Drops repeats directly below and destroyed menus, so the next top can be used. A, B, B
    // becomes A, while A, B, A becomes A, B because the search stops at the first other live menu.
    while (!stack.empty() && (stack.back().menu == top.menu || !stack.back().Alive())) {
        stack.pop_back();
    }
    if (!stack.empty()) {
        Menu* below = stack.back().menu;
        below->SetInputEnabled(true);
        below->OnPush();
    }
}

void MenuManager::PopMenuIf(Menu* menu) {
    MenuManager* live = Live();
    if (live != nullptr && !live->activeMenus.empty() && live->activeMenus.back().menu == menu) {
        PopMenu();
    } else if (menu != nullptr) {
        // The entry stays in the stack, so a later pop that uncovers it enables the menu again;
        // RemoveMenu prevents that.
        menu->SetInputEnabled(false);
    }
}

void MenuManager::RemoveMenu(Menu* menu) {
    MenuManager* live = Live();
    if (live == nullptr || menu == nullptr) {
        return;
    }
    auto& stack = live->activeMenus;
    if (!stack.empty() && stack.back().menu == menu) {
        PopMenu();
    }
    // Clears the entries a pop leaves further down: removing A from A, B, A first pops to A, B
    // with B enabled, then leaves B. A menu that was not on top goes without an OnPop. It stays
    // registered and can be pushed again.
    std::erase_if(stack, [menu](const Entry& entry) { return entry.menu == menu; });
    menu->SetInputEnabled(false);
}

Menu* MenuManager::ActiveMenu() {
    MenuManager* live = Live();
    if (live == nullptr || live->activeMenus.empty() || !live->activeMenus.back().Alive()) {
        return nullptr;
    }
    return live->activeMenus.back().menu;
}

Menu* MenuManager::NameToMenu(std::string_view menuName) {
    MenuManager* live = Live();
    if (ShuttingDown() || live == nullptr) {
        return nullptr;
    }
    const auto& byName = live->menusByName;
    // The key is the name the object had at registration; the map's std::less<> lets a string_view
    // be looked up without building a string.
    const auto found = byName.find(menuName);
    if (found == byName.end() || !found->second.Alive()) {
        return nullptr;
    }
    return found->second.menu;
}

void MenuManager::GoToMenu(Menu* menu) {
    if (ShuttingDown() || menu == nullptr || !IsRegistered(menu)) {
        return;
    }
    // The tidy-up comes first, while the old top is still enabled; after DeactivateMenus every
    // registered entry would look unusable and be popped.
    UpdateActiveMenus();
    DeactivateMenus();
    menu->SetInputEnabled(true);
    // An earlier entry stays where it is: going to A from A, B gives A, B, A, so popping A returns
    // to B.
    Live()->activeMenus.push_back(Entry{menu, engine::Ref<Menu>(menu), menu->GetObject().Name()});
}

void MenuManager::ClearMenus() {
    MenuManager* live = Live();
    if (live == nullptr) {
        return;
    }
    // Each menu leaves as Unregister would have it leave, in registration order: a menu loses its
    // links to the menus that left before it. The registry is tidied once at the end and before each
    // pop (which lets menus run their OnPop and OnPush), instead of once per menu.
    std::unordered_set<const Menu*> gone;
    auto dropLinksToGone = [&gone](Menu& menu) {
        const auto& links = menu.Linkages();
        // Tests the stored address rather than Target(), which is nullptr for a destroyed menu and
        // could not be matched.
        auto isGone = [&gone](const Menu::MenuLink& link) { return gone.contains(link.menu); };
        if (!links || std::none_of(links->begin(), links->end(), isGone)) {
            return;
        }
        std::vector<Menu::MenuLink> kept = *links;
        std::erase_if(kept, isGone);
        // When every link goes, an empty list remains rather than none, so a later LinkMenu
        // appends to it instead of rebuilding from linkedMenus.
        menu.SetLinkages(std::move(kept));
    };
    auto tidy = [&gone, &dropLinksToGone] {
        MenuManager* self = Live();
        if (self == nullptr || gone.empty()) {
            return;
        }
        std::erase_if(self->menus, [&gone](const Entry& e) { return gone.contains(e.menu); });
        for (const Entry& other : self->menus) {
            if (other.Alive()) {
                dropLinksToGone(*other.menu);
            }
        }
        gone.clear();
    };
    const std::vector<Entry> list = live->menus;
    for (const Entry& entry : list) {
        // Fetched anew on each round, because the hooks run by a pop may have ended the service.
        MenuManager* self = Live();
        if (self == nullptr) {
            return;
        }
        // Unregistered meanwhile by a menu's own call.
        if (entry.Alive() && !entry.menu->registeredAsMenu) {
            continue;
        }
        if (!self->activeMenus.empty() && self->activeMenus.back().menu == entry.menu) {
            // With A and B gone and C on top, A and B leave the registry and the remaining menus
            // lose their links to them before C's pop runs any hook.
            tidy();
            PopMenu();
        }
        if (entry.Alive()) {
            dropLinksToGone(*entry.menu);
        }
        // Destroyed entries are added too, so that tidy takes them out of the registry; the set
        // only compares their addresses.
        gone.insert(entry.menu);
        self->menusByName.erase(entry.Name());
        if (entry.Alive()) {
            entry.menu->registeredAsMenu = false;
        }
    }
    tidy();
}

void MenuManager::UpdateActiveMenus() {
    if (ShuttingDown()) {
        return;
    }
    MenuManager* live = Live();
    if (live == nullptr) {
        return;
    }
    MenuManager& self = *live;
    auto& stack = self.activeMenus;
    // A top that was disabled directly, or unregistered while still stacked, counts as stale just
    // like a destroyed one.
    auto usable = [](const Entry& e) {
        return e.Alive() && IsRegistered(e.menu) && e.menu->InputEnabled();
    };
    if (stack.empty() || usable(stack.back())) {
        return;
    }
    while (!stack.empty()) {
        if (!usable(stack.back())) {
            // PopMenu enables the menu it uncovers, so a registered one below normally passes the
            // next test and ends the loop.
            PopMenu();
            continue;
        }
        stack.back().menu->OnPush();
        break;
    }
    // Reached only when the top was unusable; otherwise destroyed entries stay in the registry,
    // which is why its readers check Alive.
    std::erase_if(self.menus, [](const Entry& e) { return !e.Alive(); });
}

std::vector<Menu*> MenuManager::RegisteredMenus() {
    std::vector<Menu*> list;
    if (Live() == nullptr) {
        return list;
    }
    for (const Entry& entry : Live()->menus) {
        list.push_back(entry.Alive() ? entry.menu : nullptr);
    }
    return list;
}

std::vector<Menu*> MenuManager::Stack() {
    std::vector<Menu*> list;
    if (Live() == nullptr) {
        return list;
    }
    for (const Entry& entry : Live()->activeMenus) {
        // Destroyed entries keep their position, so the list's size matches the stack's depth.
        list.push_back(entry.Alive() ? entry.menu : nullptr);
    }
    return list;
}

} // namespace game
