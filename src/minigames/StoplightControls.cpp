/*
 * Launch places the panel over a light, picks a button layout and makes a menu item for each
 * usable button whose name matches a lamp. From then on a button and its lamp are tied by name
 * alone, through LampOpen and TriggerSelected. A toggle changes the light first, then blocks input
 * until the SelectItem routine releases it and calls onToggled. Complete undoes the launch and
 * also releases input if a toggle is still waiting. The tutorial drives the same selection and
 * toggle methods from a routine, with takeInput off so that HandleInput ignores the player.
 */
#include "src/minigames/StoplightControls.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/DialogManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/minigames/Stoplight.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SpriteHighlight.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

namespace {

// The panel's button size when a button brings no hit area of its own.
constexpr engine::Vector2 kButtonSize{8, 8};

void RequestTutorialNode(const std::string& file, const std::string& node) {
    // The lesson leaves the save's resume variables alone.
    Installed<DialogueDirector>::Get().LoadDialog(file, node, {}, true, true, false);
}

} // namespace

void StoplightControls::Register() {
    engine::RegisterComponent<StoplightControls>("StoplightControls")
        .Extends("SetMenu")
        .Field("fourway", &StoplightControls::fourway)
        .Field("sixway", &StoplightControls::sixway)
        .Field("speed", &StoplightControls::speed)
        .Field("takeInput", &StoplightControls::takeInput);
}

// The panel starts hidden and Launch shows it.
void StoplightControls::Awake() {
    SetMenu::Awake();
    GetObject().SetActive(false);
    rollover = false;
}

InputFlag StoplightControls::InputFlags() const {
    return SetMenu::InputFlags() | InputFlag::SELECT | InputFlag::TAP | InputFlag::MOUSE_DOWN;
}

void StoplightControls::Launch(Stoplight& stoplight) {
    GetObject().SetActive(true);
    targetLight = &stoplight;
    const engine::Vector3 at = stoplight.GetObject().Position();
    // Only x and y come from the light; the panel keeps its own depth.
    GetObject().SetPosition({at.x, at.y, GetObject().Position().z});

    for (engine::Object* layout : {fourway, sixway}) {
        if (layout != nullptr) {
            layout->SetActive(false);
        }
    }
    // NE alone decides the layout: a light with SW but no NE gets the four-way one.
    activeObject = stoplight.Direction("NE") != nullptr ? sixway : fourway;
    // Emptied before the early return, so UpdateToggleSettings can't go on tinting the previous
    // light's buttons.
    buttons.clear();
    if (activeObject == nullptr) {
        engine::LogWarning("--- StoplightControls: the panel has no button layout for " + stoplight.GetObject().Name());
        return;
    }
    activeObject->SetActive(true);
    buttons = activeObject->Children();

    const engine::Ref<StoplightControls> self(this);
    const std::size_t first = menuItems.size();
    for (engine::Object* button : buttons) {
        if (stoplight.Direction(button->Name()) == nullptr) {
            // A light with only N and E lamps shows just those two buttons, whatever the layout
            // holds.
            button->SetActive(false);
            continue;
        }
        button->SetActive(true);
        // A button outside the active region stays visible and is still tinted through buttons,
        // but it gets no menu item.
        if (!InActiveRegion(button)) {
            continue;
        }
        CursorCollider& area = CursorCollider::OwnOrBox(*button, kButtonSize);
        area.ActiveRegion = activeRegion;
        area.OnMouseEnter = [self](engine::Object& o) {
            if (self) {
                self->OnButtonEnter(o);
            }
        };
        // Both events share one handler, so an enter refused while input was disabled can be made
        // good by a later over event.
        area.OnMouseOver = area.OnMouseEnter;
        area.OnMouseExit = [self](engine::Object& o) {
            if (self) {
                self->OnButtonExit(o);
            }
        };
        area.OnMouseClick = [self](engine::Object& o) {
            if (self) {
                self->OnButtonClick(o);
            }
        };
        menuItems.push_back(std::make_unique<SetMenuItem>(button));
    }
    for (std::size_t i = first; i < menuItems.size(); ++i) {
        ApplyManualLayout(*menuItems[i]);
        menuItems[i]->DescribeNeighbors();
    }
    // With no items the panel is not pushed on the menu stack and the input block is left as it
    // was.
    if (menuItems.empty()) {
        return;
    }
    selected = menuItems.front().get();
    if (highlightSelection) {
        HighlightSelection(true);
    }
    MenuManager::PushMenuNextFrame(this);
    InputManager::SetBlocked(false);
    UpdateToggleSettings();
}

// The return value tells whether the button has a lamp on the target light; the lamp's state goes
// into open, which is left untouched on false.
bool StoplightControls::LampOpen(const engine::Object& button, bool& open) const {
    if (targetLight == nullptr) {
        return false;
    }
    const Stoplight::StoplightDirection* road = targetLight->Direction(button.Name());
    if (road == nullptr) {
        return false;
    }
    open = road->open;
    return true;
}

void StoplightControls::UpdateToggleSettings() {
    for (engine::Object* button : buttons) {
        bool open = false;
        auto* sprite = button ? button->GetComponent<TazzleSprite>() : nullptr;
        if (sprite != nullptr && LampOpen(*button, open)) {
            sprite->SetTintColor(open ? targetLight->onColor : targetLight->offColor);
        }
    }
}

void StoplightControls::Update() {
    SetMenu::Update();
    if (selected == nullptr || selected->Item() == nullptr) {
        return;
    }
    // The timer counts down from 2 at the flashing speed. At speed 2 the tint flips about once a
    // second; at the tripled speed of 6, about every third of a second.
    colorFlashTimer -= GetTime().Delta() * speed;
    if (colorFlashTimer > 0) {
        return;
    }
    const bool phase = flipColor;
    flipColor = !flipColor;
    colorFlashTimer = 2;
    bool open = false;
    auto* sprite = selected->Item()->GetComponent<TazzleSprite>();
    if (sprite != nullptr && LampOpen(*selected->Item(), open)) {
        const bool showOn = phase ? open : !open;
        sprite->SetTintColor(showOn ? targetLight->onColor : targetLight->offColor);
    }
}

// Retinting all buttons first restores the one that was flashing, which may have been showing the
// opposite tint. The zeroed timer makes the new selection flip on the next Update.
void StoplightControls::HighlightSelection(bool playSound) {
    UpdateToggleSettings();
    colorFlashTimer = 0;
    SetMenu::HighlightSelection(playSound);
}

void StoplightControls::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled() || !takeInput) {
        return;
    }
    // A tap on a button that the pointer had not moved onto first (a touch) is still a tap on it: the
    // buttons may hear it after the panel does.
    const auto tapOnAButton = [&] {
        const engine::Vector3 at{inputEvent.MousePosition.x, inputEvent.MousePosition.y, 0};
        for (const auto& item : menuItems) {
            const auto* area = item->Item() ? item->Item()->GetComponent<CursorCollider>() : nullptr;
            if (area != nullptr && area->Contains(at)) {
                return true;
            }
        }
        return false;
    };
    // A tap leaves the panel only when it misses every button, while either back flag always
    // leaves.
    if ((inputEvent.HasFlag(InputFlag::TAP) && !mouseOverItem && !tapOnAButton()) ||
        inputEvent.HasFlag(InputFlag::BACK) || inputEvent.HasFlag(InputFlag::BACK_NO_KB)) {
        if (onExited) {
            // The callback is copied before the call, so it stays alive even if the handler
            // replaces or clears onExited.
            const auto exited = onExited;
            exited();
        }
    }
    SetMenu::HandleInput(inputEvent);
    UpdateToggleSettings();
}

void StoplightControls::TriggerSelected() {
    if (selected == nullptr || selected->Item() == nullptr || targetLight == nullptr) {
        return;
    }
    targetLight->ToggleDirection(selected->Item()->Name());
    if (!confirmSound.empty()) {
        AudioManager::Instance().PlaySound(confirmSound, 1.0f);
    }
    // An earlier wait is ended before the new one starts. Otherwise SelectItem would save the
    // tripled speed as the normal one: 2 would become 6, then 18, and settle at 6.
    if (selecting) {
        EndSelecting();
    }
    InputManager::SetBlocked(true);
    selecting = true;
    StartRoutine(SelectItem());
    UpdateToggleSettings();
}

engine::Routine StoplightControls::SelectItem() {
    // The report names the lamp chosen now, whatever is selected when it goes out.
    const std::string key = selected->Item()->Name() + targetLight->GetObject().Name();
    speedBeforeSelect = speed;
    speed = speedBeforeSelect * 3;
    co_await engine::Seconds(1.0);
    // Input and speed are restored before the report, so whatever the callback does to the panel
    // or to input isn't undone here afterwards.
    EndSelecting();
    UpdateToggleSettings();
    if (onToggled) {
        const auto toggled = onToggled;
        toggled(key);
    }
}

void StoplightControls::EndSelecting() {
    selecting = false;
    speed = speedBeforeSelect;
    InputManager::SetBlocked(false);
}

void StoplightControls::Complete() {
    // Hiding the panel ends its routines: a toggle still waiting for its report lets input go, or
    // every later tap would go on waiting for it.
    if (selecting) {
        EndSelecting();
    }
    // The items are owned by this list, so the raw pointers to them must be nulled along with it.
    // buttons and targetLight are kept until the next Launch replaces them.
    menuItems.clear();
    selected = nullptr;
    lastSelected = nullptr;
    mouseOverItem = false;
    for (const auto& highlight : highlights) {
        if (highlight) {
            highlight->Clear();
        }
    }
    MenuManager::PopMenuIf(this);
    GetObject().SetActive(false);
}

void StoplightControls::OnButtonEnter(engine::Object& button) {
    if (!InputEnabled()) {
        return;
    }
    SetMenuItem* item = ItemOf(&button);
    if (item == nullptr) {
        return;
    }
    if (selected != item && NearerSelectionHoldsPointer(button)) {
        return;
    }
    selected = item;
    mouseOverItem = true;
    HighlightSelection(true);
}

// The triggered mark is cleared on the selected item even when the pointer left a different
// button. Only leaving the selected button drops the selection.
void StoplightControls::OnButtonExit(engine::Object& button) {
    if (selected == nullptr) {
        return;
    }
    selected->triggered = false;
    if (selected->Item() == &button && InputEnabled()) {
        selected = nullptr;
        mouseOverItem = false;
        for (const auto& highlight : highlights) {
            if (highlight) {
                highlight->Clear();
            }
        }
        // Another button may already lie under the pointer, and its enter event may have come
        // earlier. If several do, the last in menu order is selected.
        for (const auto& item : menuItems) {
            const engine::Object* object = item->Item();
            const auto* area = object ? object->GetComponent<CursorCollider>() : nullptr;
            if (area != nullptr && area->HasMouseOver()) {
                selected = item.get();
                mouseOverItem = true;
            }
        }
        if (selected != nullptr) {
            HighlightSelection(true);
        }
    }
    UpdateToggleSettings();
}

// Only the selected button reacts. An item already marked as triggered is also refused while the
// dialogue box is busy.
void StoplightControls::OnButtonClick(engine::Object& button) {
    if (selected == nullptr || selected->Item() != &button || !InputEnabled()) {
        return;
    }
    if (selected->triggered && DialogueBoxBusy()) {
        return;
    }
    TriggerSelected();
    if (dialogTypewriter != nullptr) {
        dialogTypewriter->ClearIgnoreNextSet();
    }
}

// This changes the selection without highlighting it, and an unknown name leaves the current
// selection in place.
void StoplightControls::SelectButtonNamed(const std::string& name) {
    for (const auto& item : menuItems) {
        if (item->Item() != nullptr && item->Item()->Name() == name) {
            selected = item.get();
            return;
        }
    }
}

void StoplightControls::RunTutorial(const std::string& dir1, const std::string& dialogue, const std::string& node1,
                                    const std::string& node2, const std::string& node3) {
    takeInput = false;
    StartRoutine(Tutorial(dir1, dialogue, node1, node2, node3));
}

// The strings are taken by value because the routine goes on after RunTutorial has returned, when
// references to the caller's strings could dangle.
engine::Routine StoplightControls::Tutorial(std::string dir1, std::string dialogue, std::string node1,
                                            std::string node2, std::string node3) {
    const auto paused = [] { return Installed<MenuDirector>::Get().Paused(); };
    const auto showing = [] { return DialogManager::Instance().Showing(); };
    SelectButtonNamed(dir1);
    RequestTutorialNode(dialogue, node1);
    // One frame passes before the first check, giving the requested dialogue time to show;
    // otherwise the loop could end before it opened.
    co_await engine::NextFrame();
    while (showing()) {
        co_await engine::NextFrame();
    }
    TriggerSelected();
    co_await engine::Seconds(1.0);
    // This wait and the one in SelectItem both last a second and may finish in either order, so
    // the flag is checked too.
    while (selecting) {
        co_await engine::NextFrame();
    }
    while (paused()) {
        co_await engine::NextFrame();
    }
    RequestTutorialNode(dialogue, node2);
    co_await engine::NextFrame();
    while (showing()) {
        co_await engine::NextFrame();
    }
    // Read only after the second dialogue has closed, since that dialogue stores the choice.
    SelectButtonNamed(Memory::Get("$chaseTut2Choice", Memory::UNDEFINED_STRING).Text());
    co_await engine::Seconds(0.3);
    TriggerSelected();
    co_await engine::Seconds(1.0);
    // The toggle is reported before the lesson leaves the panel.
    while (selecting) {
        co_await engine::NextFrame();
    }
    if (onExited) {
        const auto exited = onExited;
        exited();
    }
    takeInput = true;
    while (paused()) {
        co_await engine::NextFrame();
    }
    RequestTutorialNode(dialogue, node3);
}

} // namespace game
