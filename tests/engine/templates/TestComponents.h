// Component types that the template tests register and read back.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/resources/Asset.h"
#include "engine/resources/TextAsset.h"

#include <string>
#include <vector>

namespace test {

enum class Mode { Off = 0, Slow = 1, Fast = 2 };

class Widget : public engine::Component {
public:
    float speed = 0;
    int count = 0;
    bool visible = false;
    std::string label;
    engine::Vector2 size;
    engine::Vector3 offset;
    engine::Color tint;
    std::vector<std::string> lines;
    std::vector<int> numbers;
    Mode mode = Mode::Off;
    engine::Object* target = nullptr;
    Widget* partner = nullptr;
    std::vector<engine::Object*> items;
    engine::Asset<engine::TextAsset> script;

    // Creation calls are written here while a test points it at its journal.
    static std::vector<std::string>* sharedJournal;

    void Awake() override { Write("Awake " + label + " speed=" + std::to_string(static_cast<int>(speed))); }
    void OnEnable() override { Write("OnEnable " + label); }
    void Start() override { Write("Start " + label); }

private:
    void Write(const std::string& line) {
        if (sharedJournal) {
            sharedJournal->push_back(line);
        }
    }
};

class Plain : public engine::Component {};

// Registers Widget as "TestWidget" and Plain as "TestPlain" (once; later calls find them).
void RegisterTestComponents();

} // namespace test
