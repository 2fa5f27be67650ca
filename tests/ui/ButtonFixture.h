// Buttons and pop-ups on a stepped scene with the silent sound service: the button sounds, a sprite
// sheet whose row animates a button's states, and a receiver of sent messages that journals calls.
#pragma once

#include "src/ui/SingleButton.h"
#include "src/ui/SingleImageButton.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/ui/MenuFixture.h"

#include "engine/core/Messages.h"

#include <optional>
#include <string>
#include <vector>

namespace buttontest {

// Answers "Ping" (public) and "Secret" (non-public) with its argument, or "(none)".
class Receiver : public engine::Component {
public:
    std::vector<std::string> calls;
    void Ping(const std::optional<std::string>& text) { calls.push_back(text.value_or("(none)")); }
    void Secret(const std::optional<std::string>& text) {
        calls.push_back("secret " + text.value_or("(none)"));
    }
    void UpdateVariables() { calls.push_back("UpdateVariables"); }
    static const engine::MessageTable& Messages() {
        static const auto table = engine::MessageTable::For<Receiver>()
                                      .Public("Ping", &Receiver::Ping)
                                      .Public("UpdateVariables", &Receiver::UpdateVariables)
                                      .NonPublic("Secret", &Receiver::Secret);
        return table;
    }
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
};

// Row "Star": four 16 x 16 cells of 100 ms; "highlight" plays cells 0-1 once, "glow" loops 2-3,
// "select" plays cell 3 once, "unhighlight" plays 1-0 once.
inline std::shared_ptr<game::TazzleSpriteSheet> MakeButtonSheet() {
    auto sheet = rendertest::MakeSheet();
    game::TazzleRow row = rendertest::MakeRow(40, "Star", 16, 16, 4, 400, 48);
    using Mode = game::TazzleAnimationMode;
    row.animations = {rendertest::MakeAnimation("highlight", Mode::PlayOnce, "0-1"),
                      rendertest::MakeAnimation("glow", Mode::Loop, "2-3"),
                      rendertest::MakeAnimation("select", Mode::PlayOnce, "3"),
                      rendertest::MakeAnimation("unhighlight", Mode::PlayOnce, "1-0")};
    sheet->rows.push_back(row);
    return sheet;
}

class ButtonFixture : public menutest::MenuFixture {
protected:
    ButtonFixture() : sheet(MakeButtonSheet()) {
        for (const char* effect : {"Audio/SFX/EXButtonMouseover", "Audio/SFX/EXButtonPress"}) {
            WriteClip(effect, 0.2);
        }
        receiver = stepper.Scene().CreateObject("Receiver")->AddComponent<Receiver>();
    }

    // A plain button on a new object, started (its table and hit area are made).
    game::SingleButton* MakeButton(const std::string& name, const std::string& script) {
        auto* button = stepper.Scene().CreateObject(name)->AddComponent<game::SingleButton>();
        button->triggerScript = script;
        Frames(1);
        return button;
    }
    // An image button whose sprite shows row "Star", started.
    game::SingleImageButton* MakeImageButton(const std::string& name, const std::string& loop) {
        engine::Object* object = stepper.Scene().CreateObject(name);
        auto* sprite = object->AddComponent<game::TazzleSprite>();
        sprite->spriteSheet = sheet;
        sprite->SetSprite("Star");
        auto* button = object->AddComponent<game::SingleImageButton>();
        button->sprite = sprite;
        button->highlightAnim = "highlight";
        button->loopHighlight = loop;
        button->select = "select";
        button->unhighlightAnim = "unhighlight";
        Frames(1);
        return button;
    }

    std::shared_ptr<game::TazzleSpriteSheet> sheet;
    Receiver* receiver = nullptr;
};

} // namespace buttontest
