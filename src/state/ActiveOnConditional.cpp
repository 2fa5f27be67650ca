/*
 * Ties an object's active state to its inherited conditions whenever Check runs.
 */
#include "src/state/ActiveOnConditional.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

bool ActiveOnConditional::Check() {
    GetObject().SetActive(EvaluatesTo());
    // The base Check runs with the object already switched.
    return SetOnConditional::Check();
}

void ActiveOnConditional::Register() {
    engine::RegisterComponent<ActiveOnConditional>("ActiveOnConditional").Extends("SetOnConditional");
}

} // namespace game
