// The new-game page of the tabbed main menu: a picture that plays its opening once and then loops,
// or, in the exhibition build, the language selector whose menu takes the focus. Choosing the page
// starts a new story (the exhibition build's own start there).
#pragma once

#include "src/ui/Panel.h"

#include "engine/routine/Routine.h"

#include <string>

namespace engine {
class Object;
}

namespace game {

class TextMenu;

class NewGamePanel : public Panel {
public:
    TazzleSprite* newGameSprite = nullptr;
    // The picture's opening, played once, and the animation it then keeps playing.
    std::string newGameSpriteAnimStart;
    std::string newGameSpriteAnimLoop;
    engine::Object* newGameWarning = nullptr;
    engine::Object* languageSelector = nullptr;
    TextMenu* languageMenu = nullptr;

    void Run() override;
    void Trigger() override;

    static void Register();

private:
    // The opening and the loop joined into one animation played once; once it stops, the loop
    // plays on its own (and is the sprite's last animation).
    engine::Routine PictureRoutine();
};

} // namespace game
