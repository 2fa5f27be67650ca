/*
 * Helpers with which the printer's command handlers read a tag's fields and refuse bad ones.
 * Require and InsideContent answer false after logging a warning, and the handler is expected to
 * return without acting. BoundedInt also warns but goes on with the nearest bound, while the range
 * and colour parsers turn text into values without a warning here. The variable readers at the end
 * go through Memory or the printtext helpers.
 */
#include "src/dialogue/CommandParams.h"

#include "src/dialogue/detail/PrintText.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/Tag.h"
#include "src/state/TagCheckResult.h"
#include "src/state/TagFieldResult.h"
#include "src/state/Utils.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourcePath.h"

namespace game::commands {

// CheckedTag may be null, in which case the raw tag text stands in for the identifier in the log
// lines.
std::string TagName(const TagCheckResult& result) {
    return result.CheckedTag ? result.CheckedTag->Identifier : result.TagString;
}

// Stops at the first missing key, so a tag that lacks two gets one warning, naming the earlier in
// the list.
bool Require(const TagCheckResult& result, const TagFieldResult& fields,
             std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        if (!fields.Has(key)) {
            engine::LogWarning("--- " + TagName(result) + ": the required key " + std::string(key) +
                               " is missing; the tag does nothing");
            return false;
        }
    }
    return true;
}

// Folder and name are joined as they stand, so the folder must bring its own trailing slash, as
// "Sets/" does.
bool InsideContent(const TagCheckResult& result, std::string_view folder, std::string_view name) {
    // The engine's rules refuse absolute paths, ".." parts, drive letters and backslashes, so a name
    // that passes cannot leave its folder either.
    const auto path = engine::NormaliseResourcePath(std::string(folder) + std::string(name));
    if (!path) {
        engine::LogWarning("--- " + TagName(result) + ": the resource name \"" + std::string(name) +
                           "\" is refused (" + path.Error() + "); the tag does nothing");
        return false;
    }
    return true;
}

// Both bounds are allowed values. With 0 to 10, a written 12 gives 10, -3 gives 0 and 10 passes
// without a warning.
int BoundedInt(const TagCheckResult& result, const TagFieldResult& fields, std::string_view key, int fallback,
               int min, int max) {
    const int value = fields.Int(key, fallback);
    if (value >= min && value <= max) {
        return value;
    }
    const int bound = value < min ? min : max;
    engine::LogWarning("--- " + TagName(result) + ": " + std::string(key) + "=" + std::to_string(value) +
                       " is outside " + std::to_string(min) + " to " + std::to_string(max) + "; " +
                       std::to_string(bound) + " is used");
    return bound;
}

// Two parts give both ends, one part gives a range that starts at 0: "2,5" becomes 2 to 5 and "5"
// becomes 0 to 5. A part that is no number counts as 0, and parts after the second are ignored.
Range ParseRange(std::string_view text) {
    const std::vector<std::string> parts = Tag::SplitParameters(text);
    const auto number = [](std::string_view part) {
        return InvariantNumber::ParseFloat(InvariantNumber::Trim(part)).value_or(0.0f);
    };
    if (parts.size() >= 2) {
        return {number(parts[0]), number(parts[1])};
    }
    // Text may split into no parts at all; the check keeps parts[0] from being read then, and the
    // range is 0 to 0.
    return {0, number(parts.empty() ? std::string_view() : std::string_view(parts[0]))};
}

engine::Color ParseColor(std::string_view text) {
    std::vector<std::string> parts = SplitTrimmed(text);
    return Utils::ParseColor(parts);
}

std::vector<std::string> SplitTrimmed(std::string_view text) {
    std::vector<std::string> parts;
    for (const std::string& part : Tag::SplitParameters(text)) {
        parts.emplace_back(InvariantNumber::Trim(part));
    }
    return parts;
}

std::string VariableText(std::string_view name) {
    return Memory::Get(name, Memory::UNDEFINED_STRING).Text();
}

float VariableNumber(std::string_view name, float fallback) {
    return printtext::SafeFloat(name, fallback);
}

bool VariableFlag(std::string_view name, bool fallback) {
    return printtext::SafeFlag(name, fallback);
}

} // namespace game::commands
