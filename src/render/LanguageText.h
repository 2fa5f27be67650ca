// Shows its object's pixel text in the current language: when the object is made, every "@KEY@" of
// the language sheet in the text is replaced by its translation. Template texts that no menu draws
// (the hints and prompts of the tabbed menu's pages) carry it, so one template serves every
// language. Put it after the TazzleText on the object.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LanguageText : public engine::Component {
public:
    static void Register();

protected:
    // At creation, so the first frame drawn already shows the translation.
    void Awake() override;
};

} // namespace game
