// Tag rows as template fields, so that scenes can give a component extra rows of its tag table:
//
//   "userTags": [{"Identifier": "wave", "OnOpen": "Wave", "OnClose": "StopWave",
//                 "IsValid": "CheckTagStringWithParameters"}]
//
// "Identifier" is required and not empty; "OnOpen" and "OnClose" default to none, "IsValid" to
// "CheckTagString". Include this header where such a field is registered.
#pragma once

#include "src/state/Tag.h"

#include "engine/templates/FieldCodec.h"

#include <memory>
#include <string>

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<const game::Tag>> : PlainCodec<std::shared_ptr<const game::Tag>> {
    static Result<std::shared_ptr<const game::Tag>> Parse(const nlohmann::json& j, FieldParseContext& c) {
        if (!j.is_object()) {
            return c.Fail("expected a tag row {\"Identifier\": ..., \"OnOpen\": ...}");
        }
        std::string texts[4] = {"", "", "", std::string(game::TagValidation::STANDARD)};
        static const char* const keys[4] = {"Identifier", "OnOpen", "OnClose", "IsValid"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            int slot = -1;
            for (int k = 0; k < 4; ++k) {
                if (it.key() == keys[k]) {
                    slot = k;
                }
            }
            c.Push(it.key());
            if (slot < 0) {
                auto error = c.Fail("no field \"" + it.key() + "\" in a tag row");
                c.Pop();
                return error;
            }
            if (!it.value().is_string()) {
                auto error = c.Fail("expected a text");
                c.Pop();
                return error;
            }
            c.Pop();
            texts[slot] = it.value().get<std::string>();
        }
        if (texts[0].empty()) {
            return c.Fail("a tag row needs a non-empty \"Identifier\"");
        }
        return std::shared_ptr<const game::Tag>(
            std::make_shared<game::Tag>(texts[0], texts[1], texts[2], texts[3]));
    }
};

} // namespace engine
