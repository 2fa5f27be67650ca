// vyn: plays the bundled demo game in a window, or headless for tests.
#include "engine/platform/Log.h"
#include "src/flow/Game.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: vyn [options]");
            return 0;
        }
    }
    game::RegisterComponents();
    engine::Log("vyn: nothing to play yet");
    return 0;
}
