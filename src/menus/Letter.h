// One key of the grid keyboard: a scene object of its own, named by its text, drawing that text with
// the keyboard's font. Its case and its highlight are two flags; either change redraws the key.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

class TazzleText;

class Letter : public engine::Component {
public:
    // The key's text as typed in lower case ("a", "space", "か").
    std::string _letter;
    engine::Ref<TazzleText> _text;
    bool _caps = false;
    bool _highlight = false;
    // Drawn in upper case whatever the caps flag says (the function keys).
    bool AlwaysCaps = false;

    bool Caps() const { return _caps; }
    void Caps(bool value);
    bool Highlight() const { return _highlight; }
    void Highlight(bool value);
    void SetText(const std::string& text);
    const std::string& GetText() const { return _letter; }

    // Draws the key: upper case when caps or always caps, yellow while highlighted, grey once the
    // kana switch has been drawn; the object takes the name the key types.
    void RebuildText();

    // The text in upper case (ASCII letters only: kana have no case).
    static std::string Upper(const std::string& text);
    static std::string Lower(const std::string& text);
};

} // namespace game
