/*
 * Compiles patterns with PCRE2 and runs them over text under limits on work and memory. Match,
 * Search and FindAll go through Run, which turns the library's return codes into a RegexMatch;
 * ReplaceAll and Split walk the list from FindAll with a cursor. Offsets are in bytes throughout.
 * Copies of a Regex share one compiled pattern that is not changed after Compile, while each Run
 * makes its own match data.
 */
#include "engine/text/Regex.h"

#include "engine/text/Utf8.h"

// Must come before the include: it makes the unsuffixed PCRE2 names stand for the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

namespace engine {
namespace {

// The library answers a negative length for an unknown code or a message that does not fit the
// buffer; the bare number is reported then.
std::string PcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    if (length < 0) {
        return "regular expression error " + std::to_string(code);
    }
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

} // namespace

// Owns both PCRE2 handles, so it cannot be copied, or they would be freed twice. The free
// functions accept null, which lets a failed compile be destroyed before the context exists.
struct Regex::Code {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    bool jit = false;

    Code() = default;
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;
    ~Code() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

// A group that took no part in the match has npos as its start; a number past the last group
// answers false as well.
bool RegexMatch::Matched(std::size_t group) const {
    return group < spans.size() && spans[group].first != std::string_view::npos;
}

std::size_t RegexMatch::Begin(std::size_t group) const {
    return Matched(group) ? spans[group].first : std::string_view::npos;
}

std::size_t RegexMatch::End(std::size_t group) const {
    return Matched(group) ? spans[group].second : std::string_view::npos;
}

std::string_view RegexMatch::Group(std::size_t group) const {
    if (!Matched(group)) {
        return {};
    }
    return subject.substr(spans[group].first, spans[group].second - spans[group].first);
}

RegexResult<Regex> Regex::Compile(std::string_view pattern, const RegexOptions& options) {
    RegexResult<Regex> result;
    auto code = std::make_shared<Code>();

    pcre2_compile_context* compileContext = pcre2_compile_context_create(nullptr);
    // A dot stops at a line feed only; a carriage return is an ordinary character, as our scripts expect.
    pcre2_set_newline(compileContext, PCRE2_NEWLINE_LF);
    std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (options.caseless) {
        flags |= PCRE2_CASELESS;
    }
    if (options.multiline) {
        flags |= PCRE2_MULTILINE;
    }
    if (options.dotAll) {
        flags |= PCRE2_DOTALL;
    }
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // The length is passed along, so the pattern needs no terminating zero and may contain zero
    // bytes.
    code->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags,
                               &errorCode, &errorOffset, compileContext);
    pcre2_compile_context_free(compileContext);
    if (code->code == nullptr) {
        result.status = RegexStatus::Error;
        result.error = "regular expression \"" + std::string(pattern) + "\" at offset " +
                       std::to_string(errorOffset) + ": " + PcreMessage(errorCode);
        return result;
    }
    // Failure here is not an error: pcre2_match falls back to the interpreter when there is no
    // machine code.
    code->jit = pcre2_jit_compile(code->code, PCRE2_JIT_COMPLETE) == 0;
    code->context = pcre2_match_context_create(nullptr);
    // Going over one of these limits ends the match with a code that Run reports as LimitExceeded.
    pcre2_set_match_limit(code->context, options.matchLimit);
    pcre2_set_depth_limit(code->context, options.depthLimit);
    pcre2_set_heap_limit(code->context, options.heapLimitKiB);

    result.value.pattern = std::string(pattern);
    result.value.options = options;
    result.value.code = std::move(code);
    return result;
}

std::size_t Regex::CaptureCount() const {
    if (!code) {
        return 0;
    }
    std::uint32_t count = 0;
    pcre2_pattern_info(code->code, PCRE2_INFO_CAPTURECOUNT, &count);
    return count;
}

RegexMatch Regex::Run(std::string_view subject, std::size_t start, std::uint32_t flags) const {
    if (!code) {
        return RegexMatch(RegexStatus::Error, "regular expression was not compiled");
    }
    // A start equal to the size is still tried, since an empty match can lie at the end: "$" on
    // "abc" matches from 3, while 4 is a plain miss.
    if (start > subject.size()) {
        return RegexMatch();
    }
    // Sized from the pattern, so there is room for every group.
    MatchData data(pcre2_match_data_create_from_pattern(code->code, nullptr));
    if (!data) {
        return RegexMatch(RegexStatus::Error, "out of memory for a regular expression match");
    }
    const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // The whole subject is passed with an offset, not a substring, so look-behind and "^" judge
    // the start position by the real text before it.
    int rc = pcre2_match(code->code, text, subject.size(), start, flags, data.get(), code->context);
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
        // The machine-code matcher has a small fixed stack; the interpreter works within the heap limit.
        rc = pcre2_match(code->code, text, subject.size(), start, flags | PCRE2_NO_JIT, data.get(),
                         code->context);
    }
    if (rc == PCRE2_ERROR_NOMATCH) {
        return RegexMatch();
    }
    // Tested before the general negative case below, which would turn these codes into Error.
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
        rc == PCRE2_ERROR_JIT_STACKLIMIT) {
        return RegexMatch(RegexStatus::LimitExceeded,
                          "regular expression \"" + pattern + "\": " + PcreMessage(rc));
    }
    if (rc < 0) {
        return RegexMatch(RegexStatus::Error, "regular expression \"" + pattern + "\": " + PcreMessage(rc));
    }
    // The count covers all groups, whereas `rc` stops at the last one that matched. For (a)|(b) on
    // "a", `rc` is 2 but there are 3 pairs, the third unset.
    const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    std::vector<std::pair<std::size_t, std::size_t>> spans(pairs);
    for (std::uint32_t i = 0; i < pairs; ++i) {
        if (ovector[2 * i] == PCRE2_UNSET) {
            spans[i] = {std::string_view::npos, std::string_view::npos};
        } else {
            spans[i] = {ovector[2 * i], ovector[2 * i + 1]};
        }
    }
    return RegexMatch(subject, std::move(spans));
}

// Both anchors take part in the matching, so other alternatives are tried until one reaches the
// end: a|ab matches all of "ab".
RegexMatch Regex::Match(std::string_view subject) const {
    return Run(subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED);
}

RegexMatch Regex::Search(std::string_view subject, std::size_t start) const {
    return Run(subject, start, 0);
}

// For a* on "baac" the spans are 0-0, 1-3, 3-3 and 4-4. The last comes from a start equal to the
// size, which the loop condition allows. After a failure the matches found so far stay in the
// value.
RegexResult<std::vector<RegexMatch>> Regex::FindAll(std::string_view subject) const {
    RegexResult<std::vector<RegexMatch>> result;
    std::size_t start = 0;
    while (start <= subject.size()) {
        RegexMatch match = Run(subject, start, 0);
        // A miss is the normal end of the walk and leaves the status Ok; it must be told apart
        // before the test below, where it would count as a failure.
        if (match.Status() == RegexStatus::NoMatch) {
            break;
        }
        if (!match) {
            result.status = match.Status();
            result.error = match.Error();
            break;
        }
        // Read before the match is moved into the list.
        const std::size_t begin = match.Begin();
        const std::size_t end = match.End();
        result.value.push_back(std::move(match));
        if (end > begin) {
            start = end;
        } else if (end >= subject.size()) {
            break;
        } else {
            // An empty match: move on by one character so the walk always ends.
            start = end + std::max<std::size_t>(1, DecodeUtf8(subject, end).length);
        }
    }
    return result;
}

// Calls `replace` once per match, from left to right. If FindAll failed on the way, the text after
// the last match found is copied unchanged and the failure status is passed on.
RegexResult<std::string>
Regex::ReplaceAll(std::string_view subject,
                  const std::function<std::string(const RegexMatch&)>& replace) const {
    RegexResult<std::string> result;
    RegexResult<std::vector<RegexMatch>> matches = FindAll(subject);
    result.status = matches.status;
    result.error = matches.error;
    std::size_t cursor = 0;
    for (const RegexMatch& match : matches.value) {
        result.value.append(subject.substr(cursor, match.Begin() - cursor));
        result.value.append(replace(match));
        cursor = match.End();
    }
    result.value.append(subject.substr(cursor));
    return result;
}

RegexResult<std::string> Regex::ReplaceAll(std::string_view subject, std::string_view replacement) const {
    return ReplaceAll(subject, [replacement](const RegexMatch& match) {
        std::string out;
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            const char c = replacement[i];
            // A dollar at the very end has nothing to introduce and stays a dollar.
            if (c != '$' || i + 1 >= replacement.size()) {
                out.push_back(c);
                continue;
            }
            const char next = replacement[i + 1];
            if (next == '$') {
                out.push_back('$');
                ++i;
            } else if (next >= '0' && next <= '9') {
                std::size_t group = static_cast<std::size_t>(next - '0');
                ++i;
                // A second digit is taken only if that group exists. With GroupCount 13, $12 is
                // group 12; with GroupCount 6 it is group 1 followed by the text "2".
                if (i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9' &&
                    group * 10 + static_cast<std::size_t>(replacement[i + 1] - '0') < match.GroupCount()) {
                    group = group * 10 + static_cast<std::size_t>(replacement[i + 1] - '0');
                    ++i;
                }
                out.append(match.Group(group));
            } else if (next == '{') {
                // Braces separate the number from digits that follow: ${1}2 is group 1 and then
                // "2". Without a closing brace `digits` stays empty and the dollar is kept as
                // text.
                const std::size_t close = replacement.find('}', i + 2);
                const std::string_view digits = close == std::string_view::npos
                                                    ? std::string_view()
                                                    : replacement.substr(i + 2, close - i - 2);
                bool allDigits = !digits.empty() && digits.size() <= 3;
                std::size_t group = 0;
                for (char d : digits) {
                    allDigits = allDigits && d >= '0' && d <= '9';
                    // A character that is not a digit makes this sum meaningless, but allDigits is
                    // false by then and the sum is not used.
                    group = group * 10 + static_cast<std::size_t>(d - '0');
                }
                if (allDigits) {
                    out.append(match.Group(group));
                    // The loop's own increment then steps past the brace.
                    i = close;
                } else {
                    // Only the dollar is written and `i` stays, so the next rounds copy "{name}"
                    // as ordinary text.
                    out.push_back(c);
                }
            } else {
                out.push_back(c);
            }
        }
        return out;
    });
}

// There is one segment more than there are matches: "a,b,," split at "," gives "a", "b", "" and
// "". An empty pattern on "ab" gives "", "a", "b" and "".
RegexResult<std::vector<std::string>> Regex::Split(std::string_view subject) const {
    RegexResult<std::vector<std::string>> result;
    RegexResult<std::vector<RegexMatch>> matches = FindAll(subject);
    result.status = matches.status;
    result.error = matches.error;
    std::size_t cursor = 0;
    for (const RegexMatch& match : matches.value) {
        result.value.emplace_back(subject.substr(cursor, match.Begin() - cursor));
        cursor = match.End();
    }
    result.value.emplace_back(subject.substr(cursor));
    return result;
}

} // namespace engine
