/*
 * Checks every frame which panel fits the screen and plays a short transition when that changes.
 * Start indexes the panels by trimmed entry text, hooks the menu's highlight callback and switches
 * to the default panel. Each Update then hides or restores the menu and texts for the pause, picks
 * a panel and counts down the running transition, in that order. A switch prints the rollover at
 * once, while the target picture appears when the timer runs out. targetPanel points at
 * defaultPanel or into panelDict, so the map must not be rebuilt while a panel is in use.
 */
#include "src/dialogue/Sidebar.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/SidebarScreens.h"
#include "src/dialogue/Typewriter.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

std::string Trimmed(std::string_view text) {
    return std::string(InvariantNumber::Trim(text));
}

// The search goes on from where the last piece was cut, so a match formed across the cut stays:
// "aabb" without "ab" gives "ab". An empty part is found at every position and would loop forever,
// hence the early return.
void RemoveAll(std::string& text, std::string_view part) {
    if (part.empty()) {
        return;
    }
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

void Activate(engine::Object& object) {
    if (!object.ActiveSelf()) {
        object.SetActive(true);
    }
}

} // namespace

void Sidebar::Panel::DescribeFields(engine::RecordTable<Panel>& table) {
    table.Field("selection", &Panel::selection)
        .Field("sprite", &Panel::sprite)
        .Field("anim", &Panel::anim)
        .Field("rollover", &Panel::rollover);
}

void Sidebar::Start() {
    // Changed before the switch at the end of Start, so the first panel shown already has this
    // picture.
    if (Memory::Get("$player_name", Memory::UNDEFINED_STRING).Text() == "orvak") {
        defaultPanel.sprite = "KALTRON";
    }
    panelDict.clear();
    for (const Panel& panel : panels) {
        // A second panel for the same entry is a content slip: the first one stays.
        if (!panelDict.emplace(Trimmed(panel.selection), panel).second) {
            engine::LogWarning("--- sidebar " + GetObject().Name() + ": a second panel for \"" +
                               panel.selection + "\" is ignored");
        }
    }
    updateCheck = true;
    if (TextMenu* followed = menu.Get()) {
        // The menu may call back after the sidebar is gone, so the callback holds a Ref and tests
        // it. The earlier callback is moved into the closure and runs either way.
        const engine::Ref<Sidebar> self(this);
        followed->OnHighlightIndex = [self, next = std::move(followed->OnHighlightIndex)](int index) {
            if (self) {
                self->OnHighlightIndex(index);
            }
            if (next) {
                next(index);
            }
        };
    }
    SwitchToSprite(defaultPanel);
}

void Sidebar::SwitchToSprite(const Panel& panel) {
    SetRollover(LanguageManager::Check(panel.rollover));
    if (TazzleSprite* picture = panelSprite.Get()) {
        picture->SetSprite(transitionPanel.sprite);
        picture->PlayNamedAnimation(transitionPanel.anim);
    }
    targetPanel = &panel;
    transitionTimer = TRANSITION_TIME;
    engine::Log("--- sidebar " + GetObject().Name() + " switching to " + panel.sprite);
}

void Sidebar::SetRollover(std::string text) {
    if (LanguageManager::IsJapanese()) {
        // Japanese puts the object first: "word<tag>" reads "<tag>をword".
        if (const std::size_t open = text.find('<'); open != std::string::npos) {
            const std::string tag = text.substr(open);
            RemoveAll(text, tag);
            text = tag + "を" + text;
        }
    } else if (text.rfind("<$", 0) == 0) {
        // "<$drink>" becomes "$drink", the name looked up in Memory. Double quotes inside the
        // stored value are dropped before printing.
        std::string name = text;
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '<' || c == '>'; }),
                   name.end());
        text = Memory::Get(Trimmed(name), Memory::UNDEFINED_STRING).Text();
        text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    }
    Typewriter* typewriter = DialogManager::Instance().dialogTypewriter.Get();
    // A refused rollover is dropped, not kept for later, while the picture still switches. An
    // empty text is still sent, wrapped in its tags.
    if (typewriter != nullptr && typewriter->CanDisplayRollover() &&
        !Installed<SidebarScreens>::Get().InventoryShown()) {
        DialogManager::Instance().PrintText("<color=128,128,128><cap>" + text + "</color>", true, true);
    }
}

bool Sidebar::ExpoGenusSet() const {
    const std::string set = Memory::Get("currentSet", Memory::UNDEFINED_STRING).Text();
    return Installed<DialogueDirector>::Get().ExpoDemo() && (set == "Genus" || set == "genus");
}

void Sidebar::OnHighlightIndex(int index) {
    // The expo demo's first set keeps its first jewel dark.
    if (ExpoGenusSet() ? index < 1 : index < 0) {
        return;
    }
    // Negative indexes have returned above, so the cast cannot wrap. With 4 jewels, index 4 is
    // ignored.
    if (static_cast<std::size_t>(index) < jewels.size()) {
        if (TazzleSprite* jewel = jewels[static_cast<std::size_t>(index)].Get()) {
            jewel->PlayNamedAnimation(jewelAnim);
        }
    }
}

void Sidebar::Update() {
    if (Installed<DialogueDirector>::Get().ExpoDemo() && !jewels.empty()) {
        if (TazzleSprite* first = jewels.front().Get()) {
            if (ExpoGenusSet()) {
                first->PlayNamedAnimation("off");
            } else if (updateCheck) {
                // Cleared so that "pink" starts once; started every frame, it would override the
                // animation a highlight gives this jewel.
                updateCheck = false;
                first->PlayNamedAnimation("pink");
            }
        }
    }
    ShowOrHideForPause();
    ChoosePanel();
    if (transitionTimer > 0) {
        transitionTimer -= GetTime().Delta();
        // True once per switch: afterwards the timer is at or below zero and the outer test fails
        // until the next switch.
        if (transitionTimer <= 0 && targetPanel != nullptr) {
            if (TazzleSprite* picture = panelSprite.Get()) {
                // Stopped first, so a panel with an empty anim ends as a still picture instead of
                // keeping the transition's animation.
                picture->StopAnimation();
                picture->SetSprite(targetPanel->sprite);
                if (!targetPanel->anim.empty()) {
                    picture->PlayNamedAnimation(targetPanel->anim);
                }
            }
            engine::Log("--- sidebar " + GetObject().Name() + " shows " + targetPanel->sprite);
        }
    }
}

// Runs every frame, so its changes must bear repeating. In a pause the rollover text is emptied
// but the portrait text is only hidden, so the page comes back afterwards.
void Sidebar::ShowOrHideForPause() {
    const bool paused = Installed<DialogueDirector>::Get().Paused();
    Typewriter* typewriter = DialogManager::Instance().dialogTypewriter.Get();
    TextMenu* followed = menu.Get();
    if (paused) {
        if (typewriter != nullptr && !typewriter->Active()) {
            if (typewriter->isRollover && typewriter->rolloverTextObject != nullptr) {
                typewriter->rolloverTextObject->SetText("");
                typewriter->rolloverTextObject->GetObject().SetActive(false);
            } else if (typewriter->portraitTextObject != nullptr) {
                typewriter->portraitTextObject->GetObject().SetActive(false);
            }
        }
        if (followed != nullptr && followed->GetObject().ActiveSelf()) {
            followed->GetObject().SetActive(false);
        }
        return;
    }
    if (followed != nullptr) {
        // Other code cannot keep this menu hidden by deactivating its object: the next unpaused
        // frame activates it again.
        Activate(followed->GetObject());
    }
    if (typewriter != nullptr) {
        for (TazzleText* text : {typewriter->portraitTextObject, typewriter->rolloverTextObject}) {
            if (text != nullptr) {
                Activate(text->GetObject());
            }
        }
    }
}

void Sidebar::ChoosePanel() {
    TextMenu* followed = menu.Get();
    if (followed == nullptr || (!followed->InputEnabled() && !followed->HasEnabledLink())) {
        const Menu* active = MenuManager::ActiveMenu();
        SidebarScreens& screens = Installed<SidebarScreens>::Get();
        // The order decides when several screens apply: an inventory open during a pause gets the
        // items panel, not the menu panel.
        if (screens.ShootingGridOpen()) {
            SwitchToFixed(BLANK_KEY);
        } else if (active != nullptr && screens.IsItemsScreen(active)) {
            SwitchToFixed(ITEMS_KEY);
        } else if (Installed<DialogueDirector>::Get().Paused()) {
            SwitchToFixed(MENU_KEY);
        } else if (targetPanel != &defaultPanel) {
            // Forgotten, so that the menu taking input again shows its highlighted entry's panel even
            // when that is the entry it showed before.
            lastMenuName.clear();
            SwitchToSprite(defaultPanel);
        }
        return;
    }
    const std::string entry = Trimmed(followed->HighlightedText());
    if (entry == lastMenuName) {
        return;
    }
    // Fixed keys are stored here too, so a menu that takes input again after a fixed screen finds
    // a different name and switches back. An entry without a panel switches to the default panel
    // even if that is already up, which replays the transition.
    lastMenuName = entry;
    const auto found = panelDict.find(entry);
    SwitchToSprite(found != panelDict.end() ? found->second : defaultPanel);
}

const Sidebar::Panel& Sidebar::FixedPanel(std::string_view key) {
    const auto found = panelDict.find(key);
    if (found != panelDict.end()) {
        return found->second;
    }
    // The lookup repeats every frame while the fixed screen is up, so the missing key is
    // remembered to keep the log short.
    if (std::find(missingKeysLogged.begin(), missingKeysLogged.end(), key) == missingKeysLogged.end()) {
        missingKeysLogged.emplace_back(key);
        engine::LogWarning("--- sidebar " + GetObject().Name() + " has no panel \"" + std::string(key) +
                           "\": the default panel stands in");
    }
    return defaultPanel;
}

void Sidebar::SwitchToFixed(std::string_view key) {
    const Panel& panel = FixedPanel(key);
    if (targetPanel != &panel) {
        lastMenuName = std::string(key);
        SwitchToSprite(panel);
    }
}

void Sidebar::Register() {
    engine::RegisterComponent<Sidebar>("Sidebar")
        .Field("menu", &Sidebar::menu)
        .Field("panelSprite", &Sidebar::panelSprite)
        .Field("defaultPanel", &Sidebar::defaultPanel)
        .Field("transitionPanel", &Sidebar::transitionPanel)
        .Field("jewels", &Sidebar::jewels)
        .Field("jewelAnim", &Sidebar::jewelAnim)
        .Field("panels", &Sidebar::panels);
}

} // namespace game
