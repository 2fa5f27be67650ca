// Component types that the template tests register and read back.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/resources/Asset.h"
#include "engine/resources/TextAsset.h"
#include "engine/templates/FieldCodec.h"

#include <map>
#include <string>
#include <vector>

namespace test {

enum class Mode { Off = 0, Slow = 1, Fast = 2 };

// A record, as lists of conditions or catalogue entries are written in templates.
struct Entry {
    std::string id;
    int weight = 1;
    engine::Object* where = nullptr;

    static void DescribeFields(engine::RecordTable<Entry>& table) {
        table.Field("id", &Entry::id).Field("weight", &Entry::weight).Field("where", &Entry::where);
    }
};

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
    std::vector<Entry> entries;
    std::map<std::string, std::vector<std::string>> actions;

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
