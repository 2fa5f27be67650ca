// Compares a PNG a test produced with a committed reference, pixel for pixel. On a mismatch it writes
// the actual image and a difference image beside the test's output, so the failure can be looked at.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

namespace detail {

// Returns null when the file cannot be read or converted; otherwise the caller owns the surface
// and must free it. RGBA32 puts the bytes in the order red, green, blue, alpha on every platform,
// so images stored in different PNG formats can be compared byte by byte.
inline SDL_Surface* LoadRgba(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

// Rows may be padded, so a row is found by the pitch and not by width times 4: with a pitch of 16,
// pixel (2, 1) starts at byte 16 + 8 = 24. Nothing checks the range, and the surface must have 4
// bytes per pixel, as LoadRgba gives.
inline const Uint8* Pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

} // namespace detail

// With VYN_UPDATE_REFERENCES=1 in the environment a missing or different reference is (re)written
// from the actual image instead, for a deliberate change of the picture.
inline ::testing::AssertionResult MatchesReference(const std::filesystem::path& actualFile,
                                                   const std::filesystem::path& referenceFile,
                                                   const std::filesystem::path& outputDir) {
    namespace fs = std::filesystem;
    const char* update = std::getenv("VYN_UPDATE_REFERENCES");
    // Only the exact value 1 switches to rewriting; any other value compares as usual. The file is
    // copied whole, without decoding it or looking at the old reference.
    if (update && std::string(update) == "1") {
        fs::create_directories(referenceFile.parent_path());
        fs::copy_file(actualFile, referenceFile, fs::copy_options::overwrite_existing);
        return ::testing::AssertionSuccess() << "reference rewritten";
    }
    SDL_Surface* actual = detail::LoadRgba(actualFile);
    SDL_Surface* reference = detail::LoadRgba(referenceFile);
    auto result = ::testing::AssertionSuccess();
    // Both output names come from the reference: lamp.png gives lamp.actual.png and lamp.diff.png.
    const std::string stem = referenceFile.stem().string();
    const fs::path actualCopy = outputDir / (stem + ".actual.png");
    const fs::path diffFile = outputDir / (stem + ".diff.png");
    if (!actual || !reference) {
        result = ::testing::AssertionFailure()
                 << "cannot read " << (actual ? referenceFile : actualFile) << ": " << IMG_GetError();
    } else if (actual->w != reference->w || actual->h != reference->h) {
        result = ::testing::AssertionFailure()
                 << "size " << actual->w << "x" << actual->h << " differs from the " << reference->w << "x"
                 << reference->h << " of " << referenceFile;
        // With different sizes the pixels cannot be paired, so only the actual image is written.
        fs::create_directories(outputDir);
        IMG_SavePNG(actual, actualCopy.string().c_str());
    } else {
        SDL_Surface* diff =
            SDL_CreateRGBSurfaceWithFormat(0, actual->w, actual->h, 32, SDL_PIXELFORMAT_RGBA32);
        int different = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < actual->h; ++y) {
            for (int x = 0; x < actual->w; ++x) {
                const Uint8* a = detail::Pixel(actual, x, y);
                const Uint8* r = detail::Pixel(reference, x, y);
                Uint8* d = static_cast<Uint8*>(diff->pixels) + y * diff->pitch + x * 4;
                // There is no tolerance: one step in one channel, alpha included, makes the pixel
                // different.
                const bool same = a[0] == r[0] && a[1] == r[1] && a[2] == r[2] && a[3] == r[3];
                // The count is read before it is raised, so only the first differing pixel, row by
                // row from the top, sets the position. Equal pixels never reach the increment.
                if (!same && different++ == 0) {
                    firstX = x;
                    firstY = y;
                }
                // Differences in full red over a faded copy of the reference.
                const Uint8 grey = static_cast<Uint8>((r[0] + r[1] + r[2]) / 12);
                // Dividing the sum by 12 gives a quarter of the average brightness: a white pixel
                // becomes 765 / 12 = 63, dark enough for the red to stand out.
                d[0] = same ? grey : 255;
                d[1] = same ? grey : 0;
                d[2] = same ? grey : 0;
                // Opaque throughout, so differences in transparent areas can be seen too.
                d[3] = 255;
            }
        }
        if (different > 0) {
            fs::create_directories(outputDir);
            IMG_SavePNG(actual, actualCopy.string().c_str());
            IMG_SavePNG(diff, diffFile.string().c_str());
            result = ::testing::AssertionFailure()
                     << different << " pixels differ from " << referenceFile << " (first at " << firstX << ","
                     << firstY << "); wrote " << actualCopy << " and " << diffFile;
        }
        SDL_FreeSurface(diff);
    }
    // Every comparison ends here, whatever its result. SDL_FreeSurface accepts null, so an image
    // that failed to load needs no check.
    SDL_FreeSurface(actual);
    SDL_FreeSurface(reference);
    return result;
}

} // namespace testsupport
