// A character on the overworld map: the map places it at the location whose set the variable
// `setVariable` names. Its two animations are played by name from scripts or scene events.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Messages.h"

#include <string>

namespace game {

class TazzleSprite;

class CharacterMapMarker : public engine::Component {
public:
    std::string setVariable;
    std::string staticAnim;
    std::string activeAnim;
    TazzleSprite* sprite = nullptr;

    void PlayActive();
    void PlayStatic();

    static void Register();
    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
};

} // namespace game
