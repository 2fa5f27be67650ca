// The set walk's conditions: where the registry build asks an object's conditional components
// whether it should be active. The conditional components themselves live in src/state.
#pragma once

namespace engine {
class Object;
}

namespace game {

// An ordinary build: every conditional component of the object runs its check (an
// ActiveOnConditional switches its object on or off by it).
void CheckConditions(engine::Object& object);
// A save's preview: the conditional items on "PREVIEW_FROM_MENU" switch the object, a later item
// overruling an earlier one.
void ApplyPreviewConditions(engine::Object& object);

} // namespace game
