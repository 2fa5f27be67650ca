// Reads a text resource for the language sheet; the one place where the sheet meets the resources.
#pragma once

#include "engine/platform/Result.h"

#include <string>
#include <string_view>

namespace game::detail {

engine::Result<std::string> LoadSheetResource(std::string_view path);

} // namespace game::detail
