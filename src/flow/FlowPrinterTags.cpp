// The printer's tags that reach the loaded GUI and the set menu: the set's custom text menu, the set
// menu's selection style and the door shutters.
#include "src/flow/FlowPrinterTags.h"

#include "src/dialogue/CommandParams.h"
#include "src/flow/DoorWidget.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/state/Memory.h"
#include "src/state/TagCheckResult.h"
#include "src/ui/SetMenu.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace game {

using commands::TagName;

namespace {

// ---- The set's text menu and selection style ----------------------------------------------------

void SetMenuText(Typewriter&, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    std::string lines;
    for (int index = 0;; ++index) {
        const std::string key = "item" + std::to_string(index);
        if (!fields.Has(key)) {
            break;
        }
        // Square brackets and bars stand for the tags an item carries inside this tag.
        std::string item = fields.Text(key);
        std::replace(item.begin(), item.end(), '[', '<');
        std::replace(item.begin(), item.end(), ']', '>');
        std::replace(item.begin(), item.end(), '|', '=');
        lines += (index > 0 ? "\n" : "") + item;
    }
    if (lines.empty()) {
        return;
    }
    // Loading a save runs the tag again.
    Memory::Set("currTextMenu", result.TagString);
    SceneManager::Instance().SetMenuText(lines);
}

void SelectionMenu(Typewriter&, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    SceneManager& director = SceneManager::Instance();
    if (fields.Has("color")) {
        director.SetHighlightColor(commands::ParseColor(fields.Text("color")));
    }
    if (!fields.Has("confirm") && !fields.Has("toggle")) {
        return;
    }
    SetMenu* menu = director.setMenu.Get();
    if (menu == nullptr) {
        engine::LogWarning("--- " + TagName(result) + ": there is no set menu for its sounds");
        return;
    }
    if (fields.Has("confirm")) {
        menu->confirmSound = fields.Text("confirm");
    }
    if (fields.Has("toggle")) {
        menu->toggleSound = fields.Text("toggle");
    }
}

// ---- Doors --------------------------------------------------------------------------------------

void Doors(Typewriter&, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    GUIObjects* gui = SceneManager::Instance().guiObjects.Get();
    if (gui == nullptr) {
        return;
    }
    if (gui->doors == nullptr) {
        engine::LogWarning("--- " + TagName(result) + ": the GUI has no doors");
        return;
    }
    const bool immediate = fields.HasComponent("immediate");
    if (fields.HasComponent("open")) {
        gui->doors->Open(immediate);
    }
    if (fields.HasComponent("close")) {
        gui->doors->Close(immediate);
    }
}

constexpr PrinterTagBinding Bindings[] = {
    {"SetMenuText", &SetMenuText},
    {"SelectionMenu", &SelectionMenu},
    {"Doors", &Doors},
};

} // namespace

std::span<const PrinterTagBinding> FlowPrinterTags() {
    return Bindings;
}

bool BindFlowPrinterTags() {
    return BindPrinterTags(Bindings);
}

} // namespace game
