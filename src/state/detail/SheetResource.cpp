#include "src/state/detail/SheetResource.h"

namespace game::detail {

engine::Result<std::string> LoadSheetResource(std::string_view path) {
    return engine::Error{"no resource loader for " + std::string(path)};
}

} // namespace game::detail
