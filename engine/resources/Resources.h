// Resources packaged with the game: every asset is found by resource path under the content root
// (content/ next to the executable, or --content DIR), loaded at once or on a worker thread, and
// cached by kind and path. A missing asset answers nullptr and says so once in the log; a path that
// would leave the root is refused and logged.
#pragma once

#include "engine/platform/Result.h"
#include "engine/resources/AssetLoaders.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// One background load, shared by every LoadRequest for the same asset.
struct LoadState {
    std::type_index type = typeid(void);
    std::string path;
    std::shared_ptr<const AssetLoader> loader;
    AssetSource source;
    // Written by the worker before the state is handed back; read on the game thread after that.
    std::shared_ptr<void> decoded;
    std::string error;
    // Game thread only.
    bool done = false;
    std::shared_ptr<void> value;
};

} // namespace detail

// A pending LoadAsync. Done in the frame the asset is ready (or at once when it was cached or
// missing); awaitable from a routine: `co_await request;`.
template <class T>
class LoadRequest {
public:
    LoadRequest() = default;
    explicit LoadRequest(std::shared_ptr<detail::LoadState> state) : state(std::move(state)) {}
    bool IsDone() const { return !state || state->done; }
    // The asset once done; nullptr while loading or when it could not be loaded.
    std::shared_ptr<const T> Get() const {
        return state && state->done ? std::static_pointer_cast<const T>(state->value) : nullptr;
    }

private:
    std::shared_ptr<detail::LoadState> state;
};

class Resources {
public:
    // The first Resources made becomes current, unless one is set already.
    explicit Resources(std::filesystem::path contentRoot);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    // Waits for the worker to finish its current load.
    ~Resources();

    static Resources& Current();
    static Resources* CurrentOrNull();
    static void SetCurrent(Resources* resources);

    const std::filesystem::path& Root() const { return root; }

    // The file a resource path of this kind names (trying the loader's extensions), or nullopt.
    // Refused paths answer nullopt. Safe from any thread.
    std::optional<std::filesystem::path> FindFile(std::type_index type, std::string_view path) const;
    template <class T>
    bool Exists(std::string_view path) const {
        return FindFile(typeid(T), path).has_value();
    }

    // Loads at once (cached). nullptr when refused, missing or broken; logged once per path.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path, true));
    }
    // As Load, with the reason when it fails (not logged; a later Load logs it).
    template <class T>
    Result<std::shared_ptr<const T>> TryLoad(std::string_view path) {
        std::string error;
        auto value = LoadErased(typeid(T), path, false, &error);
        if (!value) {
            return Fail(error);
        }
        return std::static_pointer_cast<const T>(value);
    }
    // Reads and decodes on the worker thread; finishes on the game thread in CompletePending.
    template <class T>
    LoadRequest<T> LoadAsync(std::string_view path) {
        return LoadRequest<T>(LoadAsyncErased(typeid(T), path));
    }
    // Every asset of this kind directly in the folder, ordered by file name.
    template <class T>
    std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> assets;
        for (const std::string& path : ListFolder(typeid(T), folder)) {
            if (auto asset = Load<T>(path)) {
                assets.push_back(std::move(asset));
            }
        }
        return assets;
    }
    // Resource paths (without extension) of this kind directly in the folder, ordered by name.
    std::vector<std::string> ListFolder(std::type_index type, std::string_view folder);

    // Game thread, once per frame (frame step 0): finishes the background loads that are decoded.
    void CompletePending();
    // Blocks until every queued background load is decoded, then completes them.
    void WaitForPending();
    std::size_t PendingCount() const;

    // Drops every cached asset (those still held elsewhere stay alive there).
    void ClearCache();

    // The path normalised, or nullopt with the refusal logged once per path.
    std::optional<std::string> Normalise(std::string_view path);

private:
    struct Entry {
        std::shared_ptr<void> value;
        std::string error;
        bool logged = false;
    };
    using Key = std::pair<std::type_index, std::string>;

    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path, bool log,
                                     std::string* error = nullptr);
    std::shared_ptr<detail::LoadState> LoadAsyncErased(std::type_index type, std::string_view path);
    Entry& Resolve(std::type_index type, std::string_view path, bool& found);
    void Report(Entry& entry);
    void WarnOnce(const std::string& message);
    void WorkerLoop();

    std::filesystem::path root;
    std::map<Key, Entry> cache;
    std::map<Key, std::shared_ptr<detail::LoadState>> inFlight;
    std::set<std::string> warned;

    mutable std::mutex mutex; // guards queue, decodedQueue, stopping, busy
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::shared_ptr<detail::LoadState>> queue;
    std::vector<std::shared_ptr<detail::LoadState>> decodedQueue;
    bool stopping = false;
    bool busy = false;
    std::thread worker;
};

} // namespace engine
