/*
 * Reads each language's dialogue scripts into nested steps and works out which dialogue nodes a
 * tag leads to. ShippedScripts::Get lists the files, ReadScript parses each into passages,
 * ScanNodes walks a passage's node tree and ScanText splits its text into tags, choices and menu
 * openings. No script is run: both sides of a condition are kept. ForEachTag then goes through the
 * steps, and NodesNamed turns a tag's fields into pairs of file and node without looking up
 * whether they exist.
 */
#include "tests/flow/ContentScripts.h"

#include "src/dialogue/DialogManager.h"
#include "src/state/ScriptParseException.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Tale.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace contentcheck {
namespace {

namespace fs = std::filesystem;

// The steps of one text node: its tags, its choices and where its menu opens. `firstLine` is the
// file line the text starts on.
void ScanText(game::TagTable& printerTags, game::TagTable& choiceTags, std::string_view text, int firstLine,
              std::vector<Step>& out) {
    int line = firstLine;
    std::size_t counted = 0;
    // Counts only the newlines since the previous call, so a long text is not recounted for each
    // step. The offsets passed in must therefore never go down; the scan below keeps to this
    // because `at` only grows.
    const auto lineAt = [&](std::size_t at) {
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                            text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        counted = at;
        return line;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at).starts_with("[[")) {
            const std::size_t close = text.find("]]", at + 2);
            // A choice without its closing brackets ends the scan, so nothing after it in this
            // text becomes a step.
            if (close == std::string_view::npos) {
                break;
            }
            Step choice;
            choice.kind = Step::Kind::Choice;
            choice.line = lineAt(at);
            const std::string_view inside = text.substr(at + 2, close - at - 2);
            choice.choiceNode = game::DialogManager::ChoiceNode(inside);
            // Only the part before the first '|' is searched for tags; without a '|' the whole
            // inside is. TagsOfLine knows no file line and gives 0, so the choice's line is filled
            // in here.
            for (FoundTag& tag : TagsOfLine(choiceTags, inside.substr(0, inside.find('|')))) {
                tag.line = choice.line;
                choice.choiceTags.push_back(std::move(tag));
            }
            out.push_back(std::move(choice));
            at = close + 2;
            continue;
        }
        if (text[at] != '<') {
            ++at;
            continue;
        }
        // Tested before the tag table is asked, so that a menu opening becomes a step of its own
        // kind and not a tag.
        if (text.substr(at).starts_with("<menu>")) {
            Step menu;
            menu.kind = Step::Kind::MenuOpen;
            menu.line = lineAt(at);
            out.push_back(std::move(menu));
            at += 6;
            continue;
        }
        std::size_t index = at;
        game::TagCheckResult result;
        // A '<' the table does not accept is plain text: step over that one character and go on.
        if (!game::Tag::CheckTags(printerTags, index, text, result)) {
            ++at;
            continue;
        }
        if (result.Response == game::TagResponse::VALID && result.CheckedTag) {
            Step step;
            step.kind = Step::Kind::Tag;
            step.line = lineAt(at);
            step.tag = {result.CheckedTag->Identifier, result.TagString, result.Fields(), step.line};
            out.push_back(std::move(step));
        }
        // The max and the + 1 move the scan on by at least one character, even when the check left
        // the index where it was.
        at = std::max(index, at) + 1;
    }
}

// Steps go to `out`, which nests with the conditions, while condition reads and set targets are
// gathered flat on `passage` from every depth.
void ScanNodes(game::TagTable& printerTags, game::TagTable& choiceTags, const game::ScriptNodeList& nodes,
               int passageLine, ScriptPassage& passage, std::vector<Step>& out) {
    for (const game::ScriptNodePtr& node : nodes) {
        const int line = passageLine + std::max(node->line, 1) - 1;
        switch (node->Kind()) {
        case game::ScriptNodeKind::Text: {
            const auto& text = static_cast<const game::TextScriptNode&>(*node).TextWithoutComments();
            ScanText(printerTags, choiceTags, text, line, out);
            break;
        }
        case game::ScriptNodeKind::Conditional: {
            const auto& branch = static_cast<const game::ConditionalScriptNode&>(*node);
            // Either side of the comparison can hold variables; words without a leading '$' are
            // literals or operators and are not recorded.
            for (const std::vector<std::string>* words : {&branch._leftC, &branch._rightC}) {
                for (const std::string& word : *words) {
                    if (word.starts_with('$')) {
                        passage.conditionReads.emplace_back(word, line);
                    }
                }
            }
            Step step;
            step.kind = Step::Kind::Branch;
            step.line = line;
            ScanNodes(printerTags, choiceTags, branch._mainBlock, passageLine, passage, step.main);
            // Without an else block `step.other` stays empty, the same as for an else block that
            // yields no steps.
            if (branch._elseBlock) {
                ScanNodes(printerTags, choiceTags, *branch._elseBlock, passageLine, passage, step.other);
            }
            out.push_back(std::move(step));
            break;
        }
        case game::ScriptNodeKind::SetVariable:
            passage.setTargets.emplace_back(static_cast<const game::SetVariableScriptNode&>(*node).Target);
            break;
        default:
            break; // a printed variable: no tag, no way on
        }
    }
}

ScriptFile ReadScript(game::TagTable& printerTags, game::TagTable& choiceTags, const std::string& language,
                      const std::string& name) {
    ScriptFile file{language, name, "Dialogs/" + language + "/" + name + ".txt", {}, {}};
    std::unique_ptr<game::Tale> tale;
    try {
        tale = game::Tale::ParseTaleFile(ReadAll(SourceContent() / file.path), file.path);
    } catch (const game::ScriptError& error) {
        // The error is kept with the file instead of thrown on, so one broken script does not stop
        // the others from being read. Such a file has no passages, so look at `parseError` before
        // searching it.
        file.parseError = error.what();
        return file;
    }
    for (const auto& [passageName, passage] : tale->PassageDict) {
        ScriptPassage scanned{passageName, passage->FirstLine() - 1, {}, {}, {}};
        ScanNodes(printerTags, choiceTags, passage->getNodeChain(), passage->FirstLine(), scanned,
                  scanned.steps);
        file.passages.emplace(passageName, std::move(scanned));
    }
    return file;
}

} // namespace

std::string ScriptFile::Where(const std::string& passage, int line) const {
    return path + ", passage \"" + passage + "\", line " + std::to_string(line);
}

const ShippedScripts& ShippedScripts::Get(game::TagTable& printerTags, game::TagTable& choiceTags) {
    // Read once per process, with the tables of the first call; the tables passed to later calls
    // are ignored. The pointers Find returns stay valid because this object is const and lives
    // until the program ends.
    static const ShippedScripts scripts = [&] {
        ShippedScripts read;
        for (const char* language : kLanguages) {
            const fs::path root = SourceContent() / "Dialogs" / language;
            std::vector<std::string> names;
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                // Only a "data" folder directly under the language is left out, as its .txt files
                // are tables such as the item catalogue and not scripts.
                const fs::path relative = entry.path().lexically_relative(root);
                if (entry.is_regular_file() && entry.path().extension() == ".txt" &&
                    *relative.begin() != "data") {
                    // Forward slashes on every platform, so that names compare equal to the paths
                    // written in scripts; the extension check above guarantees the four characters
                    // cut off are ".txt".
                    const std::string name = relative.generic_string();
                    names.push_back(name.substr(0, name.size() - 4));
                }
            }
            // Directory iteration has no fixed order; sorting keeps the order of files, and so of
            // reported failures, the same between runs.
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) {
                read.files.push_back(ReadScript(printerTags, choiceTags, language, name));
            }
        }
        return read;
    }();
    return scripts;
}

// Both parts must match exactly, and `name` is relative to the language's folder without
// extension, such as "Cutscenes/x". Gives null when there is no such script.
const ScriptFile* ShippedScripts::Find(std::string_view language, std::string_view name) const {
    for (const ScriptFile& file : files) {
        if (file.language == language && file.name == name) {
            return &file;
        }
    }
    return nullptr;
}

// Visits in script order, with the main block of a condition before its else block. The flag
// passed to `visit` is true for a tag inside a choice, which belongs to the menu's tables and not
// the printer's.
void ForEachTag(const std::vector<Step>& steps, const std::function<void(const FoundTag&, bool)>& visit) {
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Kind::Tag:
            visit(step.tag, false);
            break;
        case Step::Kind::Choice:
            for (const FoundTag& tag : step.choiceTags) {
                visit(tag, true);
            }
            break;
        case Step::Kind::Branch:
            ForEachTag(step.main, visit);
            ForEachTag(step.other, visit);
            break;
        case Step::Kind::MenuOpen:
            break;
        }
    }
}

std::vector<FoundTag> TagsOfLine(game::TagTable& table, std::string_view text) {
    std::vector<FoundTag> tags;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        std::size_t index = at;
        game::TagCheckResult result;
        // Unlike ScanText, a '<' the table rejects ends the search, and tags after it are not
        // returned.
        if (!game::Tag::CheckTags(table, index, text, result)) {
            break;
        }
        if (result.Response == game::TagResponse::VALID && result.CheckedTag) {
            tags.push_back({result.CheckedTag->Identifier, result.TagString, result.Fields(), 0});
        }
        // This may step past the end of the text; find then answers npos and the loop stops.
        at = std::max(index, at) + 1;
    }
    return tags;
}

std::filesystem::path SourceContent() {
    // Fixed when the tests are compiled, unlike the built content folder, which the tests take
    // from the environment.
    return std::filesystem::path(VYN_SOURCE_CONTENT);
}

std::string ReadAll(const std::filesystem::path& file) {
    // Binary keeps the bytes as stored, with no line-end conversion. A file that cannot be opened
    // reads as empty text, not as an error.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace contentcheck

namespace contentcheck {
namespace {

// The keys of the puzzle tags that bind an outcome to a node of the file their path or file key names.
bool IsOutcomeKey(const std::string& tag, const std::string& key) {
    // This tag's outcome keys share no ending, so they are listed; a new one has to be added here
    // to be checked. For the other tags the ending decides: "solvedNode" is an outcome, "path" is
    // not.
    if (tag == "maintenancePuzzle") {
        static const char* const keys[] = {"playerMoved", "playerCellAffected", "playerCellBlocked",
                                           "dekkerFront", "dekkerBack",         "dekkerLeft",
                                           "dekkerRight", "dekkerMove"};
        return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
    }
    return key.ends_with("Node");
}

// The dialogue file the taxi chase's screen reports its outcomes to.
std::string ChaseOutcomeFile() {
    static const std::string file = [] {
        // Searched as plain text, not parsed, so the key, colon, single space and quote must be
        // written just so in the template. From "tutorialDialogueFile": "a/b" the result is a/b;
        // without the key it is an empty name.
        const std::string text = ReadAll(SourceContent() / "Menus" / "ChaseWidget.json");
        const std::string key = "\"tutorialDialogueFile\": \"";
        const std::size_t at = text.find(key);
        return at == std::string::npos
                   ? std::string()
                   : text.substr(at + key.size(), text.find('"', at + key.size()) - at - key.size());
    }();
    return file;
}

} // namespace

std::vector<NodeRef> NodesNamed(const FoundTag& tag, const std::string& file, game::TagTable& choiceTags) {
    std::vector<NodeRef> refs;
    const game::TagFieldResult& fields = tag.fields;
    // True for a value known without running the game: the key is present and does not hold a
    // variable.
    const auto written = [&](std::string_view key) {
        return fields.Has(key) && !fields.Text(key).starts_with('$');
    };
    const std::string& name = tag.name;
    if (name == "gotoDialog" || name == "loadDialog") {
        // Asks whether a path is present, not whether it is literal: with a path held in a
        // variable, the node must not be looked up in the current file by mistake. A literal path
        // without a node means "Root"; a node without a path belongs to `file`.
        if (fields.Has("path")) {
            if (written("path") && (!fields.Has("node") || written("node"))) {
                refs.push_back({fields.Text("path"), fields.Text("node", "Root"), "node"});
            }
        } else if (written("node")) {
            refs.push_back({file, fields.Text("node"), "node"});
        }
    } else if (name == "glyph" || name == "zapGrid" || name == "maintenancePuzzle") {
        const std::string key = name == "maintenancePuzzle" ? "file" : "path";
        if (written(key)) {
            for (const auto& [field, value] : fields.Evaluated) {
                if (IsOutcomeKey(name, field) && !value.starts_with('$')) {
                    refs.push_back({fields.Text(key), value, field});
                }
            }
        }
    } else if (name == "chasePuzzle") {
        for (const char* key : {"win", "trap", "escape", "fail", "failResume"}) {
            if (written(key)) {
                refs.push_back({ChaseOutcomeFile(), fields.Text(key), key});
            }
        }
    } else if (name == "populateDrinks" || name == "cycleDrinks") {
        if (written("node")) {
            refs.push_back({file, fields.Text("node"), "node"});
        }
    } else if (name == "customTextMenu") {
        // Each item is "Text[command key|value ...]": the command the line runs, written with "|" for "=".
        for (const auto& [field, value] : fields.Evaluated) {
            // For example, "Go[gotoDialog node|Bar]" becomes the command "<gotoDialog node=Bar>",
            // which is read like any other tag and gives the node Bar of the current file.
            const std::size_t open = value.find('[');
            const std::size_t close = value.rfind(']');
            if (!field.starts_with("item") || open == std::string::npos || close == std::string::npos ||
                close < open) {
                continue;
            }
            std::string command = "<" + value.substr(open + 1, close - open - 1) + ">";
            std::replace(command.begin(), command.end(), '|', '=');
            for (const FoundTag& inner : TagsOfLine(choiceTags, command)) {
                for (NodeRef& ref : NodesNamed(inner, file, choiceTags)) {
                    // Replaces the inner command's key, so a failure points to the item field of
                    // the menu tag.
                    ref.key = field;
                    refs.push_back(std::move(ref));
                }
            }
        }
    } else if ((name == "loadSet" && written("path")) || (name == "advanceAct" && written("set"))) {
        // These tags write no node names, so the references are marked implied. A caller can tell
        // them from written ones; the resource test skips them because it checks the setup script
        // or cutscene dialogue itself.
        const std::string set = fields.Text(name == "loadSet" ? "path" : "set");
        for (const char* passage : {"Root", "Setup", "Descriptive"}) {
            refs.push_back({set + "/setup", passage, name == "loadSet" ? "path" : "set", true});
        }
    } else if ((name == "runCutscene" || name == "gameOver") && written("name")) {
        for (const char* passage : {"setup", "Root"}) {
            refs.push_back({"Cutscenes/" + fields.Text("name"), passage, "name", true});
        }
    }
    return refs;
}

} // namespace contentcheck
