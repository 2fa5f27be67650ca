// Where the kana and roman keyboard comes from: the one the scene director keeps (the GUI's, or one
// loaded before), else a copy of the keyboard template "Menus/BetterKeyboard" made under the GUI root
// (without a GUI, under the fallback parent, or at the top of the scene for none) and handed to the director to keep. The story's keyboard
// tags and the load panel's save naming both open it through here.
#pragma once

#include <string>

namespace engine {
class Object;
class Scene;
} // namespace engine

namespace game {

class BetterKeyboardMenu;

inline constexpr const char* KANA_KEYBOARD_TEMPLATE = "Menus/BetterKeyboard";

// None (with a warning that names the asker) when there is no template or it holds no keyboard.
BetterKeyboardMenu* KanaKeyboard(engine::Scene& scene, engine::Object* fallbackParent, const std::string& asker);

} // namespace game
