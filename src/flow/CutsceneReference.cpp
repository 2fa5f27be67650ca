/*
 * Turns the listed piece templates into bare piece names by cutting each path after its last
 * slash.
 */
#include "src/flow/CutsceneReference.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

std::vector<std::string> CutsceneReference::PieceNames() const {
    std::vector<std::string> names;
    for (const engine::Asset<engine::Template>& piece : cutsceneObjects) {
        const std::string& path = piece.Path();
        // An empty entry adds no name, so from there on a name's index is lower than its entry's
        // index in cutsceneObjects.
        if (path.empty()) {
            continue;
        }
        const std::size_t slash = path.find_last_of('/');
        names.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    return names;
}

void CutsceneReference::Register() {
    engine::RegisterComponent<CutsceneReference>("CutsceneReference")
        .Field("cutsceneObjects", &CutsceneReference::cutsceneObjects);
}

} // namespace game
