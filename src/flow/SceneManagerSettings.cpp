#include "src/flow/SceneManagerSettings.h"

#include "src/flow/SceneManager.h"
#include "src/ui/MouseFollow.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void SceneManagerSettings::Awake() {
    SceneManager& director = SceneManager::Instance();
    director.TransitionsFadeTime = TransitionsFadeTime;
    director.TitleCardFadeTime = TitleCardFadeTime;
    director.TimeCardFadeTime = TimeCardFadeTime;
    director.TimeCardReadTime = TimeCardReadTime;
    director.WaitBeforeMenuTime = WaitBeforeMenuTime;
    director.EXWarp = EXWarp;
    director.WordwrapEnabled = WordwrapEnabled;
    director.cursor = cursor;
}

void SceneManagerSettings::Register() {
    engine::RegisterComponent<SceneManagerSettings>("SceneManagerSettings")
        .Field("TransitionsFadeTime", &SceneManagerSettings::TransitionsFadeTime)
        .Field("TitleCardFadeTime", &SceneManagerSettings::TitleCardFadeTime)
        .Field("TimeCardFadeTime", &SceneManagerSettings::TimeCardFadeTime)
        .Field("TimeCardReadTime", &SceneManagerSettings::TimeCardReadTime)
        .Field("WaitBeforeMenuTime", &SceneManagerSettings::WaitBeforeMenuTime)
        .Field("EXWarp", &SceneManagerSettings::EXWarp)
        .Field("WordwrapEnabled", &SceneManagerSettings::WordwrapEnabled)
        .Field("cursor", &SceneManagerSettings::cursor);
}

} // namespace game
