/*
 * Shared helpers that run a page once, toggle optional parts, and carry a page's back line up to
 * the menu above it.
 */
#include "src/flow/PanelSteps.h"

#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/ui/Panel.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"

namespace game {

void RunIfNotRan(Panel& panel) {
    if (!panel.ran) {
        panel.Run();
    }
}

void ShowPart(engine::Object* part, bool shown) {
    if (part != nullptr) {
        part->SetActive(shown);
    }
}

// The walk starts at the parent, so the panel's own object doesn't get the message, while each
// ancestor up to the root does.
void LeavePanel(Panel& panel) {
    for (engine::Object* above = panel.GetObject().Parent(); above != nullptr; above = above->Parent()) {
        engine::SendMessage(*above, "UnloadPanel");
    }
}

// Only the text after the first bar counts, so "Return|back" matches, while plain "back" or
// "a|b|back" does not.
bool IsBackLine(const std::string& line) {
    const std::size_t bar = line.find('|');
    return bar != std::string::npos &&
           InvariantNumber::Trim(std::string_view(line).substr(bar + 1)) == "back";
}

} // namespace game
