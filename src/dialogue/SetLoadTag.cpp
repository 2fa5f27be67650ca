/*
 * Turns the checked fields of one tag into a single LoadSet call on the installed director, and
 * returns without loading when the path is missing or refused.
 */
#include "src/dialogue/SetLoadTag.h"

#include "src/dialogue/CommandParams.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/detail/PrintText.h"
#include "src/state/Installed.h"
#include "src/state/TagCheckResult.h"

namespace game {

void LoadSetFromTag(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    DialogueDirector& director = Installed<DialogueDirector>::Get();
    bool skipFadeOut = false;
    // Comes ahead of the path checks, whose early returns would otherwise lose the card.
    if (fields.Has("cardName")) {
        director.ShowTimeCard(fields.Text("cardName"));
        skipFadeOut = true;
    }
    if (!commands::Require(result, fields, {"path"})) {
        return;
    }
    const std::string set = fields.Text("path");
    if (!commands::InsideContent(result, "Sets/", set)) {
        return;
    }
    std::string additionalSetup = fields.Text("additionalSetup");
    // "[size|2]" becomes "<size=2>". This runs before the "$" lookup, so text taken from a
    // variable is not rewritten here.
    additionalSetup = printtext::ReplaceAll(additionalSetup, "[", "<");
    additionalSetup = printtext::ReplaceAll(additionalSetup, "]", ">");
    additionalSetup = printtext::ReplaceAll(additionalSetup, "|", "=");
    if (additionalSetup.starts_with('$')) {
        additionalSetup = commands::VariableText(additionalSetup);
    }
    director.LoadSet(set, false, true, fields.Float("x", 0), fields.Float("y", 0),
                     fields.Text("continuePath"), fields.Text("continueNode"), additionalSetup, skipFadeOut);
}

} // namespace game
