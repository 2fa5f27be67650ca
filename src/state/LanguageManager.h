// The current language (the setting "language") and the language sheet "Dialogs/LanguageSheet",
// which translates the "@KEY@" keys that menus, panels and the sidebar put into their texts.
#pragma once

#include "src/state/LocalizationCode.h"
#include "src/state/StringTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// All members are static. The sheet is read on the first translation or language switch and kept.
class LanguageManager {
public:
    static constexpr std::string_view LANGUAGE_NAME = "language";
    static constexpr std::string_view LANGUAGE_ID = "@LANGUAGE_ID@";
    static constexpr std::string_view SHEET_PATH = "Dialogs/LanguageSheet";

    // The current language; raises `ArgumentError` when "language" holds no language name.
    static LocalizationCode Localization();
    // Whether the current language is Japanese: the screens and layouts that have a Japanese copy
    // of their own ask it.
    static bool IsJapanese();
    // Stores "EN", "JP" or "ES" under "language" and "true" under "changedLanguage".
    static void SetLocalization(LocalizationCode code);
    // The folder name of the current language: "en", "jp" or "es".
    static std::string LocalizationString();
    // The folder of the current language's script files: "Dialogs/" + LocalizationString() + "/".
    // Dialogue, setup and data files are read by resource path below it.
    static std::string DialogFolder();

    // Reads the sheet resource. A missing sheet leaves every key untranslated; bad rows are skipped.
    // Each problem is logged once with the sheet and the line.
    static void Init();
    // Reads a sheet from its text (what Init does with the resource's text); sourceName names it in
    // the log lines.
    static void LoadSheet(std::string_view text, std::string_view sourceName = SHEET_PATH);
    // Switches to the next language column of the sheet, wrapping after the last.
    static void AdvanceLanguage();
    // The text with every "@KEY@" of the sheet replaced by its translation.
    static std::string Check(std::string_view text);
    // The translation of one key (with its "@" signs) in the current language, else in the first
    // language, else the key itself.
    static std::string ReplaceKey(std::string_view key);

    // The sheet's language columns in order (after the sheet was read).
    static const std::vector<std::string>& Languages();

    // Forgets the sheet. Tests only.
    static void ResetForTests();
};

} // namespace game
