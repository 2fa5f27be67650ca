/*
 * Finds, reads, decodes and caches assets by type and normalised path, at once or through one
 * worker thread. A direct load runs all its steps in Resolve on the calling thread. A background
 * load is queued by LoadAsyncErased, read and decoded in WorkerLoop, then finished, cached and
 * marked done in CompletePending. The cache, inFlight and warned are used without a lock, so the
 * methods touching them belong to the game thread; the mutex covers what is shared with the
 * worker.
 */
#include "engine/resources/Resources.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourcePath.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Not owned, and used without a lock. When the current instance is destroyed this becomes null
// even if another one lives; that one takes over through SetCurrent.
Resources* current = nullptr;

// An empty file counts as read: inserting an empty buffer sets the fail bit on the string stream,
// not on the file stream, so the result is true with empty bytes.
bool ReadFile(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    bytes = std::move(text).str();
    return !in.bad();
}

// Runs the loader's decode step; a loader that throws counts as a broken file.
Result<std::shared_ptr<void>> Decode(const AssetLoader& loader, const AssetSource& source) {
    // This also runs on the worker, where an exception leaving the thread function would end the
    // process, so a std::exception becomes an error result here.
    try {
        auto result = loader.decode(source);
        // A null value means failure in the cache, so a decoder that succeeds with null is given
        // an error text to report.
        if (result && !result.Value()) {
            return Fail("resources: " + source.path + ": the " + loader.kind + " loader gave nothing");
        }
        return result;
    } catch (const std::exception& e) {
        return Fail("resources: " + source.path + ": " + e.what());
    }
}

Result<std::shared_ptr<void>> Finish(const AssetLoader& loader, std::shared_ptr<void> decoded,
                                     const AssetSource& source) {
    if (!loader.finish) {
        return decoded;
    }
    try {
        return loader.finish(std::move(decoded), source);
    } catch (const std::exception& e) {
        return Fail("resources: " + source.path + ": " + e.what());
    }
}

// True when `path`, with every symbolic link on its way resolved, lies inside `root`: a link in
// the content folder may point elsewhere in it, never out of it.
bool StaysUnderRoot(const std::filesystem::path& root, const std::filesystem::path& path) {
    // canonical also fails for a path that does not exist, and then the answer is false.
    std::error_code error;
    const std::filesystem::path realRoot = std::filesystem::canonical(root, error);
    if (error) {
        return false;
    }
    const std::filesystem::path realPath = std::filesystem::canonical(path, error);
    if (error) {
        return false;
    }
    // Compares whole path parts, not characters: with the root /game/content, /game/content2/a
    // differs at the second name and is outside, though its text starts the same.
    const auto [rootEnd, pathAt] =
        std::mismatch(realRoot.begin(), realRoot.end(), realPath.begin(), realPath.end());
    return rootEnd == realRoot.end();
}

} // namespace

Resources::Resources(std::filesystem::path contentRoot) : root(std::move(contentRoot)) {
    if (!current) {
        current = this;
    }
}

Resources::~Resources() {
    {
        // The flag is set under the mutex so that the worker cannot miss the wake-up between
        // testing its condition and going to sleep. Loads still queued are dropped, and their
        // requests never become done.
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
    if (current == this) {
        current = nullptr;
    }
}

Resources& Resources::Current() {
    if (!current) {
        LogError("resources: no content root set");
        std::terminate();
    }
    return *current;
}

Resources* Resources::CurrentOrNull() {
    return current;
}

void Resources::SetCurrent(Resources* resources) {
    current = resources;
}

std::optional<std::filesystem::path> Resources::FindFile(std::type_index type, std::string_view path) const {
    const auto loader = AssetLoaders::Find(type);
    auto normal = NormaliseResourcePath(path);
    if (!loader || !normal) {
        return std::nullopt;
    }
    // The order of extensions decides: for text, "Data/x" finds x.txt before x.json when both
    // exist. A hit that leads out of the root ends the search instead of trying the next
    // extension.
    for (const std::string& extension : loader->extensions) {
        std::filesystem::path file = root / (normal.Value() + extension);
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            continue;
        }
        if (!StaysUnderRoot(root, file)) {
            // Logged directly, not through WarnOnce, because warned has no lock and this method
            // may run on any thread.
            LogWarning("resources: refused \"" + normal.Value() + extension +
                       "\": a symbolic link leads out of the content folder");
            return std::nullopt;
        }
        return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Normalise(std::string_view path) {
    auto normal = NormaliseResourcePath(path);
    if (normal) {
        return std::move(normal).Value();
    }
    WarnOnce("resources: refused path \"" + std::string(path) + "\": " + normal.Error());
    return std::nullopt;
}

Resources::Entry& Resources::Resolve(std::type_index type, std::string_view path, bool& found) {
    auto normal = NormaliseResourcePath(path);
    if (!normal) {
        // Keyed by the raw text, which no normalised path can equal.
        // (Built by append: GCC 12 warns falsely about `"..." + std::string` here at -O3.)
        std::string key(1, '\x01');
        key.append(path);
        auto [it, added] = cache.try_emplace(Key{type, std::move(key)});
        if (added) {
            it->second.error = "resources: refused path \"" + std::string(path) + "\": " + normal.Error();
        }
        found = !added;
        return it->second;
    }
    // The entry goes in before anything is loaded, so failures are cached too: a file or loader
    // added later is not noticed for this path until ClearCache. References into a std::map
    // survive other insertions, so the entry stays valid if a finish step loads further assets.
    auto [it, added] = cache.try_emplace(Key{type, normal.Value()});
    found = !added;
    if (!added) {
        return it->second;
    }
    Entry& entry = it->second;
    const auto loader = AssetLoaders::Find(type);
    if (!loader) {
        entry.error = "resources: no loader for the kind of \"" + normal.Value() + "\"";
        return entry;
    }
    auto file = FindFile(type, normal.Value());
    if (!file) {
        entry.error = "resources: no " + loader->kind + " at \"" + normal.Value() + "\"";
        return entry;
    }
    AssetSource source{normal.Value(), *file, {}, this};
    if (!ReadFile(*file, source.bytes)) {
        entry.error = "resources: cannot read " + file->string();
        return entry;
    }
    auto decoded = Decode(*loader, source);
    if (!decoded) {
        entry.error = decoded.Error();
        return entry;
    }
    auto finished = Finish(*loader, std::move(decoded).Value(), source);
    if (!finished) {
        entry.error = finished.Error();
        return entry;
    }
    entry.value = std::move(finished).Value();
    return entry;
}

void Resources::WarnOnce(const std::string& message) {
    // The text itself is the key, and ClearCache leaves the set alone, so a message appears once
    // in the lifetime of this object.
    if (warned.insert(message).second) {
        LogWarning(message);
    }
}

// The flag sits in the entry, so a failure first met by TryLoad is still logged by a later Load,
// and after ClearCache it can be logged again.
void Resources::Report(Entry& entry) {
    if (entry.value || entry.logged) {
        return;
    }
    entry.logged = true;
    LogWarning(entry.error);
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path, bool log,
                                            std::string* error) {
    bool found = false;
    Entry& entry = Resolve(type, path, found);
    if (!entry.value) {
        if (log) {
            Report(entry);
        }
        if (error) {
            *error = entry.error;
        }
    }
    return entry.value;
}

std::shared_ptr<detail::LoadState> Resources::LoadAsyncErased(std::type_index type, std::string_view path) {
    auto state = std::make_shared<detail::LoadState>();
    state->type = type;
    state->path = std::string(path);
    auto normal = NormaliseResourcePath(path);
    const auto loader = AssetLoaders::Find(type);
    const Key key{type, normal ? normal.Value() : std::string()};
    if (normal) {
        // A cached failure also answers here: the request is done at once with a null value.
        if (auto it = cache.find(key); it != cache.end()) {
            state->done = true;
            state->value = it->second.value;
            Report(it->second);
            return state;
        }
        // Callers asking for the same asset share one state, so it is read and decoded once and
        // they all see it done together.
        if (auto it = inFlight.find(key); it != inFlight.end()) {
            return it->second;
        }
    }
    auto file = normal && loader ? FindFile(type, normal.Value()) : std::nullopt;
    if (!file) {
        // Refused, unknown kind or missing: answered (and logged) at once, like Load.
        state->done = true;
        state->value = LoadErased(type, path, true);
        return state;
    }
    // CompletePending rebuilds the key from this path, so it has to be the normalised form used
    // for inFlight.
    state->path = normal.Value();
    state->loader = loader;
    state->source = AssetSource{normal.Value(), *file, {}, this};
    inFlight.emplace(key, state);
    {
        std::lock_guard lock(mutex);
        queue.push_back(state);
        // The thread starts with the first background load. Its loop begins by taking the mutex,
        // so it waits until this block ends.
        if (!worker.joinable()) {
            worker = std::thread([this] { WorkerLoop(); });
        }
    }
    wake.notify_one();
    return state;
}

void Resources::WorkerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        // Tested before the queue, so shutdown does not wait for queued work.
        if (stopping) {
            return;
        }
        auto state = std::move(queue.front());
        queue.pop_front();
        // While it is being decoded the state is in neither queue; busy tells WaitForPending that
        // work remains. The mutex is released meanwhile so the game thread can queue loads or
        // collect finished ones.
        busy = true;
        lock.unlock();
        if (!ReadFile(state->source.file, state->source.bytes)) {
            state->error = "resources: cannot read " + state->source.file.string();
        } else {
            auto decoded = Decode(*state->loader, state->source);
            if (decoded) {
                state->decoded = std::move(decoded).Value();
            } else {
                state->error = decoded.Error();
            }
        }
        lock.lock();
        busy = false;
        decodedQueue.push_back(std::move(state));
        idle.notify_all();
    }
}

void Resources::CompletePending() {
    std::vector<std::shared_ptr<detail::LoadState>> ready;
    {
        std::lock_guard lock(mutex);
        // Taking the whole batch keeps the lock short and leaves the mutex free during finish
        // steps, which may themselves call LoadAsync and lock it.
        ready.swap(decodedQueue);
    }
    for (auto& state : ready) {
        const Key key{state->type, state->path};
        inFlight.erase(key);
        // If a direct Load cached the same asset in the meantime, its entry wins and the worker's
        // result is not used, so both callers get the same object.
        auto [it, added] = cache.try_emplace(key);
        Entry& entry = it->second;
        if (added) {
            if (state->decoded) {
                auto finished = Finish(*state->loader, std::move(state->decoded), state->source);
                if (finished) {
                    entry.value = std::move(finished).Value();
                } else {
                    entry.error = finished.Error();
                }
            } else {
                entry.error = state->error;
            }
        }
        Report(entry);
        state->value = entry.value;
        state->source.bytes.clear();
        state->done = true;
    }
}

void Resources::WaitForPending() {
    {
        // The block ends before CompletePending, which locks the same non-recursive mutex.
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return queue.empty() && !busy; });
    }
    CompletePending();
}

std::size_t Resources::PendingCount() const {
    // Counts distinct assets rather than requests, including those decoded but not yet completed.
    return inFlight.size();
}

void Resources::ClearCache() {
    // Loads in flight are not cancelled; they enter the cache when they complete.
    cache.clear();
}

std::vector<std::string> Resources::ListFolder(std::type_index type, std::string_view folder) {
    std::vector<std::string> paths;
    const auto loader = AssetLoaders::Find(type);
    auto normal = Normalise(folder);
    if (!loader || !normal) {
        return paths;
    }
    std::error_code error;
    // A set sorts the names and merges duplicates: a.txt and a.json give one "a".
    std::set<std::string> stems;
    // A missing folder is let through here, since StaysUnderRoot would fail on it and blame a
    // link; the iterator below reports it instead.
    if (std::filesystem::exists(root / *normal, error) && !StaysUnderRoot(root, root / *normal)) {
        WarnOnce("resources: refused folder \"" + *normal +
                 "\": a symbolic link leads out of the content folder");
        return paths;
    }
    for (const auto& item : std::filesystem::directory_iterator(root / *normal, error)) {
        if (!item.is_regular_file(error)) {
            continue;
        }
        const std::string name = item.path().filename().string();
        for (const std::string& extension : loader->extensions) {
            // "Walk.png" with ".png" gives "Walk", while a file named just ".png" is skipped
            // because its stem would be empty. The "" extension is passed over, as it would match
            // every file.
            if (!extension.empty() && name.size() > extension.size() &&
                name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
                stems.insert(name.substr(0, name.size() - extension.size()));
                break;
            }
        }
    }
    if (error) {
        WarnOnce("resources: no folder \"" + *normal + "\"");
    }
    for (const std::string& stem : stems) {
        paths.push_back(*normal + "/" + stem);
    }
    return paths;
}

} // namespace engine
