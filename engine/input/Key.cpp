/*
 * Turns key names into SDL key codes and back through SDL's own name lookup, so a Key converts to
 * and from SDL_Keycode by a plain cast.
 */
#include "engine/input/Key.h"

#include <SDL_keyboard.h>

namespace engine {

std::optional<Key> KeyFromName(std::string_view name) {
    std::string text(name);
    if (text.empty()) {
        return std::nullopt;
    }
    SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
    // Only a name SDL does not know as given is tried again with the long prefix, so "KP Enter" is
    // looked up as "Keypad Enter".
    if (key == SDLK_UNKNOWN && text.size() > 3 &&
        (text.compare(0, 3, "KP ") == 0 || text.compare(0, 3, "kp ") == 0)) {
        key = SDL_GetKeyFromName(("Keypad " + text.substr(3)).c_str());
    }
    if (key == SDLK_UNKNOWN) {
        return std::nullopt;
    }
    return static_cast<Key>(key);
}

std::string KeyName(Key key) {
    return SDL_GetKeyName(static_cast<SDL_Keycode>(key));
}

namespace keys {
Key Escape() {
    return SDLK_ESCAPE;
}
Key Return() {
    return SDLK_RETURN;
}
Key Backspace() {
    return SDLK_BACKSPACE;
}
Key Delete() {
    return SDLK_DELETE;
}
Key Space() {
    return SDLK_SPACE;
}
Key KeypadEnter() {
    return SDLK_KP_ENTER;
}
} // namespace keys

} // namespace engine
