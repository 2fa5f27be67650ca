/*
 * Runs the tags of one line by repeatedly taking the first tag, calling its handler and deleting
 * its text, until no complete tag is left. Because RemoveEveryCopy deletes repeats too, a tag that
 * stands twice runs its handler once.
 */
#include "src/ui/MenuTagLine.h"

#include "src/state/HandlerDispatch.h"
#include "src/state/TagCheckResult.h"

namespace game {

void RemoveEveryCopy(std::string& text, std::string_view part) {
    if (part.empty()) {
        return;
    }
    // The search resumes at the cut, so text joined by a removal is not matched across it: taking
    // "ab" from "aabb" leaves "ab".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

void RunMenuTagLine(TagTable& table, const std::string& text, engine::Component& target, bool cutAtBar,
                    bool runHandlers, const std::function<void(const std::string&)>& onStripped) {
    std::string remaining = text;
    while (true) {
        if (cutAtBar) {
            if (const std::size_t bar = remaining.find('|'); bar != std::string::npos) {
                remaining.resize(bar);
            }
        }
        const std::size_t open = remaining.find('<');
        if (open == std::string::npos) {
            return;
        }
        std::size_t index = 0;
        TagCheckResult result;
        // An empty TagString must end the run as well: removing it would change nothing and the
        // loop would not advance.
        if (!Tag::CheckTags(table, index, std::string_view(remaining).substr(open), result) ||
            result.TagString.empty()) {
            // Text after "<" that is no complete tag ends the processing; what was stripped so far
            // stays stripped.
            return;
        }
        const std::string tagText = result.TagString;
        if (runHandlers && result.Response == TagResponse::VALID && result.CheckedTag) {
            result.CheckedTag->Open(target, result, BindingFlags::NonPublic);
        }
        RemoveEveryCopy(remaining, tagText);
        if (onStripped) {
            onStripped(tagText);
        }
    }
}

} // namespace game
