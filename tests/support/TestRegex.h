// Compiles a pattern a test relies on, with the engine's own regular expressions; a pattern that
// does not compile is a fault of the test and stops it at once.
#pragma once

#include "engine/text/Regex.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace testsupport {

inline engine::Regex CompiledRegex(std::string_view pattern) {
    engine::RegexResult<engine::Regex> compiled = engine::Regex::Compile(pattern);
    if (!compiled.Ok()) {
        std::cerr << "test pattern " << pattern << " does not compile: " << compiled.error << "\n";
        std::abort();
    }
    return compiled.value;
}

} // namespace testsupport
