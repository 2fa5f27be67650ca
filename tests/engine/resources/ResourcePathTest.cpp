#include "engine/resources/ResourcePath.h"
#include "engine/resources/TextAsset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct Refused {
    const char* path;
    const char* reason;
};

// Paths that could reach outside the content root. Each must be refused, logged once however often
// it is asked for, and read nothing (a file exists where the escaping ones would land).
const Refused refused[] = {
    {"../outside", "\"..\" in resource path"},
    {"Dialogs/../../outside", "\"..\" in resource path"},
    {"..", "\"..\" in resource path"},
    {"./../outside", "\"..\" in resource path"},
    {"/etc/passwd", "absolute resource path"},
    {"//server/share", "absolute resource path"},
    {"C:/Windows/win.ini", "drive letter in resource path"},
    {"c:outside", "drive letter in resource path"},
    {"C:", "drive letter in resource path"}, // the bare drive, two characters
    // Normalising drops the "." parts: the drive check comes after, on what is left.
    {"./C:/Windows/win.ini", "drive letter in resource path"},
    {".//./d:outside", "drive letter in resource path"},
    {"..\\outside", "backslash in resource path"},
    {"Dialogs\\en\\intro", "backslash in resource path"},
    {"Dialogs/\x01intro", "control character in resource path"},
    {"", "empty resource path"},
    {"./", "empty resource path"},
};

TEST(ResourcePathTest, PathsThatLeaveTheRootAreRefusedAndLoggedOnce) {
    test::TempContent content;
    content.WriteOutside("outside.txt", "secret");
    content.Write("Dialogs/en/intro.txt", "hello");
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.path);
        auto normal = engine::NormaliseResourcePath(r.path);
        ASSERT_FALSE(normal);
        EXPECT_EQ(normal.Error(), r.reason);

        test::LogCapture log;
        EXPECT_EQ(content.Resources().Load<engine::TextAsset>(r.path), nullptr);
        EXPECT_EQ(content.Resources().Load<engine::TextAsset>(r.path), nullptr);
        EXPECT_EQ(log.Count("refused path"), 1) << log.All();
        EXPECT_EQ(log.Count(r.reason), 1);
    }
}

TEST(ResourcePathTest, AnOrdinaryPathIsNormalisedAndLoads) {
    test::TempContent content;
    content.Write("Dialogs/en/intro.txt", "hello");
    auto normal = engine::NormaliseResourcePath("Dialogs//en/./intro/");
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal.Value(), "Dialogs/en/intro");
    test::LogCapture log;
    auto text = content.Resources().Load<engine::TextAsset>("Dialogs//en/./intro/");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(content.Resources().Load<engine::TextAsset>("Dialogs/en/intro"), text)
        << "cached by normalised path";
}

// A symbolic link inside the content folder is followed only while it stays inside: a link to a
// file or folder outside is refused with a log line, one to a file inside loads.
TEST(ResourcePathTest, SymbolicLinksOutOfTheContentFolderAreRefused) {
    test::TempContent content;
    content.WriteOutside("outside.txt", "secret");
    content.WriteOutside("away/deep.txt", "secret too");
    content.Write("Dialogs/en/intro.txt", "hello");
    std::filesystem::create_symlink(content.Root() / ".." / "outside.txt",
                                    content.Root() / "Dialogs/escape.txt");
    std::filesystem::create_directory_symlink(content.Root() / ".." / "away", content.Root() / "Away");
    std::filesystem::create_symlink(content.Root() / "Dialogs/en/intro.txt",
                                    content.Root() / "Dialogs/alias.txt");
    struct Case {
        const char* path;
        const char* text; // nullptr: refused
    };
    for (const Case& c :
         {Case{"Dialogs/escape", nullptr}, Case{"Away/deep", nullptr}, Case{"Dialogs/alias", "hello"}}) {
        SCOPED_TRACE(c.path);
        test::LogCapture log;
        auto text = content.Resources().Load<engine::TextAsset>(c.path);
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr);
            EXPECT_TRUE(log.Contains("a symbolic link leads out of the content folder")) << log.All();
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text, c.text);
        }
    }
    test::LogCapture log;
    EXPECT_TRUE(content.Resources().LoadAll<engine::TextAsset>("Away").empty());
    EXPECT_TRUE(log.Contains("refused folder \"Away\"")) << log.All();
}

} // namespace
