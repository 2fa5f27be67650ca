// A tag's parameters as handlers read them: bare words and key=value pairs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TagFieldResult {
public:
    // The bare words (words without "="), in order, other than the tag's identifier.
    std::vector<std::string> Components;
    // The key=value words with quotes removed; a key written twice keeps its first value.
    std::map<std::string, std::string, std::less<>> Evaluated;
    // The keys of Evaluated in the order the tag writes them.
    std::vector<std::string> Keys;

    bool Has(std::string_view key) const { return Evaluated.find(key) != Evaluated.end(); }
    bool HasComponent(std::string_view word) const;

    // The value as written, or the fallback when the key is absent.
    std::string Text(std::string_view key, std::string_view fallback = {}) const;
    // The value with "$" substitution (see ResolveValue), or the fallback when the key is absent.
    std::string Resolved(std::string_view key, std::string_view fallback = {}) const;
    // A number in the invariant culture: the fallback when the key is absent, 0 when it is present
    // but does not parse.
    float Float(std::string_view key, float fallback) const;
    int Int(std::string_view key, int fallback) const;

    // A value beginning with "$" stands for the text of that variable (Memory::UNDEFINED_STRING when
    // undefined), with one pair of surrounding double quotes removed; any other value is itself.
    static std::string ResolveValue(std::string_view value);
};

} // namespace game
