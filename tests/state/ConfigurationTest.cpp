#include "src/state/Configuration.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/detail/StateStorage.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

namespace {

using game::Configuration;
using game::Memory;
using game::detail::StateStorage;

class ConfigurationTest : public testsupport::StateFixture {
protected:
    // Files are put in place directly, so the folder must be there.
    ConfigurationTest() { EXPECT_TRUE(StateStorage::CreateFolder().Ok()); }

    game::StringTable ReadSettingsFile() {
        auto table = StateStorage::ReadTable("Core_Memory.cfg");
        EXPECT_TRUE(table.Ok()) << table.error;
        return table.Ok() ? *table.value : game::StringTable{};
    }
};

TEST_F(ConfigurationTest, FirstLaunchHasTheDefaultTable) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const struct {
        const char* key;
        std::string value;
    } defaults[] = {
        {"launch_count", "0"},
        {"started_game", "false"},
        {"version", "[Memory Value Not Defined]"},
        {"$PLATFORM", "[Memory Value Not Defined]"},
        {"$CONSOLE", "true"},
        {"$expodemo", "false"},
        {"$currDay", std::to_string(local.tm_mday)},
        {"$currMonth", std::to_string(local.tm_mon + 1)},
        {"musicVolume", "1"},
        {"sfxVolume", "1"},
        {"voVolume", "1"},
        {"$voEnabled", "true"},
        {"musicUnlocks", ""},
        {"textAdvance", "false"},
        {"textSpeed", "2"},
        {"JPversion", "false"},
        {"language", "EN"},
        {"changedLanguage", "false"},
        {"screenShake", "1"},
        {"screenShakeEnabled", "true"},
        {"rumble", "true"},
        {"windowed", "false"},
        {"flipGUI", "false"},
        {"bigUI", "true"},
        {"virtualCursor", "true"},
        {"runInBackground", "true"},
        {"achPersist", ""},
    };
    for (const auto& d : defaults) {
        ASSERT_TRUE(Configuration::Contains(d.key)) << d.key;
        EXPECT_EQ(Configuration::Get(d.key), d.value) << d.key;
    }
    EXPECT_EQ(Configuration::MemoryStructure().size(), std::size(defaults));
    EXPECT_TRUE(Memory::IsUndefined("version"));
    EXPECT_FALSE(data.Has("Core_Memory.cfg"));
}

TEST_F(ConfigurationTest, EveryChangeWritesTheFileAtOnce) {
    Configuration::UpdateVariable("textSpeed", "3");
    EXPECT_FALSE(Configuration::HasChanged());
    EXPECT_EQ(ReadSettingsFile().at("textSpeed"), "3");
    Memory::Set("musicVolume", 0.25f);
    EXPECT_EQ(ReadSettingsFile().at("musicVolume"), "0.25");
    // A key the table lacks is added and written too.
    Configuration::UpdateVariable("newSetting", "x");
    EXPECT_EQ(ReadSettingsFile().at("newSetting"), "x");
}

TEST_F(ConfigurationTest, ClearRestoresDefaultsWithoutWriting) {
    Memory::Set("language", "JP");
    const auto written = data.Read("Core_Memory.cfg");
    Configuration::Clear();
    EXPECT_EQ(Memory::Get("language", "").Text(), "EN");
    EXPECT_EQ(data.Read("Core_Memory.cfg"), written);
    EXPECT_THROW((void)Configuration::Get("noSuchSetting"), std::out_of_range);
}

TEST_F(ConfigurationTest, RestoredFileReplacesTheDefaultsWhole) {
    ASSERT_TRUE(StateStorage::WriteTable("Core_Memory.cfg", {{"language", "ES"}, {"extra", "1"}}).Ok());
    Memory::RestoreConfiguration();
    EXPECT_EQ(Memory::Get("language", "").Text(), "ES");
    EXPECT_TRUE(Configuration::Contains("extra"));
    // A key written before the file knew it is game state now: it goes to main memory and saves.
    EXPECT_FALSE(Configuration::Contains("textSpeed"));
    Memory::Set("textSpeed", "5");
    EXPECT_EQ(Memory::Serialize().at("textSpeed"), "5");
    EXPECT_FALSE(Configuration::HasChanged());
}

// The refused file is moved aside, whole, before the defaults can be written over its place.
TEST_F(ConfigurationTest, CorruptSettingsFileFallsBackToDefaultsAndIsKeptAside) {
    ASSERT_TRUE(StateStorage::WriteTable("Core_Memory.cfg", {{"language", "JP"}, {"textSpeed", "4"}}).Ok());
    const auto good = data.Read("Core_Memory.cfg");
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {0x00},
        std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),
        std::vector<std::uint8_t>(64, 0xff),
    };
    // Each refusal keeps the ones before it: the next free name is taken.
    auto asideOf = [](std::size_t i) {
        return std::string("Core_Memory.cfg.refused") + (i == 0 ? "" : "-" + std::to_string(i + 1));
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const auto& bytes = bad[i];
        testsupport::ResetGameState();
        data.Write("Core_Memory.cfg", bytes);
        log.Clear();
        Memory::RestoreConfiguration();
        EXPECT_EQ(Memory::Get("language", "").Text(), "EN") << bytes.size() << " bytes";
        EXPECT_EQ(log.Count("Core_Memory.cfg refused"), 1) << log.All();
        EXPECT_EQ(log.Count("the file is kept as " + data.PathOf(asideOf(i)).string()), 1) << log.All();
        EXPECT_FALSE(data.Has("Core_Memory.cfg"));
        EXPECT_EQ(data.Read(asideOf(i)), bytes);
    }
    // The player's next change, or the next forced flush, writes a good file; the refused ones stay.
    Memory::Set("textSpeed", "3");
    EXPECT_EQ(ReadSettingsFile().at("textSpeed"), "3");
    ASSERT_TRUE(Memory::FlushToStorage(true, false));
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(data.Read(asideOf(i)), bad[i]);
    }
    // A refused file is no saved game.
    EXPECT_TRUE(Memory::SaveFiles().empty());

    // The accepted case beside them: the good file restores.
    testsupport::ResetGameState();
    data.Write("Core_Memory.cfg", good);
    Memory::RestoreConfiguration();
    EXPECT_EQ(Memory::Get("language", "").Text(), "JP");
}

TEST_F(ConfigurationTest, ASettingOutsideItsDomainFallsBackToItsDefaultWithALogLine) {
    const struct {
        const char* key;
        std::string stored;
        std::string read; // what the setting holds once the file is read
    } cases[] = {
        {"language", "EO", "EN"},
        {"language", "[Empty Value]", "EN"},
        {"musicVolume", "loud", "1"},
        {"textSpeed", "fast", "2"},
        {"rumble", "yes", "true"},
        {"started_game", "[Empty Value]", "false"},
        // Values the game's reads decode stay as they are.
        {"language", "jp", "jp"},
        {"musicVolume", "0.25", "0.25"},
        {"rumble", "False", "False"},
        {"rumble", "1", "1"},
        {"version", "anything at all", "anything at all"},
    };
    for (const auto& c : cases) {
        testsupport::ResetGameState();
        ASSERT_TRUE(StateStorage::WriteTable("Core_Memory.cfg", {{c.key, c.stored}}).Ok());
        log.Clear();
        Memory::RestoreConfiguration();
        EXPECT_EQ(Configuration::Get(c.key), c.read) << c.key << "=" << c.stored;
        const bool repaired = c.read != c.stored;
        EXPECT_EQ(log.Count(std::string("--- Setting ") + c.key), repaired ? 1 : 0)
            << c.key << "=" << c.stored;
        // A repaired value is written back at the next flush; an untouched file is not rewritten.
        EXPECT_EQ(Configuration::HasChanged(), repaired) << c.key << "=" << c.stored;
    }
    // The start of a run reads the repaired language without a fault.
    testsupport::ResetGameState();
    ASSERT_TRUE(StateStorage::WriteTable("Core_Memory.cfg", {{"language", "EO"}}).Ok());
    Memory::RestoreConfiguration();
    EXPECT_EQ(game::LanguageManager::Localization(), game::LocalizationCode::EN);
}

TEST_F(ConfigurationTest, UpdateManagersPutsPersistedUnlocksBack) {
    Memory::Set("music_theme", true);
    Memory::Set("$achPersist_roof", true);
    bool restored = false;
    Memory::SetAchievementHooks({{}, [&] {
                                     restored = true;
                                 }});
    // As at the next launch: the store starts empty, with nothing kept yet (the writes above kept
    // their unlocks for a new game in this run).
    Memory::DoNotClearTheseVariables().clear();
    Memory::ClearAll(false);
    ASSERT_TRUE(Memory::IsUndefined("music_theme"));
    Configuration::UpdateManagers();
    EXPECT_EQ(Memory::Get("music_theme", "").Text(), "1");
    EXPECT_EQ(Memory::Get("$achPersist_roof", "").Text(), "true");
    EXPECT_TRUE(restored);
    EXPECT_EQ(Memory::Get("$PLATFORM", "").Text(), "linux");
}

} // namespace
