// Every dialogue file the game ships, in every language: it parses and every passage runs; the three
// languages have the same files, the same passages and, passage by passage, the same command tags and
// choice targets; and every node a script jumps to, binds an outcome to or opens from an item exists.
#include "src/state/ScriptParseException.h"
#include "src/state/Tale.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

const char* const kLanguages[] = {"en", "jp", "es"};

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
        if (!entry.is_regular_file() || entry.path().extension() != ".txt" || *relative.begin() == "data") {
            continue;
        }
        std::string name = relative.generic_string();
        files.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The raw text of each passage, split at the lines that open one (the way the tale reads them).
std::map<std::string, std::string> RawPassages(const std::string& text) {
    std::map<std::string, std::string> passages;
    std::istringstream lines(text);
    std::string line;
    std::string* current = nullptr;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with("::")) {
            std::string name = line.substr(2);
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            current = &passages[name];
            continue;
        }
        if (current != nullptr) {
            *current += line + "\n";
        }
    }
    return passages;
}

// What must not differ between translations of one passage: the command tags in order (the two
// keyboard tags open the same keyboard), and the choices' target nodes.
std::string Structure(const std::string& raw) {
    static const std::regex tag(R"(<(/?[A-Za-z$][A-Za-z0-9_\-]*)[ >=])");
    static const std::regex link(R"(\[\[([^\]]*)\]\])");
    std::string out;
    std::string withoutMacros = std::regex_replace(raw, std::regex(R"(<<[^>]*>>)"), " ");
    for (std::sregex_iterator it(withoutMacros.begin(), withoutMacros.end(), tag), end; it != end; ++it) {
        std::string name = (*it)[1];
        out += (name == "jpKeyboard" ? std::string("keyboard") : name) + " ";
    }
    for (std::sregex_iterator it(raw.begin(), raw.end(), link), end; it != end; ++it) {
        const std::string inside = (*it)[1];
        const std::size_t bar = inside.find('|');
        out += "->" + (bar == std::string::npos ? inside : inside.substr(bar + 1)) + " ";
    }
    return out;
}

std::string Field(const std::string& tagText, const std::string& key) {
    const std::regex pattern("(?:^|\\s)" + key + "=([^\\s>]+)");
    std::smatch match;
    return std::regex_search(tagText, match, pattern) ? std::string(match[1]) : std::string();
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
                ADD_FAILURE() << error.what();
                continue;
            }
            for (const auto& [name, passage] : tale->PassageDict) {
                try {
                    (void)passage->RunLogic();
                } catch (const ScriptError& error) {
                    ADD_FAILURE() << error.what();
                }
            }
        }
    }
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
                    ADD_FAILURE() << "Dialogs/" << language << "/" << file << ".txt lacks passage \"" << name << "\"";
                    continue;
                }
                EXPECT_EQ(Structure(found->second), Structure(raw))
                    << "Dialogs/" << language << "/" << file << ".txt, passage \"" << name
                    << "\": its tags or choices differ from the English";
            }
            EXPECT_EQ(names, referenceNames) << "Dialogs/" << language << "/" << file << ".txt";
        }
    }
}

TEST_F(ContentDialoguesTest, EveryNodeAScriptNamesExists) {
    // Keys whose value is a node of the file the tag names (path= or file=), or of the same file.
    static const std::regex tagPattern(R"(<(gotoDialog|loadDialog|glyph|zapGrid|maintenancePuzzle|populateDrinks|cycleDrinks)\s[^<>]*>)");
    static const std::regex nodeKey(R"((?:^|\s)(node|[A-Za-z]+Node|playerMoved|playerCellAffected|playerCellBlocked|dekkerFront|dekkerBack|dekkerLeft|dekkerRight|dekkerMove)=([^\s>]+))");
    static const std::regex link(R"(\[\[([^\]]*)\]\])");
    for (const char* language : kLanguages) {
        std::map<std::string, std::map<std::string, std::string>> passages;
        for (const std::string& file : DialogueFiles(language)) {
            passages[file] = RawPassages(ReadAll(LanguageRoot(language) / (file + ".txt")));
        }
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
                const std::string where = "Dialogs/" + std::string(language) + "/" + file + ".txt, passage \"" +
                                          passage + "\"";
                for (std::sregex_iterator it(raw.begin(), raw.end(), link), end; it != end; ++it) {
                    const std::string inside = (*it)[1];
                    const std::size_t bar = inside.find('|');
                    std::string node = bar == std::string::npos ? inside : inside.substr(bar + 1);
                    node = node.substr(0, node.find('|'));
                    check(where, file, node);
                }
                for (std::sregex_iterator it(raw.begin(), raw.end(), tagPattern), end; it != end; ++it) {
                    const std::string tagText = (*it)[0];
                    std::string target = Field(tagText, "path");
                    if (target.empty()) {
                        target = Field(tagText, "file");
                    }
                    const std::string kind = (*it)[1];
                    if (target.empty()) {
                        target = file;
                    }
                    if (kind == "glyph" || kind == "zapGrid" || kind == "maintenancePuzzle") {
                        if (Field(tagText, "path").empty() && Field(tagText, "file").empty()) {
                            continue; // no binding: the screen keeps what it was given
                        }
                    }
                    for (std::sregex_iterator key(tagText.begin(), tagText.end(), nodeKey), none; key != none; ++key) {
                        check(where + ", tag " + tagText, target, (*key)[2]);
                    }
                }
            }
        }
        // The items' option lines open dialogue nodes too.
        const std::string catalogue = ReadAll(LanguageRoot(language) / "data" / "inventory.txt");
        static const std::regex load(R"(<loadDialog\s[^<>]*>)");
        for (std::sregex_iterator it(catalogue.begin(), catalogue.end(), load), end; it != end; ++it) {
            const std::string tagText = (*it)[0];
            check("Dialogs/" + std::string(language) + "/data/inventory.txt, " + tagText, Field(tagText, "path"),
                  Field(tagText, "node").empty() ? "Root" : Field(tagText, "node"));
        }
    }
}

} // namespace
} // namespace game
