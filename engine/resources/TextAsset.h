// A text resource: dialogue files, setup scripts, the language sheet, data tables.
#pragma once

#include <string>

namespace engine {

struct TextAsset {
    std::string text;
};

} // namespace engine
