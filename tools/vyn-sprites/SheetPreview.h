// The preview command of vyn-sprites: a PNG of one row of a built sheet (its cells as the sheet
// editor's thumbnails, side by side) or of one cell at its own size, so that an artist can check a
// sheet without starting the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sprites {

struct PreviewRequest {
    // The built sheet (STEM.json); its atlas is read from STEM.png beside it.
    std::filesystem::path sheetFile;
    // The row, by its exact name.
    std::string rowName;
    std::filesystem::path outputFile;
    // With a cell: that cell alone, pixelSizeX x pixelSizeY of its row.
    std::optional<int> cell;
    // Without a cell: this cell's thumbnail framed in full colour and the others dimmed, as the
    // editor shows a selection; without one every thumbnail is framed in full colour.
    std::optional<int> selected;
    // The thumbnails' side in pixels; the sheet's thumbnailSize when not given.
    std::optional<int> thumbnailSize;
};

// Reads the command line after "preview": SHEET.json ROW OUTPUT.png [--cell N | --select N]
// [--size PIXELS]. Answers an error text, or an empty text with the request filled in.
std::string ParsePreviewArguments(int argc, const char* const* argv, PreviewRequest& request);

// Writes the preview. Answers an error text naming the file, the row or the cell, else an empty text.
std::string WritePreview(const PreviewRequest& request);

} // namespace sprites
