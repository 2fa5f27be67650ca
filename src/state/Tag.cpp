/*
 * Recognises markup tags in a text, runs the handlers named for them and splits their parameters.
 * CheckTags cuts the text at its first ">", tries the table's rows through Valid, longest
 * identifier first, and leaves the tag text, the answer and the accepting row in a TagCheckResult.
 * Open hands that result to the row's opening handler, while Close passes nothing; both go by name
 * through Utils::InvokeToTarget. Fields parses the stored tag text again with the accepting row.
 * Rows are shared and const, but CheckTags reorders the caller's table and moves its index.
 */
#include "src/state/Tag.h"

#include "engine/platform/Log.h"
#include "engine/text/Utf8.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Utils.h"

#include <algorithm>

namespace game {
namespace {

// Whether the identifier stands in the text at `at`. The first character is tested on its own:
// tables have dozens of rows and most differ there, so most rows cost no full comparison.
bool IdentifierAt(std::string_view text, std::size_t at, std::string_view identifier) {
    if (identifier.empty()) {
        return true;
    }
    // The size test must come first: it keeps text[at] in range, and front() relies on the empty
    // identifier having returned above.
    return text.size() >= at + identifier.size() && text[at] == identifier.front() &&
           text.substr(at, identifier.size()) == identifier;
}

bool StartsWithOpen(std::string_view text, std::string_view identifier) {
    return text.size() > identifier.size() && text.front() == '<' && IdentifierAt(text, 1, identifier);
}

// text == "<" + identifier + ">", without building the comparison text.
bool IsOpenTag(std::string_view text, std::string_view identifier) {
    return text.size() == identifier.size() + 2 && text.front() == '<' && text.back() == '>' &&
           IdentifierAt(text, 1, identifier);
}

// text == "</" + identifier + ">".
bool IsCloseTag(std::string_view text, std::string_view identifier) {
    // An equal size means at least three characters, so text[0] and text[1] exist even for an
    // empty identifier.
    return text.size() == identifier.size() + 3 && text[0] == '<' && text[1] == '/' && text.back() == '>' &&
           IdentifierAt(text, 2, identifier);
}

} // namespace

// For "wave" this gives the OpenIdentifier "<wave" and the ClosingIdentifier "</wave". The matcher
// name is compared exactly, and Valid goes by the kind chosen here, so writing to IsValid later
// would not change the matcher.
Tag::Tag(std::string_view identifier, std::string_view onOpen, std::string_view onClose,
         std::string_view isValid)
    : Identifier(identifier), OpenIdentifier(TAG_PREFIX), ClosingIdentifier(TAG_PREFIX), OnOpen(onOpen),
      OnClose(onClose), IsValid(isValid) {
    OpenIdentifier.append(identifier);
    ClosingIdentifier.append(TAG_END_PREFIX).append(identifier);
    if (IsValid == TagValidation::STANDARD) {
        kind = MatcherKind::Standard;
    } else if (IsValid == TagValidation::PARAMETERIZED) {
        kind = MatcherKind::Parameterized;
    } else if (IsValid == TagValidation::TOKEN) {
        kind = MatcherKind::Token;
    } else {
        kind = MatcherKind::Unknown;
    }
}

TagFieldResult TagCheckResult::Fields() const {
    if (CheckedTag) {
        return CheckedTag->GetFieldsFromTag(TagString);
    }
    // Without an accepting row a temporary one with an empty identifier does the parsing. No name
    // is skipped then, so "<foo a=1>" gives "foo" as a bare word beside the field a.
    return Tag(std::string_view{}, std::string_view{}).GetFieldsFromTag(TagString);
}

// Nothing may stand between the identifier and the ">": for "b", "<b>" is VALID and "</b>" is
// VALID_END, but "<b >" is INVALID.
TagResponse Tag::CheckTagString(std::string_view tagText, std::string_view identifier) {
    if (IsOpenTag(tagText, identifier)) {
        return TagResponse::VALID;
    }
    if (IsCloseTag(tagText, identifier)) {
        return TagResponse::VALID_END;
    }
    return TagResponse::INVALID;
}

// The identifier only has to be a prefix: "set" also accepts "<setText=a>". That is why CheckTags
// must try longer identifiers first.
TagResponse Tag::CheckTagStringWithParameters(std::string_view tagText, std::string_view identifier) {
    if (StartsWithOpen(tagText, identifier) && tagText.find('>') != std::string_view::npos) {
        return TagResponse::VALID;
    }
    if (IsCloseTag(tagText, identifier)) {
        return TagResponse::VALID_END;
    }
    return TagResponse::INVALID;
}

// A closing form gets INVALID here, so CheckTags goes on to the remaining rows.
TagResponse Tag::CheckTagToken(std::string_view tagText, std::string_view identifier) {
    if (StartsWithOpen(tagText, identifier) && tagText.find('>') != std::string_view::npos) {
        return TagResponse::VALID;
    }
    return TagResponse::INVALID;
}

TagResponse Tag::Valid(std::string_view tagText) const {
    switch (kind) {
    case MatcherKind::Standard:
        return CheckTagString(tagText, Identifier);
    case MatcherKind::Parameterized:
        return CheckTagStringWithParameters(tagText, Identifier);
    case MatcherKind::Token:
        return CheckTagToken(tagText, Identifier);
    case MatcherKind::Unknown:
        break;
    }
    // A row with an unknown matcher name accepts whatever text reaches it, so within CheckTags the
    // rows sorted after it are not tried for that tag.
    engine::LogError("--- NO VALID CALL FOR " + IsValid);
    return TagResponse::VALID;
}

int Tag::CompareTagIdentifier(const Tag* a, const Tag* b) {
    if (!a || !b) {
        return a ? -1 : (b ? 1 : 0);
    }
    if (a->Identifier.size() == b->Identifier.size()) {
        return 0;
    }
    // Rows of equal length compare as 0 whatever their letters, which leaves their order to the
    // table's owner.
    return a->Identifier.size() > b->Identifier.size() ? -1 : 1;
}

bool Tag::CheckTags(TagTable& table, std::size_t& index, std::string_view text, TagCheckResult& result) {
    const std::string_view rest = index < text.size() ? text.substr(index) : std::string_view{};
    result = TagCheckResult();
    result.Response = TagResponse::INVALID;

    // Longest identifiers first, so "setText" is tried before "set". Owners keep their tables, so
    // after the first call the table is already in order and only the check runs.
    auto before = [](const std::shared_ptr<const Tag>& a, const std::shared_ptr<const Tag>& b) {
        return CompareTagIdentifier(a.get(), b.get()) < 0;
    };
    // The stable sort keeps rows of equal length in the owner's order. This matters because the
    // first row that accepts wins.
    if (!std::is_sorted(table.begin(), table.end(), before)) {
        std::stable_sort(table.begin(), table.end(), before);
    }

    const std::size_t close = rest.find('>');
    // Once a row is examined the text ends at its first ">".
    const std::string_view cut = close == std::string_view::npos ? rest : rest.substr(0, close + 1);
    // Stays false when the text has no ">" or the table has no present row; the unknown-tag step
    // below then works on the whole rest instead of the cut.
    bool examined = false;
    if (close != std::string_view::npos) {
        for (const std::shared_ptr<const Tag>& row : table) {
            if (!row) {
                continue;
            }
            examined = true;
            // Every known matcher needs the identifier right after "<" or "</": a row whose first
            // letter stands in neither place cannot accept, and most rows of a table end here.
            if (row->kind != MatcherKind::Unknown && !row->Identifier.empty()) {
                const char first = row->Identifier.front();
                const bool afterOpen = cut.size() > 1 && cut[1] == first;
                const bool afterClose = cut.size() > 2 && cut[1] == '/' && cut[2] == first;
                if (!afterOpen && !afterClose) {
                    continue;
                }
            }
            // The matchers get the cut and not the rest, since the exact forms test the total size
            // and the last character.
            const TagResponse response = row->Valid(cut);
            if (response == TagResponse::VALID || response == TagResponse::VALID_END) {
                result.TagString = cut;
                result.Response = response;
                result.CheckedTag = row;
                // Both offsets count from the old index. In "Say <b>now" at index 4, close is 2
                // and the index becomes 6, on the ">" and not past it.
                index += close;
                return true;
            }
        }
    }

    const std::string_view tag = examined ? cut : rest;
    // The false returns leave the index where it was, so a caller that loops must advance by
    // itself.
    if (tag.size() < 2) {
        result.TagString = std::string(tag);
        return false;
    }
    const std::string_view afterFirst = tag.substr(1);
    const std::size_t closeAfter = afterFirst.find('>');
    const std::size_t openAfter = afterFirst.find('<');
    if (closeAfter == std::string_view::npos ||
        (openAfter != std::string_view::npos && closeAfter < openAfter)) {
        result.TagString = std::string(tag);
        return false;
    }
    // An unknown tag: it is skipped whole, through its first ">".
    const std::size_t first = tag.find('>');
    // Response is still INVALID and CheckedTag empty here; they tell a skipped tag from an
    // accepted one, as both return true.
    result.TagString = tag.substr(0, first + 1);
    index += first;
    return true;
}

void Tag::Open(engine::Component& target, const TagCheckResult& result, BindingFlags flags) const {
    InvokeArguments arguments;
    // The arguments only point at the caller's result, so it has to outlive the call.
    arguments.tagResult = &result;
    Utils::InvokeToTarget(OnOpen, target, arguments, flags);
}

void Tag::Close(engine::Component& target, BindingFlags flags) const {
    Utils::InvokeToTarget(OnClose, target, InvokeArguments{}, flags);
}

TagFieldResult Tag::GetFieldsFromTag(std::string_view tagText) const {
    TagFieldResult fields;
    // The first and last characters are dropped unseen, so the text must still have its "<" and
    // ">".
    std::string_view inner = tagText.size() >= 2 ? tagText.substr(1, tagText.size() - 2) : std::string_view{};
    inner = engine::TrimWhiteSpace(inner);

    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (true) {
        // Each single blank ends a word, so a run of blanks yields empty words. The quoted-value
        // step below needs them to restore the run in full.
        const std::size_t blank = inner.find(' ', start);
        words.push_back(
            inner.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos) {
            break;
        }
        start = blank + 1;
    }

    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word == Identifier) {
            continue;
        }
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos) {
            fields.Components.emplace_back(word);
            continue;
        }
        const std::string_view key = word.substr(0, equals);
        // The value stops at a second "=" in the same word: "a=b=c" gives key "a" and value "b".
        const std::size_t second = word.find('=', equals + 1);
        std::string value(word.substr(equals + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                   : second - equals - 1));
        if (!value.empty() && value.front() == '"' && value.back() != '"') {
            // A quoted value with blanks: it runs on through the word that closes the quote.
            while (i + 1 < words.size()) {
                // Advancing the outer index consumes the word, so it is not parsed again as a
                // field. For t="a b=c" the word b=c" is appended whole and the value becomes "a
                // b=c". Without a closing quote the value takes all remaining words.
                const std::string_view next = words[++i];
                value.push_back(' ');
                value.append(next);
                if (!next.empty() && next.back() == '"') {
                    break;
                }
            }
        }
        value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
        // A key goes into Keys only when it was new, so Keys and Evaluated hold the same keys.
        if (fields.Evaluated.emplace(std::string(key), std::move(value)).second) {
            fields.Keys.emplace_back(key);
        }
    }
    return fields;
}

// Gives one part more than there are commas, untrimmed: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty part.
std::vector<std::string> Tag::SplitParameters(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.emplace_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

std::vector<std::string> Tag::GetSingleParameterFromTag(std::string_view tagText) {
    if (tagText.empty()) {
        return SplitParameters({});
    }
    const std::size_t equals = tagText.find('=');
    const std::size_t from = equals == std::string_view::npos ? 0 : equals + 1;
    const std::size_t to = tagText.size() - 1;
    // In "<move=3,4>" from is 6 and to is 9, which leaves "3,4". The test keeps to - from from
    // wrapping around when the "=" is the last character, as in "<x=".
    return SplitParameters(from < to ? tagText.substr(from, to - from) : std::string_view{});
}

} // namespace game
