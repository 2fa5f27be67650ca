// Small steps that several pages of the tabbed menu share.
#pragma once

#include <string>

namespace engine {
class Object;
}

namespace game {

class Panel;

// A page chosen before its preview was shown is shown first, so that choosing it acts on the page
// the player then sees.
void RunIfNotRan(Panel& panel);
// Shows or hides a part of a page; nothing for a part the template leaves out.
void ShowPart(engine::Object* part, bool shown);
// A page's "back" line: asks the tabbed menu above the page, by the operation "UnloadPanel", to
// give the focus back to its tab row.
void LeavePanel(Panel& panel);
// Whether a chosen text-menu line is a page's "back" line: its hidden name (after "|") is "back".
bool IsBackLine(const std::string& line);

} // namespace game
