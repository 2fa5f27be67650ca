// The printer's command handlers that give, take and replace inventory items through the GUI's item
// pop-up. A shown change makes the rest of the page unskippable, so the reader sees the pop-up.
#include "src/dialogue/Typewriter.h"

#include "src/dialogue/detail/CommandParams.h"
#include "src/menus/InventoryPopup.h"
#include "src/state/TagCheckResult.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourcePath.h"

#include <optional>

namespace game {
namespace {

// The tag's fields when its required keys are there (else logged, and none); unless the tag is
// silent the page becomes no-skip.
std::optional<TagFieldResult> ItemTagFields(const TagCheckResult& result,
                                            std::initializer_list<std::string_view> keys, bool& noSkip) {
    TagFieldResult fields = result.Fields();
    if (!commands::Require(result, fields, keys)) {
        return std::nullopt;
    }
    if (!fields.HasComponent("silent")) {
        noSkip = true;
    }
    return fields;
}

// The `clip` key, when it names a sound under the content root; a refused name is logged and the
// pop-up's own sound plays, so the item still changes.
std::string ClipOf(const TagCheckResult& result, const TagFieldResult& fields) {
    const std::string clip = fields.Text("clip");
    if (clip.empty()) {
        return clip;
    }
    const auto path = engine::NormaliseResourcePath("Audio/SFX/" + clip);
    if (!path) {
        engine::LogWarning("--- " + commands::TagName(result) + ": the sound \"" + clip + "\" is refused (" +
                           path.Error() + "); the pop-up's own sound plays");
        return {};
    }
    return clip;
}

} // namespace

void Typewriter::AddInventory(const TagCheckResult& result) {
    if (const auto fields = ItemTagFields(result, {"id"}, NoSkip)) {
        InventoryPopup::AddItemThroughGui(fields->Text("id"), InventoryPopup::MessageOf(*fields),
                                          ClipOf(result, *fields), fields->HasComponent("silent"));
    }
}

void Typewriter::RemoveInventory(const TagCheckResult& result) {
    if (const auto fields = ItemTagFields(result, {"id"}, NoSkip)) {
        InventoryPopup::RemoveItemThroughGui(fields->Text("id"), InventoryPopup::MessageOf(*fields),
                                             ClipOf(result, *fields), fields->HasComponent("silent"));
    }
}

void Typewriter::ReplaceInventory(const TagCheckResult& result) {
    if (const auto fields = ItemTagFields(result, {"old", "new"}, NoSkip)) {
        InventoryPopup::ReplaceItemThroughGui(fields->Text("old"), fields->Text("new"),
                                              InventoryPopup::MessageOf(*fields), ClipOf(result, *fields),
                                              fields->HasComponent("silent"));
    }
}

} // namespace game
