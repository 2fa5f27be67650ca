/*
 * Exercises game::Memory, a static store that keeps every value as text under a key and hands it
 * back with a caller's default. The form of the key decides what else a write does: settings go to
 * Configuration, achievement and music keys are also recorded in comma-led lists there, and keys
 * starting with % or # are listed as scene or dialog locals to be cleared later. Further tests
 * cover the lock that allows a rollback, the clearing for a new game, and the reading back of
 * stored numbers. The store is shared by the whole process, so the tests count on starting from an
 * empty one.
 */
#include "src/state/Memory.h"
#include "src/state/ArgumentError.h"
#include "src/state/Configuration.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::Configuration;
using game::Memory;

class MemoryTest : public testsupport::StateFixture {};

TEST_F(MemoryTest, ReadsAndWritesWithTheStoredForms) {
    Memory::Set("$name", "Ivy");
    Memory::Set("$half", 0.5f);
    // Stored with a capital E, while a number passed as a default is written with a small one, as
    // the next test shows.
    Memory::Set("$big", 10000000.0);
    Memory::Set("$count", 3);
    Memory::Set("$flag", true);
    Memory::Set("$lang", game::LocalizationCode::JP);
    // A door state is stored as its number, unlike the language code above, which is stored as
    // lower-case letters.
    Memory::Set("$door", game::DoorState::open);
    EXPECT_EQ(Memory::Get("$name", "x").Text(), "Ivy");
    EXPECT_EQ(Memory::Get("$half", "x").Text(), "0.5");
    EXPECT_EQ(Memory::Get("$big", "x").Text(), "1E+07");
    EXPECT_EQ(Memory::Get("$count", "x").Text(), "3");
    EXPECT_EQ(Memory::Get("$flag", "x").Text(), "true");
    EXPECT_EQ(Memory::Get("$lang", "x").Text(), "jp");
    EXPECT_EQ(Memory::Get("$door", "x").Text(), "5");
    EXPECT_EQ(Memory::Get("$name", "x").Name(), "$name");
}

TEST_F(MemoryTest, DefaultsAreWrittenInTheirTextForms) {
    EXPECT_EQ(Memory::Get("$none", "fallback").Text(), "fallback");
    EXPECT_EQ(Memory::Get("$none", 10000000.0f).Text(), "1e+07");
    EXPECT_EQ(Memory::Get("$none", 2.5f).Text(), "2.5");
    EXPECT_EQ(Memory::Get("$none", false).Text(), "false");
    EXPECT_EQ(Memory::Get("$none", game::LocalizationCode::ES).Text(), "es");
    EXPECT_TRUE(Memory::IsUndefined("$none"));
    // Reading with a default leaves the store untouched, so the key still doesn't exist after five
    // reads.
    EXPECT_FALSE(Memory::Contains("$none"));
}

TEST_F(MemoryTest, EmptyTextIsStoredAsTheEmptyMarkerAndReadsBackEmpty) {
    Memory::Set("$blank", "");
    EXPECT_EQ(Memory::Get("$blank", "default").Text(), "");
    EXPECT_FALSE(Memory::IsUndefined("$blank"));
    // The marker is visible only in the serialized table; Get turns it back into an empty text.
    // That keeps "set to empty" apart from "never set".
    EXPECT_EQ(game::Memory::Serialize().at("$blank"), "[Empty Value]");
    // An empty text that came from a file (never through Set) reads as the default.
    game::StringTable fromFile{{"$raw", ""}};
    Memory::Deserialize(fromFile);
    EXPECT_EQ(Memory::Get("$raw", "default").Text(), "default");
    // The empty text is not undefined: converting it fails.
    EXPECT_THROW((void)Memory::Get("$raw", "").ToInt(), game::ArgumentError);
}

TEST_F(MemoryTest, SentinelAndEmptyKeysRaiseOnReadAndAreIgnoredOnWrite) {
    // Reads and writes differ on these keys: Get throws and names the parameter, while Set drops
    // the value silently.
    for (const char* key : {"", "[Empty Value]", "[Memory Value Not Defined]", "[Value Not Found]"}) {
        try {
            (void)Memory::Get(key, "x");
            ADD_FAILURE() << "no error for key '" << key << "'";
        } catch (const game::ArgumentNullError& error) {
            EXPECT_EQ(error.ParamName(), "key");
        }
        Memory::Set(key, "value");
    }
    EXPECT_TRUE(Memory::Serialize().empty());
    // An ignored write must not mark the store as changed either, or the next flush would write
    // for nothing.
    EXPECT_FALSE(Memory::MemoryTableChanged());
}

TEST_F(MemoryTest, SettingKeysGoToTheSettingsWithoutSideEffects) {
    std::vector<std::string> checked;
    Memory::SetAchievementHooks({[&](std::string_view key) { checked.emplace_back(key); }, {}});
    Memory::Set("textSpeed", 3.5f);
    EXPECT_EQ(Configuration::Get("textSpeed"), "3.5");
    EXPECT_EQ(Memory::Get("textSpeed", "x").Text(), "3.5");
    EXPECT_FALSE(Memory::Serialize().contains("textSpeed"));
    EXPECT_FALSE(Memory::MemoryTableChanged());
    // Nothing is pending because the write has already saved the settings file, which the next
    // check finds on disk.
    EXPECT_FALSE(Configuration::HasChanged());
    EXPECT_TRUE(data.Has("Core_Memory.cfg"));
    EXPECT_TRUE(checked.empty());
}

TEST_F(MemoryTest, AchievementHookSeesEveryAchievementWrite) {
    std::vector<std::string> checked;
    Memory::SetAchievementHooks({[&](std::string_view key) { checked.emplace_back(key); }, {}});
    Memory::Set("$ach_talk_count", 1);
    Memory::Set("$achPersist_roof", true);
    Memory::Set("$other", 1);
    // Without the leading dollar sign the key is an ordinary variable, so the hook isn't called.
    Memory::Set("ach_no_dollar", 1);
    EXPECT_EQ(checked, (std::vector<std::string>{"$ach_talk_count", "$achPersist_roof"}));
}

TEST_F(MemoryTest, PersistentAchievementsAreRecordedOnceAndRemovedOnFalse) {
    Memory::Set("$achPersist_roof", true);
    Memory::Set("$achPersist_roof", true);
    EXPECT_EQ(Configuration::Get("achPersist"), ",$achPersist_roof");
    // The text "true" counts the same as the bool.
    Memory::Set("$achPersist_door", "true");
    EXPECT_EQ(Configuration::Get("achPersist"), ",$achPersist_roof,$achPersist_door");
    // Removal takes the key's leading comma with it, so the list keeps its form of one comma
    // before each key.
    Memory::Set("$achPersist_roof", false);
    EXPECT_EQ(Configuration::Get("achPersist"), ",$achPersist_door");
    // A longer recorded key that begins with the same text counts as recording the shorter one.
    Memory::Set("$achPersist_do", true);
    EXPECT_EQ(Configuration::Get("achPersist"), ",$achPersist_door");
}

TEST_F(MemoryTest, MusicKeysAreRecordedWhateverTheValue) {
    // Unlike a persistent achievement, a music key is recorded even when written false; the second
    // write then finds it and adds nothing.
    Memory::Set("music_theme", false);
    Memory::Set("music_theme", true);
    Memory::Set("music_rain", "1");
    EXPECT_EQ(Configuration::Get("musicUnlocks"), ",music_theme,music_rain");
}

TEST_F(MemoryTest, ListsMissingFromAnOldSettingsFileAreAddedBack) {
    // This table holds neither list, so each write below has to create its list rather than append
    // to one.
    Configuration::Deserialize(game::StringTable{{"language", "EN"}});
    Memory::Set("$achPersist_roof", true);
    Memory::Set("music_theme", true);
    EXPECT_EQ(Configuration::Get("achPersist"), ",$achPersist_roof");
    EXPECT_EQ(Configuration::Get("musicUnlocks"), ",music_theme");
}

TEST_F(MemoryTest, LocalsAreListedAndCleared) {
    Memory::Set("%seen", true);
    // Locals are appended on every write with no check for duplicates, hence "%seen" twice in the
    // list; clearing a key twice does no harm.
    Memory::Set("%seen", false);
    Memory::Set("#asked", "yes");
    EXPECT_EQ(Memory::Get("localSceneVariables", "").Text(), ",%seen,%seen");
    EXPECT_EQ(Memory::Get("localDialogVariables", "").Text(), ",#asked");
    Memory::ClearSceneLocals();
    // A cleared local holds an empty value and is not removed, so the read gives "" and not the
    // default.
    EXPECT_EQ(Memory::Get("%seen", "default").Text(), "");
    EXPECT_EQ(Memory::Get("localSceneVariables", "default").Text(), "");
    EXPECT_EQ(Memory::Get("#asked", "").Text(), "yes");
    Memory::ClearDialogLocals();
    EXPECT_EQ(Memory::Get("#asked", "default").Text(), "");
    // A cleared list starts again with a comma.
    Memory::Set("%again", 1);
    EXPECT_EQ(Memory::Get("localSceneVariables", "").Text(), ",%again");
}

TEST_F(MemoryTest, ClearListIgnoresEmptyAndSentinelPieces) {
    // Split at the commas this gives five pieces: empty, $a, empty, the marker and $b. Only the
    // two real keys are cleared.
    Memory::Set("myList", ",$a,,[Empty Value],$b");
    Memory::Set("$a", 1);
    Memory::Set("$b", 2);
    Memory::ClearList("myList");
    EXPECT_EQ(Memory::Get("$a", "d").Text(), "");
    EXPECT_EQ(Memory::Get("$b", "d").Text(), "");
    EXPECT_EQ(Memory::Get("myList", "d").Text(), "");
    // A list that doesn't exist must be accepted quietly; an exception here would fail the test.
    Memory::ClearList("neverWritten");
}

TEST_F(MemoryTest, RollbackKeepsForcedWritesOnly) {
    Memory::Set("$forced", "old");
    Memory::Set("$plain", "old");
    Memory::LockState();
    // The third argument forces the write: it also reaches the snapshot's side of the lock and so
    // survives the rollback.
    Memory::Set("$forced", "new", true);
    Memory::Set("$plain", "new");
    Memory::Set("$fresh", "new");
    Memory::Set("$freshForced", "new", true);
    Memory::UnlockAndRestore();
    EXPECT_FALSE(Memory::ShouldRestore());
    EXPECT_EQ(Memory::Get("$forced", "").Text(), "new");
    EXPECT_EQ(Memory::Get("$plain", "").Text(), "old");
    // The key was not there when the lock was taken, so the rollback removes it altogether.
    EXPECT_TRUE(Memory::IsUndefined("$fresh"));
    EXPECT_EQ(Memory::Get("$freshForced", "").Text(), "new");
}

TEST_F(MemoryTest, SecondLockKeepsTheFirstSnapshotAndCommitKeepsValues) {
    Memory::Set("$v", "1");
    Memory::LockState();
    Memory::Set("$v", "2");
    Memory::LockState();
    Memory::Set("$v", "3");
    // While locked, Serialize gives the snapshot and not the live values, so a save made now would
    // hold "1" although $v reads "3".
    EXPECT_EQ(Memory::Serialize().at("$v"), "1");
    Memory::UnlockAndRestore();
    // Had the second lock taken a new snapshot, this would be "2".
    EXPECT_EQ(Memory::Get("$v", "").Text(), "1");

    Memory::LockState();
    Memory::Set("$v", "4");
    // Ends the lock without going back: the snapshot is dropped and the live value stays.
    Memory::UnlockState();
    EXPECT_FALSE(Memory::ShouldRestore());
    EXPECT_EQ(Memory::Get("$v", "").Text(), "4");
    // Rolling back while unlocked does nothing.
    Memory::UnlockAndRestore();
    EXPECT_EQ(Memory::Get("$v", "").Text(), "4");
}

TEST_F(MemoryTest, ClearAllKeepsProtectedVariablesAndOptionallyResetsSettings) {
    Memory::Set("$kept", "a");
    Memory::Set("$gone", "b");
    Memory::Set("textSpeed", "4");
    // The call returns the live list by reference, so pushing a key here protects it in every
    // later ClearAll.
    Memory::DoNotClearTheseVariables().push_back("$kept");
    Memory::ClearAll(false);
    EXPECT_EQ(Memory::Get("$kept", "").Text(), "a");
    EXPECT_TRUE(Memory::IsUndefined("$gone"));
    EXPECT_EQ(Memory::Get("textSpeed", "").Text(), "4");
    Memory::ClearAll(true);
    // With true the settings fall back to their defaults, and the default text speed is "2";
    // protected variables are kept all the same.
    EXPECT_EQ(Memory::Get("textSpeed", "").Text(), "2");
    EXPECT_EQ(Memory::Get("$kept", "").Text(), "a");
}

// An unlock made during a run outlives a new game in that run, not only from the next launch on; a
// first-use flag written false, or another variable, is cleared as before, and a flag written twice
// is kept once.
TEST_F(MemoryTest, UnlocksMadeDuringARunOutliveANewGame) {
    Memory::Set("$achPersist_Bar_Sign_look", true);
    Memory::Set("$achPersist_Bar_Sign_look", true);
    Memory::Set("music_Harbour", true);
    // Only a flag that is switched on earns protection; written false, it goes with the other
    // variables.
    Memory::Set("$achPersist_Bar_Sign_talk", false);
    Memory::Set("$ach_look_count", 1);
    Memory::ClearAll(false);
    EXPECT_EQ(Memory::Get("$achPersist_Bar_Sign_look", "").Text(), "true");
    EXPECT_EQ(Memory::Get("music_Harbour", "").Text(), "true");
    EXPECT_TRUE(Memory::IsUndefined("$achPersist_Bar_Sign_talk"));
    EXPECT_TRUE(Memory::IsUndefined("$ach_look_count"));
    const auto& kept = Memory::DoNotClearTheseVariables();
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "$achPersist_Bar_Sign_look"), 1);
}

TEST_F(MemoryTest, SaveSlotIsKeptInRange) {
    // Slots run from 0 to 4 and values outside are pulled to the nearer end: 9 becomes 4 and -1
    // becomes 0.
    const struct {
        int written;
        const char* stored;
    } cases[] = {{9, "4"}, {-1, "0"}, {3, "3"}, {4, "4"}, {0, "0"}};
    for (const auto& c : cases) {
        Memory::SetSaveSlot(c.written);
        EXPECT_EQ(Memory::Get("saveSlot", "").Text(), c.stored) << c.written;
    }
    // Holds the value of the last case above, so the order of the cases matters here.
    EXPECT_EQ(Memory::SaveSlot(), 0);
    Memory::SetNumberOfSavedGames(2);
    EXPECT_EQ(Memory::NumberOfSavedGames(), 2);
}

// Every number the store writes reads back: as a float that writes the same text again, as an
// integer where the stored text is whole, and as a number for IsNumeric. Large values are stored in
// exponent form, the integer bounds just past the range after rounding to seven digits.
TEST_F(MemoryTest, StoredNumbersReadBack) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        float written;
        const char* stored;
        // Empty where ToInt must throw: for fractions, infinities and values far outside the int
        // range. The int maximum is stored as 2.147484E+09, which is 2147484000 and 353 too large,
        // yet it reads as the maximum itself.
        std::optional<int> asInt;
    } cases[] = {
        {0.0f, "0", 0},
        {1.0f, "1", 1},
        {-1.0f, "-1", -1},
        {2.5f, "2.5", std::nullopt},
        {0.05f, "0.05", std::nullopt},
        {1e7f, "1E+07", 10000000},
        {static_cast<float>(kMax), "2.147484E+09", kMax},
        {static_cast<float>(kMin), "-2.147484E+09", kMin},
        {123456789.0f, "1.234568E+08", 123456800},
        {-16777216.0f, "-1.677722E+07", -16777220},
        {1e30f, "1E+30", std::nullopt},
        {std::numeric_limits<float>::max(), "3.402823E+38", std::nullopt},
        {-0.0000025f, "-2.5E-06", std::nullopt},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45", std::nullopt},
        {std::numeric_limits<float>::infinity(), "Infinity", std::nullopt},
        {-std::numeric_limits<float>::infinity(), "-Infinity", std::nullopt},
    };
    for (const auto& c : cases) {
        Memory::Set("$n", c.written);
        const game::ScriptValue read = Memory::Get("$n", "");
        ASSERT_EQ(read.Text(), c.stored);
        EXPECT_TRUE(Memory::IsNumeric("$n")) << c.stored;
        float asFloat = 0.0f;
        ASSERT_NO_THROW(asFloat = read.ToFloat()) << c.stored;
        // The value read may differ from the one written, since only seven digits are kept:
        // 123456789 comes back as 123456800. Storing it again must give the same text, so the
        // rounding happens once and doesn't drift with repeated saves.
        Memory::Set("$again", asFloat);
        EXPECT_EQ(Memory::Get("$again", "").Text(), c.stored);
        if (c.asInt) {
            EXPECT_EQ(read.ToInt(), *c.asInt) << c.stored;
        } else {
            EXPECT_THROW((void)read.ToInt(), game::ArgumentError) << c.stored;
        }
        // The number default of a read is the same text lower-cased.
        EXPECT_EQ(Memory::Get("$unset", c.written).ToFloat(), asFloat) << c.stored;
    }
    // int bounds through the integer write, as the save-slot counters are written.
    for (const int bound : {kMax, kMin}) {
        // Integers are stored with all their digits, so the bounds return exactly and need no
        // pulling back into range.
        Memory::Set("$i", bound);
        EXPECT_EQ(Memory::Get("$i", "").ToInt(), bound);
    }
}

TEST_F(MemoryTest, NumericTest) {
    // A comma between groups of digits is accepted as part of a number.
    Memory::Set("$n", "1,000.5");
    Memory::Set("$t", "ten");
    EXPECT_TRUE(Memory::IsNumeric("$n"));
    EXPECT_FALSE(Memory::IsNumeric("$t"));
    // An undefined key simply isn't numeric; asking about it raises no error.
    EXPECT_FALSE(Memory::IsNumeric("$undefined"));
}

} // namespace
