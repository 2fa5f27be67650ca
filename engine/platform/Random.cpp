#include "engine/platform/Random.h"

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
    std::map<std::string, std::unique_ptr<Random>, std::less<>> byName;
};

Streams& TheStreams() {
    static Streams streams;
    return streams;
}

// FNV-1a: a fixed hash of the name, the same on every platform (std::hash is not).
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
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
        stream->Seed(seed ^ NameHash(name));
    }
}

Random& Random::Stream(std::string_view name) {
    Streams& streams = TheStreams();
    auto found = streams.byName.find(name);
    if (found == streams.byName.end()) {
        found = streams.byName.emplace(std::string(name), std::make_unique<Random>(streams.seed ^ NameHash(name)))
                    .first;
    }
    return *found->second;
}

} // namespace engine
