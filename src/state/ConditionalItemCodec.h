// How a condition on a script variable is written in a template: {"variable": "$ach_x", "eval": "GTE",
// "value": "10"}, the comparison by name or by its number (0 to 5). Every component with conditions
// (achievements, conditional activation) reads them through this one codec.
#pragma once

#include "engine/templates/FieldCodec.h"
#include "src/state/SetOnConditional.h"

#include <array>
#include <string_view>

namespace engine {

template <>
struct FieldCodec<game::SetOnConditional::ConditionalItem>
    : PlainCodec<game::SetOnConditional::ConditionalItem> {
    using Item = game::SetOnConditional::ConditionalItem;

    static Result<Item> Parse(const nlohmann::json& j, FieldParseContext& c) {
        static constexpr std::array<std::string_view, 6> names = {"EQ", "NEQ", "LT", "LTE", "GT", "GTE"};
        if (!j.is_object()) {
            return c.Fail("expected a condition {\"variable\", \"eval\", \"value\"}");
        }
        Item item;
        for (const auto& [key, value] : j.items()) {
            if (key == "variable" || key == "value") {
                if (!value.is_string()) {
                    return c.Fail(key + ": expected a text");
                }
                (key == "variable" ? item.variable : item.value) = value.get<std::string>();
            } else if (key == "eval") {
                int index = -1;
                if (value.is_number_integer()) {
                    index = value.get<int>();
                } else if (value.is_string()) {
                    for (std::size_t i = 0; i < names.size(); ++i) {
                        if (value.get<std::string>() == names[i]) {
                            index = static_cast<int>(i);
                        }
                    }
                }
                if (index < 0 || index >= static_cast<int>(names.size())) {
                    return c.Fail("eval: expected EQ, NEQ, LT, LTE, GT or GTE (or 0 to 5)");
                }
                item.eval = static_cast<Item::Evaluator>(index);
            } else {
                return c.Fail("unknown condition field " + key);
            }
        }
        if (item.variable.empty()) {
            return c.Fail("a condition needs a variable");
        }
        return item;
    }
};

} // namespace engine
