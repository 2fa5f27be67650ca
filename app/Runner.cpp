#include "app/Runner.h"

#include "app/DemoDialogue.h"
#include "app/LogWatch.h"
#include "app/Media.h"
#include "app/StartupMarker.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/games/GamesServices.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateTypes.h"
#include "src/flow/Game.h"
#include "src/state/Memory.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <system_error>

namespace app {

namespace {

std::filesystem::path DefaultContentRoot() {
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "content";
}

// Closes SDL on every way out.
struct SdlSession {
    bool open = false;
    ~SdlSession() {
        if (open) {
            SDL_Quit();
        }
    }
};

} // namespace

void ApplyPlatformOptions(const Options& options) {
    if (!options.dataDir.empty()) {
        engine::DataFolder::SetRoot(options.dataDir);
    }
    if (options.seed) {
        engine::Random::SeedShared(*options.seed);
    }
    if (options.now) {
        engine::LocalDateTime::SetNowForTesting(options.now);
    }
    engine::SetGamesServiceMode(options.gamesServiceOffline ? engine::GamesServiceMode::Offline
                                                            : engine::GamesServiceMode::Local);
}

int RunGame(const Options& options) {
    const std::filesystem::path contentRoot =
        options.contentDir.empty() ? DefaultContentRoot() : options.contentDir;
    std::error_code error;
    if (!std::filesystem::is_directory(contentRoot, error)) {
        engine::LogError("vyn: cannot read content folder " + contentRoot.string());
        return 1;
    }
    ApplyPlatformOptions(options);

    engine::Resources resources(contentRoot);
    engine::Resources::SetCurrent(&resources);
    engine::RegisterTemplateTypes();
    game::RegisterComponents();
    RegisterPlaceholderComponents();
    RegisterDemoDialogue();

    SdlSession sdl;
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::EngineSettings settings;
    settings.headless = options.headless;
    settings.maxFrames = options.frames;
    if (options.frameTime) {
        settings.fixedStep = *options.frameTime;
    }
    engine::Engine engine(scene, settings);

    if (!options.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            engine::LogError(std::string("vyn: cannot start the video system: ") + SDL_GetError() +
                             " (try --headless)");
            return 1;
        }
    }
    sdl.open = true;
    auto media = Media::Start(engine, options);
    if (!media) {
        engine::LogError("vyn: " + media.Error() + (options.headless ? "" : " (try --headless)"));
        return 1;
    }
    const engine::AudioSystem* sound = engine::AudioSystem::Current();
    engine::Log(sound && sound->Audible() ? "vyn: sound through SDL_mixer"
                                          : "vyn: sound on the silent clock");

    // The settings as the player last left them, so that a change made now is written over those and
    // not over the defaults (start-up proper restores them later in its own order). The language
    // of the command line still wins.
    game::Memory::RestoreConfiguration();
    ApplyGameOptions(options);
    // Without --scene, --dialog, --set, --start or --act the run is the game's own start-up, which opens
    // "Main" once the setup scripts are read; a scene named on the command line opens at once, a
    // dialogue opens in the dialogue demo scene, and a set, a story mode or an act on the bare stage
    // (the camera, the scene director and the story's managers), so that nothing of a demo shows
    // around the set or through the map.
    const bool startUp = options.scene.empty() && options.dialogFile.empty() && options.set.empty() &&
                         options.startMode.empty() && !options.act.has_value();
    const std::string firstScene = startUp                       ? "Main"
                                   : !options.scene.empty()      ? options.scene
                                   : !options.dialogFile.empty() ? "DialogDemo"
                                                                 : "Stage";
    if (startUp) {
        if (auto main = resources.TryLoad<engine::Template>("Scenes/" + firstScene); !main) {
            engine::LogError("vyn: cannot start the game: " + main.Error());
            return 1;
        }
    }
    // The services before the first scene: its objects reach them as they wake.
    game::StartServices(scene, startUp ? game::StartMode::StartUp : game::StartMode::DirectScene);
    if (!startUp) {
        if (auto loaded = scene.LoadScene(firstScene); !loaded) {
            engine::LogError("vyn: cannot start the game: " + loaded.Error());
            game::StopServices();
            return 1;
        }
    }
    LogWatch watch(options, engine, media.Value()->GetRenderer());
    engine.Run();
    game::StopServices();
    engine::Log("vyn: ran " + std::to_string(engine.FramesRun()) + " frames");
    const bool shotsSeen = watch.AllSeen();
    return media.Value()->ScreenshotsWritten(engine.FramesRun()) && shotsSeen ? 0 : 1;
}

} // namespace app
