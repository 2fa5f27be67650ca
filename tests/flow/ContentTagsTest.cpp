// Every tag the shipped dialogue files write is one the game knows: page text against the printer's
// table and the dialogue manager's blocks, choice lines against the text menu's table. A misspelt tag
// would otherwise be printed as text or silently do nothing.
#include "src/ui/TextMenu.h"
#include "tests/dialogue/PrinterFixture.h"
#include "tests/support/TestRegex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

    static const engine::Regex choice = testsupport::CompiledRegex(R"(\[\[([^\]]*)\]\])");
    static const engine::Regex macro = testsupport::CompiledRegex(R"(<<[^>]*>>)");
    static const engine::Regex tag = testsupport::CompiledRegex(R"(<(/?)([A-Za-z$][A-Za-z0-9_\-]*)(?=[ >=]))");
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
            for (const engine::RegexMatch& found : choice.FindAll(line).value) {
                page += line.substr(last, found.Begin() - last);
                last = found.End();
                const std::string text(found.Group(1));
                for (const engine::RegexMatch& t : tag.FindAll(text).value) {
                    const std::string name(t.Group(2));
                    EXPECT_TRUE(choiceTags.contains(name))
                        << relative.generic_string() << ":" << lineNumber << ": the choice tag <" << name
                        << "> is no text-menu command";
                }
            }
            page += line.substr(last);
            page = macro.ReplaceAll(page, " ").value;
            for (const engine::RegexMatch& t : tag.FindAll(page).value) {
                const std::string name(t.Group(2));
                // "<$name>" prints a variable: the table's "$" row.
                EXPECT_TRUE(pageTags.contains(name.starts_with('$') ? std::string("$") : name))
                    << relative.generic_string() << ":" << lineNumber << ": the tag <" << t.Group(1) << name
                    << "> is no printer tag nor dialogue block";
            }
        }
    }
    EXPECT_GE(files, 60);
}

} // namespace
