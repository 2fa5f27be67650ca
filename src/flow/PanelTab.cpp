/*
 * Drives one tab of the menu: its label, whether it appears, its slide into place and its jewel
 * and tint. Setup settles the label and panel first, then either starts the Deploy routine or
 * hides the body, depending on CheckLogic. Highlight, Select and Deselect then change only the
 * look, and PanelToShow supplies the template for the tab's page. ToggleSaveRows swaps two rows of
 * tabs between the x positions that Setup may have read from the layout.
 */
#include "src/flow/PanelTab.h"

#include "src/flow/SceneManager.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/ConditionalItemCodec.h"
#include "src/state/LanguageManager.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace game {
namespace {

// The width the text draws at now, in world units.
float DrawnWidth(const TazzleText& text) {
    const auto& mesh = text.GetMesh();
    if (!mesh) {
        return 0;
    }
    // Mesh bounds are in the text's own units, so the world scale converts them; SetText divides
    // by the parent's scale to get back.
    return mesh->Bounds().width * text.GetObject().LossyScale().x;
}

} // namespace

void PanelTab::Register() {
    engine::RegisterComponent<PanelTab>("PanelTab")
        .Field("label", &PanelTab::label)
        .Field("tab", &PanelTab::tab)
        .Field("text", &PanelTab::text)
        .Field("jewel", &PanelTab::jewel)
        .Field("highlightAnim", &PanelTab::highlightAnim)
        .Field("selectedAnim", &PanelTab::selectedAnim)
        .Field("stopAnim", &PanelTab::stopAnim)
        .Field("unselectedColor", &PanelTab::unselectedColor)
        .Field("selectedColor", &PanelTab::selectedColor)
        .Field("deployOffset", &PanelTab::deployOffset)
        .Field("animTime", &PanelTab::animTime)
        .Field("panel", &PanelTab::panel)
        .Field("consolePanel", &PanelTab::consolePanel)
        .Field("JPpanel", &PanelTab::JPpanel)
        .Field("conditionals", &PanelTab::conditionals)
        .Field("hideOnExpoDemo", &PanelTab::hideOnExpoDemo)
        .Field("MobileSaveButtons", &PanelTab::MobileSaveButtons)
        .Field("SaveButton", &PanelTab::SaveButton)
        .Field("BackButton", &PanelTab::BackButton)
        .Field("NormalTabs", &PanelTab::NormalTabs)
        .Field("SavesTabs", &PanelTab::SavesTabs)
        .Field("OffScreenX", &PanelTab::OffScreenX)
        .Field("OnScreenX", &PanelTab::OnScreenX);
}

void PanelTab::Setup() {
    SetText();
    if (!consolePanel.Empty()) {
        panel = consolePanel;
    }
    // The rows' resting places are read from the first tab of each list, before this tab's own
    // slide starts. With either list empty or its first entry null, the layout's OffScreenX and
    // OnScreenX stay in force.
    if (MobileSaveButtons && !NormalTabs.empty() && !SavesTabs.empty() && NormalTabs.front() != nullptr &&
        SavesTabs.front() != nullptr) {
        OffScreenX = SavesTabs.front()->GetObject().LocalPosition().x;
        OnScreenX = NormalTabs.front()->GetObject().LocalPosition().x;
    }
    if (CheckLogic()) {
        StartRoutine(Deploy());
    } else if (engine::Object* body = tab != nullptr ? tab : &GetObject()) {
        // A hidden tab stays out of sight: it would otherwise stand half out from under the panels.
        body->SetActive(false);
    }
}

// Rewrites the label key for the current build, then draws it. The order matters: "@QUIT@" may
// already have become "WARP" by the last test, which therefore accepts both. The new key replaces
// the field, so a later call starts from it.
void PanelTab::SetText() {
    const SceneManager& director = SceneManager::Instance();
    if (director.WarpEnabled && label == "@QUIT@") {
        label = "WARP";
    }
    if (director.ExpoDemo && label == "@NEW_GAME@") {
        label = "@PLAYDEMO@";
    }
    if (director.ExpoDemo && !director.ExpoDemoQuitTab) {
        const std::string back = LanguageManager::IsJapanese() ? "戻る" : "BACK";
        if (label == "@QUIT@" || label == "WARP" || label == back) {
            label = "@OPENING@";
        }
    }
    if (text == nullptr) {
        return;
    }
    // Must be measured before the text changes, as the shift below needs the old width.
    const float before = DrawnWidth(*text);
    text->SetText(LanguageManager::Check(label));
    const float after = DrawnWidth(*text);
    engine::Object& object = text->GetObject();
    // The label's right edge stays put: a longer label grows to the left. The move is in the parent's
    // units, the widths in world units.
    const float parentScale = object.Parent() != nullptr ? object.Parent()->LossyScale().x : 1.0f;
    // For example, widths of 3 before and 5 after under a parent scale of 2 give (3 - 5) / 2 = -1,
    // one parent unit to the left. A zero parent scale gives no shift instead of a division by
    // zero.
    const float shift = parentScale != 0 ? (before - after) / parentScale : 0;
    object.SetLocalPosition(object.LocalPosition() + engine::Vector3{shift, 0, 0});
    text->SetTintColor(unselectedColor);
}

// The conditionals are joined by "and": the first that fails hides the tab, and an empty list
// shows it.
bool PanelTab::CheckLogic() {
    const bool expoDemo = SceneManager::Instance().ExpoDemo;
    for (const SetOnConditional::ConditionalItem& item : conditionals) {
        if (hideOnExpoDemo && expoDemo) {
            return false;
        }
        if (!item.EvaluatesTo()) {
            return false;
        }
    }
    return true;
}

// Slides the body by deployOffset from wherever it stands at the start, so a second run would move
// it by a further offset.
engine::Routine PanelTab::Deploy() {
    willDeploy = true;
    engine::Object* body = tab != nullptr ? tab : &GetObject();
    const engine::Vector3 target = body->LocalPosition() + engine::Vector3{deployOffset, 0, 0};
    float elapsed = 0;
    while (elapsed < animTime) {
        elapsed += GetTime().Delta();
        const float t = std::min(animTime > 0 ? elapsed / animTime : 1.0f, 1.0f);
        const engine::Vector3 now = body->LocalPosition();
        // Each step covers the fraction t of the distance still left, not of the whole. With
        // animTime 0.5 and frames of 0.1, t is 0.2, 0.4, 0.6, and the remaining distance falls to
        // 0.8, 0.48, then 0.192 of the start.
        body->SetLocalPosition(now + (target - now) * t);
        co_await engine::NextFrame();
    }
    // Sets the exact end position, also when animTime is zero or less and the loop never runs.
    body->SetLocalPosition(target);
    PlayJewel(highlightAnim);
    deployed = true;
}

void PanelTab::Highlight() {
    Tint(selectedColor);
    // While triggered is set, the jewel keeps its current animation and only the tint follows the
    // highlight; Deselect does the same.
    if (!triggered) {
        PlayJewel(highlightAnim);
    }
}

void PanelTab::Select() {
    Tint(selectedColor);
    PlayJewel(selectedAnim);
}

void PanelTab::Deselect() {
    Tint(unselectedColor);
    if (!triggered) {
        PlayJewel(stopAnim);
    }
}

// In the Japanese build JPpanel wins even over a consolePanel that Setup copied into panel. The
// result refers to this tab's own field, so it must not outlive the tab.
const engine::Asset<engine::Template>& PanelTab::PanelToShow() const {
    if (SceneManager::Instance().JPBuild && !JPpanel.Empty()) {
        return JPpanel;
    }
    return panel;
}

void PanelTab::ToggleSaveRows() {
    if (!MobileSaveButtons) {
        return;
    }
    // Read before the buttons change, since an active SaveButton means the normal row is showing.
    // The first call then hides SaveButton, shows BackButton and brings in the saves row; the next
    // call reverses all of it.
    const bool toSaves = SaveButton != nullptr && SaveButton->ActiveSelf();
    if (SaveButton != nullptr) {
        SaveButton->SetActive(!toSaves);
    }
    if (BackButton != nullptr) {
        BackButton->SetActive(toSaves);
    }
    const auto place = [](const std::vector<PanelTab*>& tabs, float x) {
        for (PanelTab* each : tabs) {
            if (each == nullptr) {
                continue;
            }
            engine::Object& object = each->GetObject();
            const engine::Vector3 at = object.LocalPosition();
            // Only x changes, so each tab keeps its own height and depth in the row.
            object.SetLocalPosition({x, at.y, at.z});
        }
    };
    place(NormalTabs, toSaves ? OffScreenX : OnScreenX);
    place(SavesTabs, toSaves ? OnScreenX : OffScreenX);
}

void PanelTab::PlayJewel(const std::string& animation) {
    if (jewel != nullptr && !animation.empty()) {
        jewel->PlayNamedAnimation(animation);
    }
}

void PanelTab::Tint(engine::Color color) {
    if (text != nullptr) {
        text->SetTintColor(color);
    }
}

} // namespace game
