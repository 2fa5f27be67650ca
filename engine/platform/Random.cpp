#include "engine/platform/Random.h"

namespace engine {

Random& Random::Shared() {
    static Random shared([] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }());
    return shared;
}

void Random::SeedShared(std::uint64_t seed) {
    Shared().Seed(seed);
}

} // namespace engine
