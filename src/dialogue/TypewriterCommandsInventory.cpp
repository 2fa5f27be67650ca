// The printer's command handlers that give, take and replace inventory items through the GUI's item
// pop-up. A shown change makes the rest of the page unskippable, so the reader sees the pop-up.
#include "src/dialogue/Typewriter.h"

#include "src/dialogue/detail/CommandParams.h"
#include "src/menus/InventoryPopup.h"
#include "src/state/TagCheckResult.h"

namespace game {

using commands::Require;

void Typewriter::AddInventory(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"id"})) {
        return;
    }
    const bool silent = fields.HasComponent("silent");
    if (!silent) {
        NoSkip = true;
    }
    InventoryPopup::AddItemThroughGui(fields.Text("id"), InventoryPopup::MessageOf(fields), fields.Text("clip"),
                                      silent);
}

void Typewriter::RemoveInventory(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"id"})) {
        return;
    }
    const bool silent = fields.HasComponent("silent");
    if (!silent) {
        NoSkip = true;
    }
    InventoryPopup::RemoveItemThroughGui(fields.Text("id"), InventoryPopup::MessageOf(fields),
                                         fields.Text("clip"), silent);
}

void Typewriter::ReplaceInventory(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"old", "new"})) {
        return;
    }
    const bool silent = fields.HasComponent("silent");
    if (!silent) {
        NoSkip = true;
    }
    InventoryPopup::ReplaceItemThroughGui(fields.Text("old"), fields.Text("new"), InventoryPopup::MessageOf(fields),
                                          fields.Text("clip"), silent);
}

} // namespace game
