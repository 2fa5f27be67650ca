// The byte buffer that files and streams are read into and written from.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

} // namespace engine
