// The save-file layer above the MS-NRBF reader on any bytes: a file read as a table (working state,
// slot save, settings) and as a slot's display record, each refused with its file's name or read
// whole; an accepted table becomes the store and the settings, and the game's first reads of them
// (the language, the switches and levels) answer without a fault.
#include "fuzz/FuzzSupport.h"
#include "tests/support/GameState.h"

#include "src/state/Configuration.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/detail/StateStorage.h"

namespace {

using game::detail::StateStorage;

constexpr std::string_view kName = "Slot0.vyn";

template <class T>
void ExpectNamedRefusal(const game::detail::FileRead<T>& read) {
    if (!read.Ok()) {
        fuzz::Expect(read.error.find(kName) != std::string::npos, "a refused save file is not named");
    }
}

void CheckTable(std::span<const std::uint8_t> bytes) {
    auto table = StateStorage::DecodeTable(bytes, kName);
    ExpectNamedRefusal(table);
    if (!table.Ok()) {
        return;
    }
    const auto again = StateStorage::DecodeTable(StateStorage::EncodeTable(*table.value), kName);
    fuzz::Expect(again.Ok() && *again.value == *table.value, "a table changed on a round trip");

    // As settings: the values the start of a run reads.
    game::Configuration::Deserialize(*table.value);
    (void)game::LanguageManager::Localization();
    (void)game::LanguageManager::LocalizationString();
    for (const char* level : {"musicVolume", "sfxVolume", "voVolume", "textSpeed", "screenShake"}) {
        (void)game::Memory::Get(level, 1.0f).ToFloat();
    }
    for (const char* flag : {"rumble", "windowed", "textAdvance", "bigUI", "virtualCursor", "$voEnabled"}) {
        (void)game::Memory::Get(flag, false).ToBool();
    }
    // As the working state: the store takes the table and writes it back unchanged.
    game::Memory::Deserialize(std::move(*table.value));
    fuzz::Expect(game::Memory::Serialize() == *again.value, "the store changed a table it was given");
}

void CheckDisplayRecord(std::span<const std::uint8_t> bytes) {
    const auto info = StateStorage::DecodeDisplayInfo(bytes, kName);
    ExpectNamedRefusal(info);
    if (!info.Ok()) {
        return;
    }
    const auto again = StateStorage::DecodeDisplayInfo(StateStorage::EncodeDisplayInfo(*info.value), kName);
    fuzz::Expect(again.Ok() && *again.value == *info.value, "a display record changed on a round trip");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceAndSeal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testsupport::ResetGameState();
    const auto bytes = fuzz::Bytes(data, size);
    CheckTable(bytes);
    CheckDisplayRecord(bytes);
    return 0;
}
