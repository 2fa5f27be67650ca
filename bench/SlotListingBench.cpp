// Speed of what the slot menus do on every rebuild: closing the gaps in the slot files and listing
// 100 saves with their display records.
#include "src/state/Memory.h"

#include "engine/storage/DataFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Lists saves in a throwaway data folder, so the timing never touches real ones. The fixture
// points the shared data root at a fresh temporary folder and must exist before the first save;
// its destructor resets the root, then deletes the folder.
class BenchDataFolder {
public:
    BenchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vyn-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            root = pattern;
        }
        engine::DataFolder::SetRoot(root);
    }
    ~BenchDataFolder() {
        engine::DataFolder::SetRoot({});
        // The error_code overload reports a failed delete instead of throwing, which in a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

private:
    std::filesystem::path root;
};

constexpr int Saves = 100;

void BM_ListHundredSavesWithTheirRecords(benchmark::State& state) {
    BenchDataFolder folder;
    game::Memory::ResetForTests();
    for (int i = 0; i < 20; ++i) {
        game::Memory::Set("$variable_" + std::to_string(i), "value " + std::to_string(i));
    }
    for (int i = 0; i < Saves; ++i) {
        if (!game::Memory::SaveGameNow("Slot" + std::to_string(i), "Save number " + std::to_string(i))) {
            state.SkipWithError("save failed");
            return;
        }
    }
    for (auto _ : state) {
        game::Memory::DefragmentSaveFiles();
        benchmark::DoNotOptimize(game::Memory::SaveFiles());
    }
    // Counts saves, not passes: 50 iterations report 5,000 items, so the rate is per save.
    state.SetItemsProcessed(state.iterations() * Saves);
}
BENCHMARK(BM_ListHundredSavesWithTheirRecords)->Unit(benchmark::kMillisecond);

} // namespace
