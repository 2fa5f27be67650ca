// No dead end in the shipped dialogue: a walk over every dialogue file of every language, from the
// points where the game itself opens a node, along every jump and choice; each if block is taken
// both ways (main and else), so a node a condition may lead to counts as reached and a way through a
// passage that a condition may take must have its own way on.
//
// The start points, read from the content:
// - every action line of a set object (a SetTag's ActionList) in the sets and the demo scenes;
// - every set's setup script: its "Root", "Setup" and "Descriptive" (each set load runs them);
// - every cutscene (a folder under Cutscenes/): its dialogue's "setup" and "Root";
// - every passage of the Setup/ files (start-up, new game, the acts' defaults, all read by name);
// - the items' option lines (data/inventory);
// - the nodes a screen template names for its own dialogue (the taxi chase's tutorialNode0..3);
// - the dialogue demos' files at "Root" (Demo, DemoMenus, DemoTunnels, DemoGames), which
//   `vyn --dialog FILE` opens.
// From a node the walk follows <gotoDialog>, every choice of its menu and the loadDialog command of a
// choice, the outcome nodes a puzzle tag binds (glyph, zapGrid, maintenancePuzzle, chasePuzzle, the
// drinks menu), the set a <loadSet> or <advanceAct> loads (its setup) and the cutscene a <runCutscene>
// runs.
//
// A node can be left when each way through it ends with a way on: a jump (<gotoDialog>), the end of
// the dialogue (<endDialog>), a set load, an act advance, a cutscene, the main menu or the splash, or
// choices shown by an <end> before the <menu> (or the in-game text menu's lines a <customTextMenu>
// sets). Exempt are the passages the game runs without printing: the Setup/ files, a set setup's
// "Root" and a cutscene's "setup".
//
// Taking each branch once is sound only where a condition can go either way: the last case holds
// every variable a condition reads to something that writes it.
#include "src/ui/TextMenu.h"
#include "tests/dialogue/PrinterFixture.h"
#include "tests/flow/ContentScripts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using contentcheck::NodeRef;
using contentcheck::ScriptFile;
using contentcheck::Step;

// The dialogue demos that `vyn --dialog FILE` opens at their "Root" (README.md): no scene names them.
const char* const kDialogueDemos[] = {"Demo", "DemoMenus", "DemoTunnels", "DemoGames"};

struct Start {
    std::string file;
    std::string node;
    std::string from; // where the content names it
};

void WalkJson(const nlohmann::json& object, const std::function<void(const nlohmann::json&)>& visit) {
    if (object.is_object()) {
        visit(object);
        for (const auto& [key, value] : object.items()) {
            WalkJson(value, visit);
        }
    } else if (object.is_array()) {
        for (const nlohmann::json& value : object) {
            WalkJson(value, visit);
        }
    }
}

// A text field of a template object, empty when absent or of another type.
std::string TextField(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

nlohmann::json ReadJson(const fs::path& file) {
    try {
        return nlohmann::json::parse(contentcheck::ReadAll(file));
    } catch (const nlohmann::json::exception&) {
        return {}; // the template tests report a broken file
    }
}

// One way through a passage so far: whether it has gone on already, and what a page with choices
// needs (an <end>, the <menu>, a choice in it, or the drinks menu filling the choices).
struct Way {
    bool left = false;
    bool end = false;
    bool menu = false;
    bool choices = false;
    bool drinks = false;
    int line = 0; // the last line the way passed
    auto Key() const { return std::tie(left, end, menu, choices, drinks, line); }
    bool operator<(const Way& other) const { return Key() < other.Key(); }
};

bool Leaves(const std::string& tag) {
    static const std::set<std::string> leaving = {"endDialog",    "gotoDialog",  "loadSet",
                                                  "advanceAct",   "runCutscene", "gameOver",
                                                  "goToMainMenu", "quit",        "goToSplashIntro"};
    return leaving.contains(tag);
}

std::set<Way> WaysThrough(const std::vector<Step>& steps, std::set<Way> ways) {
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Branch) {
            std::set<Way> both = WaysThrough(step.main, ways);
            both.merge(WaysThrough(step.other, ways));
            ways = std::move(both);
            continue;
        }
        std::set<Way> next;
        for (Way way : ways) {
            if (way.left) {
                next.insert(way);
                continue;
            }
            way.line = step.line;
            if (step.kind == Step::Kind::MenuOpen) {
                way.menu = true;
            } else if (step.kind == Step::Kind::Choice) {
                way.choices = way.choices || way.menu;
            } else if (!way.menu) {
                // Everything from <menu> on is cut off the page: its tags never run.
                const std::string& name = step.tag.name;
                if (Leaves(name) || (name == "customTextMenu" && !step.tag.fields.Evaluated.empty())) {
                    way = Way{true};
                } else if (name == "end") {
                    way.end = true;
                } else if (name == "populateDrinks" || name == "cycleDrinks") {
                    way.drinks = true;
                }
            }
            next.insert(way);
        }
        ways = std::move(next);
    }
    return ways;
}

bool RunsWithoutPrinting(const ScriptFile& file, const std::string& passage) {
    return file.name.starts_with("Setup/") || (file.name.ends_with("/setup") && passage == "Root") ||
           (file.name.starts_with("Cutscenes/") && passage == "setup");
}

class ContentGraphTest : public printertest::PrinterFixture {
protected:
    ContentGraphTest() {
        menu = stepper.Scene().CreateObject("Menu")->AddComponent<game::TextMenu>();
        menu->BuildTags();
        choiceTags = menu->tags;
        choiceTags.insert(choiceTags.end(), menu->preProcess.begin(), menu->preProcess.end());
    }

    const contentcheck::ShippedScripts& Scripts() {
        return contentcheck::ShippedScripts::Get(printer->tags, choiceTags);
    }

    // The nodes the lines of text open (set objects' actions, the items' options), as start points.
    void StartsOfLine(const std::string& line, const std::string& from, std::vector<Start>& out) {
        for (const contentcheck::FoundTag& tag : contentcheck::TagsOfLine(choiceTags, line)) {
            for (const NodeRef& ref : contentcheck::NodesNamed(tag, "", choiceTags)) {
                out.push_back({ref.file, ref.node, from});
            }
        }
    }

    std::vector<Start> StartPoints(const std::string& language) {
        std::vector<Start> starts;
        const fs::path content = contentcheck::SourceContent();
        for (const char* folder : {"Sets", "Scenes"}) {
            for (const auto& entry : fs::directory_iterator(content / folder)) {
                const std::string from = std::string(folder) + "/" + entry.path().filename().string();
                WalkJson(ReadJson(entry.path()), [&](const nlohmann::json& object) {
                    if (TextField(object, "type") != "SetTag" || !object.contains("ActionList") ||
                        !object["ActionList"].is_object()) {
                        return;
                    }
                    for (const auto& [action, lines] : object["ActionList"].items()) {
                        for (const nlohmann::json& line : lines) {
                            if (line.is_string()) {
                                StartsOfLine(
                                    line, from + ": " + TextField(object, "descriptiveName") + " " + action,
                                    starts);
                            }
                        }
                    }
                });
                // A set load runs those of the three its setup has (the story's sets have all three,
                // tests/flow/ContentStageTest.cpp).
                const contentcheck::ScriptFile* setup =
                    Scripts().Find(language, entry.path().stem().string() + "/setup");
                for (const char* node : {"Root", "Setup", "Descriptive"}) {
                    if (std::string(folder) == "Sets" && (setup == nullptr || setup->Has(node))) {
                        starts.push_back({entry.path().stem().string() + "/setup", node, from + " loaded"});
                    }
                }
            }
        }
        for (const auto& entry : fs::directory_iterator(content / "Cutscenes")) {
            if (entry.is_directory()) {
                for (const char* node : {"setup", "Root"}) {
                    starts.push_back(
                        {"Cutscenes/" + entry.path().filename().string(), node, "the cutscene folder"});
                }
            }
        }
        for (const ScriptFile& file : Scripts().files) {
            if (file.language == language && file.name.starts_with("Setup/")) {
                for (const auto& [name, passage] : file.passages) {
                    starts.push_back({file.name, name, "the game's start-up and acts"});
                }
            }
        }
        std::istringstream items(
            contentcheck::ReadAll(content / "Dialogs" / language / "data" / "inventory.txt"));
        for (std::string row; std::getline(items, row);) {
            StartsOfLine(row, "data/inventory: " + row.substr(0, row.find('\t')), starts);
        }
        for (const char* folder : {"Menus", "GUIs"}) {
            for (const auto& entry : fs::directory_iterator(content / folder)) {
                WalkJson(ReadJson(entry.path()), [&](const nlohmann::json& object) {
                    const std::string file = TextField(object, "tutorialDialogueFile");
                    if (file.empty()) {
                        return;
                    }
                    for (const auto& [key, value] : object.items()) {
                        if (key.starts_with("tutorialNode") && value.is_string()) {
                            starts.push_back({file, value, entry.path().filename().string()});
                        }
                    }
                });
            }
        }
        for (const char* demo : kDialogueDemos) {
            starts.push_back({demo, "Root", "vyn --dialog " + std::string(demo)});
        }
        return starts;
    }

    game::TextMenu* menu = nullptr;
    game::TagTable choiceTags;
};

TEST_F(ContentGraphTest, EveryNodeIsReachedFromAStartPoint) {
    for (const char* language : contentcheck::kLanguages) {
        std::set<std::pair<std::string, std::string>> reached;
        std::deque<std::pair<const ScriptFile*, std::string>> queue;
        const auto visit = [&](const std::string& file, const std::string& node) {
            const ScriptFile* script = Scripts().Find(language, file);
            if (script != nullptr && script->Has(node) && reached.insert({file, node}).second) {
                queue.emplace_back(script, node);
            }
        };
        for (const Start& start : StartPoints(language)) {
            const ScriptFile* script = Scripts().Find(language, start.file);
            EXPECT_TRUE(script != nullptr && (!script->parseError.empty() || script->Has(start.node)))
                << start.from << " opens the node \"" << start.node << "\" of Dialogs/" << language << "/"
                << start.file << ".txt, which does not exist";
            visit(start.file, start.node);
        }
        while (!queue.empty()) {
            const auto [script, node] = queue.front();
            queue.pop_front();
            const std::function<void(const std::vector<Step>&)> follow = [&](const std::vector<Step>& steps) {
                for (const Step& step : steps) {
                    if (step.kind == Step::Kind::Choice) {
                        visit(script->name, step.choiceNode);
                    }
                    follow(step.main);
                    follow(step.other);
                }
            };
            const auto& steps = script->passages.at(node).steps;
            follow(steps);
            contentcheck::ForEachTag(steps, [&](const contentcheck::FoundTag& tag, bool) {
                for (const NodeRef& ref : contentcheck::NodesNamed(tag, script->name, choiceTags)) {
                    visit(ref.file, ref.node);
                }
            });
        }
        for (const ScriptFile& file : Scripts().files) {
            if (file.language != language) {
                continue;
            }
            for (const auto& [name, passage] : file.passages) {
                EXPECT_TRUE(reached.contains({file.name, name}))
                    << file.Where(name, passage.line)
                    << ": no start point leads here (no set object, setup, cutscene, item or reached node "
                       "opens it)";
            }
        }
    }
}

TEST_F(ContentGraphTest, EveryWayThroughANodeGoesOn) {
    int passages = 0;
    for (const ScriptFile& file : Scripts().files) {
        if (!file.parseError.empty()) {
            ADD_FAILURE() << file.parseError;
            continue;
        }
        for (const auto& [name, passage] : file.passages) {
            if (RunsWithoutPrinting(file, name)) {
                continue;
            }
            ++passages;
            std::set<int> reported;
            for (const Way& way :
                 WaysThrough(passage.steps, {Way{false, false, false, false, false, passage.line}})) {
                if (way.left || (way.end && (way.choices || way.drinks)) ||
                    !reported.insert(way.line).second) {
                    continue;
                }
                ADD_FAILURE() << file.Where(name, way.line)
                              << (way.choices
                                      ? ": its choices never show (no <end> before the <menu>)"
                                      : ": this way through the node ends with no way on (no choice, no "
                                        "jump, no <endDialog> nor a scene that takes over)");
            }
        }
    }
    EXPECT_GT(passages, 300);
}

// The store's side of the walk: a condition can only go both ways when something writes what it
// compares. Every variable a condition reads must be written somewhere: by a set macro or a set tag
// of a script, a set object's or an item's line, a tag that names it as its output (the keyboards'
// output and its "_length", the grid's health and charge, the glyph test's count, the maze's rooms
// "$<name>_x_y_..."), the item catalogue (each item's variable), or the game itself (below). A name
// nothing writes is a misspelling or a leftover, and its branch is never (or always) taken.
TEST_F(ContentGraphTest, EveryVariableAConditionReadsIsWrittenSomewhere) {
    // Written by the game: the calendar of the time card and the tunnel chase's door.
    const std::set<std::string> byTheGame = {"$currDay", "$currMonth", "$dekkerDoorExplosion"};
    const auto trimmed = [](std::string text) {
        text.erase(0, text.find_first_not_of(" \t"));
        text.erase(text.find_last_not_of(" \t") + 1);
        return text;
    };
    for (const char* language : contentcheck::kLanguages) {
        std::set<std::string> written = byTheGame;
        std::vector<std::string> prefixes;
        const auto writesOf = [&](const contentcheck::FoundTag& tag) {
            if (tag.name == "set") {
                for (const auto& [key, value] : tag.fields.Evaluated) {
                    if (key.starts_with('$')) {
                        written.insert(key);
                    }
                }
            }
            for (const char* key :
                 {"output", "healthVariable", "chargeVariable", "successesRemainingVariable"}) {
                if (tag.fields.Has(key)) {
                    written.insert(tag.fields.Text(key));
                    written.insert(tag.fields.Text(key) + "_length");
                }
            }
            if (tag.name == "maze" && tag.fields.Has("width")) {
                prefixes.push_back("$" + tag.fields.Text("name", "tunnel") + "_");
            }
        };
        for (const ScriptFile& file : Scripts().files) {
            if (file.language != language) {
                continue;
            }
            for (const auto& [name, passage] : file.passages) {
                for (const std::string& target : passage.setTargets) {
                    written.insert(trimmed(target));
                }
                contentcheck::ForEachTag(passage.steps,
                                         [&](const contentcheck::FoundTag& tag, bool) { writesOf(tag); });
            }
        }
        const fs::path content = contentcheck::SourceContent();
        std::istringstream items(
            contentcheck::ReadAll(content / "Dialogs" / language / "data" / "inventory.txt"));
        for (std::string row; std::getline(items, row);) {
            written.insert(row.substr(0, row.find('\t')));
            for (const contentcheck::FoundTag& tag : contentcheck::TagsOfLine(choiceTags, row)) {
                writesOf(tag);
            }
        }
        for (const char* folder : {"Sets", "Scenes", "Menus", "GUIs"}) {
            for (const auto& entry : fs::directory_iterator(content / folder)) {
                WalkJson(ReadJson(entry.path()), [&](const nlohmann::json& object) {
                    for (const auto& [key, value] : object.items()) {
                        if (value.is_string()) {
                            for (const contentcheck::FoundTag& tag :
                                 contentcheck::TagsOfLine(choiceTags, value.get<std::string>())) {
                                writesOf(tag);
                            }
                        }
                    }
                    if (TextField(object, "type") != "SetTag" || !object.contains("ActionList") ||
                        !object["ActionList"].is_object()) {
                        return;
                    }
                    for (const auto& [action, lines] : object["ActionList"].items()) {
                        for (const nlohmann::json& line : lines) {
                            if (line.is_string()) {
                                for (const contentcheck::FoundTag& tag :
                                     contentcheck::TagsOfLine(choiceTags, line.get<std::string>())) {
                                    writesOf(tag);
                                }
                            }
                        }
                    }
                });
            }
        }
        for (const ScriptFile& file : Scripts().files) {
            if (file.language != language) {
                continue;
            }
            for (const auto& [name, passage] : file.passages) {
                for (const auto& [variable, line] : passage.conditionReads) {
                    const bool generated =
                        std::any_of(prefixes.begin(), prefixes.end(),
                                    [&](const std::string& prefix) { return variable.starts_with(prefix); });
                    EXPECT_TRUE(generated || written.contains(variable))
                        << file.Where(name, line) << ": the condition reads " << variable
                        << ", which nothing writes, so it never changes";
                }
            }
        }
    }
}

} // namespace
