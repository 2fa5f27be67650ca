// Test double: the stage a set load needs, on a test's own content folder. The camera with its scene
// root first and "OverlayRoot/TransitionOverlay" after it, and small templates: the four GUI
// layouts (a GUIObjects root with a text menu and, when asked, a dialogue box) and sets of tagged
// objects written as the test needs them.
#pragma once

#include "src/render/TazzleSprite.h"
#include "tests/support/TempContent.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <string>
#include <string_view>

namespace test {

class SetStage {
public:
    explicit SetStage(engine::Scene& scene) {
        engine::Object* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->AddComponent<engine::Camera>();
        sceneRoot = scene.CreateObject("SceneRoot", cameraObject);
        engine::Object* overlayRoot = scene.CreateObject("OverlayRoot", cameraObject);
        overlay = scene.CreateObject("TransitionOverlay", overlayRoot)->AddComponent<game::TazzleSprite>();
        for (const char* layout : {"DefaultGUILeft", "DefaultGUIRight", "JPGUILeft", "JPGUIRight"}) {
            WriteGui(layout, "");
        }
    }

    // A GUI layout: extraComponents are more GUIObjects fields (JSON, each after a ","),
    // extraChildren more children of the root (JSON, each after a ",").
    void WriteGui(std::string_view layout, std::string_view extraComponents,
                  std::string_view extraChildren = "") {
        content.Write("GUIs/" + std::string(layout) + ".json", R"({"name": ")" + std::string(layout) +
                                                                   R"(", "components": [{"type": "GUIObjects",
                          "textMenu": "TextMenu")" + std::string(extraComponents) +
                                                                   R"(}],
                          "children": [{"name": "TextMenu", "components": [{"type": "TazzleText"},
                          {"type": "TextMenu"}]})" + std::string(extraChildren) +
                                                                   "]}");
    }
    // A set template "Sets/" + name whose root holds the given children (JSON objects, "," between).
    void WriteSet(std::string_view name, std::string_view children) {
        content.Write("Sets/" + std::string(name) + ".json", R"({"name": ")" + std::string(name) +
                                                                 R"(", "children": [)" +
                                                                 std::string(children) + "]}");
    }
    // The set's setup script in that language folder.
    void WriteSetup(std::string_view set, std::string_view text, std::string_view language = "en") {
        content.Write("Dialogs/" + std::string(language) + "/" + std::string(set) + "/setup.txt", text);
    }

    TempContent content;
    engine::Object* sceneRoot = nullptr;
    game::TazzleSprite* overlay = nullptr;
};

} // namespace test
