// What every fuzz target shares: a game that stays silent and cannot touch the disk, the input as
// text, and the stop for a broken promise of the code under test.
#pragma once

#include "engine/platform/Log.h"
#include "engine/storage/DataFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

// Called once, from LLVMFuzzerInitialize. Log lines go nowhere (a target logs on most inputs, and
// the fuzzer's own report is what counts), and the data folder lies under a file, where no folder
// can be made: any write the code under test tries fails there and leaves nothing behind.
inline void SilenceAndSeal() {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::DataFolder::SetRoot("/dev/null/vyn-fuzz");
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

// Stops the run with a report: the code broke a promise its header makes (two readers disagree, a
// round trip changes a value, a refusal names no place). libFuzzer keeps the input as a crash.
[[noreturn]] inline void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Expect(bool holds, std::string_view what) {
    if (!holds) {
        Broken(what);
    }
}

} // namespace fuzz
