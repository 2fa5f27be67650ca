// Resource paths: "/"-separated names under the content root, as the game writes them
// ("Sets/SunsetApartment", "Audio/SFX/Type"). Anything that could reach outside the root is refused.
#pragma once

#include "engine/platform/Result.h"

#include <string>
#include <string_view>

namespace engine {

// Normalises a resource path: drops empty and "." parts and a trailing "/". Refuses, with the
// reason, an empty path, an absolute one, one with a ".." part, a drive letter, a backslash or a
// control character.
Result<std::string> NormaliseResourcePath(std::string_view path);

} // namespace engine
