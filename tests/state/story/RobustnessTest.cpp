// No script text, however broken, may crash, hang or run away with memory: it parses, or it fails
// with a script error. Mutated demo scripts and hand-made hostile texts check that under the sanitizers.
#include "src/state/ScriptParseException.h"
#include "src/state/Tale.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

// Files are read in binary, so carriage returns and odd bytes reach the mutator as they are on
// disk. A root that is not a directory is skipped, so the list can come back empty, and callers
// must check that before picking from it. The order follows the directory walk, which the standard
// leaves unspecified, so a given index may name a different script on another machine.
std::vector<std::string> SeedScripts() {
    std::vector<std::string> scripts;
    for (const char* root : {VYN_SOURCE_CONTENT "/Dialogs", VYN_STORY_FIXTURES}) {
        if (!std::filesystem::is_directory(root)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".txt") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            scripts.push_back(text.str());
        }
    }
    return scripts;
}

// What one mutation may put into a script: the language's own delimiters, and bytes that are no UTF-8.
const std::vector<std::string>& Fragments() {
    // Built once, on the first call, and handed out by reference. The byte strings cover different
    // kinds of bad UTF-8: \xFF occurs in no valid text, \xC3 and \xE3\x81 are sequences that stop
    // too early, and \xED\xA0\x80 encodes a surrogate.
    static const std::vector<std::string> fragments = {
        "<<",
        ">>",
        "::",
        ":: ",
        "\n:: ",
        "<<if ",
        "<<if $a eq 1>>",
        "<<else>>",
        "<<endif>>",
        "<<set ",
        "<<set $x = ",
        "$",
        "\"",
        "&",
        "+",
        "-",
        "*",
        "/",
        "//",
        " AND ",
        " OR ",
        " eq ",
        " gt ",
        "=",
        "<",
        ">",
        "\n",
        "\r\n",
        " ",
        "\xFF",
        "\xC3",
        "\xE3\x81",
        "\xED\xA0\x80",
        "[[",
        "]]",
        "<menu>",
        "1e9",
        "0",
    };
    return fragments;
}

// Takes its own copy of the text, so the seed stays intact for later iterations. One to six edits
// are stacked, each working on what the previous one left, and all draws come from the caller's
// generator, so a run can be repeated from its seed.
std::string Mutate(std::string text, std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_int_distribution<int> count(1, 6);
    for (int n = count(random); n > 0; --n) {
        // Rebuilt each round because the length changes. The upper bound is inclusive, so position
        // may be one past the last byte. insert, erase, substr and resize accept that, but
        // indexing a character to change it does not. An empty text gives 0.
        std::uniform_int_distribution<std::size_t> at(0, text.size());
        const std::size_t position = at(random);
        switch (kind(random)) {
        case 0: { // insert a fragment
            std::uniform_int_distribution<std::size_t> pick(0, Fragments().size() - 1);
            text.insert(position, Fragments()[pick(random)]);
            break;
        }
        case 1: { // delete a run
            std::uniform_int_distribution<std::size_t> length(1, 40);
            // A length beyond the end is harmless, since erase stops at the last byte.
            text.erase(position, length(random));
            break;
        }
        case 2: { // duplicate a run
            std::uniform_int_distribution<std::size_t> length(1, 200);
            // substr makes a separate copy before the insertion moves anything. With "abcdef",
            // position 2 and length 3, "cde" goes in at 2 and gives "abcdecdef".
            text.insert(position, text.substr(position, length(random)));
            break;
        }
        case 3: // cut the script short
            // Position is at most the size, so this only shortens. Position 0 leaves an empty
            // text, which the remaining rounds must cope with.
            text.resize(position);
            break;
        case 4: { // flip one byte to anything
            // On an empty text size() - 1 would wrap round to a huge number and the index would be
            // out of bounds.
            if (!text.empty()) {
                std::uniform_int_distribution<std::size_t> byte(0, text.size() - 1);
                // Drawn as int because the standard distribution is not defined for char types.
                // The range includes 0, so NUL bytes turn up inside scripts too.
                std::uniform_int_distribution<int> value(0, 255);
                text[byte(random)] = static_cast<char>(value(random));
            }
            break;
        }
        default: { // swap two runs
            if (text.size() > 4) {
                std::uniform_int_distribution<std::size_t> other(0, text.size() - 1);
                // Position may equal the size, which is no valid byte to swap, so it is pulled
                // back to the last one. When a and b coincide the text stays as it is.
                const std::size_t a = std::min(position, text.size() - 1);
                const std::size_t b = other(random);
                std::swap(text[a], text[b]);
            }
            break;
        }
        }
    }
    return text;
}

// Parses and runs every passage; only the game's script errors may come out.
void ParseAndRun(const std::string& text) {
    // Declared outside the try block so that the parsed tale outlives it and the passages can be
    // run below.
    std::unique_ptr<Tale> tale;
    try {
        tale = Tale::ParseTaleFile(text, "mutated.txt");
    } catch (const ScriptError& error) {
        // A failed parse is a good outcome only if its message names the file. An exception of any
        // other type is not caught here and fails the test.
        ASSERT_NE(std::string(error.what()).find("mutated.txt"), std::string::npos) << error.what();
        return;
    }
    for (auto& [name, passage] : tale->PassageDict) {
        try {
            // The bound grows with the script: a text of 100 bytes may print at most 64 * 100 +
            // 4096 = 10496 bytes.
            const std::string out = passage->RunLogic();
            // The printed text can only come from the script and the store, so it stays bounded.
            ASSERT_LE(out.size(), 64 * text.size() + 4096);
        } catch (const ScriptError&) {
        }
    }
}

class RobustnessTest : public testsupport::StateFixture {};

// Regression: a NUL byte in the quoted script text cut what() short, so the file and line were lost.
TEST_F(RobustnessTest, AnErrorQuotingANulByteStillNamesItsPlace) {
    std::string script = ":: Start\nx";
    // Appended as a single char because building a string from a literal stops at the first NUL,
    // which would drop the rest of the script.
    script += '\0';
    script += "y<<if $a eq 1>>z\n";
    try {
        Tale::ParseTaleFile(script, "broken.txt");
        FAIL() << "an unclosed if parses";
    } catch (const ScriptError& error) {
        // Copying from what() also stops at a NUL, so a raw one in the quoted text would hide all
        // that follows it.
        const std::string what = error.what();
        EXPECT_NE(what.find("broken.txt"), std::string::npos) << what;
        // Looks for two characters, a backslash and a zero: the message has to show the NUL in
        // escaped form.
        EXPECT_NE(what.find("\\0"), std::string::npos) << what;
    }
}

TEST_F(RobustnessTest, MutatedDemoScriptsParseOrFailWithAScriptError) {
    const std::vector<std::string> seeds = SeedScripts();
    // Needed before the distribution below, whose upper bound size() - 1 would wrap round on an
    // empty list.
    ASSERT_FALSE(seeds.empty());
    // The fixed seed makes the engine's sequence the same on every run, so the iteration number in
    // a failure message leads back to the mutated text as long as the seed scripts and their order
    // are the same.
    std::mt19937 random(424242);
    std::uniform_int_distribution<std::size_t> pick(0, seeds.size() - 1);
    for (int iteration = 0; iteration < 1500; ++iteration) {
        const std::string mutated = Mutate(seeds[pick(random)], random);
        // An ASSERT inside the helper only leaves the helper. This wrapper turns it into a stop of
        // the whole loop.
        ASSERT_NO_FATAL_FAILURE(ParseAndRun(mutated)) << "iteration " << iteration;
        // True at iterations 99, 199 and so on up to 1499, so variables set by one script can
        // still be seen by later scripts within the same hundred.
        if (iteration % 100 == 99) {
            testsupport::ResetGameState(); // keep the store from collecting every mutated name
        }
    }
}

TEST_F(RobustnessTest, HostileTextsParseOrFailWithAScriptError) {
    const std::string longLine(100000, 'w');
    // 20000 opened conditions with no end: one level of recursion for each would put 20000 frames
    // on the stack.
    std::string nested;
    for (int i = 0; i < 20000; ++i) {
        nested += "<<if $a eq 1>>";
    }
    // Copied while the ifs are still open, then given exactly as many ends, so the same depth is
    // also tried with balanced text.
    std::string deepBalanced = nested;
    for (int i = 0; i < 20000; ++i) {
        deepBalanced += "<<endif>>";
    }
    // 20000 headers with the same name test how duplicates are handled in bulk.
    std::string manyPassages;
    for (int i = 0; i < 20000; ++i) {
        manyPassages += ":: same\n<<$x>>\n";
    }
    // The last entry passes its length explicitly so that its NUL bytes survive, and sizeof counts
    // the literal's own terminator, hence the - 1.
    const std::vector<std::string> texts = {
        "",
        "no passages at all",
        "::",
        ":: ",
        ":: \n",
        ":: a\n<<",
        ":: a\n>>",
        ":: a\n<<>>",
        ":: a\n<<<<>>>>",
        ":: a\n<<set>>",
        ":: a\n<<set $>>",
        ":: a\n<<set $=>>",
        ":: a\n<<set $x=\">>",
        ":: a\n<<if>>",
        ":: a\n<<if $x eq>><<endif>>",
        ":: a\n<<endif>><<endif>><<if 1 eq 1>>",
        ":: a\n<<else>><<else>>",
        ":: a\n<<if 1 eq 1>>x<<else>>y<<else>>z<<endif>>",
        ":: a\n<<\"\">>",
        ":: a\n<<\">>",
        ":: a\n<<&>>",
        ":: a\n<<1/0>><<0/0>><<1e40*1e40>>",
        ":: a\n" + longLine,
        ":: a\n<<" + longLine + ">>",
        ":: a\n<<set $x = " + longLine + ">>",
        ":: a\n<<if " + longLine + ">><<endif>>",
        ":: a\n" + std::string(100000, '<'),
        ":: a\n" + std::string(100000, '>'),
        ":: a\n<<set " + std::string(100000, '$') + ">>",
        ":: a\n<<if" + std::string(50000, ' ') + "AND AND" + std::string(50000, ' ') + ">><<endif>>",
        ":: a\n<<if a eq b" +
            [] {
                // The lambda runs on the spot, so the long condition can be built inside the
                // initializer list. From the second round on, "OR" is followed directly by "AND",
                // so the condition is both very long and malformed.
                std::string joiners;
                for (int i = 0; i < 20000; ++i) {
                    joiners += " AND a eq a OR";
                }
                return joiners;
            }() +
            " b eq b>>x<<endif>>",
        ":: a\n" + std::string(100000, '/'),
        ":: a\n" + nested,
        ":: a\n" + deepBalanced,
        manyPassages,
        std::string(100000, ':'),
        ":: \xFF\xFE\n<<set $\xC3 = \xE3\x81>>\xED\xA0\x80<<$\xC3>>",
        std::string(":: a\n\0<<set $z = 1>>\0", sizeof(":: a\n\0<<set $z = 1>>\0") - 1),
    };
    for (const std::string& text : texts) {
        ASSERT_NO_FATAL_FAILURE(ParseAndRun(text)) << ScriptError::Excerpt(text);
    }
}

TEST_F(RobustnessTest, RunawayTextFailsInsteadOfExhaustingMemory) {
    // Each step joins $x to itself, so the 64 steps would need 2^64 characters if nothing stopped
    // them.
    std::string doubling = ":: grow\n<<set $x = a>>";
    for (int i = 0; i < 64; ++i) {
        doubling += "<<set $x = $x & $x>>";
    }
    // Parsing has to succeed, because the script itself is short and the growth happens only when
    // it runs. It stands outside EXPECT_THROW so that an error here is not taken for the expected
    // one.
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile(doubling, "grow.txt");
    EXPECT_THROW(tale->GetPassageNamed("grow").RunLogic(), ScriptFormatException);

    // A value just under the limit printed many times over: the passage's text is bounded too.
    std::string echo = ":: echo\n<<set $x = a>>";
    // 19 doublings of one character give 2^19 = 524288 characters, and the 200 prints below would
    // add up to about 105 million. The first set gives $x a fresh value, so what the tale above
    // left in it does not matter.
    for (int i = 0; i < 19; ++i) {
        echo += "<<set $x = $x & $x>>";
    }
    for (int i = 0; i < 200; ++i) {
        echo += "<<$x>>";
    }
    std::unique_ptr<Tale> loud = Tale::ParseTaleFile(echo, "echo.txt");
    EXPECT_THROW(loud->GetPassageNamed("echo").RunLogic(), ScriptFormatException);
}

} // namespace
} // namespace game
