/*
 * Reads the fields that Tag::GetFieldsFromTag collected, as text, as numbers or with a "$"
 * variable looked up in the store. The lookups change neither the fields nor the store's key text,
 * which is passed with its "$".
 */
#include "src/state/TagFieldResult.h"

#include "src/state/InvariantNumber.h"
#include "src/state/Utils.h"
#include "src/state/Memory.h"

#include <algorithm>

namespace game {

bool TagFieldResult::HasComponent(std::string_view word) const {
    return std::find(Components.begin(), Components.end(), word) != Components.end();
}

std::string TagFieldResult::Text(std::string_view key, std::string_view fallback) const {
    const auto found = Evaluated.find(key);
    return found == Evaluated.end() ? std::string(fallback) : found->second;
}

std::string TagFieldResult::Resolved(std::string_view key, std::string_view fallback) const {
    const auto found = Evaluated.find(key);
    // Only a value found in the tag is resolved; a fallback beginning with "$" comes back as
    // written.
    return found == Evaluated.end() ? std::string(fallback) : ResolveValue(found->second);
}

float TagFieldResult::Float(std::string_view key, float fallback) const {
    const auto found = Evaluated.find(key);
    if (found == Evaluated.end()) {
        return fallback;
    }
    return InvariantNumber::ParseFloat(found->second).value_or(0.0f);
}

int TagFieldResult::Int(std::string_view key, int fallback) const {
    const auto found = Evaluated.find(key);
    if (found == Evaluated.end()) {
        return fallback;
    }
    return InvariantNumber::ParseInt(found->second).value_or(0);
}

// Only the first character decides, so "a$b" stays as it is. The lookup goes one level deep: a
// stored text that itself begins with "$" is not resolved again here.
std::string TagFieldResult::ResolveValue(std::string_view value) {
    if (value.empty() || value.front() != '$') {
        return std::string(value);
    }
    // An undefined variable reads as the store's undefined marker, so that handlers can tell it from
    // a variable that holds the empty text.
    return Utils::StripQuotes(Memory::Get(value, Memory::UNDEFINED_STRING).Text());
}

} // namespace game
