#include "src/flow/GUIObjects.h"

#include "src/dialogue/ProfileBox.h"
#include "src/flow/SceneManager.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void GUIObjects::Awake() {
    SceneManager& director = SceneManager::Instance();
    director.guiObjects = this;
    if (profileBox) {
        director.profileBox = profileBox;
    }
}

void GUIObjects::Register() {
    engine::RegisterComponent<GUIObjects>("GUIObjects")
        .Field("offset", &GUIObjects::offset)
        .Field("profileBox", &GUIObjects::profileBox);
}

} // namespace game
