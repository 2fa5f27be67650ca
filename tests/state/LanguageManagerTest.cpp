/*
 * Checks how texts with "@KEY@" marks are translated through a tab-separated sheet. The sheet's
 * header row names the languages, LoadSheet or Init fills the table, and Check replaces the keys
 * in a text using the column of the current language. That language is not held apart: it is the
 * "language" setting in Memory, so a test can change it through LanguageManager or directly. Sheet
 * and settings are shared by the whole process, which is why tests reset the game state around
 * themselves.
 */
#include "src/state/LanguageManager.h"
#include "src/state/ArgumentError.h"
#include "src/state/Memory.h"
#include "src/state/Installed.h"
#include "tests/support/FakeStoreDirector.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using game::LanguageManager;
using game::LocalizationCode;
using game::Memory;

// The header mixes upper case, blanks and lower case on purpose; the languages must come out as
// "en", "jp" and "es". "@ONLY_EN@" lacks two columns to exercise the fallback, and the blank line
// and the row with a single cell must not disturb the rows before them.
constexpr const char* Sheet = "@LANGUAGE_ID@\tEN\t jp \tes\n"
                              "@LOAD@\tLoad\tロード\tCargar\n"
                              "@MENU@\tMenu\tメニュー\tMenú\n"
                              "@ONLY_EN@\tEnglish only\n"
                              "\n"
                              "lonely\n";

class LanguageManagerTest : public testsupport::StateFixture {
protected:
    // The base fixture is built before this body runs, so the sheet is loaded into the state it
    // has prepared.
    LanguageManagerTest() { LanguageManager::LoadSheet(Sheet, "test sheet"); }
    // A switch to a language the sheet lacks reloads the drinks service, which lives in a scene.
    test::FrameStepper stepper;
};

// Check looks for text between two "@" signs, so a single sign can never start a replacement. An
// unknown key is left in place with its signs.
TEST_F(LanguageManagerTest, ReplacesKeysForTheCurrentLanguage) {
    const struct {
        LocalizationCode language;
        const char* text;
        const char* expected;
    } cases[] = {
        {LocalizationCode::EN, "@LOAD@", "Load"},
        {LocalizationCode::JP, "@LOAD@ / @MENU@", "ロード / メニュー"},
        {LocalizationCode::ES, "[@MENU@]", "[Menú]"},
        // Falls back to the first column, then to the key itself.
        {LocalizationCode::JP, "@ONLY_EN@", "English only"},
        {LocalizationCode::ES, "@MISSING@ stays", "@MISSING@ stays"},
        // The run between two keys is tried as a key too and changes nothing.
        {LocalizationCode::EN, "@LOAD@ or @MENU@", "Load or Menu"},
        {LocalizationCode::EN, "@LOAD@@MENU@", "LoadMenu"},
        {LocalizationCode::EN, "mail@example", "mail@example"},
        {LocalizationCode::EN, "a single @ sign", "a single @ sign"},
        {LocalizationCode::EN, "@LOAD@\n@MENU@", "Load\nMenu"},
        {LocalizationCode::JP, "@LANGUAGE_ID@", "jp"},
        {LocalizationCode::EN, "", ""},
    };
    for (const auto& c : cases) {
        LanguageManager::SetLocalization(c.language);
        EXPECT_EQ(LanguageManager::Check(c.text), c.expected) << c.text;
    }
}

TEST_F(LanguageManagerTest, TranslationsAreNotSearchedForKeysAgain) {
    // Each key's translation is two copies of the next key: searched again after each key, a text
    // of all 40 keys would grow to 2^40 copies.
    std::string sheet = "@LANGUAGE_ID@\ten\n";
    std::string text;
    // Row 0 reads "@K0@", a tab, "@K1@@K1@", and so on up to row 39, which names "@K40@". That
    // last key has no row of its own.
    for (int i = 0; i < 40; ++i) {
        const std::string next = "@K" + std::to_string(i + 1) + "@";
        sheet += "@K" + std::to_string(i) + "@\t" + next + next + "\n";
        text += "@K" + std::to_string(i) + "@ ";
    }
    LanguageManager::LoadSheet(sheet, "nested sheet");
    LanguageManager::SetLocalization(LocalizationCode::EN);
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"@K0@", "@K1@@K1@"},
        {"<@K39@>", "<@K40@@K40@>"},
        {"@K0@@K1@", "@K1@@K1@@K2@@K2@"},
        // A run that is no key keeps its closing "@" for the next key.
        {"@x@K2@", "@x@K3@@K3@"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageManager::Check(c.text), c.expected) << c.text;
    }
    // In one pass each key of the text becomes two keys, which is less than its own row in the
    // sheet holds, so the result stays well below this bound. Repeated searching would exceed it
    // by far.
    EXPECT_LT(LanguageManager::Check(text).size(), 2 * sheet.size());
}

// The setting is stored in upper case, while LocalizationString gives the lower-case form that
// matches the sheet's columns. Switching also marks the language as changed.
TEST_F(LanguageManagerTest, LanguageSettingForms) {
    LanguageManager::SetLocalization(LocalizationCode::JP);
    EXPECT_EQ(Memory::Get("language", "").Text(), "JP");
    EXPECT_EQ(Memory::Get("changedLanguage", "").Text(), "true");
    EXPECT_EQ(LanguageManager::LocalizationString(), "jp");
    EXPECT_EQ(LanguageManager::Localization(), LocalizationCode::JP);
    // Memory takes any text; the unknown language is noticed only when it is read as a code, and
    // then it throws.
    Memory::Set("language", "klingon");
    EXPECT_THROW((void)LanguageManager::Localization(), game::ArgumentError);
}

// Starting from the default English, each step stores the next column's name as the sheet spells
// it after clean-up, so the setting becomes "jp" and not "JP". Reading it back ignores case, and
// after "es" the walk returns to the first column.
TEST_F(LanguageManagerTest, AdvanceWalksTheColumnsAndWraps) {
    EXPECT_EQ(LanguageManager::Languages(), (std::vector<std::string>{"en", "jp", "es"}));
    LanguageManager::AdvanceLanguage();
    EXPECT_EQ(Memory::Get("language", "").Text(), "jp");
    LanguageManager::AdvanceLanguage();
    EXPECT_EQ(Memory::Get("language", "").Text(), "es");
    LanguageManager::AdvanceLanguage();
    EXPECT_EQ(Memory::Get("language", "").Text(), "en");
    EXPECT_EQ(LanguageManager::Localization(), LocalizationCode::EN);
    // A language the sheet lacks stays, and the director is asked to read the bar's drinks again.
    testsupport::FakeStoreDirector director;
    // Declared after the director, so it is uninstalled before the director is destroyed.
    game::ScopedInstall<game::StoreDirector> installed(&director);
    Memory::Set("language", "de");
    LanguageManager::AdvanceLanguage();
    EXPECT_EQ(Memory::Get("language", "").Text(), "de");
    EXPECT_EQ(director.calls, (std::vector<std::string>{"drinks"}));
}

TEST_F(LanguageManagerTest, BadRowsAreSkippedWithOneLogLineEach) {
    // The fixture has already loaded a sheet, and whatever that logged must not count here.
    log.Clear();
    LanguageManager::LoadSheet("@EARLY@\tearly\n"
                               "@LANGUAGE_ID@\ten\tjp\n"
                               "@A@\tA\tエー\textra\n"
                               "@B@\tB\n"
                               "@B@\tB again\n",
                               "bad sheet");
    EXPECT_EQ(testsupport::ErrorLines(log), 3);
    EXPECT_EQ(log.Count("bad sheet line 1"), 1);
    EXPECT_EQ(log.Count("bad sheet line 3"), 1);
    EXPECT_EQ(log.Count("bad sheet line 5"), 1);
    EXPECT_EQ(LanguageManager::ReplaceKey("@EARLY@"), "@EARLY@");
    EXPECT_EQ(LanguageManager::ReplaceKey("@B@"), "B");
    LanguageManager::SetLocalization(LocalizationCode::JP);
    EXPECT_EQ(LanguageManager::ReplaceKey("@A@"), "エー");
}

// This test does not use the fixture, because that would load a sheet. Init must survive without
// one, and the look-up after it must not report the missing sheet a second time.
TEST(LanguageManagerMissingSheetTest, MissingSheetLeavesKeysAsWritten) {
    testsupport::TempDataFolder data;
    test::LogCapture log;
    testsupport::ResetGameState();
    LanguageManager::Init();
    EXPECT_EQ(LanguageManager::Check("@LOAD@"), "@LOAD@");
    EXPECT_EQ(log.Count("Dialogs/LanguageSheet"), 1);
    testsupport::ResetGameState();
}

} // namespace

namespace {

// The bundled sheet: read through the resources like the game reads it, every row complete.
TEST(LanguageSheetContentTest, DemoSheetTranslatesInAllThreeLanguages) {
    const char* contentRoot = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(contentRoot, nullptr);
    testsupport::TempDataFolder data;
    test::LogCapture log;
    testsupport::ResetGameState();
    engine::Resources resources{std::filesystem::path(contentRoot)};
    // The current resources are a global pointer, and the object set below lives only in this
    // test. The former pointer is kept so that it can be put back before the local object dies.
    engine::Resources* previous = engine::Resources::CurrentOrNull();
    engine::Resources::SetCurrent(&resources);

    LanguageManager::Init();
    // From here on only non-stopping expectations are used, so a failed check still reaches the
    // restore at the end.
    EXPECT_EQ(log.lines.size(), 0u) << log.All();
    EXPECT_EQ(LanguageManager::Languages(), (std::vector<std::string>{"en", "jp", "es"}));
    const struct {
        LocalizationCode language;
        const char* expected;
    } cases[] = {{LocalizationCode::EN, "Load / Save"},
                 {LocalizationCode::JP, "ロード / セーブ"},
                 {LocalizationCode::ES, "Cargar / Guardar"}};
    for (const auto& c : cases) {
        LanguageManager::SetLocalization(c.language);
        EXPECT_EQ(LanguageManager::Check("@LOAD@ / @SAVE@"), c.expected);
    }

    engine::Resources::SetCurrent(previous);
    testsupport::ResetGameState();
}

// Nothing here calls Init: the sheet is read when it is first needed. The reset has to come first,
// or a sheet loaded by an earlier test would answer, and the file must be written before the
// language is used.
TEST(LanguageSheetContentTest, InitReadsTheSheetResource) {
    testsupport::TempDataFolder data;
    test::TempContent content;
    testsupport::ResetGameState();
    content.Write("Dialogs/LanguageSheet.txt", "@LANGUAGE_ID@\ten\tes\n@HELLO@\tHello\tHola\n");
    LanguageManager::SetLocalization(LocalizationCode::ES);
    EXPECT_EQ(LanguageManager::Check("@HELLO@!"), "Hola!");
    // Forgets the temporary sheet, so that later tests do not translate with it.
    testsupport::ResetGameState();
}

} // namespace
