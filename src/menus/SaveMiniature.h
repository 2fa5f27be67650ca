// The miniature of the set a save was made in, as the load panel and the continue panel show it:
// the marker named like the save's set among the children of markerRoot builds its miniature under
// setDisplay (MapMarker::PlaceMiniature, clipped by the display's ClippingWidget), and the copy is
// prepared as a preview in the save's act with only the objects the save names active.
//
//   BuildSaveMiniature(markerRoot, setDisplay, displayOffset, *SaveDisplayInfo::GetDisplayInfoForSlot(i));
#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Object;
}

namespace game {

class SaveDisplayInfo;

// Destroys what setDisplay holds (the previous miniature), at once, so a rebuild in the same frame
// never shows two.
void ClearSaveMiniature(engine::Object* setDisplay);

// The copy, or none (nothing built) without a set display, a marker of that set name, a MapMarker on
// it or a template on the marker.
engine::Object* BuildSaveMiniature(engine::Object* markerRoot, engine::Object* setDisplay,
                                   const engine::Vector3& displayOffset, const SaveDisplayInfo& info);

} // namespace game
