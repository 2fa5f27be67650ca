// Story scripts on any text: the passage parser (its check and its build agreeing), then every
// passage run against the variable store (the macro evaluator). A script error names the file, and
// once a passage is known the passage; any other exception, a sanitizer report or a hang is a fault.
#include "fuzz/FuzzSupport.h"
#include "tests/support/GameState.h"

#include "src/state/Parser3.h"
#include "src/state/Passage.h"
#include "src/state/ScriptParseException.h"
#include "src/state/Tale.h"

#include <memory>

namespace {

constexpr std::string_view kFile = "Fuzz.twee";
// Passages run per input: enough to chain set and if across passages, few enough to stay fast.
constexpr int kMaxPassagesRun = 16;

void ExpectPlaced(const game::ScriptError& error, bool passageKnown) {
    fuzz::Expect(error.File() == kFile, "a script error without the file");
    if (passageKnown) {
        fuzz::Expect(error.HasPassage(), "a script error without the passage");
    }
}

// A story file is only checked as it is read, its passages built when first used: the check must
// refuse exactly what building refuses, with the same error.
void ExpectCheckAgreesWithBuild(std::string_view code) {
    std::string checked = "accepted";
    std::string built = "accepted";
    try {
        (void)game::Parser3::CheckPassageBlock(code);
    } catch (const game::ScriptError& error) {
        checked = std::to_string(error.Line()) + ": " + error.what();
    }
    try {
        (void)game::Parser3::ParsePassageBlock(code);
    } catch (const game::ScriptError& error) {
        built = std::to_string(error.Line()) + ": " + error.what();
    }
    fuzz::Expect(checked == built, "the check and the build of a passage disagree");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceAndSeal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testsupport::ResetGameState();
    ExpectCheckAgreesWithBuild(fuzz::Text(data, size));
    std::unique_ptr<game::Tale> tale;
    try {
        tale = game::Tale::ParseTaleFile(fuzz::Text(data, size), kFile);
    } catch (const game::ScriptError& error) {
        ExpectPlaced(error, false);
        return 0;
    }
    fuzz::Expect(tale != nullptr, "a parse that neither refused nor answered a script");
    int run = 0;
    for (auto& [name, passage] : tale->PassageDict) {
        if (++run > kMaxPassagesRun) {
            break;
        }
        try {
            (void)passage->getNodeChain();
        } catch (const game::ScriptError&) {
            fuzz::Expect(false, "a checked passage failed to build");
        }
        try {
            (void)passage->RunLogic();
        } catch (const game::ScriptError& error) {
            ExpectPlaced(error, true);
        }
    }
    return 0;
}
