/*
 * Holds the shared generator and the named ones, all derived from one seed that starts as system
 * entropy and that SeedShared replaces.
 */
#include "engine/platform/Random.h"

#include "engine/platform/TextHash.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
namespace {

std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

struct Streams {
    std::uint64_t seed = EntropySeed();
    // The transparent comparator lets Stream look up a string_view without building a string.
    std::map<std::string, std::unique_ptr<Random>, std::less<>> byName;
};

Streams& TheStreams() {
    static Streams streams;
    return streams;
}

// A named stream's seed: the shared seed mixed with the name.
std::uint64_t StreamSeed(const Streams& streams, std::string_view name) {
    // Depends only on seed and name, so the order in which streams are first requested does not
    // matter.
    return streams.seed ^ Fnv1a(name);
}

} // namespace

Random& Random::Shared() {
    static Random shared(TheStreams().seed);
    return shared;
}

void Random::SeedShared(std::uint64_t seed) {
    Shared().Seed(seed);
    Streams& streams = TheStreams();
    streams.seed = seed;
    for (auto& [name, stream] : streams.byName) {
        // Reseeds in place, so references handed out by Stream stay valid and restart their
        // sequences.
        stream->Seed(StreamSeed(streams, name));
    }
}

Random& Random::Stream(std::string_view name) {
    Streams& streams = TheStreams();
    auto found = streams.byName.find(name);
    if (found == streams.byName.end()) {
        found = streams.byName.emplace(std::string(name), std::make_unique<Random>(StreamSeed(streams, name)))
                    .first;
    }
    return *found->second;
}

} // namespace engine
