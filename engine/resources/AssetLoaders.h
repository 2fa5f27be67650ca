// The asset kinds the resource loader knows: one loader per C++ type, registered by the module that
// owns the type (text here; templates, textures, sprite sheets and sound clips in their own modules).
//
//   engine::AssetLoaders::Register<Texture>({
//       .kind = "texture",
//       .extensions = {".png"},
//       .decode = [](const engine::AssetSource& source) -> engine::Result<std::shared_ptr<void>> {...},
//       .finish = ...,   // optional: game-thread step, e.g. creating the SDL texture
//   });
//
// Register at start-up, before the first load. Registering again replaces the kind's loader; loads
// already under way finish with the old one.
#pragma once

#include "engine/platform/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// What a loader gets: the normalised resource path, the file found for it and the file's bytes.
class Resources;

struct AssetSource {
    std::string path;
    std::filesystem::path file;
    std::string bytes;
    // For loaders that check paths the asset refers to; safe to use from the loading thread.
    const Resources* resources = nullptr;
};

struct AssetLoader {
    // For log lines: "text", "template", "texture", ...
    std::string kind;
    // Tried in order after the resource path; "" means the path as given.
    std::vector<std::string> extensions;
    // Turns the bytes into the asset. Runs on the loading thread for LoadAsync: must not touch the
    // scene or the renderer. Errors name the file and the place.
    std::function<Result<std::shared_ptr<void>>(const AssetSource&)> decode;
    // Optional game-thread step after decode (both for Load and LoadAsync).
    std::function<Result<std::shared_ptr<void>>(std::shared_ptr<void> decoded, const AssetSource&)> finish;
};

class AssetLoaders {
public:
    template <class T>
    static void Register(AssetLoader loader) {
        Register(std::type_index(typeid(T)), std::move(loader));
    }
    static void Register(std::type_index type, AssetLoader loader);
    // nullptr when no loader is registered for the type. Safe from any thread.
    static std::shared_ptr<const AssetLoader> Find(std::type_index type);
};

} // namespace engine
