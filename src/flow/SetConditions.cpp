#include "src/flow/SetConditions.h"

#include "engine/core/Object.h"

namespace game {

// No scene component carries conditions yet: the condition record of src/state/SetOnConditional.h is
// used by the achievements only. Both checks leave the object as it is until the conditional
// components exist; they are the one place the set walk reaches them.
void CheckConditions(engine::Object&) {}

void ApplyPreviewConditions(engine::Object&) {}

} // namespace game
