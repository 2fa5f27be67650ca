/*
 * Builds one key of the on-screen keyboard and passes pointer events on it to the keyboard. Both
 * InitKey forms record what the key stands for and then run Setup, which adds the text, draws it
 * and fits a hit area around the result. The keyboard decides which key is selected and what a
 * press does; the key only redraws itself in one of two colours.
 */
#include "src/menus/BetterKeyboardKey.h"

#include "src/menus/BetterKeyboardMenu.h"
#include "src/render/TazzleText.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"

#include "engine/core/Object.h"
#include "engine/text/Utf8.h"

#include <algorithm>

namespace game {
namespace {

// Hit boxes narrower than a key pitch are widened to this square.
constexpr float kMinimumBox = 12;
constexpr float kDefaultBox = 16;

} // namespace

void BetterKeyboardKey::InitKey(engine::Vector3 localPosition, char32_t character,
                                BetterKeyboardMenu& keyboard) {
    keyChar = character;
    IsDataKey = false;
    // Setup comes last because it draws from keyChar and IsDataKey and sizes the hit area by them.
    Setup(localPosition, keyboard);
}

void BetterKeyboardKey::InitKey(engine::Vector3 localPosition, const std::string& label,
                                DataManagerTypes type, BetterKeyboardMenu& keyboard) {
    keyString = label;
    managerType = type;
    IsDataKey = true;
    Setup(localPosition, keyboard);
}

void BetterKeyboardKey::Setup(engine::Vector3 localPosition, BetterKeyboardMenu& keyboard) {
    MyKeyboard = &keyboard;
    engine::Object& object = GetObject();
    object.SetLocalPosition(localPosition);
    object.SetLocalScale({1, 1, 1});
    auto* label = object.AddComponent<TazzleText>();
    label->spriteSheet = keyboard.spriteSheet;
    label->textKerning = 1;
    label->textSpaceWidth = 4;
    text = label;
    // Drawn before the hit area is made, which is measured from this label's mesh.
    Draw(false);

    if (object.GetComponent<CursorCollider>() != nullptr) {
        return;
    }
    auto* box = object.AddComponent<BoxCollider2D>();
    // Around the drawn label, at least one key square: a long label ("Delete") is hit along its width.
    const auto& mesh = label->GetMesh();
    const engine::Rect drawn = mesh ? mesh->Bounds() : engine::Rect{};
    box->size = {std::max(drawn.width, kMinimumBox), drawn.height};
    // A character drawn 6 by 8 is 12 by 8 at this point and becomes 16 by 16; a label drawn 40 by
    // 8 becomes 40 by 16.
    if (box->size.x <= kMinimumBox || box->size.y < kMinimumBox) {
        box->size = {std::max(box->size.x, kDefaultBox), kDefaultBox};
    }
    // A character key is touched no wider than its column: on the narrow saves layouts the widened
    // square would reach over the neighbours' labels, and a tap there would type the wrong character.
    if (!IsDataKey && keyboard.xSpacing > 0) {
        box->size.x = std::min(box->size.x, keyboard.xSpacing);
    }
    // Centres the box on the drawn bounds, which need not start at the key's origin.
    box->offset = {drawn.x + drawn.width / 2, drawn.y + drawn.height / 2};
    auto* area = object.AddComponent<CursorCollider>();
    area->Colliders.emplace_back(box);
    // The handlers hold a Ref, not this, so one that runs after the key was destroyed does
    // nothing.
    const engine::Ref<BetterKeyboardKey> self(this);
    area->OnMouseEnter = [self](engine::Object&) {
        if (self && self->MyKeyboard) {
            self->MyKeyboard->HighlightLetter(self.Get());
        }
    };
    area->OnMouseExit = [self](engine::Object&) {
        if (self) {
            if (self->MyKeyboard) {
                self->MyKeyboard->DeHighlightLetter(self.Get());
            }
            // Also redraws a key that is no longer the selected one, which DeHighlightLetter
            // leaves alone.
            self->RemoveKeyHighlight();
        }
    };
    area->OnMouseClick = [self](engine::Object&) {
        if (self && self->MyKeyboard) {
            self->MyKeyboard->KeyClicked(*self);
        }
    };
}

void BetterKeyboardKey::PressKey() {
    // Goes straight to KeyPressed, without KeyClicked's limit of one press per frame.
    if (BetterKeyboardMenu* keyboard = MyKeyboard.Get()) {
        keyboard->KeyPressed(*this);
    }
}

void BetterKeyboardKey::HighlightKey() {
    Draw(true);
}

void BetterKeyboardKey::RemoveKeyHighlight() {
    Draw(false);
}

void BetterKeyboardKey::Draw(bool highlighted) {
    TazzleText* label = text.Get();
    if (label == nullptr) {
        return;
    }
    if (IsDataKey) {
        label->SetText((highlighted ? "<color=255,255,255>" : "<color=252,143,255>") + keyString +
                       "</color>");
    } else {
        label->SetText((highlighted ? "<color=255,255,0>" : "<color=255,255,255>") +
                       engine::EncodeUtf8(keyChar) + "</color>");
    }
}

} // namespace game
