// Speed of writing and reading the working-state file of a large store (10,000 variables), and of a
// whole slot save and slot load of that store beside writing and reading the same bytes raw: the same
// files, the same bytes, the same all-or-nothing write (temporary file, flush to disk, rename), and no
// encoding, decoding or store work.
#include "src/state/Memory.h"
#include "src/state/detail/MemoryFiles.h"
#include "src/state/detail/StateStorage.h"

#include "engine/storage/DataFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The files a slot save writes, with their bytes as the save wrote them.
struct SlotBytes {
    std::vector<std::pair<std::string, engine::Bytes>> files;
    std::size_t Total() const {
        std::size_t total = 0;
        for (const auto& file : files) {
            total += file.second.size();
        }
        return total;
    }
};

SlotBytes BytesOfOneSlotSave() {
    SlotBytes bytes;
    for (const char* name : {"Core_Memory.vyn", "Slot0.vyn", "Slot0.meta"}) {
        auto read = engine::DataFolder::Read(name);
        bytes.files.emplace_back(name, read.Ok() ? std::move(read).Value() : engine::Bytes{});
    }
    return bytes;
}

// A slot save of a changed store: the working state flushed, the slot's state and record written.
void BM_SlotSaveTenThousandVariables(benchmark::State& state) {
    BenchDataFolder folder;
    FillStore(Variables);
    int round = 0;
    for (auto _ : state) {
        game::Memory::Set("$round", std::to_string(++round));
        if (!game::Memory::SaveGameNow("Slot0", "bench")) {
            state.SkipWithError("save failed");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BytesOfOneSlotSave().Total()));
}
BENCHMARK(BM_SlotSaveTenThousandVariables)->Unit(benchmark::kMillisecond);

void BM_RawWriteOfTheSlotSaveBytes(benchmark::State& state) {
    BenchDataFolder folder;
    FillStore(Variables);
    (void)game::Memory::SaveGameNow("Slot0", "bench");
    const SlotBytes bytes = BytesOfOneSlotSave();
    for (auto _ : state) {
        for (const auto& [name, content] : bytes.files) {
            if (!engine::DataFolder::Write(name, content)) {
                state.SkipWithError("write failed");
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.Total()));
}
BENCHMARK(BM_RawWriteOfTheSlotSaveBytes)->Unit(benchmark::kMillisecond);

// A slot load: the slot read and checked, copied over the working state, and made the store.
void BM_SlotLoadTenThousandVariables(benchmark::State& state) {
    BenchDataFolder folder;
    FillStore(Variables);
    (void)game::Memory::SaveGameNow("Slot0", "bench");
    for (auto _ : state) {
        std::string error;
        if (game::detail::ReadSlotIntoStore("Slot0", error) != game::detail::SlotReadOutcome::Loaded) {
            state.SkipWithError("load failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * Variables);
}
BENCHMARK(BM_SlotLoadTenThousandVariables)->Unit(benchmark::kMillisecond);

// The same bytes raw: the slot's state read, and written whole over the working state.
void BM_RawReadAndCopyOfTheSlotBytes(benchmark::State& state) {
    BenchDataFolder folder;
    FillStore(Variables);
    (void)game::Memory::SaveGameNow("Slot0", "bench");
    for (auto _ : state) {
        auto bytes = engine::DataFolder::Read("Slot0.vyn");
        if (!bytes.Ok() || !engine::DataFolder::Write("Core_Memory.vyn", bytes.Value())) {
            state.SkipWithError("copy failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * Variables);
}
BENCHMARK(BM_RawReadAndCopyOfTheSlotBytes)->Unit(benchmark::kMillisecond);

} // namespace
