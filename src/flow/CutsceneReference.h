// The first template of a cutscene, "Cutscenes/<path>/reference": it names the cutscene's pieces.
// Each entry is the template of one piece in the same folder; the cutscene loads them in this
// order, by the entry's last path segment, and hides each until the cutscene's script shows it.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/Asset.h"
#include "engine/templates/Template.h"

#include <string>
#include <vector>

namespace game {

class CutsceneReference : public engine::Component {
public:
    std::vector<engine::Asset<engine::Template>> cutsceneObjects;

    // The piece names, in order: each entry's last path segment ("Cutscenes/opening/OpeningCity"
    // gives "OpeningCity"); empty entries are left out.
    std::vector<std::string> PieceNames() const;

    static void Register();
};

} // namespace game
