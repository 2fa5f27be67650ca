#include "engine/resources/ResourcePath.h"
#include "engine/resources/TextAsset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

#include <gtest/gtest.h>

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

} // namespace
