// Every resource a shipped dialogue script names exists in the built content: the sounds, music,
// voices and talk clips, portraits and their animations, sets with their setup scripts, cutscenes
// with their dialogue, time cards, templates, items, the objects tags show, hide, move and animate,
// and the dialogue files and nodes jumped to or bound as a puzzle's outcomes. Which keys of which
// tag name a resource is the table below; it covers every row of the printer's table and of the
// text menu's two tables, so a tag added to them fails here until it is placed.
#include "src/render/SpriteSheetFile.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/ui/TextMenu.h"
#include "tests/dialogue/PrinterFixture.h"
#include "tests/flow/ContentScripts.h"

#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using contentcheck::FoundTag;
using contentcheck::ScriptFile;

enum class Kind {
    Sound,     // Audio/SFX/<name>
    Music,     // Audio/Music/<name>
    Voice,     // Audio/VO/<name>
    TalkClips, // the folder Audio/Talk/<name>
    Portrait,  // ProfileImages/<name>
    PortraitAnimation,
    Object,    // an object of a set, cutscene, GUI or menu template
    Animation, // an animation of the target object's sprite row
    Set,       // Sets/<name> and its setup script in the file's language
    TimeCard,  // an animation of the time card's sprite
    Cutscene,  // Cutscenes/<name>/reference and Dialogs/<language>/Cutscenes/<name>
    Template,  // <path>.json
    Item,      // a row of the language's item catalogue
    Dialogue,  // a dialogue file of the language
    Node,      // dialogue nodes, read by contentcheck::NodesNamed
};

// The keys of each tag that name a resource. A value held in a variable ("$x") is known only when
// the game runs and is not checked, except an item, which is named by its variable.
const std::map<std::string, std::vector<std::pair<std::string, Kind>>>& ResourceKeys() {
    static const std::map<std::string, std::vector<std::pair<std::string, Kind>>> keys = {
        {"playSound", {{"name", Kind::Sound}}},
        {"stopSound", {{"name", Kind::Sound}}},
        {"playMusic", {{"name", Kind::Music}}},
        {"stopMusic", {{"name", Kind::Music}}},
        {"playVO", {{"name", Kind::Voice}}},
        {"stopVO", {{"name", Kind::Voice}}},
        {"talk", {{"clips", Kind::TalkClips}}},
        {"add", {{"clips", Kind::TalkClips}}},
        {"addText", {{"clips", Kind::TalkClips}}},
        {"setText", {{"talkFolder", Kind::TalkClips}}},
        {"profileBox",
         {{"name", Kind::Portrait}, {"anim", Kind::PortraitAnimation}, {"target", Kind::Object}}},
        {"show", {{"target", Kind::Object}}},
        {"hide", {{"target", Kind::Object}}},
        {"move", {{"target", Kind::Object}}},
        {"stopAnim", {{"target", Kind::Object}}},
        {"playAnim", {{"target", Kind::Object}, {"name", Kind::Animation}, {"audioClip", Kind::Sound}}},
        {"setColor", {{"target", Kind::Object}}},
        {"sendMessage", {{"target", Kind::Object}}},
        {"addTarget", {{"addTarget", Kind::Object}}},
        {"loadSet", {{"path", Kind::Set}}},
        {"advanceAct", {{"set", Kind::Set}, {"cardName", Kind::TimeCard}, {"music", Kind::Music}}},
        {"runCutscene", {{"name", Kind::Cutscene}}},
        {"gameOver", {{"name", Kind::Cutscene}}},
        {"loadAndPush", {{"path", Kind::Template}}},
        {"addInventory", {{"id", Kind::Item}}},
        {"removeInventory", {{"id", Kind::Item}}},
        {"replaceInventory", {{"old", Kind::Item}, {"new", Kind::Item}}},
        {"preloadFile", {{"path", Kind::Dialogue}}},
        {"gotoDialog", {{"", Kind::Node}}},
        {"loadDialog", {{"", Kind::Node}}},
        {"glyph", {{"", Kind::Node}}},
        {"zapGrid", {{"", Kind::Node}}},
        {"maintenancePuzzle", {{"", Kind::Node}}},
        {"chasePuzzle", {{"", Kind::Node}}},
        {"populateDrinks", {{"", Kind::Node}}},
        {"cycleDrinks", {{"", Kind::Node}}},
        {"customTextMenu", {{"", Kind::Node}}},
    };
    return keys;
}

// The rows that name no resource: they print, steer the page, keep state, open a screen of their own
// (a keyboard, a tuner, the maze) or name slots, drinks by number and store variables.
const std::set<std::string>& NamesNoResource() {
    static const std::set<std::string> rows = {
        // the printer
        "set", "$", "enableVO", "disableVO", "enableVODelay", "disableVODelay", "enableTalkBits",
        "disableTalkBits", "enableBleepBloops", "disableBleepBloops", "end", "refresh", "endDialog",
        "endMenu", "say", "stopTalk", "goToMainMenu", "goToSplashIntro", "selectionMenu", "scroll",
        "keyboard", "jpKeyboard", "richPresence", "maze", "setDrink", "drinkDrink", "addDrink", "shake",
        "rumble", "cap", "upper", "lower", "lock", "unlock", "resetLockedMemory", "musicPlayer", "sfxPlayer",
        "callback", "doors", "removeQuotes", "addQuotes", "quit", "reportAch", "blockInput", "unblockInput",
        "save", "auto-save",
        // the text menu's commands and pre-process rows
        "remove", "setMode", "saveGame", "mainMenu", "unpause", "loadSave", "auto-load", "deselect", "url",
        "pause", "advanceLanguage", "leftRight", "select", "reselect", "upDown", "field", "toggle", "slider",
        "label", "noClick"};
    return rows;
}

void Walk(const nlohmann::json& object, const std::function<void(const nlohmann::json&)>& visit) {
    if (object.is_object()) {
        visit(object);
        for (const auto& [key, value] : object.items()) {
            Walk(value, visit);
        }
    } else if (object.is_array()) {
        for (const nlohmann::json& value : object) {
            Walk(value, visit);
        }
    }
}

struct SpriteRow {
    std::string sheet;
    std::string row;
};

// The sprite rows of the objects of one template file (by object name).
std::multimap<std::string, SpriteRow> ObjectsOf(const fs::path& file) {
    std::multimap<std::string, SpriteRow> objects;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(contentcheck::ReadAll(file));
    } catch (const nlohmann::json::exception&) {
        return objects; // not a template: the template tests report it
    }
    Walk(json, [&](const nlohmann::json& object) {
        if (!object.contains("name") || !object["name"].is_string() || !object.contains("components")) {
            return;
        }
        const std::string name = object["name"];
        objects.insert({name, {}});
        for (const nlohmann::json& component : object["components"]) {
            if (component.is_object() && component.value("type", "") == "TazzleSprite") {
                objects.insert({name, {component.value("spriteSheet", ""), component.value("row", "")}});
            }
        }
    });
    return objects;
}

class ContentResourcesTest : public printertest::PrinterFixture {
protected:
    ContentResourcesTest() {
        const char* contentDir = std::getenv("VYN_TEST_CONTENT");
        if (contentDir == nullptr) {
            ADD_FAILURE() << "VYN_TEST_CONTENT names the built content folder";
            return;
        }
        built = fs::path(contentDir);
        engine::RegisterRenderTypes();
        game::RegisterSpriteSheetLoader();
        resources = std::make_unique<engine::Resources>(built);
        previous = engine::Resources::CurrentOrNull();
        engine::Resources::SetCurrent(resources.get());
        menu = stepper.Scene().CreateObject("Menu")->AddComponent<game::TextMenu>();
        menu->BuildTags();
        choiceTags = menu->tags;
        choiceTags.insert(choiceTags.end(), menu->preProcess.begin(), menu->preProcess.end());
    }
    ~ContentResourcesTest() override {
        if (resources) {
            engine::Resources::SetCurrent(previous);
        }
    }

    const contentcheck::ShippedScripts& Scripts() {
        return contentcheck::ShippedScripts::Get(printer->tags, choiceTags);
    }

    // A file of the built content at `path` with any extension, or a folder there.
    bool Built(const std::string& path) const {
        const fs::path at = built / path;
        if (fs::is_directory(at)) {
            return true;
        }
        if (!fs::is_directory(at.parent_path())) {
            return false;
        }
        for (const auto& entry : fs::directory_iterator(at.parent_path())) {
            if (entry.is_regular_file() && entry.path().stem() == at.filename()) {
                return true;
            }
        }
        return false;
    }

    bool RowHasAnimation(const SpriteRow& sprite, const std::string& animation) {
        auto sheet = resources->Load<game::TazzleSpriteSheet>(sprite.sheet);
        if (!sheet) {
            return false;
        }
        // The sheet answers its first row for a name it lacks.
        game::TazzleRow* row =
            std::const_pointer_cast<game::TazzleSpriteSheet>(sheet)->GetRowByName(sprite.row);
        return row != nullptr && row->name == sprite.row &&
               (animation.empty() || row->GetAnimationByName(animation) != nullptr);
    }

    // Every object of the templates a script may reach: sets, demo scenes, cutscenes, GUIs and menus.
    const std::multimap<std::string, SpriteRow>& SceneObjects() {
        if (sceneObjects.empty()) {
            for (const char* folder : {"Sets", "Scenes", "Cutscenes", "GUIs", "Menus", "TitleCards"}) {
                for (const auto& entry :
                     fs::recursive_directory_iterator(contentcheck::SourceContent() / folder)) {
                    if (entry.is_regular_file() && entry.path().extension() == ".json") {
                        sceneObjects.merge(ObjectsOf(entry.path()));
                    }
                }
            }
        }
        return sceneObjects;
    }

    std::set<std::string> ItemIds(const std::string& language) {
        std::set<std::string> ids;
        std::istringstream rows(contentcheck::ReadAll(contentcheck::SourceContent() / "Dialogs" / language /
                                                      "data" / "inventory.txt"));
        for (std::string row; std::getline(rows, row);) {
            ids.insert(row.substr(0, row.find('\t')));
        }
        return ids;
    }

    // Empty when the value resolves; otherwise what is missing.
    std::string Missing(const ScriptFile& file, const FoundTag& tag, const std::string& value, Kind kind) {
        const std::string& language = file.language;
        switch (kind) {
        case Kind::Sound:
            return Built("Audio/SFX/" + value) ? "" : "no sound Audio/SFX/" + value;
        case Kind::Music:
            return Built("Audio/Music/" + value) ? "" : "no music Audio/Music/" + value;
        case Kind::Voice:
            return Built("Audio/VO/" + (tag.fields.Has("path") ? tag.fields.Text("path") + "/" : "") + value)
                       ? ""
                       : "no voice clip Audio/VO/" + value;
        case Kind::TalkClips:
            return value == "none" || fs::is_directory(built / "Audio" / "Talk" / value)
                       ? ""
                       : "no talk clips Audio/Talk/" + value;
        case Kind::Portrait:
            return tag.fields.Has("target") || Built("ProfileImages/" + value)
                       ? ""
                       : "no portrait ProfileImages/" + value;
        case Kind::PortraitAnimation: {
            if (!tag.fields.Has("name") || tag.fields.Has("target")) {
                return "";
            }
            const auto rows = ObjectsOf(contentcheck::SourceContent() / "ProfileImages" /
                                        (tag.fields.Text("name") + ".json"));
            for (const auto& [object, row] : rows) {
                if (!row.sheet.empty() && RowHasAnimation(row, value)) {
                    return "";
                }
            }
            return "the portrait " + tag.fields.Text("name") + " has no animation " + value;
        }
        case Kind::Object:
            return SceneObjects().contains(value) ? "" : "no object " + value + " in any set, scene or menu";
        case Kind::Animation: {
            const std::string target = tag.fields.Text("target");
            const auto [first, last] = SceneObjects().equal_range(target);
            bool drawn = false;
            for (auto it = first; it != last; ++it) {
                if (!it->second.sheet.empty()) {
                    drawn = true;
                    if (RowHasAnimation(it->second, value)) {
                        return "";
                    }
                }
            }
            // An object without a sprite of its own in any template is drawn at run time: not checkable.
            return drawn ? "no sprite of " + target + " has the animation " + value : "";
        }
        case Kind::Set:
            if (!Built("Sets/" + value)) {
                return "no set Sets/" + value;
            }
            return Scripts().Find(language, value + "/setup") ? "" : "no setup script for the set " + value;
        case Kind::TimeCard: {
            for (const char* card : {"dateTime", "dateTimeJP"}) {
                bool found = false;
                for (const auto& [object, row] : ObjectsOf(contentcheck::SourceContent() / "TitleCards" /
                                                           (std::string(card) + ".json"))) {
                    found = found || (!row.sheet.empty() && RowHasAnimation(row, value));
                }
                if (!found) {
                    return "the time card TitleCards/" + std::string(card) + " has no animation " + value;
                }
            }
            return "";
        }
        case Kind::Cutscene:
            if (!Built("Cutscenes/" + value + "/reference")) {
                return "no cutscene Cutscenes/" + value;
            }
            return Scripts().Find(language, "Cutscenes/" + value) ? ""
                                                                  : "no dialogue for the cutscene " + value;
        case Kind::Template:
            return Built(value) ? "" : "no template " + value;
        case Kind::Item:
            return ItemIds(language).contains(value) ? "" : "no item " + value + " in data/inventory";
        case Kind::Dialogue:
            return Scripts().Find(language, value) ? "" : "no dialogue file " + value;
        case Kind::Node:
            return "";
        }
        return "";
    }

    fs::path built;
    std::unique_ptr<engine::Resources> resources;
    engine::Resources* previous = nullptr;
    game::TextMenu* menu = nullptr;
    game::TagTable choiceTags;
    std::multimap<std::string, SpriteRow> sceneObjects;
};

TEST_F(ContentResourcesTest, EveryRowOfTheTagTablesIsKnownToNameAResourceOrNone) {
    std::set<std::string> rows;
    for (const game::TagTable* table : {&printer->tags, &menu->tags, &menu->preProcess}) {
        for (const auto& tag : *table) {
            rows.insert(tag->Identifier);
        }
    }
    ASSERT_GT(rows.size(), 90u);
    for (const std::string& row : rows) {
        const bool names = ResourceKeys().contains(row);
        const bool none = NamesNoResource().contains(row);
        EXPECT_TRUE(names != none) << "<" << row << ">: "
                                   << (names ? "listed both as naming a resource and as naming none"
                                             : "say which of its keys name a resource, or that none does");
    }
    for (const auto& [row, keys] : ResourceKeys()) {
        EXPECT_TRUE(rows.contains(row)) << "<" << row << "> is no row of the tag tables any more";
    }
}

TEST_F(ContentResourcesTest, EveryResourceAScriptNamesExists) {
    int checked = 0;
    for (const ScriptFile& file : Scripts().files) {
        if (!file.parseError.empty()) {
            ADD_FAILURE() << file.parseError;
            continue;
        }
        for (const auto& [name, passage] : file.passages) {
            contentcheck::ForEachTag(passage.steps, [&](const FoundTag& tag, bool) {
                const auto row = ResourceKeys().find(tag.name);
                if (row == ResourceKeys().end()) {
                    return;
                }
                const std::string where = file.Where(name, tag.line) + ": " + tag.text;
                for (const auto& [key, kind] : row->second) {
                    if (kind == Kind::Node || !tag.fields.Has(key)) {
                        continue;
                    }
                    const std::string value = tag.fields.Text(key);
                    if (value.starts_with('$') && kind != Kind::Item) {
                        continue;
                    }
                    ++checked;
                    const std::string missing = Missing(file, tag, value, kind);
                    EXPECT_TRUE(missing.empty()) << where << ": " << missing;
                }
                for (const contentcheck::NodeRef& ref :
                     contentcheck::NodesNamed(tag, file.name, choiceTags)) {
                    if (ref.implied) {
                        continue; // the set's or the cutscene's own check above
                    }
                    ++checked;
                    const ScriptFile* target = Scripts().Find(file.language, ref.file);
                    EXPECT_TRUE(target != nullptr && target->Has(ref.node))
                        << where << ": " << ref.key << " names the node \"" << ref.node << "\" of "
                        << (target == nullptr ? "the missing dialogue file " : "") << ref.file
                        << (target == nullptr ? "" : ", which it lacks");
                }
            });
        }
    }
    EXPECT_GT(checked, 1000);
}

// The items' pictures: the item pop-up of every GUI layout and the inventory's item template draw an
// item by the row (and animation) of its catalogue line, from their own sheet; a sheet answers its
// first row for a name it lacks, so a missing row would show another item's picture.
TEST_F(ContentResourcesTest, EveryItemsPictureIsARowOfTheSheetsThatDrawItems) {
    std::vector<std::pair<std::string, SpriteRow>> drawers;
    for (const auto& [object, row] : ObjectsOf(contentcheck::SourceContent() / "InventoryItem.json")) {
        if (!row.sheet.empty()) {
            drawers.push_back({"InventoryItem", row});
        }
    }
    for (const auto& entry : fs::directory_iterator(contentcheck::SourceContent() / "GUIs")) {
        const auto objects = ObjectsOf(entry.path());
        if (!objects.contains("ItemPopup")) {
            continue;
        }
        const auto [first, last] = objects.equal_range("Picture");
        for (auto it = first; it != last; ++it) {
            if (!it->second.sheet.empty()) {
                drawers.push_back({"GUIs/" + entry.path().stem().string() + " ItemPopup", it->second});
            }
        }
    }
    ASSERT_GE(drawers.size(), 5u);
    for (const char* language : contentcheck::kLanguages) {
        const std::string catalogue = std::string("Dialogs/") + language + "/data/inventory.txt";
        std::istringstream rows(contentcheck::ReadAll(contentcheck::SourceContent() / catalogue));
        int line = 0;
        for (std::string row; std::getline(rows, row);) {
            ++line;
            std::vector<std::string> cells;
            std::istringstream split(row);
            for (std::string cell; std::getline(split, cell, '\t');) {
                cells.push_back(cell);
            }
            if (cells.size() < 2 || cells[1].starts_with('$')) {
                continue; // a picture held in a variable is chosen at run time
            }
            const std::size_t comma = cells[1].find(',');
            const std::string picture = cells[1].substr(0, comma);
            const std::string animation = comma == std::string::npos ? "" : cells[1].substr(comma + 1);
            for (const auto& [drawer, sprite] : drawers) {
                EXPECT_TRUE(RowHasAnimation({sprite.sheet, picture}, animation))
                    << catalogue << ", line " << line << ": " << drawer << " draws items from "
                    << sprite.sheet << ", which has no row " << picture
                    << (animation.empty() ? "" : " with the animation " + animation);
            }
        }
    }
}

} // namespace
