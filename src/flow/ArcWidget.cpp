/*
 * Keeps the story variable "$arc" and a shared position in the arc list in step. On start an
 * undefined "$arc" is filled from the current position; a defined one moves the position to its
 * place in the list. A tap then steps the position, stores the new arc and reloads the map.
 */
#include "src/flow/ArcWidget.h"

#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/render/TazzleText.h"
#include "src/state/Memory.h"

#include "engine/core/Ref.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace game {

void ArcWidget::Start() {
    if (Memory::IsUndefined("$arc")) {
        if (arcIndex >= 0 && arcIndex < static_cast<int>(arcSequence.size())) {
            Memory::Set("$arc", arcSequence[static_cast<std::size_t>(arcIndex)]);
        }
    } else {
        const std::string arc = Memory::Get("$arc", "").Text();
        // An arc that is not in the sequence leaves the index where it was.
        if (const auto found = std::find(arcSequence.begin(), arcSequence.end(), arc);
            found != arcSequence.end()) {
            arcIndex = static_cast<int>(found - arcSequence.begin());
        }
    }
    if (text != nullptr) {
        text->SetText(Memory::Get("$arc", "").Text());
    }
    if (tag != nullptr) {
        // The tag may call this after the widget is gone, so it holds a checked reference, not a
        // bare pointer.
        const engine::Ref<ArcWidget> self(this);
        tag->overrideTrigger = [self](const std::string&) {
            if (self) {
                self->Advance();
            }
        };
    }
}

void ArcWidget::Advance() {
    if (arcSequence.empty()) {
        return;
    }
    // Wraps around: with 3 arcs, index 2 goes to 0.
    arcIndex = (arcIndex + 1) % static_cast<int>(arcSequence.size());
    Memory::Set("$arc", arcSequence[static_cast<std::size_t>(arcIndex)]);
    SceneManager::Instance().LoadMap();
}

void ArcWidget::Register() {
    engine::RegisterComponent<ArcWidget>("ArcWidget")
        .Field("text", &ArcWidget::text)
        .Field("arcSequence", &ArcWidget::arcSequence)
        .Field("tag", &ArcWidget::tag);
}

} // namespace game
