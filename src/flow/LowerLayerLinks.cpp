/*
 * Carries calls from the lower folders' interfaces up to the managers that do the work. The
 * adapters hold no data: a call that needs a manager asks for its instance at that moment, so
 * nothing here has to be renewed when a manager is replaced. The set menu's adapter does more than
 * forward: it picks navigation arrows, hands callbacks to the inventory and builds the interaction
 * ring. The adapters come into play only once InstallLowerLayerLinks has handed them over.
 */
#include "src/flow/LowerLayerLinks.h"

#include "src/dialogue/DialogManager.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/input/InputDirector.h"
#include "src/input/InputManager.h"
#include "src/menus/InteractionMenu.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/minigames/DrinkManager.h"
#include "src/render/RenderDirector.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/state/StoreDirector.h"
#include "src/state/TagFieldResult.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/SetMenuDirector.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

#include <optional>
#include <utility>

namespace game {
namespace {

class StoreLink final : public StoreDirector {
public:
    std::vector<std::string> ActiveObjects() override { return SceneManager::Instance().GetActiveObjects(); }
    bool ExpoDemo() override { return SceneManager::Instance().ExpoDemo; }
    void ReloadDrinks() override { DrinkManager::Instance().Reload(); }
    void SetInputBlocked(bool blocked) override { InputManager::SetBlocked(blocked); }
    void SetPaused(bool paused) override { SceneManager::Instance().Paused = paused; }
    int DataVersion() override { return SceneManager::Instance().VersionValue; }
    engine::Routine LoadDefaultOptions(int act, bool update) override {
        return SceneManager::Instance().LoadDefaultOptions(act, update);
    }
    engine::Routine LoadDate() override { return SceneManager::Instance().LoadDate(); }
    engine::Routine LoadSetupVariables() override { return SceneManager::Instance().LoadSetupVariables(); }
    void LoadSavedSet(std::string set, std::function<void()> onComplete, float x, float y,
                      std::string setupPath, std::string setupNode, std::string additionalSetup) override {
        // The strings and the callback came by value and are moved on to the director, so they
        // must not be read after this call.
        SceneManager::Instance().LoadSetOfSlot(std::move(set), std::move(onComplete), x, y,
                                               std::move(setupPath), std::move(setupNode),
                                               std::move(additionalSetup));
    }
};

class InputLink final : public InputDirector {
public:
    void SendBlockedInput(const InputEvent& inputEvent) override {
        SceneManager::Instance().SendInput(inputEvent);
    }
    bool InInteractionMenu(const InputHandler& handler) override {
        // A handler counts as part of the ring in two ways: it is the ring itself, or an
        // InteractionMenu is found from its object through the parents.
        if (dynamic_cast<const InteractionMenu*>(&handler) != nullptr) {
            return true;
        }
        return handler.GetObject().GetComponentInParent<InteractionMenu>() != nullptr;
    }
};

class RenderLink final : public RenderDirector {
public:
    std::optional<engine::Vector2> GuiOffset() override {
        const GUIObjects* gui = SceneManager::Instance().guiObjects.Get();
        // An empty result means that there is no GUI at all, which a caller can tell from a GUI
        // whose offset is zero.
        return gui ? std::optional<engine::Vector2>(gui->offset) : std::nullopt;
    }
};

// Narrows the director's calls to what the menus may choose. The remaining arguments, such as the
// flags of LoadDialog and LoadSet, are fixed here, so a menu that needs another value needs a
// change to MenuDirector as well.
class MenuLink final : public MenuDirector {
public:
    bool Paused() override { return SceneManager::Instance().Paused; }
    void PauseGame() override { SceneManager::Instance().PauseGame(); }
    void UnpauseGame() override { SceneManager::Instance().UnpauseGame(); }
    void LoadDialog(const std::string& path, const std::string& node) override {
        SceneManager::Instance().LoadDialog(path, node, "", true, false, false);
    }
    bool SetMenuMode(const std::string& action, bool fromInventory) override {
        return SceneManager::Instance().SetMenuMode(action, fromInventory, true, false);
    }
    void FinishDialog() override { DialogManager::Instance().finishedDialog(false, true); }
    bool HasDialogNode(const std::string& file, const std::string& node) override {
        return DialogManager::Instance().CheckDialog(file, node);
    }
    void AdvanceAct() override { SceneManager::Instance().AdvanceAct(); }
    void LoadTitleCardThenSet(const std::string& set) override {
        SceneManager::Instance().LoadTitleCardThenSet(set, "", 0);
    }
    void ShowTimeCard(const std::string& timeCard) override {
        SceneManager::Instance().ShowTimeCard(timeCard);
    }
    void LoadSet(const std::string& set, bool skipFadeOut) override {
        SceneManager::Instance().LoadSet(set, false, true, {}, {}, 0, 0, {}, {}, {}, skipFadeOut);
    }
    void FadeToMainMenu() override {
        // No name: the main menu of the language ("JPMainMenu" in Japanese).
        SceneManager::Instance().FadeToMainMenu("", true, true, true, false);
    }
    void LoadGame(SaveSlotType slotType, int slot) override {
        SceneManager::Instance().LoadGame(slotType, slot, nullptr);
    }
    void FadeToSplashIntro() override { SceneManager::Instance().FadeToSplashIntro(); }
    void CallAchievements() override { SceneManager::Instance().CallAchievements(); }
    void LoadWarp() override { SceneManager::Instance().LoadWarp(); }
    void AddItem(const TagFieldResult& itemTag) override {
        // The popup gets plain values read out of the tag: the fields "id" and "clip", and the
        // message that MessageOf makes of the tag. RemoveItem reads the same ones.
        InventoryPopup::AddItemThroughGui(itemTag.Text("id"), InventoryPopup::MessageOf(itemTag),
                                          itemTag.Text("clip"), false);
    }
    void RemoveItem(const TagFieldResult& itemTag) override {
        InventoryPopup::RemoveItemThroughGui(itemTag.Text("id"), InventoryPopup::MessageOf(itemTag),
                                             itemTag.Text("clip"), false);
    }
    void SetDrink(int index) override { DrinkManager::Instance().SetDrink(index); }
};

// The set menu's objects are set tags: the only SetObject there is.
SetTag* TagOf(SetObject& object) {
    // The pointer form of the cast gives null, and does not throw, for an object of another kind.
    return dynamic_cast<SetTag*>(&object);
}

class SetMenuLink final : public SetMenuDirector {
public:
    std::vector<engine::Object*> ObjectsForAction(const std::string& action) override {
        return SceneManager::Instance().GetObjectsForAction(action);
    }
    std::vector<SetObject*> Arrows() override {
        const std::vector<SetTag*> tags = SceneManager::Instance().Arrows();
        // A vector of SetTag pointers does not convert to one of SetObject pointers, so the list
        // is built anew, pointer by pointer and in the same order.
        return std::vector<SetObject*>(tags.begin(), tags.end());
    }
    SetObject* NavigationArrow(InputFlag direction) override {
        // Null has several causes: no GUI, an arrow reference that is empty, or a direction
        // without an arrow. The switch compares the whole value, so LEFT and UP held together
        // match no case and give null too.
        const GUIObjects* gui = SceneManager::Instance().guiObjects.Get();
        if (gui == nullptr) {
            return nullptr;
        }
        switch (direction) {
        case InputFlag::LEFT:
            return gui->navigation.left.Get();
        case InputFlag::RIGHT:
            return gui->navigation.right.Get();
        case InputFlag::UP:
            return gui->navigation.up.Get();
        case InputFlag::DOWN:
            return gui->navigation.down.Get();
        default:
            return nullptr;
        }
    }
    bool FlipGUI() override { return SceneManager::Instance().flipGUI; }
    void CheckNavigationForInput(const InputEvent& inputEvent) override {
        SceneManager::Instance().CheckNavigationForInput(inputEvent);
    }

    bool InventoryVisible() override {
        const InventoryMenu* inventory = SceneManager::Instance().inventoryMenu.Get();
        // No inventory menu yet counts as not visible.
        return inventory != nullptr && inventory->isVisible;
    }
    void OpenInventoryFor(SetObject& object, std::function<void(const std::string&)> onSelect,
                          std::function<void()> onExited) override {
        SceneManager& director = SceneManager::Instance();
        // The load comes first and inventoryMenu is read after it, so a menu that the load puts
        // there is the one that gets the callbacks. When there is still none, both callbacks are
        // dropped and neither is ever called.
        director.LoadInventoryWithSetTag(TagOf(object));
        if (InventoryMenu* inventory = director.inventoryMenu.Get()) {
            inventory->onSelect = std::move(onSelect);
            inventory->onExited = std::move(onExited);
        }
    }
    void CompleteInventory() override {
        if (InventoryMenu* inventory = SceneManager::Instance().inventoryMenu.Get()) {
            inventory->Complete(true);
        }
    }

    engine::Ref<InteractionMenu> MakeInteractionRing(SetMenu& menu) override {
        // The default false makes a memory without "bigUI" use the ordinary ring.
        const bool big = Memory::Get("bigUI", false).ToBool();
        const std::string path = big ? "Menus/InteractionMenuZarvo" : "Menus/InteractionMenu";
        // The engine's resources may be absent; source then stays null, as it does when nothing
        // loads from the path, and the plain ring below takes over.
        engine::Resources* resources = engine::Resources::CurrentOrNull();
        std::shared_ptr<const engine::Template> source =
            resources != nullptr ? resources->Load<engine::Template>(path) : nullptr;
        engine::Scene& scene = menu.GetScene();
        engine::Object* parent = menu.GetObject().Parent();
        engine::Object* ringObject = source ? scene.Instantiate(*source, parent) : nullptr;
        // Three failures end in a null ring here: no template, no object made from it, or an
        // object without an InteractionMenu at its root. The code below treats them alike, so the
        // caller gets a ring in each case.
        InteractionMenu* ring = ringObject ? ringObject->GetComponent<InteractionMenu>() : nullptr;
        if (ring == nullptr) {
            // Without the template the ring is a plain one of its own.
            if (source) {
                // Only a template that did load is worth a warning here; without one the plain
                // ring is made with no message from this method.
                engine::LogWarning("--- " + path + " holds no InteractionMenu");
            }
            ringObject = scene.CreateObject("InteractionMenu", parent);
            ring = ringObject->AddComponent<InteractionMenu>();
        }
        // Set for either kind of ring, so that it works in the same region as the menu that asked
        // for it.
        ring->activeRegion = menu.activeRegion;
        return engine::Ref<InteractionMenu>(ring);
    }
    void LaunchInteractionRing(InteractionMenu& ring, SetObject& object,
                               const std::vector<std::string>& verbs, bool dpad, engine::Color highlightColor,
                               std::function<void()> onExited,
                               std::function<void(const std::string&)> onSelect) override {
        // The callbacks and the colour are in place before Launch, so whatever Launch does at once
        // already uses this launch's values and not those of an earlier one.
        ring.onExited = std::move(onExited);
        ring.onSelect = std::move(onSelect);
        ring.highlightColor = highlightColor;
        ring.Launch(TagOf(object), verbs, dpad);
    }
    void CompleteInteractionRing(InteractionMenu& ring) override { ring.Complete(); }
};

} // namespace

void InstallLowerLayerLinks() {
    // Static because Install takes their addresses, which must stay good after this function
    // returns. They are built on the first call; a later call builds nothing and installs the same
    // five objects again.
    static StoreLink store;
    static InputLink input;
    static RenderLink render;
    static MenuLink menus;
    static SetMenuLink setMenu;
    Installed<StoreDirector>::Install(&store);
    Installed<InputDirector>::Install(&input);
    Installed<RenderDirector>::Install(&render);
    Installed<MenuDirector>::Install(&menus);
    Installed<SetMenuDirector>::Install(&setMenu);
}

} // namespace game
