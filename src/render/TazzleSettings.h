// The sheet tools' settings: whether to warn about the camera, whether the first sheet was made,
// the clipboard picture and the drawing palette.
#pragma once

#include "src/render/TazzleBitmap.h"

#include "engine/core/Color.h"

#include <memory>
#include <vector>

namespace game {

class TazzleSettings {
public:
    bool showCameraWarnings = true;
    bool initialSpritesheetGenerated = false;

    // An empty 0 x 0 picture until one is set.
    const TazzleBitmap& clipboard() const { return clipboard_; }
    void SetClipboard(TazzleBitmap bitmap) { clipboard_ = std::move(bitmap); }

    // Black and white until a palette is set. Setting none logs "Null assigned to palette." and keeps
    // the palette as it was.
    const std::vector<engine::Color>& palette() const;
    void SetPalette(std::shared_ptr<const std::vector<engine::Color>> colors);

private:
    TazzleBitmap clipboard_;
    std::shared_ptr<const std::vector<engine::Color>> palette_;
};

} // namespace game
