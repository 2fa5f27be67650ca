// An author's watcher of script variables: every frame it logs each watched variable whose text
// changed since the last frame, and writes a prepared value once when asked to.
#pragma once

#include "engine/core/Component.h"
#include "engine/templates/FieldCodec.h"

#include <string>
#include <vector>

namespace game {

class MonitorVariables : public engine::Component {
public:
    struct VariableCheck {
        std::string Variable;
        // The text last seen; a change from it is logged. The first frame compares with the authored text.
        std::string Value;
        std::string NewValue;
        // Writes NewValue under Variable (forced) on the next frame, once.
        bool Set = false;

        static void DescribeFields(engine::RecordTable<VariableCheck>& t) {
            t.Field("Variable", &VariableCheck::Variable)
                .Field("Value", &VariableCheck::Value)
                .Field("NewValue", &VariableCheck::NewValue)
                .Field("Set", &VariableCheck::Set);
        }
    };

    std::vector<VariableCheck> check;

    // Template type "MonitorVariables": "check", a list of {"Variable", "Value", "NewValue", "Set"}.
    static void Register();

protected:
    void Update() override;
};

} // namespace game
