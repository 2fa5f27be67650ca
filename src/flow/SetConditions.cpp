#include "src/flow/SetConditions.h"

#include "src/state/SetOnConditional.h"

#include "engine/core/Object.h"

namespace game {

namespace {

constexpr std::string_view kPreviewVariable = "PREVIEW_FROM_MENU";

} // namespace

void CheckConditions(engine::Object& object) {
    for (SetOnConditional* conditional : object.GetComponents<SetOnConditional>()) {
        conditional->Check();
    }
}

void ApplyPreviewConditions(engine::Object& object) {
    // Only the items on the preview switch speak here; the rest of the object's activity comes from
    // the save's list of active objects.
    for (const SetOnConditional* conditional : object.GetComponents<SetOnConditional>()) {
        for (const SetOnConditional::ConditionalItem& item : conditional->Conditionals) {
            if (item.variable == kPreviewVariable) {
                object.SetActive(item.EvaluatesTo());
            }
        }
    }
}

} // namespace game
