// The continue page: at the main menu it shows a miniature of the set where the most recent save
// was made, as that save left it, and choosing it continues that save; in the pause menu (`inGame`)
// it shows the current set as it stands, and choosing it resumes the game.
#pragma once

#include "src/ui/Panel.h"

#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class ContinuePanel : public Panel {
public:
    // The set markers: one child per set, named as the set, carrying its MapMarker.
    engine::Object* markerRoot = nullptr;
    // The pause menu's variant.
    bool inGame = false;
    // The miniature, made by the first Run of this copy; none while there is none to show.
    engine::Ref<engine::Object> _sceneDisplay;

    void Run() override;
    void Trigger() override;

    static void Register();

private:
    // The marker of the set to show: the current set's in the pause menu, else the most recent
    // save's; none without one.
    engine::Object* FindMarker() const;
    void BuildMiniature();
};

} // namespace game
