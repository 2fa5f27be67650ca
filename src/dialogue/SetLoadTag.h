// The one reading of a loadSet tag, shared by the printer's and the set objects' loadSet tags.
#pragma once

namespace game {

class TagCheckResult;

// Shows the time card of "cardName" (the set then loads without fading out), then loads the set of
// "path" at ("x", "y") with the continuation "continuePath"/"continueNode" and "additionalSetup"
// (written with "[", "]" and "|" for "<", ">" and "=", or a "$" variable holding it). Without "path",
// or with a set name that would leave the content's "Sets/" folder, only the card shows (logged).
void LoadSetFromTag(const TagCheckResult& result);

} // namespace game
