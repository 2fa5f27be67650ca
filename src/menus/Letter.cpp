/*
 * Keeps one key's typed text and redraws it after a change of case, highlight or text: the three
 * setters store their value and leave the drawing and the object's name to RebuildText.
 */
#include "src/menus/Letter.h"

#include "src/render/TazzleText.h"

#include "engine/core/Object.h"

#include <cctype>

namespace game {

std::string Letter::Upper(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string Letter::Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

void Letter::Caps(bool value) {
    _caps = value;
    RebuildText();
}

void Letter::Highlight(bool value) {
    _highlight = value;
    RebuildText();
}

void Letter::SetText(const std::string& text) {
    _letter = text;
    RebuildText();
}

void Letter::RebuildText() {
    const std::string shown = (_caps || AlwaysCaps) ? Upper(_letter) : _letter;
    if (TazzleText* text = _text.Get()) {
        text->textKerning = 1;
        // This reads the text left by the previous draw, so the kana switch turns grey from the
        // redraw after that, and grey wins over the highlight.
        if (text->Text().find("かな") != std::string::npos) {
            text->SetText("<color=128,128,128>" + shown + "</color>");
        } else if (_highlight) {
            text->SetText("<color=255,255,0>" + shown + "</color>");
        } else {
            text->SetText(shown);
        }
    }
    // The name follows _caps alone: "space" with AlwaysCaps is drawn "SPACE" but still named
    // "space".
    GetObject().SetName(_caps ? Upper(_letter) : _letter);
}

} // namespace game
