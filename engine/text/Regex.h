// Regular expressions over UTF-8 text: a thin wrapper over PCRE2 with bounded matching.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// How a compile or match ended. LimitExceeded means the pattern needed more backtracking, nesting
// or memory than the limits allow (a catastrophic pattern on long input): treat it as a failure.
enum class RegexStatus { Ok, NoMatch, LimitExceeded, Error };

// Patterns are always compiled in UTF mode; a dot never matches a line feed unless dotAll is set.
// Invalid UTF-8 in a subject does not fail a match: invalid bytes simply match nothing.
struct RegexOptions {
    bool caseless = false;
    bool multiline = false; // ^ and $ also match at line feeds
    bool dotAll = false;    // a dot matches a line feed as well
    std::uint32_t matchLimit = 2'000'000;
    std::uint32_t depthLimit = 10'000;
    std::uint32_t heapLimitKiB = 64 * 1024;
};

// One match and its groups. It points into the subject it was found in: keep the subject alive.
// Group 0 is the whole match; a group that did not take part in the match is not Matched.
class RegexMatch {
public:
    RegexMatch() = default;
    RegexMatch(RegexStatus status, std::string error) : status(status), error(std::move(error)) {}
    RegexMatch(std::string_view subject, std::vector<std::pair<std::size_t, std::size_t>> spans)
        : status(RegexStatus::Ok), subject(subject), spans(std::move(spans)) {}

    explicit operator bool() const { return status == RegexStatus::Ok; }
    RegexStatus Status() const { return status; }
    // Why a match failed (empty for a match and for a plain miss).
    const std::string& Error() const { return error; }

    std::size_t GroupCount() const { return spans.size(); }
    bool Matched(std::size_t group) const;
    std::size_t Begin(std::size_t group = 0) const;
    std::size_t End(std::size_t group = 0) const;
    // The group's text; empty for a group that did not match or does not exist.
    std::string_view Group(std::size_t group = 0) const;

private:
    RegexStatus status = RegexStatus::NoMatch;
    std::string error;
    std::string_view subject;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
};

// What the whole-text operations answer: the value, and Ok unless a match failed on the way
// (then the value holds what was done before the failure and must not be used as complete).
template <typename T>
struct RegexResult {
    T value{};
    RegexStatus status = RegexStatus::Ok;
    std::string error;

    bool Ok() const { return status == RegexStatus::Ok; }
};

class Regex {
public:
    // An empty pattern object: every match answers Error. Use Compile.
    Regex() = default;

    // Compiles a pattern. On failure the status is Error and the message names the pattern offset.
    [[nodiscard]] static RegexResult<Regex> Compile(std::string_view pattern,
                                                    const RegexOptions& options = {});

    bool IsCompiled() const { return code != nullptr; }
    const std::string& Pattern() const { return pattern; }
    // The number of capture groups, not counting the whole match.
    std::size_t CaptureCount() const;

    // Whether the whole subject matches.
    [[nodiscard]] RegexMatch Match(std::string_view subject) const;
    // The first match that starts at or after `start` (a byte offset; look-behind may see before it).
    [[nodiscard]] RegexMatch Search(std::string_view subject, std::size_t start = 0) const;
    // Every non-overlapping match from left to right; after an empty match the search moves on by
    // one character.
    [[nodiscard]] RegexResult<std::vector<RegexMatch>> FindAll(std::string_view subject) const;
    // Replaces every match. In `replacement`, $0 to $99 and ${n} stand for groups and $$ for a dollar.
    [[nodiscard]] RegexResult<std::string> ReplaceAll(std::string_view subject,
                                                      std::string_view replacement) const;
    [[nodiscard]] RegexResult<std::string>
    ReplaceAll(std::string_view subject, const std::function<std::string(const RegexMatch&)>& replace) const;
    // The segments between matches, empty segments included (no match: the whole subject).
    [[nodiscard]] RegexResult<std::vector<std::string>> Split(std::string_view subject) const;

private:
    struct Code;
    RegexMatch Run(std::string_view subject, std::size_t start, std::uint32_t flags) const;

    std::string pattern;
    RegexOptions options;
    std::shared_ptr<const Code> code;
};

} // namespace engine
