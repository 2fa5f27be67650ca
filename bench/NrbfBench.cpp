// Writing and reading the working-state file: a text dictionary of 10,000 entries.
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/StringDictionary.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times both directions of the string-dictionary format over one deterministic set of pairs: the
// write benchmark serialises it, and the two read benchmarks parse a stream that the same writer
// made before their timed loops start.
engine::nrbf::StringPairs TenThousandEntries() {
    engine::nrbf::StringPairs pairs;
    pairs.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        // Keys and values shaped like the game's: "$"-variables, flags and counters.
        pairs.emplace_back("$achPersist_set" + std::to_string(i % 40) + "_object" + std::to_string(i) +
                               "_look",
                           i % 3 == 0 ? "true" : std::to_string(i * 7 % 1000));
    }
    return pairs;
}

void WriteDictionary(benchmark::State& state) {
    const engine::nrbf::StringPairs pairs = TenThousandEntries();
    std::size_t bytes = 0;
    for (auto _ : state) {
        engine::Bytes stream = engine::nrbf::WriteStringDictionary(pairs);
        // The pairs don't change between iterations, so the last size stands for the whole run.
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteDictionary)->Unit(benchmark::kMillisecond);

void ReadDictionary(benchmark::State& state) {
    const engine::Bytes stream = engine::nrbf::WriteStringDictionary(TenThousandEntries());
    for (auto _ : state) {
        auto pairs = engine::nrbf::ReadStringDictionary(stream);
        if (!pairs) {
            state.SkipWithError(pairs.Error().c_str());
            // SkipWithError doesn't leave the loop by itself, and the failed result has no value
            // to read below.
            break;
        }
        benchmark::DoNotOptimize(pairs.Value().data());
    }
}
BENCHMARK(ReadDictionary)->Unit(benchmark::kMillisecond);

// The tree alone, without the conversion to pairs.
void ReadDictionaryTree(benchmark::State& state) {
    // Built the same way as ReadDictionary's input, so the two times can be compared.
    const engine::Bytes stream = engine::nrbf::WriteStringDictionary(TenThousandEntries());
    for (auto _ : state) {
        auto document = engine::nrbf::Read(stream);
        benchmark::DoNotOptimize(document.Ok());
    }
}
BENCHMARK(ReadDictionaryTree)->Unit(benchmark::kMillisecond);

} // namespace
