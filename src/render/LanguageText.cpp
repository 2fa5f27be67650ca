/*
 * Passes the object's text once, on Awake, through LanguageManager::Check and writes the result
 * back only when it differs, so an unchanged text causes no SetText call.
 */
#include "src/render/LanguageText.h"

#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void LanguageText::Register() {
    engine::RegisterComponent<LanguageText>("LanguageText");
}

void LanguageText::Awake() {
    if (auto* text = GetObject().GetComponent<TazzleText>()) {
        const std::string translated = LanguageManager::Check(text->Text());
        if (translated != text->Text()) {
            text->SetText(translated);
        }
    }
}

} // namespace game
