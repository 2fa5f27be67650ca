// The command fixture with the mini-game screens' templates and a dialogue file of outcome nodes
// in its content, a GUI root (targets register only under one), and the request log read back.
#pragma once

#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/minigames/GlyphWidget.h"
#include "src/minigames/Target.h"
#include "src/minigames/TargetManager.h"
#include "src/minigames/ZapWidget.h"
#include "src/render/RenderComponents.h"
#include "src/ui/Menu.h"
#include "src/ui/SetMenu.h"
#include "tests/dialogue/CommandFixture.h"

#include "engine/render/RenderTypes.h"

#include <string>

namespace commandtest {

// Every outcome node the tags below name.
inline constexpr const char* kOutcomeDialog = R"(:: Root
Games.
:: Start
Start.
:: Won
Won.
:: Right
Right.
:: Wrong
Wrong.
:: Late
Late.
:: Clear
Clear.
:: Hit
Hit.
:: Kill
Kill.
:: Fire
Fire.
:: TargetHit
Target hit.
)";

class GamesFixture : public CommandFixture {
protected:
    GamesFixture() {
        engine::RegisterRenderTypes();
        game::RegisterRenderComponents();
        game::Menu::Register();
        game::SetMenu::Register();
        game::GlyphWidget::Register();
        game::ZapWidget::Register();
        game::Target::Register();
        content.Write("Dialogs/en/Games.txt", kOutcomeDialog);
        content.Write("Glyph.json", R"({"name": "Glyph", "components": [{"type": "TazzleSprite"}]})");
        content.Write("GlyphWidget.json",
                      R"({"name": "GlyphWidget", "components": [{"type": "GlyphWidget", "totalTime": 5}]})");
        // Three cells side by side, 24 units wide, the middle one the centre.
        content.Write("Menus/ZapGrid.json", R"({"name": "ZapGrid",
            "components": [{"type": "ZapWidget", "reticle": "Reticle",
                "cells": [{"sprite": "Cells/left"}, {"sprite": "Cells/center"}, {"sprite": "Cells/right"}]}],
            "children": [
                {"name": "Cells", "children": [
                    {"name": "left", "position": [-24, 0],
                     "components": [{"type": "TazzleSprite", "pixelSizeX": 24, "pixelSizeY": 24}]},
                    {"name": "center", "position": [0, 0],
                     "components": [{"type": "TazzleSprite", "pixelSizeX": 24, "pixelSizeY": 24}]},
                    {"name": "right", "position": [24, 0],
                     "components": [{"type": "TazzleSprite", "pixelSizeX": 24, "pixelSizeY": 24}]}]},
                {"name": "Reticle", "active": false}]})");
        gui = stepper.Scene().CreateObject("GUI")->AddComponent<game::GUIObjects>();
        game::SceneManager::Instance().TakeGuiPieces(gui);
        stepper.Step();
    }
    ~GamesFixture() override { game::TargetManager::Instance().Clear(true); }

    // How many dialogue requests asked for that node of the outcome file.
    int Requests(const std::string& node) const {
        return log.Count("--- dialogue request Games node " + node);
    }
    // The last request is the mini-games' outcome request for that node.
    void ExpectOutcomeRequest(const std::string& node) const {
        const auto& request = director->LastDialogRequest();
        ASSERT_TRUE(request) << node;
        EXPECT_EQ(request->file, "Games");
        EXPECT_EQ(request->node, node);
        EXPECT_EQ(request->prepend, "");
        EXPECT_TRUE(request->pushMenu);
        EXPECT_FALSE(request->noUpdate);
        EXPECT_FALSE(request->rollover);
    }
    // A set object that the shooting grid can strike: a target at the position.
    game::Target* SetTarget(const std::string& name, engine::Vector3 position) {
        engine::Object* object = SetObject(name);
        object->SetLocalPosition(position);
        return object->AddComponent<game::Target>();
    }

    game::GUIObjects* gui = nullptr;
};

} // namespace commandtest
