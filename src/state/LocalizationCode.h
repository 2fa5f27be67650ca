// The game's languages; the lower-case name is the folder of every language-dependent script file.
#pragma once

#include <optional>
#include <string_view>

namespace game {

enum class LocalizationCode { EN = 0, JP = 1, ES = 2 };

// "EN", "JP" or "ES".
std::string_view LocalizationName(LocalizationCode code);
// "en", "jp" or "es": the folder name.
std::string_view LocalizationFolder(LocalizationCode code);
// The code whose name matches the text exactly after upper-casing; empty for any other text.
std::optional<LocalizationCode> ParseLocalizationCode(std::string_view text);

} // namespace game
