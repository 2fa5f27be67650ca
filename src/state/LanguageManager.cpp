/*
 * Loads a tab-separated sheet into one key-to-text table per language and replaces "@KEY@" runs in
 * texts with their translations. The one shared sheet is filled on demand: a lookup calls
 * EnsureSheet, which runs Init, and Init hands the resource's text to LoadSheet. The current
 * language is not kept here but read from Memory at each lookup, so a switch shows at the next
 * call without reading the sheet again.
 */
#include "src/state/LanguageManager.h"

#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/StoreDirector.h"
#include "src/state/detail/SheetResource.h"

#include "engine/platform/Log.h"

#include <map>

namespace game {
namespace {

struct Sheet {
    std::map<std::string, StringTable, std::less<>> tables; // language code -> key -> text
    std::vector<std::string> languages;                     // the columns in order
    // True after a failed read as well, so a missing resource is tried and logged once rather than
    // at every lookup.
    bool init = false;
};

Sheet& TheSheet() {
    static Sheet sheet;
    return sheet;
}

void EnsureSheet() {
    if (!TheSheet().init) {
        LanguageManager::Init();
    }
}

// Returns at least one part, even for an empty text, so callers may read the first cell unchecked;
// "a::b" split at ':' gives "a", "" and "b". The parts are views into text and must not outlive
// it.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

} // namespace

LocalizationCode LanguageManager::Localization() {
    return Memory::Get(LANGUAGE_NAME, LocalizationCode::EN).ToLocalizationCode();
}

bool LanguageManager::IsJapanese() {
    return Localization() == LocalizationCode::JP;
}

void LanguageManager::SetLocalization(LocalizationCode code) {
    Memory::Set(LANGUAGE_NAME, LocalizationName(code));
    Memory::Set("changedLanguage", Memory::BOOLEAN_TRUE);
}

// Lower-cased because SetLocalization stores "JP" while the sheet's columns are kept as "jp".
std::string LanguageManager::LocalizationString() {
    return InvariantNumber::ToLower(Memory::Get(LANGUAGE_NAME, LocalizationCode::EN).Text());
}

std::string LanguageManager::DialogFolder() {
    return "Dialogs/" + LocalizationString() + "/";
}

void LanguageManager::Init() {
    const auto text = detail::LoadSheetResource(SHEET_PATH);
    if (!text) {
        // Menus then show their keys as written; the game goes on.
        engine::LogError("--- LanguageManager: the language sheet " + std::string(SHEET_PATH) +
                         " could not be read: " + text.Error());
        auto& sheet = TheSheet();
        sheet = Sheet{};
        sheet.init = true;
        return;
    }
    LoadSheet(text.Value(), SHEET_PATH);
}

// Builds the new sheet aside and moves it in at the end, replacing the old one whole. With tabs
// between the cells, a header "@LANGUAGE_ID@ EN JP" and a row "@YES@ Yes Hai" put "Yes" into table
// "en" and "Hai" into table "jp".
void LanguageManager::LoadSheet(std::string_view text, std::string_view sourceName) {
    Sheet sheet;
    const auto complain = [&](size_t line, const std::string& what) {
        engine::LogError("--- LanguageManager: " + std::string(sourceName) + " line " + std::to_string(line) +
                         ": " + what);
    };
    size_t lineNumber = 0;
    for (std::string_view line : SplitAt(text, '\n')) {
        ++lineNumber;
        const auto cells = SplitAt(line, '\t');
        if (cells[0] == LANGUAGE_ID) {
            if (!sheet.languages.empty()) {
                complain(lineNumber, "a second header row is ignored");
                continue;
            }
            for (size_t i = 1; i < cells.size(); ++i) {
                // Trimming also drops the carriage return that a CR LF line end leaves on the last
                // cell.
                std::string code = InvariantNumber::ToLower(InvariantNumber::Trim(cells[i]));
                sheet.languages.push_back(code);
                // The header id is itself a key, so translating it gives the code of the column
                // used.
                sheet.tables[code].emplace(std::string(LANGUAGE_ID), code);
            }
            continue;
        }
        if (cells.size() < 2) {
            continue;
        }
        if (sheet.languages.empty()) {
            complain(lineNumber, "key row " + std::string(cells[0]) + " before the header row is ignored");
            continue;
        }
        for (size_t p = 1; p < cells.size(); ++p) {
            // Cell p belongs to language p - 1: with two languages, p = 3 is surplus. The cells
            // before it are already stored.
            if (p - 1 >= sheet.languages.size()) {
                complain(lineNumber, "key row " + std::string(cells[0]) + " has more cells than languages");
                break;
            }
            auto& table = sheet.tables[sheet.languages[p - 1]];
            if (!table.emplace(std::string(cells[0]), std::string(cells[p])).second) {
                complain(lineNumber, "key " + std::string(cells[0]) + " is repeated for language " +
                                         sheet.languages[p - 1] + "; the first row counts");
            }
        }
    }
    sheet.init = true;
    TheSheet() = std::move(sheet);
}

// With the columns en, jp and es and "es" current, i is 2 and (2 + 1) % 3 is 0, so "en" follows.
// An empty sheet matches nothing and goes straight to the reload.
void LanguageManager::AdvanceLanguage() {
    EnsureSheet();
    const auto& languages = TheSheet().languages;
    const std::string current = LocalizationString();
    for (size_t i = 0; i < languages.size(); ++i) {
        if (languages[i] == current) {
            Memory::Set(LANGUAGE_NAME, languages[(i + 1) % languages.size()]);
            Memory::Set("changedLanguage", Memory::BOOLEAN_TRUE);
            return;
        }
    }
    // A language the sheet lacks stays; the bar's drinks are read again for it all the same.
    Installed<StoreDirector>::Get().ReloadDrinks();
}

std::string LanguageManager::Check(std::string_view text) {
    // One pass: the text between an "@" and the next "@" is tried as a key, and a translation is
    // never searched again, so a sheet whose translations hold keys cannot make a text grow without
    // end. A run that is no key keeps its closing "@", which may open the next key.
    constexpr std::size_t none = std::string_view::npos;
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find('@', at);
        // Without the test, open + 1 would wrap to 0 when no "@" is left, and the search could
        // find one already passed.
        const std::size_t close = open == none ? none : text.find('@', open + 1);
        if (close == none) {
            out.append(text.substr(at));
            return out;
        }
        out.append(text.substr(at, open - at));
        const std::string_view key = text.substr(open, close - open + 1);
        // In "a@b @YES@" the first try is "@b @", which is no key: "@b " is copied and the search
        // resumes at the second "@", so "@YES@" is found next. A translation equal to its key is
        // treated as no key too.
        if (std::string translation = ReplaceKey(key); translation != key) {
            out += translation;
            at = close + 1;
        } else {
            out.append(text.substr(open, close - open));
            at = close;
        }
    }
}

// An empty cell counts as a translation and gives an empty text; only a key absent from the
// current language's table, as after a row with too few cells, falls back to the first column.
std::string LanguageManager::ReplaceKey(std::string_view key) {
    EnsureSheet();
    const auto& sheet = TheSheet();
    const auto lookUp = [&](std::string_view language) -> const std::string* {
        const auto table = sheet.tables.find(language);
        if (table == sheet.tables.end()) {
            return nullptr;
        }
        const auto entry = table->second.find(key);
        return entry == table->second.end() ? nullptr : &entry->second;
    };
    if (const std::string* text = lookUp(LocalizationString())) {
        return *text;
    }
    if (!sheet.languages.empty()) {
        if (const std::string* text = lookUp(sheet.languages.front())) {
            return *text;
        }
    }
    return std::string(key);
}

const std::vector<std::string>& LanguageManager::Languages() {
    EnsureSheet();
    return TheSheet().languages;
}

void LanguageManager::ResetForTests() {
    TheSheet() = Sheet{};
}

} // namespace game
