/*
 * Loads a text asset through the engine's current resources and returns a copy of its text;
 * without current resources, or when the load fails, it returns a failure.
 */
#include "src/state/detail/SheetResource.h"

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game::detail {

engine::Result<std::string> LoadSheetResource(std::string_view path) {
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    if (resources == nullptr) {
        return engine::Fail("no content is loaded");
    }
    auto asset = resources->TryLoad<engine::TextAsset>(path);
    if (!asset.Ok()) {
        return std::move(asset).TakeFailure();
    }
    return asset.Value()->text;
}

} // namespace game::detail
