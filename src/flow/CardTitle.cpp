/*
 * Shows the translated title when the card starts; without a text object or key, the line keeps
 * its template content.
 */
#include "src/flow/CardTitle.h"

#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void CardTitle::Start() {
    if (text != nullptr && !key.empty()) {
        text->SetText(LanguageManager::Check(key));
    }
}

void CardTitle::Register() {
    engine::RegisterComponent<CardTitle>("CardTitle")
        .Field("text", &CardTitle::text)
        .Field("key", &CardTitle::key);
}

} // namespace game
