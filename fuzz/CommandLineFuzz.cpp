// The command line on any arguments: the input split at NUL bytes into argv[1..]. Parsing reads
// only the arguments (paths are kept, not opened); a refusal names what was wrong.
#include "fuzz/FuzzSupport.h"

#include "app/CommandLine.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceAndSeal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"vyn"};
    std::string word;
    for (const char c : fuzz::Text(data, size)) {
        if (c == '\0') {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    words.push_back(std::move(word));
    std::vector<const char*> argv;
    for (const auto& w : words) {
        argv.push_back(w.c_str());
    }
    argv.push_back(nullptr);
    const auto options = app::ParseCommandLine(static_cast<int>(words.size()), argv.data());
    if (!options.Ok()) {
        fuzz::Expect(!options.Error().empty(), "a refused command line without a reason");
    }
    return 0;
}
