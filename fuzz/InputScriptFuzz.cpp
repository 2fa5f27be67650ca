// Input scripts on any text: parsed into events in part order (a part per "wait") and time order
// within a part, with one part more than waits (an "every" line ends a part of its own), or refused with "file:line: ...".
#include "fuzz/FuzzSupport.h"

#include "engine/input/InputScript.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceAndSeal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = engine::InputScript::Parse(fuzz::Text(data, size), "fuzz.input");
    if (!result) {
        fuzz::Expect(result.Error().starts_with("fuzz.input:"), "a refused input script is not named");
        return 0;
    }
    const auto& events = result.Value().Events();
    fuzz::Expect(std::is_sorted(events.begin(), events.end(),
                                [](const auto& a, const auto& b) {
                                    return a.part != b.part ? a.part < b.part : a.time < b.time;
                                }),
                 "input events out of part and time order");
    const auto waits = static_cast<int>(result.Value().Waits().size());
    fuzz::Expect(std::all_of(events.begin(), events.end(),
                             [waits](const auto& event) { return event.part >= 0 && event.part <= waits; }),
                 "an input event in a part no wait starts");
    // Each "every" line ends its own part, so the parts of the repeats are distinct and rising.
    int lastPart = -1;
    for (const auto& repeat : result.Value().Repeats()) {
        fuzz::Expect(repeat.part > lastPart && repeat.part < waits && repeat.period > 0,
                     "an every line outside its part or without a period");
        lastPart = repeat.part;
    }
    return 0;
}
