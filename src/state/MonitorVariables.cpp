/*
 * Polls the script store for each listed variable, keeping the last seen text in the entry itself,
 * and registers the component so templates can fill that list.
 */
#include "src/state/MonitorVariables.h"

#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "src/state/Memory.h"

namespace game {

void MonitorVariables::Update() {
    for (VariableCheck& entry : check) {
        // The store refuses empty keys; an entry without a variable watches nothing.
        if (entry.Variable.empty()) {
            continue;
        }
        const std::string text = Memory::Get(entry.Variable, Memory::UNDEFINED_STRING).Text();
        if (text != entry.Value) {
            engine::Log(entry.Variable + " changed from " + entry.Value + " to " + text);
            entry.Value = text;
        }
        // Runs after the comparison, so a value written here is seen and logged on the next frame.
        if (entry.Set) {
            // Cleared before the write, so a write that throws is not repeated every frame.
            entry.Set = false;
            Memory::Set(entry.Variable, entry.NewValue, true);
        }
    }
}

void MonitorVariables::Register() {
    // Templates refer to these strings, so renaming either one breaks them.
    engine::RegisterComponent<MonitorVariables>("MonitorVariables").Field("check", &MonitorVariables::check);
}

} // namespace game
