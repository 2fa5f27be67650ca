// One row of a markup-tag table and the matcher that recognises tags in text. Rows are built once
// by their owners and never change afterwards.
#pragma once

#include "src/state/TagCheckResult.h"
#include "src/state/TagFieldResult.h"
#include "src/state/TagResponse.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

namespace game {

class Tag;
enum class BindingFlags : int;

// A tag table; an owner builds its rows once. Empty entries are allowed and sort last.
using TagTable = std::vector<std::shared_ptr<const Tag>>;

class Tag {
public:
    static constexpr std::string_view TAG_PREFIX = "<";
    static constexpr std::string_view TAG_END_PREFIX = "/";
    static constexpr std::string_view TAG_POSTFIX = ">";
    static constexpr std::string_view TAG_PARAMETER_START = "=";

    // `onClose` is empty for tags that never close; `isValid` names the matcher (TagValidation).
    Tag(std::string_view identifier, std::string_view onOpen, std::string_view onClose = {},
        std::string_view isValid = TagValidation::STANDARD);

    // Recognises the tag that starts at `index` of `text`, sorting `table` longest identifier first.
    // True with VALID or VALID_END and the accepting row, and `index` moved onto the tag's ">"; true
    // with INVALID for an unknown tag that is skipped (index on its ">"); false when fewer than two
    // characters are left or no ">" follows.
    static bool CheckTags(TagTable& table, std::size_t& index, std::string_view text, TagCheckResult& result);

    // Runs this row's matcher on a cut tag text. An unknown matcher name logs
    // "--- NO VALID CALL FOR " + name and accepts.
    TagResponse Valid(std::string_view tagText) const;
    static TagResponse CheckTagString(std::string_view tagText, std::string_view identifier);
    static TagResponse CheckTagStringWithParameters(std::string_view tagText, std::string_view identifier);
    static TagResponse CheckTagToken(std::string_view tagText, std::string_view identifier);
    // Negative when `a` sorts first: present rows before empty ones, longer identifiers first.
    static int CompareTagIdentifier(const Tag* a, const Tag* b);

    // Calls the opening handler by name on the target (see Utils::InvokeToTarget).
    void Open(engine::Component& target, const TagCheckResult& result, BindingFlags flags) const;
    // Calls the closing handler by name, with no argument; nothing when the row has none.
    void Close(engine::Component& target, BindingFlags flags) const;

    // Splits the tag text into bare words and key=value fields (this row's identifier skipped).
    TagFieldResult GetFieldsFromTag(std::string_view tagText) const;
    // The text between the first "=" and the tag's last character, split at commas.
    static std::vector<std::string> GetSingleParameterFromTag(std::string_view tagText);
    static std::vector<std::string> SplitParameters(std::string_view text);

    std::string Identifier;
    std::string OpenIdentifier;
    std::string ClosingIdentifier;
    std::string OnOpen;
    std::string OnClose;
    std::string IsValid = std::string(TagValidation::STANDARD);

private:
    // The matcher named by IsValid, decided once: rows are built once and never change.
    enum class MatcherKind { Standard, Parameterized, Token, Unknown };
    MatcherKind kind = MatcherKind::Standard;
};

} // namespace game
