/*
 * Keeps a text in step with a card sprite: Update watches the sprite's last animation and, when it
 * changes, has CaptionFor search the current language's table for that name.
 */
#include "src/flow/TimeCardCaption.h"

#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

std::optional<std::string> TimeCardCaption::CaptionFor(std::string_view timeCard) {
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    if (resources == nullptr || timeCard.empty()) {
        return std::nullopt;
    }
    const std::string path =
        "Dialogs/" + std::string(LocalizationFolder(LanguageManager::Localization())) + "/data/timecards";
    const auto table = resources->Load<engine::TextAsset>(path);
    if (!table) {
        return std::nullopt;
    }
    std::string_view rest = table->text;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        // The last line may lack a newline; then end equals the size, and the cap stops the view
        // from being cut past its end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::size_t tab = line.find('\t');
        // The whole name must match and the first matching line wins; further tabs stay in the
        // caption.
        if (tab != std::string_view::npos && line.substr(0, tab) == timeCard) {
            return std::string(line.substr(tab + 1));
        }
    }
    return std::nullopt;
}

void TimeCardCaption::Update() {
    if (text == nullptr || card == nullptr || card->lastAnimation == shownFor) {
        return;
    }
    // Remembered before the lookup, so a card without a caption is searched for and logged once,
    // not every frame. A language change shows only with the next card.
    shownFor = card->lastAnimation;
    const std::optional<std::string> caption = CaptionFor(shownFor);
    if (!caption && !shownFor.empty()) {
        engine::Log("--- no caption for the time card " + shownFor);
    }
    text->SetText(caption.value_or(""));
}

void TimeCardCaption::Register() {
    engine::RegisterComponent<TimeCardCaption>("TimeCardCaption")
        .Field("text", &TimeCardCaption::text)
        .Field("card", &TimeCardCaption::card);
}

} // namespace game
