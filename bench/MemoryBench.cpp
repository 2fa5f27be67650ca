// Speed of the variable store's reads and writes with short keys, as scripts and tags use it.
#include "src/state/Memory.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ShortKeys(int count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys.push_back("$k" + std::to_string(i));
    }
    return keys;
}

constexpr int Operations = 1'000'000;

// One million writes of text values over a thousand short keys.
void BM_MillionWrites(benchmark::State& state) {
    game::Memory::ResetForTests();
    const auto keys = ShortKeys(1000);
    for (auto _ : state) {
        for (int i = 0; i < Operations; ++i) {
            game::Memory::Set(keys[static_cast<size_t>(i % 1000)], "value");
        }
    }
    state.SetItemsProcessed(state.iterations() * Operations);
}
BENCHMARK(BM_MillionWrites)->Unit(benchmark::kMillisecond);

// One million reads of present keys.
void BM_MillionReads(benchmark::State& state) {
    game::Memory::ResetForTests();
    const auto keys = ShortKeys(1000);
    for (const auto& key : keys) {
        game::Memory::Set(key, "12");
    }
    for (auto _ : state) {
        size_t total = 0;
        for (int i = 0; i < Operations; ++i) {
            total += game::Memory::Get(keys[static_cast<size_t>(i % 1000)], "").Text().size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Operations);
}
BENCHMARK(BM_MillionReads)->Unit(benchmark::kMillisecond);

// One million reads converted to integers, the commonest use in scripts.
void BM_MillionIntegerReads(benchmark::State& state) {
    game::Memory::ResetForTests();
    const auto keys = ShortKeys(1000);
    for (const auto& key : keys) {
        game::Memory::Set(key, 12);
    }
    for (auto _ : state) {
        long total = 0;
        for (int i = 0; i < Operations; ++i) {
            total += game::Memory::Get(keys[static_cast<size_t>(i % 1000)], 0).ToInt();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Operations);
}
BENCHMARK(BM_MillionIntegerReads)->Unit(benchmark::kMillisecond);

} // namespace
