// The overworld map: the screen on which the player chooses where to travel. Its items are the map
// screen's objects with a "map" action; each location carries a MapMarker. The first choice of a
// location previews it (its set, clipped to the preview window, with its name and the go button);
// choosing it again, or the go button, runs the location's "map" action, which loads the set. Goal
// signs mark the locations whose "$<set>_goal" is true, and character markers stand at the
// locations their variables name.
#pragma once

#include "src/ui/SetMenu.h"

#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class CharacterMapMarker;
class MapMarker;
class TazzleSprite;
class TazzleText;

class MapMenu : public SetMenu {
public:
    // Template: the label, the preview window (with its clipping widget), the goal signs' and the
    // character markers' parents, the go button and the noise over the window.
    TazzleText* mapLabel = nullptr;
    engine::Object* mapDisplayRoot = nullptr;
    engine::Object* goalMarkerParent = nullptr;
    engine::Object* characterMarkerParent = nullptr;
    engine::Object* goMarker = nullptr;
    TazzleSprite* previewSnow = nullptr;
    engine::Vector2 goMarkerOffset{32, 28};
    engine::Vector2 goalMarkerOffset{-3, 9};
    engine::Vector2 characterMarkerOffset{2, 9};
    // Template: the animations of an ordinary and of a goal location's marker.
    std::string jewelStatic = "still";
    std::string jewelAnimate = "animate";
    std::string goalStatic = "still";
    std::string goalAnimate = "animate";

    // Collected by each build.
    std::vector<engine::Ref<engine::Object>> _goalMarkers;
    std::vector<engine::Ref<CharacterMapMarker>> _characterMarkers;
    // The locations by the name of their set.
    std::map<std::string, SetMenuItem*, std::less<>> locationDict;
    // The location whose preview is shown.
    SetMenuItem* previewItem = nullptr;

    // Builds the map from the loaded map screen and pushes it at the end of the frame (when it has
    // locations). fromStart plays the markers' animated forms and the goal signs' "cycle".
    void BuildMap(bool fromStart);
    // Shows the marker's name with the noise and, with loadPreview, its preview and the go button.
    void SelectMarker(MapMarker* marker, bool loadPreview);
    // The previewed location's name again, without the noise.
    void ResetPreviewWindow();

    void HandleInput(const InputEvent& inputEvent) override;
    void HighlightSelection(bool playSound) override;
    void TriggerSelected() override;

    static void Register();
    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }

private:
    MapMarker* MarkerOf(const SetMenuItem* item) const;
    void PlaceLabel(const std::string& text);
    void WireLocation(engine::Object& location);
    void WireGoButton();
    void OnLocationPointed(engine::Object& location);
    void OnLocationLeft(engine::Object& location);
    void OnLocationClicked(engine::Object& location);
    void OnGoClicked();
    bool PointerActive() const;
};

} // namespace game
