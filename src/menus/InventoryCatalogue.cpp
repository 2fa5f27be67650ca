// The item catalogue of the language's "data/inventory" file: every item's id, picture, name, option
// menu and action word. The file is content; a malformed line is left out with a log line rather
// than stopping the game.
#include "src/menus/InventoryMenu.h"

#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/Utils.h"

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

#include <optional>
#include <set>

namespace game {
namespace {

// Two kinds of empty are kept apart: no value means the file has not been read, while an empty
// list means it was read, or looked for, and gave no items.
std::optional<std::vector<InventoryMenu::InventoryItem>>& FileCatalogue() {
    static std::optional<std::vector<InventoryMenu::InventoryItem>> items;
    return items;
}

// The first white-space-delimited word.
std::string FirstWord(std::string_view text) {
    // Leading blanks are skipped, so "  lamp oil" gives "lamp"; text of nothing but blanks gives
    // an empty string.
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find_first_of(" \t\r\n", start);
    return std::string(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

} // namespace

void InventoryMenu::BuildInventoryList() {
    // The list is set before anything can fail. After a missing file it stays present but empty,
    // so InventoryItems does not search and log again on every call. Replacing the list ends
    // references and item pointers taken from the earlier one.
    std::vector<InventoryItem>& items = FileCatalogue().emplace();
    const std::string path = "Dialogs/" + LanguageManager::LocalizationString() + "/data/inventory";
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    const auto asset = resources ? resources->Load<engine::TextAsset>(path) : nullptr;
    if (!asset) {
        engine::LogWarning("--- inventory: no catalogue at \"" + path + "\"; no item has a name or picture");
        return;
    }
    std::set<std::string, std::less<>> ids;
    int lineNumber = 0;
    for (std::string_view line : Utils::SplitAt(asset->text, '\n')) {
        // Counted before blank lines are skipped, so the number in a log line is the line's place
        // in the file, from 1.
        ++lineNumber;
        // With CRLF line ends the '\r' would otherwise stick to the last field, and a blank line
        // would not be seen as empty.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = Utils::SplitAt(line, '\t');
        const std::string where = path + ":" + std::to_string(lineNumber);
        if (fields.size() < 4) {
            engine::LogWarning("--- inventory: " + where + " has " + std::to_string(fields.size()) +
                               " fields, not the four of id, picture, name and menu; it is left out");
            continue;
        }
        // The first line with an id wins. The field count is checked earlier, so a line that is
        // too short does not use up its id.
        if (!ids.insert(std::string(fields[0])).second) {
            engine::LogWarning("--- inventory: " + where + " repeats the id " + std::string(fields[0]) +
                               "; it is left out");
            continue;
        }
        InventoryItem item;
        item.id = fields[0];
        item.spriteName = fields[1];
        item.itemName = fields[2];
        item.menu = fields[3];
        // A fifth field that is present but blank gives an empty action; the picture's first word
        // stands in just when the field is absent.
        item.action = FirstWord(fields.size() >= 5 ? fields[4] : fields[1]);
        items.push_back(std::move(item));
    }
}

const std::vector<InventoryMenu::InventoryItem>& InventoryMenu::InventoryItems() {
    if (!FileCatalogue()) {
        BuildInventoryList();
    }
    return *FileCatalogue();
}

void InventoryMenu::ResetCatalogue() {
    FileCatalogue().reset();
}

const std::vector<InventoryMenu::InventoryItem>& InventoryMenu::ActiveCatalogue() {
    const InventoryMenu* menu = singleton();
    return menu != nullptr && !menu->catalogue.empty() ? menu->catalogue : InventoryItems();
}

// Unlike ActiveCatalogue, which picks one list, this falls back to the file for an id that the
// screen's own list lacks. The pointer leads into the list itself and is good until that list is
// changed or rebuilt.
const InventoryMenu::InventoryItem* InventoryMenu::GetInventoryItemByID(const std::string& id) {
    const auto find = [&id](const std::vector<InventoryItem>& items) -> const InventoryItem* {
        for (const InventoryItem& item : items) {
            if (item.id == id) {
                return &item;
            }
        }
        return nullptr;
    };
    if (const InventoryMenu* menu = singleton(); menu != nullptr && !menu->catalogue.empty()) {
        if (const InventoryItem* item = find(menu->catalogue)) {
            return item;
        }
    }
    return find(InventoryItems());
}

InventoryMenu::ItemPicture InventoryMenu::ResolveSprite(const InventoryItem& item) {
    std::string picture = item.spriteName;
    if (picture.starts_with('$')) {
        picture = Memory::Get(picture, Memory::UNDEFINED_STRING).Text();
    }
    const std::size_t comma = picture.find(',');
    if (comma == std::string::npos) {
        return {picture, {}};
    }
    // A second comma ends the animation: "lamp,glow,2" gives the row "lamp" and the animation
    // "glow", and the rest is dropped.
    const std::size_t next = picture.find(',', comma + 1);
    return {picture.substr(0, comma),
            picture.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1)};
}

} // namespace game
