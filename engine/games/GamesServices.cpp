#include "engine/games/GamesServices.h"

#include "engine/games/LocalGamesServices.h"

namespace engine {

namespace {

// The client's process-wide state: which client answers and how the default one signs in.
struct ServiceState {
    GamesServices* current = nullptr;
    std::unique_ptr<LocalGamesServices> local;
    GamesServiceMode mode = GamesServiceMode::Local;
    bool backButtonLeavesApp = true;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

} // namespace

GamesServices& GamesServices::Current() {
    ServiceState& state = State();
    if (state.current) {
        return *state.current;
    }
    if (!state.local) {
        state.local = std::make_unique<LocalGamesServices>(state.mode == GamesServiceMode::Offline);
    }
    return *state.local;
}

void GamesServices::SetCurrent(GamesServices* client) {
    State().current = client;
}

void SetGamesServiceMode(GamesServiceMode mode) {
    ServiceState& state = State();
    state.mode = mode;
    // The default client is made again with the new mode on its next use.
    state.local.reset();
}

GamesServiceMode GetGamesServiceMode() {
    return State().mode;
}

void SetBackButtonLeavesApp(bool leaves) {
    State().backButtonLeavesApp = leaves;
}

bool BackButtonLeavesApp() {
    return State().backButtonLeavesApp;
}

} // namespace engine
