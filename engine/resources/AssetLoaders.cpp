#include "engine/resources/AssetLoaders.h"

#include "engine/resources/TextAsset.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace engine {

namespace {

using Table = std::map<std::type_index, std::shared_ptr<const AssetLoader>>;

AssetLoader TextLoader() {
    AssetLoader loader;
    loader.kind = "text";
    loader.extensions = {".txt", ".json", ".tsv", ".csv", ".bytes", ""};
    loader.decode = [](const AssetSource& source) -> Result<std::shared_ptr<void>> {
        auto text = std::make_shared<TextAsset>();
        text->text = source.bytes;
        return std::shared_ptr<void>(std::move(text));
    };
    return loader;
}

// Text is in the table from the start; other modules (templates, render, audio, the game's sprite
// sheets) add their kinds at start-up.
Table& Loaders() {
    static Table table = [] {
        Table t;
        t.emplace(std::type_index(typeid(TextAsset)), std::make_shared<const AssetLoader>(TextLoader()));
        return t;
    }();
    return table;
}

// Loads look loaders up from the loading thread while start-up code may still register kinds.
std::shared_mutex& LoadersMutex() {
    static std::shared_mutex mutex;
    return mutex;
}

} // namespace

void AssetLoaders::Register(std::type_index type, AssetLoader loader) {
    auto shared = std::make_shared<const AssetLoader>(std::move(loader));
    std::unique_lock lock(LoadersMutex());
    Loaders()[type] = std::move(shared);
}

std::shared_ptr<const AssetLoader> AssetLoaders::Find(std::type_index type) {
    std::shared_lock lock(LoadersMutex());
    auto& table = Loaders();
    auto it = table.find(type);
    return it == table.end() ? nullptr : it->second;
}

} // namespace engine
