/*
 * Times the "Endless" card's show and fills in the act name. PlayEX runs as a routine and sets the
 * inherited finished flag as its last step, which is what Finished reports.
 */
#include "src/flow/TitleCard.h"

#include "src/flow/SceneManager.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

engine::Routine EXTitleCard::PlayEX() {
    co_await engine::Seconds(4);
    // Without a banner the date follows straight after the 4 s, and the card still finishes.
    if (banner != nullptr) {
        banner->PlayNamedAnimation(openAnim);
        while (banner->isPlaying()) {
            co_await engine::NextFrame();
        }
    }
    if (exDate != nullptr) {
        exDate->SetActive(true);
    }
    if (banner != nullptr) {
        banner->PlayNamedAnimation(closeAnim);
    }
    // Set while the banner may still be closing, since that animation is not waited for.
    finished = true;
}

void ActWidget::Start() {
    if (text != nullptr) {
        text->SetText(Utils::ActNameFromInt(SceneManager::Act()));
    }
}

void TitleCard::Register() {
    engine::RegisterComponent<TitleCard>("TitleCard")
        .Field("clip", &TitleCard::clip)
        .Field("clipDelay", &TitleCard::clipDelay);
}

// Names no base, so clip and clipDelay are listed again.
void EXTitleCard::Register() {
    engine::RegisterComponent<EXTitleCard>("EXTitleCard")
        .Field("clip", &EXTitleCard::clip)
        .Field("clipDelay", &EXTitleCard::clipDelay)
        .Field("banner", &EXTitleCard::banner)
        .Field("openAnim", &EXTitleCard::openAnim)
        .Field("closeAnim", &EXTitleCard::closeAnim)
        .Field("exDate", &EXTitleCard::exDate);
}

void ActWidget::Register() {
    engine::RegisterComponent<ActWidget>("ActWidget").Field("text", &ActWidget::text);
}

} // namespace game
