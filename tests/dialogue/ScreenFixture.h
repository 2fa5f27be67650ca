// The command fixture over the built demo content (screen templates and their sprite sheets), with
// a GUI root whose offset the screens take, for the tags that open screens.
#pragma once

#include "tests/dialogue/CommandFixture.h"

#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/Game.h"
#include "src/puzzles/MaintenanceChase.h"
#include "src/ui/MenuManager.h"

#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace commandtest {

class ScreenFixture : public CommandFixture {
protected:
    ScreenFixture() {
        const char* contentDir = std::getenv("VYN_TEST_CONTENT");
        if (contentDir == nullptr) {
            ADD_FAILURE() << "VYN_TEST_CONTENT names the built content folder";
            return;
        }
        game::MaintenanceChase::ResetForTests();
        engine::RegisterRenderTypes();
        game::RegisterComponents();
        builtContent = std::make_unique<engine::Resources>(contentDir);
        previous = engine::Resources::CurrentOrNull();
        engine::Resources::SetCurrent(builtContent.get());
        stage = stepper.Scene().CreateObject("Stage");
        engine::Object* guiObject = stepper.Scene().CreateObject("GUI", stage);
        gui = guiObject->AddComponent<game::GUIObjects>();
        gui->offset = {4.6f, -3.2f};
        game::SceneManager::Instance().TakeGuiPieces(gui);
        stepper.Step();
    }
    ~ScreenFixture() override {
        game::MaintenanceChase::ResetForTests();
        if (builtContent) {
            engine::Resources::SetCurrent(previous);
        }
    }

    // The dialogue request made since the last call, or none; each call forgets it.
    struct Request {
        std::string file;
        std::string node;
        bool pushMenu = false;
        bool noUpdate = true;
        bool rollover = true;
    };
    std::optional<Request> LastRequest() const {
        const auto& last = director->LastDialogRequest();
        if (!last) {
            return std::nullopt;
        }
        return Request{last->file, last->node, last->pushMenu, last->noUpdate, last->rollover};
    }
    // The request an outcome callback issues: the file and node, push-menu on, the other two off.
    void ExpectOutcome(const std::function<void()>& outcome, const std::string& file,
                       const std::string& node) {
        ASSERT_TRUE(outcome) << node << " is unbound";
        outcome();
        const auto request = LastRequest();
        ASSERT_TRUE(request) << node;
        EXPECT_EQ(request->file, file);
        EXPECT_EQ(request->node, node);
        EXPECT_TRUE(request->pushMenu) << node;
        EXPECT_FALSE(request->noUpdate) << node;
        EXPECT_FALSE(request->rollover) << node;
    }

    std::unique_ptr<engine::Resources> builtContent;
    engine::Resources* previous = nullptr;
    engine::Object* stage = nullptr;
    game::GUIObjects* gui = nullptr;
};

} // namespace commandtest
