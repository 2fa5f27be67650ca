/*
 * Start does its work in one pass. A missing template or a template without a panel logs an error
 * and returns, so Shown() stays null and input blocking is left as it was.
 */
#include "src/menus/PanelStand.h"

#include "src/input/InputManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/Panel.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void PanelStand::Register() {
    engine::RegisterComponent<PanelStand>("PanelStand").Field("panel", &PanelStand::panel);
}

void PanelStand::Start() {
    const std::shared_ptr<const engine::Template> source = panel.Get();
    if (!source) {
        engine::LogError("--- panel stand: no panel template");
        return;
    }
    engine::Object* copy = GetScene().Instantiate(*source, &GetObject());
    copy->SetLocalPosition({0, 0, 0});
    shown = copy->GetComponent<Panel>();
    // The copy itself stays in the scene; only the steps that need a panel are skipped.
    if (shown == nullptr) {
        engine::LogError("--- panel stand: the template " + source->Name() + " holds no panel");
        return;
    }
    shown->Run();
    shown->Trigger();
    if (shown->menu != nullptr) {
        MenuManager::PushMenuNextFrame(shown->menu);
    }
    InputManager::SetBlocked(false);
    engine::Log("--- panel stand: " + source->Name() + " shown");
}

} // namespace game
