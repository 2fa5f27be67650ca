#include "src/flow/GUIObjects.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/ProfileBox.h"
#include "src/dialogue/Typewriter.h"
#include "src/ui/TextMenu.h"
#include "src/flow/SceneManager.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void GUIObjects::Awake() {
    SceneManager& director = SceneManager::Instance();
    director.guiObjects = this;
    if (profileBox) {
        director.profileBox = profileBox;
    }
    if (dialogTypewriter) {
        dialogTypewriter->textSound = "text";
        DialogManager::Instance().SetDialogTypewriter(dialogTypewriter);
    }
    if (dialogMenu) {
        DialogManager::Instance().SetDialogMenu(dialogMenu);
    }
}

void GUIObjects::Register() {
    engine::RegisterComponent<GUIObjects>("GUIObjects")
        .Field("offset", &GUIObjects::offset)
        .Field("profileBox", &GUIObjects::profileBox)
        .Field("dialogTypewriter", &GUIObjects::dialogTypewriter)
        .Field("dialogMenu", &GUIObjects::dialogMenu);
}

} // namespace game
