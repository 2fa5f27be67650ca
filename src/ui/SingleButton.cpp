/*
 * Turns pointer events and key input on one object into a highlight or a run of its tag line.
 * Start builds the action table and hooks callbacks onto the hit area; from then on a click or
 * HandleInput leads to Trigger, which runs the panel or passes triggerScript to RunMenuTagLine.
 * Handlers are reached by name, so the table and Messages() must agree on their spelling. The
 * pointer path and the stack path both highlight, and lastPointerFrame is what ties them together.
 */
#include "src/ui/SingleButton.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Installed.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/MenuManager.h"
#include "src/ui/MenuTagLine.h"
#include "src/ui/Panel.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {
namespace {

// The scene lookup uses this text as it stands, "(Clone)" included, so renaming the panel's object
// makes both scroll tags do nothing.
constexpr std::string_view kSlotPanel = "SlotPanelMobile(Clone)";

TagTable BuildButtonTable() {
    const auto with = TagValidation::PARAMETERIZED;
    const auto exact = TagValidation::STANDARD;
    TagTable table;
    auto add = [&](std::string_view id, std::string_view handler, std::string_view matcher) {
        table.push_back(std::make_shared<Tag>(id, handler, std::string_view{}, matcher));
    };
    add("loadAndPush", "LoadAndPushMenu", with);
    add("sendMessage", "SendMessageToTarget", with);
    add("remove", "Remove", exact);
    add("setMode", "SetMode", with);
    add("loadDialog", "LoadDialog", with);
    add("loadSet", "LoadSet", with);
    // The text menu's rows that a button has no operation for: they match and do nothing.
    add("mainMenu", "GoToMainMenu", exact);
    add("splashIntro", "GoToSplashIntro", exact);
    add("unpause", "UnPause", exact);
    add("deselect", "Deselect", exact);
    add("quit", "Quit", exact);
    add("addInventory", "AddInventory", with);
    add("removeInventory", "RemoveInventory", with);
    add("advanceAct", "AdvanceAct", with);
    add("url", "URL", with);
    add("pause", "Pause", exact);
    add("setDrink", "SetDrink", with);
    add("playAnim", "PlayAnimation", with);
    add("playMusic", "PlayMusic", with);
    add("advanceLanguage", "AdvanceLanguage", exact);
    add("loadEX", "LoadEX", exact);
    add("scrollSlotUp", "ScrollSlotUp", exact);
    add("scrollSlotDown", "ScrollSlotDown", exact);
    add("warpMenu", "LoadWarp", exact);
    return table;
}

} // namespace

// Built once, on the first call, and chained to Menu's table, so that tags such as "loadAndPush"
// can find a handler that the button does not declare itself.
const engine::MessageTable& SingleButton::Messages() {
    static const auto table = engine::MessageTable::For<SingleButton>(&Menu::Messages())
                                  .NonPublic("GoToSplashIntro", &SingleButton::GoToSplashIntro)
                                  .NonPublic("LoadEX", &SingleButton::LoadEX)
                                  .NonPublic("ScrollSlotUp", &SingleButton::ScrollSlotUp)
                                  .NonPublic("ScrollSlotDown", &SingleButton::ScrollSlotDown)
                                  .NonPublic("LoadWarp", &SingleButton::LoadWarp);
    return table;
}

void SingleButton::Register() {
    engine::RegisterComponent<SingleButton>("SingleButton")
        .Extends("Menu")
        .Field("triggerScript", &SingleButton::triggerScript)
        .Field("takeInput", &SingleButton::takeInput)
        .Field("panel", &SingleButton::panel);
}

// Replaces a table that an early Trigger may have built on demand; both builds give the same rows.
void SingleButton::Start() {
    tags = BuildButtonTable();
    AttachHitArea();
}

CursorCollider* SingleButton::HitArea() const {
    return GetObject().GetComponent<CursorCollider>();
}

void SingleButton::AttachHitArea() {
    CursorCollider* area = HitArea();
    // An area that is already on the object keeps its own colliders; only a missing one gets the
    // box.
    if (area == nullptr) {
        BoxCollider2D* box = BoxCollider2D::AddOverMesh(GetObject());
        area = GetObject().AddComponent<CursorCollider>();
        area->Colliders.emplace_back(box);
    }
    // Set on an area that was already there too, as are the four callbacks below, which replace
    // its former ones.
    area->TriggerOnHold = true;
    // The area is a component of its own and may still report after the button is gone, so the
    // callbacks hold a Ref and test it on each call.
    const engine::Ref<SingleButton> self(this);
    area->OnMouseEnter = [self](engine::Object&) {
        if (self) {
            self->OnPointerEnter();
        }
    };
    area->OnMouseOver = area->OnMouseEnter;
    // Leaving drops the highlight but does not pop the button from the menu stack.
    area->OnMouseExit = [self](engine::Object&) {
        if (self && self->takeInput) {
            self->Unhighlight();
        }
    };
    // A click needs only takeInput, not InputEnabled, so it also triggers a button that does not
    // have the focus.
    area->OnMouseClick = [self](engine::Object&) {
        if (self && self->takeInput) {
            PlayEffect("EXButtonPress");
            self->Trigger();
        }
    };
}

void SingleButton::OnPointerEnter() {
    if (!takeInput || !(InputEnabled() || HasEnabledLink())) {
        return;
    }
    // Entering the area reports both enter and over in one event: answer it once, so the sound
    // plays once and the button is pushed once.
    const std::int64_t frame = GetTime().FrameCount();
    if (frame == lastPointerFrame) {
        return;
    }
    // With enter and over both in frame 120, the first stores 120 and the second returns above; an
    // event in frame 121 is answered again.
    lastPointerFrame = frame;
    // Without input of its own the button got here through an enabled link, so it still has to
    // take the focus.
    if (!InputEnabled()) {
        MenuManager::PushMenuNextFrame(this);
    }
    PlayEffect("EXButtonMouseover");
    Highlight();
    engine::Log("--- button " + GetObject().Name() + " highlighted");
}

void SingleButton::HandleInput(const InputEvent& inputEvent) {
    if (!takeInput) {
        return;
    }
    // SELECT and TAP come before the links: an event that also carries a direction triggers and
    // does not move the focus.
    if (inputEvent.HasFlag(InputFlag::SELECT) || inputEvent.HasFlag(InputFlag::TAP)) {
        Trigger();
        return;
    }
    CheckMenuLinks(inputEvent);
}

void SingleButton::OnPush() {
    PlayEffect("EXButtonMouseover");
    Highlight();
    // The pointer's entering pushes the button too: one line for both.
    if (GetTime().FrameCount() != lastPointerFrame) {
        engine::Log("--- button " + GetObject().Name() + " highlighted");
    }
}

void SingleButton::OnPop() {
    Unhighlight();
}

void SingleButton::Trigger() {
    engine::Log("--- button " + GetObject().Name() + " pressed");
    if (panel != nullptr) {
        panel->Run();
        return;
    }
    RunTriggerScript();
}

void SingleButton::RunTriggerScript() {
    if (tags.empty()) {
        // Triggered before its first frame: the table is built on demand.
        tags = BuildButtonTable();
    }
    // A copy: a tag may replace the script. Destroying the button waits for the end of the frame.
    const std::string script = triggerScript;
    // The false means that a "|" in the script does not cut it; the true is the flag a text menu
    // turns off with ignoreTags.
    RunMenuTagLine(tags, script, *this, false, true);
}

// ---- Button tag handlers ---------------------------------------------------------------------------------

void SingleButton::GoToSplashIntro() {
    Installed<MenuDirector>::Get().FadeToSplashIntro();
}

void SingleButton::LoadEX() {
    Installed<MenuDirector>::Get().CallAchievements();
}

void SingleButton::LoadWarp() {
    Installed<MenuDirector>::Get().LoadWarp();
}

void SingleButton::ScrollSlotUp() {
    RefreshSlotPanel();
}

void SingleButton::ScrollSlotDown() {
    RefreshSlotPanel();
}

void SingleButton::RefreshSlotPanel() {
    // Which slot comes into view is the panel's business; the button only asks it to refresh.
    if (engine::Object* slotPanel = GetScene().Find(kSlotPanel)) {
        // Sent by name, so the button needs no header of the panel's; without a slot panel in the
        // scene the tag does nothing.
        engine::SendMessage(*slotPanel, "UpdateVariables");
    }
}

} // namespace game
