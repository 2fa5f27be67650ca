// vyn: plays the bundled demo game in a window, or headless for tests.
#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/platform/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    auto options = app::ParseCommandLine(argc, argv);
    if (!options) {
        engine::LogError("vyn: " + options.Error());
        return 2;
    }
    if (options.Value().help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    return app::RunGame(options.Value());
}
