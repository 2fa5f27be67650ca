// Every dialogue file the game ships, in every language: it parses and every passage runs; the three
// languages have the same files, the same passages and, passage by passage, the same command tags and
// choice targets; and every node a script jumps to, binds an outcome to or opens from an item exists.
#include "src/state/Memory.h"
#include "src/state/ScriptParseException.h"
#include "src/state/Tale.h"
#include "src/state/Utils.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TestRegex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

// These are the directory names under "Dialogs" and also become part of the paths shown in failure
// messages.
const char* const kLanguages[] = {"en", "jp", "es"};

// Reads in binary, so line endings arrive exactly as they are in the file. A file that cannot be
// opened gives an empty text, not an exception.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path LanguageRoot(const std::string& language) {
    return std::filesystem::path(VYN_SOURCE_CONTENT) / "Dialogs" / language;
}

// The dialogue files of a language by their name without ".txt" ("Tutorials/Chase"); the data tables
// under data/ are no scripts.
std::vector<std::string> DialogueFiles(const std::string& language) {
    std::vector<std::string> files;
    const std::filesystem::path root = LanguageRoot(language);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path relative = entry.path().lexically_relative(root);
        // Just the first part of the relative path is compared, so "data" excludes the directory
        // directly under the language root and not one of that name deeper down.
        if (!entry.is_regular_file() || entry.path().extension() != ".txt" || *relative.begin() == "data") {
            continue;
        }
        // The generic form has forward slashes on every platform, so the names can serve as keys
        // and match the paths written in scripts. The 4 is the length of ".txt":
        // "Tutorials/Chase.txt" becomes "Tutorials/Chase".
        std::string name = relative.generic_string();
        files.push_back(name.substr(0, name.size() - 4));
    }
    // A directory walk has no fixed order. Sorting lets the lists of two languages be compared
    // directly.
    std::sort(files.begin(), files.end());
    return files;
}

// The raw text of each passage, split at the lines that open one (the way the tale reads them).
std::map<std::string, std::string> RawPassages(const std::string& text) {
    std::map<std::string, std::string> passages;
    std::istringstream lines(text);
    std::string line;
    // Points at the text of the passage being filled. It stays valid while more passages are
    // added, because a std::map does not move its values. While it is null, before the first
    // header, lines are dropped.
    std::string* current = nullptr;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with("::")) {
            std::string name = line.substr(2);
            // Trims blanks from both ends, so "::  Root " is stored as "Root". For a header
            // without a name the first erase clears the text, and the second gets npos + 1, which
            // is 0, and leaves it empty.
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            // A name met again finds its existing entry, so the later lines are appended to the
            // earlier ones.
            current = &passages[name];
            continue;
        }
        if (current != nullptr) {
            *current += line + "\n";
        }
    }
    return passages;
}

// What must not differ between translations of one passage: the macros in order (the story logic;
// their quoted texts may be translated),
// the command tags in order (the two keyboard tags open the same keyboard), and the choices' targets.
std::string Structure(const std::string& raw) {
    // The name must be followed by a space, ">" or "=", so "<shake distance=1>" gives "shake" and
    // "<color=red>" gives "color". A closing tag keeps its slash and so differs from the opening
    // one.
    static const engine::Regex tag = testsupport::CompiledRegex(R"(<(/?[A-Za-z$][A-Za-z0-9_\-]*)[ >=])");
    static const engine::Regex link = testsupport::CompiledRegex(R"(\[\[([^\]]*)\]\])");
    static const engine::Regex macro = testsupport::CompiledRegex(R"(<<[^>]*>>)");
    static const engine::Regex quoted = testsupport::CompiledRegex(R"("[^"]*")");
    std::string out;
    for (const engine::RegexMatch& found : macro.FindAll(raw).value) {
        // Quoted texts are emptied but the quotes stay: <<set $a = "Hello">> is recorded as <<set
        // $a = "">>. A translator may change the words, while a changed variable, operator or
        // number still shows up as a difference.
        out += quoted.ReplaceAll(found.Group(0), "\"\"").value + " ";
    }
    // Macros are taken out before tags are searched, because the tag pattern would otherwise match
    // inside them: "<<set $x" contains "<set ", which looks like a tag named "set".
    const std::string withoutMacros = macro.ReplaceAll(raw, " ").value;
    for (const engine::RegexMatch& found : tag.FindAll(withoutMacros).value) {
        const std::string name(found.Group(1));
        out += (name == "jpKeyboard" ? std::string("keyboard") : name) + " ";
    }
    for (const engine::RegexMatch& found : link.FindAll(raw).value) {
        const std::string inside(found.Group(1));
        // "[[Tell him|Told]]" is recorded as "->Told", so the label may be translated. Without a
        // bar the whole text is the target and must be the same in each language.
        const std::size_t bar = inside.find('|');
        out += "->" + (bar == std::string::npos ? inside : inside.substr(bar + 1)) + " ";
    }
    return out;
}

// Reads the value of one key in a tag, up to the next blank or ">", or an empty text if the key is
// absent. From "<gotoDialog path=Ending node=Root>" the key "node" gives "Root". The key must
// follow a blank or start the text, so asking for "node" does not find the end of a longer key. It
// goes into the pattern unescaped, so pass plain names.
std::string Field(const std::string& tagText, const std::string& key) {
    const engine::Regex pattern = testsupport::CompiledRegex("(?:^|\\s)" + key + "=([^\\s>]+)");
    const engine::RegexMatch match = pattern.Search(tagText);
    return match ? std::string(match.Group(1)) : std::string();
}

class ContentDialoguesTest : public testsupport::StateFixture {};

TEST_F(ContentDialoguesTest, EveryFileParsesAndEveryPassageRunsInEveryLanguage) {
    int files = 0;
    for (const char* language : kLanguages) {
        for (const std::string& file : DialogueFiles(language)) {
            ++files;
            const std::string path = "Dialogs/" + std::string(language) + "/" + file + ".txt";
            std::unique_ptr<Tale> tale;
            try {
                tale = Tale::ParseTaleFile(ReadAll(LanguageRoot(language) / (file + ".txt")), path);
            } catch (const ScriptError& error) {
                // Reported without ending the test, so a single run lists the broken files of all
                // languages. There is no tale to run in that case, hence the continue.
                ADD_FAILURE() << error.what();
                continue;
            }
            // The store is not reset between passages or files, so a passage runs on whatever the
            // ones before it have set.
            for (const auto& [name, passage] : tale->PassageDict) {
                try {
                    (void)passage->RunLogic();
                } catch (const ScriptError& error) {
                    ADD_FAILURE() << error.what();
                }
            }
        }
    }
    // Guards against a wrong content path, where the loops would find almost nothing and pass. The
    // bound is on the total over the three languages, not on each one.
    EXPECT_GE(files, 3 * 20);
}

TEST_F(ContentDialoguesTest, TranslationsKeepFilesPassagesTagsAndChoices) {
    const std::vector<std::string> english = DialogueFiles("en");
    for (const char* language : {"jp", "es"}) {
        EXPECT_EQ(DialogueFiles(language), english) << language << " has other dialogue files than en";
    }
    for (const std::string& file : english) {
        const auto reference = RawPassages(ReadAll(LanguageRoot("en") / (file + ".txt")));
        for (const char* language : {"jp", "es"}) {
            const std::filesystem::path translated = LanguageRoot(language) / (file + ".txt");
            // The comparison of file lists above has already reported a missing translation, so it
            // is not reported again for each passage.
            if (!std::filesystem::exists(translated)) {
                continue;
            }
            const auto passages = RawPassages(ReadAll(translated));
            std::set<std::string> names, referenceNames;
            for (const auto& [name, raw] : passages) {
                names.insert(name);
            }
            for (const auto& [name, raw] : reference) {
                referenceNames.insert(name);
                const auto found = passages.find(name);
                if (found == passages.end()) {
                    ADD_FAILURE() << "Dialogs/" << language << "/" << file << ".txt lacks passage \"" << name
                                  << "\"";
                    continue;
                }
                EXPECT_EQ(Structure(found->second), Structure(raw))
                    << "Dialogs/" << language << "/" << file << ".txt, passage \"" << name
                    << "\": its macros, tags or choices differ from the English";
            }
            // The loop above goes through the English passages and so finds those the translation
            // lacks. Comparing the names also catches passages that exist in the translation
            // alone.
            EXPECT_EQ(names, referenceNames) << "Dialogs/" << language << "/" << file << ".txt";
        }
    }
}

TEST_F(ContentDialoguesTest, EveryNodeAScriptNamesExists) {
    // Keys whose value is a node of the file the tag names (path= or file=), or of the same file.
    static const engine::Regex tagPattern = testsupport::CompiledRegex(
        R"(<(gotoDialog|loadDialog|glyph|zapGrid|maintenancePuzzle|populateDrinks|cycleDrinks)\s[^<>]*>)");
    // Any key of letters ending in "Node" counts as a binding, besides the names listed. A value
    // ends before the next blank, which leaves that blank to introduce the following key, so
    // neighbouring keys are all found.
    static const engine::Regex nodeKey = testsupport::CompiledRegex(
        R"((?:^|\s)(node|[A-Za-z]+Node|playerMoved|playerCellAffected|playerCellBlocked|dekkerFront|dekkerBack|dekkerLeft|dekkerRight|dekkerMove)=([^\s>]+))");
    static const engine::Regex link = testsupport::CompiledRegex(R"(\[\[([^\]]*)\]\])");
    for (const char* language : kLanguages) {
        // The passages of the whole language are gathered before anything is checked, since a tag
        // may name a node in a file that comes later.
        std::map<std::string, std::map<std::string, std::string>> passages;
        for (const std::string& file : DialogueFiles(language)) {
            passages[file] = RawPassages(ReadAll(LanguageRoot(language) / (file + ".txt")));
        }
        // Reports a missing file and a missing node differently, and does not stop the test, so
        // every dangling name of a run is listed.
        auto check = [&](const std::string& where, const std::string& file, const std::string& node) {
            const auto inFile = passages.find(file);
            if (inFile == passages.end()) {
                ADD_FAILURE() << where << ": no dialogue file \"" << file << "\"";
            } else if (!inFile->second.contains(node)) {
                ADD_FAILURE() << where << ": \"" << file << "\" has no node \"" << node << "\"";
            }
        };
        for (const auto& [file, byName] : passages) {
            for (const auto& [passage, raw] : byName) {
                const std::string where =
                    "Dialogs/" + std::string(language) + "/" + file + ".txt, passage \"" + passage + "\"";
                for (const engine::RegexMatch& found : link.FindAll(raw).value) {
                    const std::string inside(found.Group(1));
                    const std::size_t bar = inside.find('|');
                    std::string node = bar == std::string::npos ? inside : inside.substr(bar + 1);
                    // A choice may carry more after its target, so the node is the part between
                    // the first bar and the second: "[[Yes|Told|once]]" gives "Told". The target
                    // is looked up in the choice's own file.
                    node = node.substr(0, node.find('|'));
                    check(where, file, node);
                }
                for (const engine::RegexMatch& found : tagPattern.FindAll(raw).value) {
                    const std::string tagText(found.Group(0));
                    // The file is taken from "path", then from "file", and failing both is the one
                    // the tag stands in.
                    std::string target = Field(tagText, "path");
                    if (target.empty()) {
                        target = Field(tagText, "file");
                    }
                    const std::string kind(found.Group(1));
                    if (target.empty()) {
                        target = file;
                    }
                    if (kind == "glyph" || kind == "zapGrid" || kind == "maintenancePuzzle") {
                        // The target has been filled in by now, so the tag's own keys are read
                        // again to tell whether it named a file. The fallback to the current file
                        // therefore serves the other tags of the pattern, such as gotoDialog.
                        if (Field(tagText, "path").empty() && Field(tagText, "file").empty()) {
                            continue; // no binding: the screen keeps what it was given
                        }
                    }
                    for (const engine::RegexMatch& key : nodeKey.FindAll(tagText).value) {
                        check(where + ", tag " + tagText, target, std::string(key.Group(2)));
                    }
                }
            }
        }
        // The items' option lines open dialogue nodes too.
        const std::string catalogue = ReadAll(LanguageRoot(language) / "data" / "inventory.txt");
        static const engine::Regex load = testsupport::CompiledRegex(R"(<loadDialog\s[^<>]*>)");
        for (const engine::RegexMatch& found : load.FindAll(catalogue).value) {
            const std::string tagText(found.Group(0));
            check("Dialogs/" + std::string(language) + "/data/inventory.txt, " + tagText,
                  Field(tagText, "path"), Field(tagText, "node").empty() ? "Root" : Field(tagText, "node"));
        }
    }
}

// The story's branch points, in every language: a node run against a store set up for the case writes
// the variables that later scenes read, and leads on where the story says.
TEST_F(ContentDialoguesTest, StoryChoicesSetTheVariablesLaterScenesBranchOn) {
    // One run of one node. The variables in "before" are put into an empty store, and those in
    // "after" are compared as text once the node has run. An expected "<undefined>" means the
    // variable must not have been set, because that is the default passed when it is read.
    struct Case {
        const char* file;
        const char* node;
        std::vector<std::pair<const char*, const char*>> before;
        std::vector<std::pair<const char*, const char*>> after;
        const char* leadsTo; // a tag the printed text must hold
    };
    // Several rows run the same node with one variable changed, to pin both sides of a branch:
    // with $carried_bitter at 3, Fennick's "Drink" leads to Delighted when $carried_alcoholfree is
    // 1 and to Grumble when it is 0. When a script's condition changes, both rows need a look.
    const std::vector<Case> cases = {
        {"Zarvo", "Told", {}, {{"$toldZarvo", "true"}, {"$zarvoHelps", "true"}}, "<endDialog>"},
        {"Zarvo", "Nothing", {}, {{"$toldZarvo", "false"}, {"$zarvoHelps", "false"}}, "<hide target=Zarvo"},
        {"Prologue",
         "RadioUse",
         {{"$heardNumbers", "true"}},
         {{"$tunedRadio", "true"}, {"$zarvoAtDoor", "true"}},
         "<sfxPlayer>"},
        {"Prologue",
         "DoorUse",
         {{"$show_vyn", "true"}, {"$tunedRadio", "true"}},
         {},
         "<advanceAct set=BrineStreet cardName=21_fog_morning>"},
        {"Prologue",
         "PhoneCell",
         {{"$inventory_cell", "true"}},
         {{"$show_vyn", "true"}, {"$phoneOn", "true"}},
         "<replaceInventory old=$inventory_phone new=$inventory_phoneOn>"},
        {"Fennick",
         "Drink",
         {{"$carried_bitter", "3"}, {"$carried_alcoholfree", "1"}},
         {},
         "<gotoDialog node=Delighted>"},
        {"Fennick",
         "Drink",
         {{"$carried_bitter", "3"}, {"$carried_alcoholfree", "0"}},
         {},
         "<gotoDialog node=Grumble>"},
        // The lent receiver is Fennick's own set, an item of its own, and the chase's loss stays on record.
        {"Fennick",
         "Delighted",
         {{"$radioLost", "true"}},
         {{"$fennickTrusts", "true"}, {"$radioLost", "true"}},
         "<addInventory id=$inventory_fennickRadio>"},
        // Ilse's tape plays on either set.
        {"Tunnels", "PlayTape", {{"$inventory_fennickRadio", "true"}}, {}, "<gotoDialog node=TapeOnRadio>"},
        {"Tunnels", "PlayTape", {{"$inventory_radio", "true"}}, {}, "<gotoDialog node=TapeOnRadio>"},
        {"Tunnels", "TapeOnRadio", {}, {{"$heardRecording", "true"}}, "<runCutscene name=recording"},
        {"Fennick", "Warn", {}, {{"$warnedOffice", "true"}, {"$PumpStation_goal", "true"}}, "<endDialog>"},
        {"Tutorials/Chase",
         "ChaseWin",
         {},
         {{"$caughtDekker", "true"}, {"$ach_redLight", "true"}},
         "<addInventory id=$inventory_pass>"},
        {"Tutorials/Chase",
         "ChaseFail",
         {},
         {{"$radioLost", "true"}, {"$LowLantern_goal", "true"}},
         "<chasePuzzle close>"},
        {"Chase",
         "Caught",
         {{"$caughtDekker", "true"}},
         {{"$dekkerAlly", "true"}},
         "<gotoDialog node=Stair>"},
        {"Chase", "Caught", {}, {{"$dekkerAlly", "false"}}, "<gotoDialog node=Stair>"},
        {"Chase", "Moved", {{"$chaseSteps", "2"}}, {}, "<gotoDialog node=Escaped>"},
        {"Chase", "Stair", {}, {}, "<advanceAct set=SignalHouse cardName=21_storm_night>"},
        {"SignalHouse",
         "Drones",
         {{"$warnedOffice", "true"}},
         {{"$hasWave", "true"}, {"$lampHealth", "10"}},
         "<zapGrid path=SignalHouse"},
        {"SignalHouse",
         "Drones",
         {{"$warnedOffice", "true"}, {"$dekkerAlly", "true"}},
         {{"$hasWave", "false"}},
         "<zapGrid path=SignalHouse"},
        {"SignalHouse", "GlyphLate", {{"$glyphLate", "1"}}, {}, "<gotoDialog node=GlyphPhone>"},
        {"SignalHouse",
         "GridClear",
         {{"$lampHealth", "10"}},
         {{"$signalSent", "true"}, {"$ach_steadyHand", "true"}},
         "<gotoDialog node=ChapterEnd>"},
        {"SignalHouse",
         "ChapterEnd",
         {},
         {{"$chapter", "6"}},
         "<advanceAct set=SignalHouse cardName=22_clear_dawn>"},
        // Each drone's shot costs the lamp a point of health; the last one ends the grid with a weak signal.
        {"SignalHouse",
         "GridHit",
         {{"$lampHealth", "5"}},
         {{"$lampHealth", "4"}, {"$signalWeak", "<undefined>"}},
         "<shake distance=1 duration=0.3>"},
        {"SignalHouse",
         "GridHit",
         {{"$lampHealth", "1"}},
         {{"$lampHealth", "0"}, {"$signalWeak", "true"}},
         "<gotoDialog node=ChapterEnd>"},
        // Two shots in one frame load the hit twice: the second finds the lamp failed and takes nothing.
        {"SignalHouse",
         "GridHit",
         {{"$lampHealth", "0"}},
         {{"$lampHealth", "0"}, {"$signalWeak", "true"}},
         "<gotoDialog node=ChapterEnd>"},
        {"SignalHouse",
         "GridClear",
         {{"$lampHealth", "9"}},
         {{"$signalSent", "true"}, {"$ach_steadyHand", "<undefined>"}},
         "<gotoDialog node=ChapterEnd>"},
        {"Ending",
         "Ilse",
         {{"$reply", "hello"}},
         {{"$ach_finished", "true"}},
         "<runCutscene name=credits EX>"},
        {"SignalHouse/setup", "Descriptive", {{"$chapter", "7"}}, {}, "<gotoDialog path=Ending node=Root>"},
        {"BrineStreet/setup",
         "Descriptive",
         {{"$chapter", "1"}},
         {},
         "<gotoDialog path=BrineStreet node=DekkerGrab>"},
    };
    for (const char* language : kLanguages) {
        for (const Case& c : cases) {
            // Each case starts from a fresh store. Otherwise $caughtDekker, set for one "Caught"
            // row, would still be there in the next, which expects $dekkerAlly to be false.
            testsupport::ResetGameState();
            for (const auto& [key, value] : c.before) {
                Memory::Set(key, value);
            }
            const std::string path = "Dialogs/" + std::string(language) + "/" + c.file + ".txt";
            const std::unique_ptr<Tale> tale =
                Tale::ParseTaleFile(ReadAll(LanguageRoot(language) / (std::string(c.file) + ".txt")), path);
            // One passage is run, and the tag it leads on with is looked for in the printed text.
            // The node that tag names is not run here.
            const std::string printed = tale->GetPassageNamed(c.node).RunLogic();
            const std::string where = path + ", passage \"" + c.node + "\"";
            // The tag may stand anywhere in the text. Entries without the closing ">", such as
            // "<zapGrid path=SignalHouse", match whatever other keys follow.
            EXPECT_NE(printed.find(c.leadsTo), std::string::npos)
                << where << " does not lead to " << c.leadsTo;
            for (const auto& [key, value] : c.after) {
                EXPECT_EQ(Memory::Get(key, "<undefined>").Text(), value) << where << ": " << key;
            }
        }
    }
}

// The default options: a new game's "setup", then each act of the story as its card reaches it, in
// every language; each act's node leaves what every way into the act has done. Texts are stored with
// their quotes, as every script writes them.
TEST_F(ContentDialoguesTest, TheDefaultOptionsHaveANodeForEveryActOfTheStory) {
    struct Act {
        int act;
        std::vector<std::pair<const char*, const char*>> after;
    };
    // Here -1 stands for the "setup" passage; the other numbers are act numbers. Each row lists
    // variables to check after its node and need not name everything the node sets.
    const std::vector<Act> acts = {
        {-1,
         {{"$chapter", "0"},
          {"$show_vyn", "false"},
          {"$SunsetApartment_goal", "true"},
          {"$lampHealth", "10"}}},
        {0, {{"$zarvo_set", "\"SunsetApartment\""}}},
        {1,
         {{"$show_vyn", "true"},
          {"$inventory_phoneOn", "true"},
          {"$inventory_radio", "true"},
          {"$BrineStreet_goal", "true"},
          {"$SunsetApartment_goal", "false"}}},
        {2, {{"$metDekker", "true"}, {"$PumpStation_goal", "true"}, {"$dekker_set", "\"BrineStreet\""}}},
        {3,
         {{"$signalHouseOpen", "true"}, {"$SignalHouse_goal", "true"}, {"$dekker_set", "\"SignalHouse\""}}},
        {7, {{"$transmitterOpen", "true"}, {"$signalWeak", "true"}}},
        {8, {{"$endingSeen", "true"}, {"$SunsetApartment_goal", "true"}}},
    };
    for (const char* language : kLanguages) {
        // The store is reset once per language and not between acts, so the rows build on each
        // other in order: $SunsetApartment_goal is true after setup, false after act 1 and true
        // again after act 8.
        testsupport::ResetGameState();
        const std::string path = "Dialogs/" + std::string(language) + "/Setup/default.txt";
        const std::unique_ptr<Tale> tale =
            Tale::ParseTaleFile(ReadAll(LanguageRoot(language) / "Setup/default.txt"), path);
        for (const Act& act : acts) {
            // Passages are named after the English act names in every language: 0 is "Prologue", 1
            // is "Chapter 1", 7 is "Epilogue". ActNameFromInt would turn -1 into "MAX", so setup
            // is named by hand.
            const std::string passage = act.act == -1 ? std::string("setup") : Utils::ActNameFromInt(act.act);
            // An assertion and not an expectation, because the next statement runs the passage and
            // needs it to exist.
            ASSERT_TRUE(tale->HasPassage(passage)) << path << " has no node for act " << act.act;
            (void)tale->GetPassageNamed(passage).RunLogic();
            for (const auto& [key, value] : act.after) {
                EXPECT_EQ(Memory::Get(key, "<undefined>").Text(), value)
                    << path << ", " << passage << ": " << key;
            }
        }
    }
}

// Every "@KEY@" that a template or a script of the game writes is a row of the language sheet with
// a text in every language; a missing one would be shown to the player as the key itself.
TEST_F(ContentDialoguesTest, EveryLanguageKeyTheContentWritesIsInTheSheetInEveryLanguage) {
    // Maps the first cell of a row, the key with its "@" signs, to the texts that follow it, one
    // per language column.
    std::map<std::string, std::vector<std::string>> sheet;
    std::istringstream rows(
        ReadAll(std::filesystem::path(VYN_SOURCE_CONTENT) / "Dialogs" / "LanguageSheet.txt"));
    for (std::string line; std::getline(rows, line);) {
        std::vector<std::string> cells;
        std::istringstream split(line);
        // Splitting this way keeps an empty cell between two tabs but yields none after a final
        // tab. An empty text in the middle is thus caught by the check for empty cells, and an
        // empty last one by the check on the row's length.
        for (std::string cell; std::getline(split, cell, '\t');) {
            cells.push_back(cell);
        }
        // A blank line gives no cells, and then there is no first cell to use as the key.
        if (!cells.empty()) {
            sheet[cells.front()] = std::vector<std::string>(cells.begin() + 1, cells.end());
        }
    }
    // This row sets how many languages a row must have, so a column added here is demanded of each
    // key the content uses. It is asserted first because at() throws when the key is absent.
    ASSERT_TRUE(sheet.contains("@LANGUAGE_ID@"));
    const std::size_t languages = sheet.at("@LANGUAGE_ID@").size();
    static const engine::Regex key = testsupport::CompiledRegex(R"(@[A-Z][A-Z0-9_]*@)");
    int keys = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VYN_SOURCE_CONTENT)) {
        const std::string extension = entry.path().extension().string();
        // The sheet itself is skipped: the keys opening its rows would count as uses, and a key
        // that nothing else writes would be checked too.
        if (!entry.is_regular_file() || (extension != ".json" && extension != ".txt") ||
            entry.path().filename() == "LanguageSheet.txt") {
            continue;
        }
        const std::string text = ReadAll(entry.path());
        for (const engine::RegexMatch& found : key.FindAll(text).value) {
            const std::string name(found.Group(0));
            ++keys;
            const auto row = sheet.find(name);
            const std::string where =
                entry.path().lexically_relative(VYN_SOURCE_CONTENT).generic_string() + ": " + name;
            if (row == sheet.end()) {
                ADD_FAILURE() << where << " is no row of the language sheet";
                // Without a row there are no texts to look at, and the lines below would read
                // through the end iterator.
                continue;
            }
            EXPECT_EQ(row->second.size(), languages) << where << " lacks a language";
            for (const std::string& cell : row->second) {
                EXPECT_FALSE(cell.empty()) << where << " has an empty text";
            }
        }
    }
    // Counts uses, not different keys. It fails if the walk or the pattern finds next to nothing,
    // in which case the checks above would pass without having tested anything.
    EXPECT_GT(keys, 10);
}

} // namespace
} // namespace game
