// The lines the dialogue box of every shipped GUI layout shows, measured from the layout itself:
// the page fitting and the menus are cut to that count, so a layout whose box grows or shrinks, or
// whose text moves or changes its leading, must change the count with it. Line k of the box's text
// stands k leadings below the text's origin (the top line's foot); a line shows while its foot
// stays on or above the box's bottom edge and its head rises at most half a leading over the box's
// top (the font's top rows are blank).
#include "src/dialogue/DialogPageFit.h"
#include "tests/flow/ContentScripts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const nlohmann::json* Child(const nlohmann::json& object, const std::string& name) {
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) {
            if (child.value("name", "") == name) {
                return &child;
            }
        }
    }
    return nullptr;
}

const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
    if (const auto components = object.find("components");
        components != object.end() && components->is_array()) {
        for (const nlohmann::json& component : *components) {
            if (component.value("type", "") == type) {
                return &component;
            }
        }
    }
    return nullptr;
}

// The lines a text at height `y` above the box's bottom, `leading` apart, shows in a box `height` high.
int LinesShown(int y, int leading, int height) {
    int lines = 0;
    for (int foot = y; foot >= 0; foot -= leading) {
        if (foot + leading <= height + leading / 2) {
            ++lines;
        }
    }
    return lines;
}

TEST(DialogBoxLinesTest, EveryLayoutsDialogueBoxShowsAsManyLinesAsThePagesAndMenusAreCutTo) {
    int boxes = 0;
    for (const auto& entry : fs::directory_iterator(contentcheck::SourceContent() / "GUIs")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const nlohmann::json layout = nlohmann::json::parse(contentcheck::ReadAll(entry.path()));
        const nlohmann::json* box = Child(layout, "DialogBox");
        if (box == nullptr || Component(*box, "Typewriter") == nullptr) {
            continue;
        }
        ++boxes;
        const nlohmann::json* panel = Component(*box, "TazzleSprite");
        ASSERT_NE(panel, nullptr) << entry.path();
        const int height = panel->value("pixelSizeY", 0);
        for (const char* part : {"DialogText", "DialogMenu"}) {
            const nlohmann::json* text = Child(*box, part);
            ASSERT_NE(text, nullptr) << entry.path() << " " << part;
            const nlohmann::json* pixels = Component(*text, "TazzleText");
            ASSERT_NE(pixels, nullptr) << entry.path() << " " << part;
            const int y = text->at("position").at(1).get<int>();
            EXPECT_EQ(LinesShown(y, pixels->value("textLeading", 0), height), game::DialogPageFit::BOX_LINES)
                << entry.path() << " " << part;
        }
    }
    EXPECT_GT(boxes, 0);
}

} // namespace
