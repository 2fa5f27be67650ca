// Speed of writing and reading the working-state file of a large store (10,000 variables).
#include "src/state/Memory.h"
#include "src/state/detail/StateStorage.h"

#include "engine/storage/DataFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A temporary data folder for the run, removed at the end.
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
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

private:
    std::filesystem::path root;
};

void FillStore(int count) {
    game::Memory::ResetForTests();
    for (int i = 0; i < count; ++i) {
        game::Memory::Set("$variable_" + std::to_string(i), "value number " + std::to_string(i));
    }
}

constexpr int Variables = 10'000;

void BM_FlushTenThousandVariables(benchmark::State& state) {
    BenchDataFolder folder;
    FillStore(Variables);
    for (auto _ : state) {
        if (!game::Memory::FlushToStorage(true, true)) {
            state.SkipWithError("flush failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * Variables);
}
BENCHMARK(BM_FlushTenThousandVariables)->Unit(benchmark::kMillisecond);

void BM_ReadTenThousandVariables(benchmark::State& state) {
    BenchDataFolder folder;
    FillStore(Variables);
    if (!game::Memory::FlushToStorage(true, true)) {
        state.SkipWithError("flush failed");
    }
    for (auto _ : state) {
        if (!game::Memory::RefreshFromStorage()) {
            state.SkipWithError("read failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * Variables);
}
BENCHMARK(BM_ReadTenThousandVariables)->Unit(benchmark::kMillisecond);

void BM_EncodeTenThousandVariables(benchmark::State& state) {
    FillStore(Variables);
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::detail::StateStorage::EncodeTable(game::Memory::Serialize()));
    }
}
BENCHMARK(BM_EncodeTenThousandVariables)->Unit(benchmark::kMillisecond);

void BM_DecodeTenThousandVariables(benchmark::State& state) {
    FillStore(Variables);
    const auto bytes = game::detail::StateStorage::EncodeTable(game::Memory::Serialize());
    for (auto _ : state) {
        auto table = game::detail::StateStorage::DecodeTable(bytes, "bench");
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_DecodeTenThousandVariables)->Unit(benchmark::kMillisecond);

} // namespace
