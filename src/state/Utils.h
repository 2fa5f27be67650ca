// Small shared helpers: substrings, quotes, first-occurrence replacement, colours from tag texts,
// whole-pixel positions, file paths, act names and the platform variable.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

namespace game {

class TagCheckResult;
struct InvokeArguments;
enum class BindingFlags : int;

// All operations are static and keep no state. Texts are UTF-8; indexes and lengths count bytes.
class Utils {
public:
    // The part from start; a length of 0 or less means "to the end". An index or length outside the
    // text raises std::out_of_range.
    static std::string FastSubstring(std::string_view text, int start, int length = 0);
    static std::string FastConcat(std::string_view text, char character);
    // Removes one pair of surrounding double quotes; anything else comes back unchanged.
    static std::string StripQuotes(std::string_view text);
    static std::string ReplaceFirst(std::string_view text, std::string_view search,
                                    std::string_view replacement);
    // The pieces between the separators, empty ones kept ("a,,b" gives "a", "", "b"); views into text.
    static std::vector<std::string_view> SplitAt(std::string_view text, char separator);

    // Red, green, blue (and alpha when given and not empty) as whole numbers from 0 to 255, not
    // clamped; magenta when any of them is no number or fewer than three are given.
    static engine::Color ParseColor(std::span<const std::string> parts);
    static engine::Color ParseColor(std::string_view red, std::string_view green, std::string_view blue,
                                    std::string_view alpha = {});
    // Each component truncated toward zero.
    static engine::Vector3 SnapToInt(engine::Vector3 position);

    // Joins two paths (an absolute second path replaces the first) and writes every separator as "/".
    static std::string PathCombine(std::string_view first, std::string_view second);
    static std::string GetStreamedAssetPath(std::string_view fileName) { return std::string(fileName); }

    // "Prologue", "Chapter 1" ... "Chapter 6", "Epilogue", "Endless"; "MAX" for anything else. These
    // texts also name title cards and setup passages.
    static std::string ActNameFromInt(int act);
    // The act name in the game's language (Japanese when the language is JP, else English).
    static std::string SaveFileActName(int act);
    // Stores the running platform's name in lower case in "$PLATFORM".
    static void SetUpPlatform();

    // The by-name dispatcher (UtilsInvoke.cpp, tables in HandlerDispatch.h): calls the operation a tag
    // row or menu object names on the target. An empty name, or a name that resolves to nothing, does
    // nothing. Answers the tag result it was given (callers ignore it); handler errors pass through.
    static const TagCheckResult* InvokeToTarget(std::string_view name, engine::Component& target,
                                                const InvokeArguments& arguments, BindingFlags flags);
};

} // namespace game
