// The shipped dialogue files as the content checks read them: every file of every language parsed
// once per test binary by the game's own script parser, each passage's node chain turned into the
// steps the checks walk (the tags the printer's table accepts, the choices of its menu with the
// commands the text menu's tables accept, and its if blocks with both branches).
#pragma once

#include "src/state/Tag.h"
#include "src/state/TagFieldResult.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace contentcheck {

inline const char* const kLanguages[] = {"en", "jp", "es"};

// A tag one of the tables accepted, where it stands in its file.
struct FoundTag {
    std::string name; // the accepting row's identifier
    std::string text; // the tag from its "<" through its ">"
    game::TagFieldResult fields;
    int line = 0;
};

struct Step {
    enum class Kind { Tag, Choice, MenuOpen, Branch };
    Kind kind = Kind::Tag;
    int line = 0;
    FoundTag tag;                     // Tag
    std::string choiceNode;           // Choice: the node the line names
    std::vector<FoundTag> choiceTags; // Choice: the commands the line runs when chosen
    std::vector<Step> main, other;    // Branch: the if's main and else blocks
};

struct ScriptPassage {
    std::string name;
    int line = 0; // the file line of its header
    std::vector<Step> steps;
    // The "$" variables its conditions compare, with their lines, and those its set macros write.
    std::vector<std::pair<std::string, int>> conditionReads;
    std::vector<std::string> setTargets;
};

struct ScriptFile {
    std::string language; // "en"
    std::string name;     // "Tutorials/Chase"
    std::string path;     // "Dialogs/en/Tutorials/Chase.txt"
    std::string parseError;
    std::map<std::string, ScriptPassage> passages;

    bool Has(const std::string& passage) const { return passages.contains(passage); }
    // "Dialogs/en/X.txt, passage \"P\", line N"
    std::string Where(const std::string& passage, int line) const;
};

class ShippedScripts {
public:
    // Reads every dialogue file (data/ holds tables, no scripts) of every language, the first time it
    // is asked; the tables are the printer's and the text menu's (its actions and pre-process rows).
    static const ShippedScripts& Get(game::TagTable& printerTags, game::TagTable& choiceTags);

    const ScriptFile* Find(std::string_view language, std::string_view name) const;

    std::vector<ScriptFile> files;
};

// Every tag of the steps, in branches and choices too; inChoice for a choice's command.
void ForEachTag(const std::vector<Step>& steps,
                const std::function<void(const FoundTag&, bool inChoice)>& visit);

// A dialogue node a tag leads to. Implied ones are the passages the game runs for a set or a
// cutscene the tag names (its setup script, the cutscene's dialogue); the others are written out.
struct NodeRef {
    std::string file;
    std::string node;
    std::string key; // the tag's key that names it ("node", "clearNode", ...)
    bool implied = false;
};

// Every node a tag opens, now or through an outcome it binds; `file` is the tag's own dialogue file.
// A name held in a variable is not followed (nothing written says where it leads).
std::vector<NodeRef> NodesNamed(const FoundTag& tag, const std::string& file, game::TagTable& choiceTags);

// The tags of one line of text (an action line, an item's option), read with `table`.
std::vector<FoundTag> TagsOfLine(game::TagTable& table, std::string_view text);

std::filesystem::path SourceContent();
std::string ReadAll(const std::filesystem::path& file);

} // namespace contentcheck
