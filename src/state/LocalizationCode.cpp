/*
 * Maps each language code to its upper-case name and lower-case folder, and reads a code back by
 * comparing with LocalizationName, so both directions share one spelling.
 */
#include "src/state/LocalizationCode.h"

#include "src/state/InvariantNumber.h"

namespace game {

std::string_view LocalizationName(LocalizationCode code) {
    switch (code) {
    case LocalizationCode::JP:
        return "JP";
    case LocalizationCode::ES:
        return "ES";
    case LocalizationCode::EN:
        break;
    }
    // A value outside the enumerators ends here too and counts as English.
    return "EN";
}

std::string_view LocalizationFolder(LocalizationCode code) {
    switch (code) {
    case LocalizationCode::JP:
        return "jp";
    case LocalizationCode::ES:
        return "es";
    case LocalizationCode::EN:
        break;
    }
    return "en";
}

std::optional<LocalizationCode> ParseLocalizationCode(std::string_view text) {
    const std::string upper = InvariantNumber::ToUpper(text);
    // A new language has to join this list, or its name is not recognised.
    for (auto code : {LocalizationCode::EN, LocalizationCode::JP, LocalizationCode::ES}) {
        if (upper == LocalizationName(code)) {
            return code;
        }
    }
    return std::nullopt;
}

} // namespace game
