// Every tag the shipped dialogue files write is one the game knows: page text against the printer's
// table and the dialogue manager's blocks, choice lines against the text menu's table. A misspelt tag
// would otherwise be printed as text or silently do nothing.
#include "src/ui/TextMenu.h"
#include "tests/dialogue/PrinterFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> Identifiers(const game::TagTable& table) {
    std::set<std::string> names;
    for (const auto& tag : table) {
        names.insert(tag->Identifier);
    }
    return names;
}

class ContentTagsTest : public printertest::PrinterFixture {};

TEST_F(ContentTagsTest, EveryTagOfTheDialogueFilesIsKnown) {
    std::set<std::string> pageTags = Identifiers(printer->tags);
    // The dialogue manager's own blocks (docs/dialogue.md).
    for (const char* block : {"menu", "cycle", "sequence", "random", "cutscene"}) {
        pageTags.insert(block);
    }
    game::TextMenu* menu = stepper.Scene().CreateObject("Menu")->AddComponent<game::TextMenu>();
    menu->BuildTags();
    std::set<std::string> choiceTags = Identifiers(menu->tags);
    for (const std::string& name : Identifiers(menu->preProcess)) {
        choiceTags.insert(name);
    }
    ASSERT_GT(choiceTags.size(), 10u);

    static const std::regex choice(R"(\[\[([^\]]*)\]\])");
    static const std::regex macro(R"(<<[^>]*>>)");
    static const std::regex tag(R"(<(/?)([A-Za-z$][A-Za-z0-9_\-]*)(?=[ >=]))");
    const std::filesystem::path dialogs = std::filesystem::path(VYN_SOURCE_CONTENT) / "Dialogs";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dialogs)) {
        const std::filesystem::path relative = entry.path().lexically_relative(dialogs);
        if (!entry.is_regular_file() || entry.path().extension() != ".txt" || relative.begin() == relative.end() ||
            std::next(relative.begin()) == relative.end() || *std::next(relative.begin()) == "data") {
            continue;
        }
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        int lineNumber = 0;
        bool inPassage = false;
        while (std::getline(in, line)) {
            ++lineNumber;
            if (line.starts_with("::")) {
                inPassage = true;
                continue;
            }
            if (!inPassage) {
                continue; // the file's description, never read
            }
            // Choices first: their tags run through the text menu; what is left is page text.
            std::string page;
            std::size_t last = 0;
            for (std::sregex_iterator it(line.begin(), line.end(), choice), end; it != end; ++it) {
                page += line.substr(last, static_cast<std::size_t>(it->position()) - last);
                last = static_cast<std::size_t>(it->position() + it->length());
                const std::string text = (*it)[1];
                for (std::sregex_iterator t(text.begin(), text.end(), tag), none; t != none; ++t) {
                    EXPECT_TRUE(choiceTags.contains((*t)[2]))
                        << relative.generic_string() << ":" << lineNumber << ": the choice tag <" << (*t)[2]
                        << "> is no text-menu command";
                }
            }
            page += line.substr(last);
            page = std::regex_replace(page, macro, " ");
            for (std::sregex_iterator t(page.begin(), page.end(), tag), none; t != none; ++t) {
                const std::string name = (*t)[2];
                // "<$name>" prints a variable: the table's "$" row.
                EXPECT_TRUE(pageTags.contains(name.starts_with('$') ? std::string("$") : name))
                    << relative.generic_string() << ":" << lineNumber << ": the tag <" << (*t)[1] << (*t)[2]
                    << "> is no printer tag nor dialogue block";
            }
        }
    }
    EXPECT_GE(files, 60);
}

} // namespace
