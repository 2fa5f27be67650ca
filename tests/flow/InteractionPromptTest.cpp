// The interaction ring's prompts: the highlighted verb icon captions its prompt and the object's
// name in the dialogue box, in the player's language, or the object's own prompt for that verb.
#include "tests/flow/SetMenuFixture.h"

#include "src/state/LanguageManager.h"
#include "src/ui/DialogTypewriterView.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

using game::LocalizationCode;

struct PromptCase {
    const char* name;
    LocalizationCode language;
    std::string verb;
    std::string ownPrompt; // the object's RolloverText for the verb, "" for none
    std::string descriptiveName;
    std::string expected;
};

class InteractionPromptTest : public SetMenuFixture, public ::testing::WithParamInterface<PromptCase> {
protected:
    // The caption text inside its grey colouring.
    static std::string Caption(const std::string& text) {
        return "<color=128,128,128><cap>" + text + "</color>";
    }
};

TEST_P(InteractionPromptTest, PointingAtAVerbCaptionsItsPrompt) {
    const PromptCase& c = GetParam();
    game::LanguageManager::SetLocalization(c.language);
    game::SetTag* sign =
        AddObject("Sign", {100, 100, 0}, {{"look", {"<set $looked=true>"}}, {"use", {}}, {"talk", {}}},
                  c.descriptiveName);
    if (!c.ownPrompt.empty()) {
        sign->RolloverText[c.verb] = c.ownPrompt;
    }
    OpenSetMenu("", true);
    Tap(CentreOf(sign->GetObject()));
    Frame();
    game::InteractionMenu* ring = menu->interactionMenu.Get();
    ASSERT_NE(ring, nullptr);
    // Opened by the pointer, the first icon is selected but nothing is captioned until an icon is
    // pointed at.
    EXPECT_TRUE(ring->lastRollover.empty());
    engine::Object* icon = Icon(c.verb);
    ASSERT_NE(icon, nullptr);
    MoveTo({icon->Position().x, icon->Position().y});
    EXPECT_EQ(ring->lastRollover, Caption(c.expected));
    EXPECT_TRUE(game::Memory::IsUndefined("$looked"));
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, InteractionPromptTest,
    ::testing::Values(
        PromptCase{"Look", LocalizationCode::EN, "look", "", "Old sign", "Look at Old sign"},
        PromptCase{"Talk", LocalizationCode::EN, "talk", "", "Old sign", "Talk to Old sign"},
        PromptCase{"ObjectNameWithoutDescriptiveName", LocalizationCode::EN, "use", "", "", "Use Sign"},
        PromptCase{"TheObjectsOwnPrompt", LocalizationCode::EN, "use", "Knock on", "Door", "Knock on Door"},
        PromptCase{"SpanishUsesEnglish", LocalizationCode::ES, "look", "", "Sign", "Look at Sign"},
        PromptCase{"JapaneseNameFirst", LocalizationCode::JP, "look", "", "看板", "看板を見る"},
        PromptCase{"JapaneseOwnPrompt", LocalizationCode::JP, "use", "を叩く", "扉", "扉を叩く"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetMenuFixture, DirectionsMoveThePromptAlongTheIconsAndTheChoiceStillRuns) {
    game::SetTag* sign =
        AddObject("Sign", {100, 100, 0}, {{"look", {"<set $looked=true>"}}, {"talk", {}}}, "Sign");
    OpenSetMenu("", true);
    game::SetMenu* setMenu = menu;
    setMenu->SetSelected(setMenu->MenuItemFromTag(sign));
    setMenu->dpad = true;
    setMenu->TriggerSelected();
    Frame();
    game::InteractionMenu* ring = setMenu->interactionMenu.Get();
    ASSERT_NE(ring, nullptr);
    // Opened from directions, the first icon is highlighted at once.
    EXPECT_EQ(ring->Highlighted(), 0);
    EXPECT_EQ(ring->lastRollover, "<color=128,128,128><cap>Look at Sign</color>");
    ring->HandleInput(game::InputEvent(game::InputFlag::RIGHT));
    EXPECT_EQ(ring->lastRollover, "<color=128,128,128><cap>Talk to Sign</color>");
    ring->HandleInput(game::InputEvent(game::InputFlag::LEFT));
    EXPECT_EQ(ring->Highlighted(), 0);
    ring->HandleInput(game::InputEvent(game::InputFlag::SELECT));
    EXPECT_EQ(game::Memory::Get("$looked", "").Text(), "true");
    EXPECT_FALSE(game::InteractionMenu::MenuIsOpen);
}

} // namespace
} // namespace uitest
