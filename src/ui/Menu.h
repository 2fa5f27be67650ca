// The base of every screen that takes input through the menu stack: list indexes, links to
// neighbouring menus by direction, the push and pop notifications and the shared menu commands
// that text menus, buttons and the inventory reach through their tag tables.
//
// A menu registers itself with the stack (MenuManager) when it is created, starts disabled, and is
// enabled only while it is the top of the stack. Derived menus redraw in UpdateMenu.
#pragma once

#include "src/input/InputEvent.h"
#include "src/input/InputFlag.h"
#include "src/input/InputHandler.h"

#include "engine/core/Messages.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class TagCheckResult;
class TagFieldResult;

class Menu : public InputHandler {
public:
    // A link to a neighbouring menu: input holding every bit of inputDirection moves the focus there.
    // A link whose menu was destroyed is skipped.
    class MenuLink {
    public:
        MenuLink() = default;
        MenuLink(Menu* menu, InputFlag inputDir);

        // The linked menu, or nullptr once it was destroyed.
        Menu* Target() const { return ref.Get(); }
        bool operator==(const MenuLink& other) const;
        // A template writes a link as {"menu": path of the menu's object, "inputDirection": flags}.
        static void DescribeFields(engine::RecordTable<MenuLink>& table);

        // As written in a template; Target() is what the links use.
        Menu* menu = nullptr;
        InputFlag inputDirection = InputFlag::NONE;

    private:
        engine::Ref<Menu> ref;
    };

    // What a `random` key of the sound and animation commands asks for.
    struct RandomRange {
        bool on = false;
        float lower = 0;
        float upper = 0;
    };

    // List state of list-like menus.
    std::int32_t selectedIndex = 0;
    std::int32_t highlightedIndex = 0;
    // Number of entries; 0 makes the base's navigation ignore input.
    std::int32_t maxIndex = 0;
    // Moving past either end continues at the other end.
    bool wrap = false;
    // Set whenever the menu is enabled or navigated; derived menus redraw their highlight from it.
    bool highlight = true;
    std::string confirmSound;
    // Played when a link is followed.
    std::string toggleSound;
    bool ignoreConfirmSound = true;
    bool dominantLink = false;
    // Pushes the menu on the stack at the end of the frame it was created in.
    bool pushOnAwake = false;
    // Links set on the scene object; copied into the run-time list when it is built.
    std::vector<MenuLink> linkedMenus;
    // Set while the menu is in the stack's registry.
    bool registeredAsMenu = false;

    // ---- The handler flag ---------------------------------------------------------------------------
    // Enabling sets `highlight`; either way the menu redraws.
    void SetInputEnabled(bool value) override;
    // SELECT, the four directions and the shoulders.
    InputFlag InputFlags() const override;
    // List navigation: UP and DOWN move the highlight, an end may follow a link, SELECT selects.
    void HandleInput(const InputEvent& inputEvent) override;

    // ---- Hooks for derived menus ----------------------------------------------------------------------
    // Redraws; empty here.
    virtual void UpdateMenu() {}
    // Whether a link may move the focus to this menu.
    virtual bool CanPush() { return true; }
    // Follows the first link that fits the event; true when the focus moved.
    virtual bool CheckMenuLinks(const InputEvent& inputEvent);
    // Starts dialogue through the scene director: no text before the node, the dialogue menu
    // pushed, updates on, rollover off.
    virtual void LoadDialogFromMenu(const std::string& path, const std::string& node);
    // Called when the menu stops being, and becomes, the top of the stack.
    virtual void OnPop() {}
    virtual void OnPush() {}
    // Asked by a menu whose link leads here before the focus moves; false keeps the focus where it
    // is and ends the walk over the links. The set menu and the inventory answer for themselves.
    virtual bool AcceptLinkFrom(Menu& /*from*/, InputFlag /*inputDirection*/) { return true; }

    // ---- Links ----------------------------------------------------------------------------------------
    // The run-time links; none until the first BuildLinkages or LinkMenu.
    const std::optional<std::vector<MenuLink>>& Linkages() const { return linkages; }
    void SetLinkages(std::optional<std::vector<MenuLink>> value) { linkages = std::move(value); }
    // Creates the run-time list from `linkedMenus`; with `pushOnAwake`, asks for a push at the end of
    // the frame.
    void BuildLinkages();
    // Appends a link (the list is built first when there is none); duplicates are kept.
    void LinkMenu(Menu* menu, InputFlag inputDir);
    void UnlinkMenu(const Menu* menu);
    // Drops the run-time list; the next LinkMenu rebuilds it from `linkedMenus`.
    void ClearLinks();
    // Whether some linked menu exists and is enabled.
    bool HasEnabledLink() const;
    // Moves the focus to the registered menu of that object name (by the "Go" message).
    void Go(const std::string& targetMenu);

    // ---- Menu commands (tag handlers, reached by name) -------------------------------------------------
    void Remove(const TagCheckResult& result);
    void SendMessageToTarget(const TagCheckResult& result);
    void LoadAndPushMenu(const TagCheckResult& result);
    void SetMode(const TagCheckResult& result);
    void LoadDialog(const TagCheckResult& result);
    void AdvanceAct(const TagCheckResult& result);
    void LoadSet(const TagCheckResult& result);
    void PlaySound(const TagCheckResult& result);
    void SetVariable(const TagCheckResult& result);
    void AddInventory(const TagCheckResult& result);
    void RemoveInventory(const TagCheckResult& result);
    void PlayAnimation(const TagCheckResult& result);
    void Pause(const TagCheckResult& result);
    void PlayMusic(const TagCheckResult& result);
    void SetDrink(const TagCheckResult& result);

    // The range of a `random` key: "a,b" gives a..b, "b" gives 0..b, a key that parses as nothing
    // still switches random on.
    static RandomRange ParseRandom(const TagFieldResult& fields);
    // The animation mode of the first mode word present (loop 2, reverseLoop 3, pingPong 4, once 0,
    // reverse 1), else -1: the animation's own.
    static int AnimationModeOf(const TagFieldResult& fields);

    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }

    static void Register();

protected:
    // Creation step: the handler's, then registration with the stack, disabled, and the links.
    void Awake() override;
    // Destruction step: the handler's, then unregistration from the stack.
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // Plays a sound effect through the sound service at volume 1; nothing for an empty name.
    static void PlayEffect(const std::string& name);

    std::optional<std::vector<MenuLink>> linkages;
};

} // namespace game
