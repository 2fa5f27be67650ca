/*
 * Runs argument lists through app::ParseCommandLine and checks either the Options it yields or the
 * error text it gives back. The tests reach the parser through Parse, which puts a program name in
 * front, so their lists hold just what is typed after it. Accepted input is compared field by
 * field, while refused input is looped over and its error matched by substring. The last test
 * needs no parsing: it holds the help text against the option table.
 */
#include "app/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The list is taken by value, so the program name can be put in front without touching the
// caller's rows. Parse({"--act", "0"}) hands the parser three arguments, with "vyn" at index 0.
engine::Result<app::Options> Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vyn");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    // Mixes "--name value" with "--name=value" in one line. The seed is 2^64 - 1, the largest
    // unsigned 64-bit number, which a signed reading could not hold.
    auto parsed = Parse({"--headless", "--frames", "30", "--size=640x360", "--content", "c", "--data-dir=d",
                         "--seed", "18446744073709551615"});
    ASSERT_TRUE(parsed) << parsed.Error();
    const app::Options& o = parsed.Value();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_FALSE(o.help);

    // An empty line must parse too. The seed stays an empty optional, which tells "not given"
    // apart from a seed of 0.
    auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults.Value().headless);
    EXPECT_EQ(defaults.Value().width, 1280);
    EXPECT_EQ(defaults.Value().height, 720);
    EXPECT_FALSE(defaults.Value().seed.has_value());
}

// One refused argument list and a part of the error it must give. The error text also labels the
// failing row in the test's output.
struct BadLine {
    std::vector<const char*> args;
    const char* error;
};

TEST(CommandLineTest, BadArgumentsAreRefusedWithTheReason) {
    // "3x" shows that a number with trailing characters is refused whole and not read as 3.
    // Messages quote the value as given, so the empty one in "--content=" leaves a space right
    // before the colon.
    const BadLine bad[] = {
        {{"--fly"}, "unknown option --fly"},
        {{"--frames"}, "--frames needs a value: --frames N"},
        {{"--frames", "0"}, "--frames 0: expected a positive whole number"},
        {{"--frames", "3x"}, "--frames 3x: expected a positive whole number"},
        {{"--size", "640"}, "--size 640: expected WIDTHxHEIGHT"},
        {{"--size", "0x0"}, "--size 0x0: expected WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "--seed -1: expected a whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--content="}, "--content : expected a folder"},
    };
    for (const BadLine& line : bad) {
        auto parsed = Parse(line.args);
        // An ASSERT, so that the test stops before Error() is asked of a parse that succeeded.
        ASSERT_FALSE(parsed) << line.error;
        EXPECT_THAT(parsed.Error(), ::testing::HasSubstr(line.error));
    }
}

TEST(CommandLineTest, LanguageAndDialogueChooseWhatTheRunOpensOn) {
    auto parsed = Parse({"--language", "jp", "--dialog", "Neighbor:Building"});
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed.Value().language, "jp");
    EXPECT_EQ(parsed.Value().dialogFile, "Neighbor");
    EXPECT_EQ(parsed.Value().dialogNode, "Building");

    // A leading "./" is dropped and the subfolder kept. Without a colon the node is left unset,
    // not set to an empty text.
    auto withoutNode = Parse({"--dialog=./Scenes/Phone"});
    ASSERT_TRUE(withoutNode) << withoutNode.Error();
    EXPECT_EQ(withoutNode.Value().dialogFile, "Scenes/Phone");
    EXPECT_FALSE(withoutNode.Value().dialogNode.has_value());
    EXPECT_TRUE(Parse({}).Value().language.empty());
}

TEST(CommandLineTest, LogWaitsNameTheirTextAndFile) {
    auto parsed = Parse({"--screenshot-on", "--- time card a:b shown:card.png", "--quit-on", "--- done",
                         "--screenshot-after", "12:--- menu: open:menu.png", "--frame-time", "0.025"});
    ASSERT_TRUE(parsed) << parsed.Error();
    // The count is before the first colon, the file after the last one.
    ASSERT_EQ(parsed.Value().screenshotsAfterLog.size(), 1u);
    EXPECT_EQ(parsed.Value().screenshotsAfterLog[0].framesAfter, 12);
    EXPECT_EQ(parsed.Value().screenshotsAfterLog[0].text, "--- menu: open");
    EXPECT_EQ(parsed.Value().screenshotsAfterLog[0].file, "menu.png");
    // Compared exactly: the text must parse to the same double as the literal 0.025.
    EXPECT_EQ(parsed.Value().frameTime, 0.025);
    ASSERT_EQ(parsed.Value().screenshotsOnLog.size(), 1u);
    // The file follows the last colon, so the text may hold colons of its own.
    EXPECT_EQ(parsed.Value().screenshotsOnLog[0].first, "--- time card a:b shown");
    EXPECT_EQ(parsed.Value().screenshotsOnLog[0].second, "card.png");
    EXPECT_EQ(parsed.Value().quitOnLog, "--- done");
    // Without --scene or --dialog the run is the game's own start-up.
    EXPECT_TRUE(Parse({}).Value().scene.empty());
    // Each part of the value must be present and in range. In "3::title.png" the first and last
    // colons enclose an empty text; "3:title.png" has a single colon, so no text lies between
    // count and file. A count of 0 is refused like a missing one, and files must end in .png.
    const BadLine bad[] = {
        {{"--screenshot-on", "title.png"}, "expected TEXT:FILE.png"},
        {{"--screenshot-on", ":title.png"}, "expected TEXT:FILE.png"},
        {{"--screenshot-on", "shown:title.bmp"}, "expected TEXT:FILE.png"},
        {{"--quit-on", ""}, "--quit-on : expected a text to wait for"},
        {{"--screenshot-after", "shown:title.png"}, "expected N:TEXT:FILE.png"},
        {{"--screenshot-after", "0:shown:title.png"}, "expected N:TEXT:FILE.png"},
        {{"--screenshot-after", "3::title.png"}, "expected N:TEXT:FILE.png"},
        {{"--screenshot-after", "3:title.png"}, "expected N:TEXT:FILE.png"},
        {{"--frame-time", "0"}, "expected seconds"},
        {{"--frame-time", "fast"}, "expected seconds"},
    };
    for (const BadLine& line : bad) {
        auto failed = Parse(line.args);
        ASSERT_FALSE(failed) << line.error;
        EXPECT_THAT(failed.Error(), ::testing::HasSubstr(line.error));
    }
}

TEST(CommandLineTest, ADialogueOutsideTheContentFolderIsRefused) {
    // Paths that climb out, start at the root, use a backslash or name no file get the same
    // refusal. "Phone:" has a file but an empty node, and as the message quotes the whole
    // argument, its colon doubles.
    const BadLine bad[] = {
        {{"--dialog", "../../etc/passwd"},
         "--dialog ../../etc/passwd: expected a dialogue file inside the content"},
        {{"--dialog", "/etc/passwd:Root"},
         "--dialog /etc/passwd:Root: expected a dialogue file inside the content"},
        {{"--dialog", "a\\b"}, "expected a dialogue file inside the content"},
        {{"--dialog", ":Root"}, "expected a dialogue file inside the content"},
        {{"--dialog", "Phone:"}, "--dialog Phone:: expected a node name after the colon"},
        {{"--language", "fr"}, "--language fr: expected en, jp or es"},
    };
    for (const BadLine& line : bad) {
        auto parsed = Parse(line.args);
        ASSERT_FALSE(parsed) << line.error;
        EXPECT_THAT(parsed.Error(), ::testing::HasSubstr(line.error));
    }
}

TEST(CommandLineTest, ASetIsOpenedByNameInsideTheContentFolderOnly) {
    // A set and a dialogue may be given together, and neither fills in the scene.
    auto parsed = Parse({"--set", "./Bar", "--dialog", "Neighbor"});
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed.Value().set, "Bar");
    EXPECT_EQ(parsed.Value().dialogFile, "Neighbor");
    EXPECT_EQ(parsed.Value().scene, "");
    for (const char* bad : {"../Secrets", "/etc/passwd"}) {
        auto refused = Parse({"--set", bad});
        ASSERT_FALSE(refused) << bad;
        EXPECT_THAT(refused.Error(), ::testing::HasSubstr("expected a set inside the content folder"));
    }
}

TEST(CommandLineTest, AStoryModeIsOneOfTheThreeByName) {
    EXPECT_EQ(Parse({"--start", "trell"}).Value().startMode, "trell");
    EXPECT_EQ(Parse({"--start=expo"}).Value().startMode, "expo");
    EXPECT_EQ(Parse({"--start", "ex"}).Value().startMode, "ex");
    EXPECT_TRUE(Parse({}).Value().startMode.empty());
    // The match is exact and case-sensitive. "exx" guards against matching by prefix, which would
    // also confuse "ex" with "expo".
    for (const char* bad : {"TRELL", "EX", "exx", ""}) {
        auto refused = Parse({"--start", bad});
        ASSERT_FALSE(refused) << bad;
        EXPECT_THAT(refused.Error(), ::testing::HasSubstr("expected trell, expo or ex"));
    }
}

TEST(CommandLineTest, AnActStartIsAnActTheBundledStoryPlays) {
    EXPECT_EQ(Parse({"--act", "0"}).Value().act, 0);
    EXPECT_EQ(Parse({"--act=7"}).Value().act, 7);
    // Act 0 is a valid start, so "not given" has to be an empty optional and not a zero.
    EXPECT_FALSE(Parse({}).Value().act.has_value());
    for (const char* bad : {"4", "6", "9", "-1", "1x", "", "Chapter 1"}) {
        auto refused = Parse({"--act", bad});
        ASSERT_FALSE(refused) << bad;
        EXPECT_THAT(refused.Error(), ::testing::HasSubstr("expected 0, 1, 2, 3, 7 or 8"));
    }
}

// A fixed clock is one minute of the calendar; anything else is refused with the form it takes.
TEST(CommandLineTest, TheClockIsFixedToOneMinuteOfTheCalendar) {
    auto parsed = Parse({"--now", "2019-03-09T14:05"});
    ASSERT_TRUE(parsed) << parsed.Error();
    ASSERT_TRUE(parsed.Value().now.has_value());
    const engine::LocalDateTime& now = *parsed.Value().now;
    EXPECT_EQ(now.ToIso8601(), "2019-03-09T14:05:00");
    // 2020 is a leap year, so its 29 February is taken; the same day in 2019 is among the refused
    // values below.
    EXPECT_EQ(Parse({"--now=2020-02-29T23:59"}).Value().now->ToIso8601(), "2020-02-29T23:59:00");
    EXPECT_FALSE(Parse({}).Value().now.has_value());
    // The first five have the right form but a part outside the calendar or the clock; the others
    // break the form. "+019" fills the four places of the year, yet a sign is no digit there.
    for (const char* bad : {"2019-02-29T10:00", "2019-13-01T10:00", "2019-03-09T24:00", "2019-03-09T14:60",
                            "0000-01-01T00:00", "2019-03-09 14:05", "2019-3-9T14:05", "2019-03-09T14:05:00",
                            "+019-03-09T14:05", ""}) {
        auto refused = Parse({"--now", bad});
        ASSERT_FALSE(refused) << bad;
        EXPECT_THAT(refused.Error(), ::testing::HasSubstr("expected a local date and time")) << bad;
    }
}

TEST(CommandLineTest, HelpListsEveryRowOfTheTable) {
    const std::string help = app::HelpText();
    // Walks the table itself, so a new option is covered without a change here. It checks that
    // each name and help text is present, not their order or layout.
    for (const app::OptionRow& row : app::OptionTable()) {
        EXPECT_THAT(help, ::testing::HasSubstr(row.name));
        EXPECT_THAT(help, ::testing::HasSubstr(row.help));
    }
}

} // namespace
