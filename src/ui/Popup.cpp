#include "src/ui/Popup.h"

#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void Popup::Register() {
    engine::RegisterComponent<Popup>("Popup").Extends("Menu").Field("destroyOnPop", &Popup::destroyOnPop);
}

void Popup::Awake() {
    // Stamped first: the menu's creation step may already push the pop-up.
    creationTime = GetTime().Now();
    Menu::Awake();
}

InputFlag Popup::InputFlags() const {
    return InputFlag::SELECT | InputFlag::TAP | InputFlag::BACK | InputFlag::BACK_NO_KB;
}

void Popup::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled()) {
        return;
    }
    if (!inputEvent.HasFlag(InputFlag::SELECT) && !inputEvent.HasFlag(InputFlag::TAP)) {
        return;
    }
    // Logged so runs can tell a tap that leaves the pop-up up from one that closes it.
    if (GetTime().Now() - creationTime <= POPUP_MIN_TIME) {
        engine::Log("--- pop-up " + GetObject().Name() + " stays: tapped too soon");
        return;
    }
    engine::Log("--- pop-up " + GetObject().Name() + " closed");
    GetObject().SetActive(false);
    MenuManager::PopMenuIf(this);
    if (destroyOnPop) {
        GetScene().Destroy(this);
    }
}

} // namespace game
