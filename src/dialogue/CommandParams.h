// Parameter helpers of the printer's tag handlers, its own and those the screens above it bind
// (PrinterTagBinding.h): required keys, resource names that must stay under the content root, number
// pairs, colours and variables read without raising.
#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {
class TagCheckResult;
class TagFieldResult;
} // namespace game

namespace game::commands {

// The identifier of the tag being run, for log lines ("playSound").
std::string TagName(const TagCheckResult& result);

// True when every key is present; otherwise logs which is missing and answers false, and the
// handler does nothing.
bool Require(const TagCheckResult& result, const TagFieldResult& fields,
             std::initializer_list<std::string_view> keys);

// True when folder + name is a resource path under the content root (the engine's path rules);
// otherwise logs the refusal and answers false, and the handler does nothing.
bool InsideContent(const TagCheckResult& result, std::string_view folder, std::string_view name);

// The whole number under `key` (the fallback when absent) kept within [min, max]: a count that
// builds objects or cells may not ask for more than its screen can show. A value outside is logged
// with the tag's name and the bound used.
int BoundedInt(const TagCheckResult& result, const TagFieldResult& fields, std::string_view key, int fallback,
               int min, int max);

// "min,max" or "max" (min 0); numbers that do not parse count as 0.
struct Range {
    float min = 0;
    float max = 0;
};
Range ParseRange(std::string_view text);

// "r,g,b" or "r,g,b,a", whole numbers 0-255.
engine::Color ParseColor(std::string_view text);

// Comma-separated entries, each trimmed.
std::vector<std::string> SplitTrimmed(std::string_view text);

// The store's text of a variable, the undefined sentinel when it has none (quotes kept).
std::string VariableText(std::string_view name);

// A number or truth variable of the store, or the fallback when it is undefined or unreadable.
float VariableNumber(std::string_view name, float fallback);
bool VariableFlag(std::string_view name, bool fallback);

} // namespace game::commands
