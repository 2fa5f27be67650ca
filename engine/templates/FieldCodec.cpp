/*
 * Turns JSON values from templates into typed field values and reports errors through the parse
 * context. Colours, characters, number lists and asset paths are settled while parsing. References
 * to objects are only recorded then, as shared TemplateRef records in the pending list, and
 * InstanceRefs::Resolve later follows their child indices to an object of a particular instance.
 * The indices must therefore be filled in between the two steps.
 */
#include "engine/templates/FieldCodec.h"

#include "engine/resources/ResourcePath.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Hex.h"
#include "engine/text/Utf8.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>

namespace engine {

// Joins the parts as a JSON Pointer, where "~" and "/" inside a key need escapes: the parts "a/b"
// and "c~d" give "/a~1b/c~0d". An empty path is shown as "/".
std::string FieldParseContext::JsonPath() const {
    std::string pointer;
    for (const std::string& part : path) {
        pointer.push_back('/');
        for (const char ch : part) {
            if (ch == '~') {
                pointer += "~0";
            } else if (ch == '/') {
                pointer += "~1";
            } else {
                pointer.push_back(ch);
            }
        }
    }
    return pointer.empty() ? "/" : pointer;
}

std::shared_ptr<TemplateRef>
FieldParseContext::AddReference(std::string text, std::string wantedType,
                                std::function<bool(const ComponentType&)> accepts) {
    auto ref = std::make_shared<TemplateRef>();
    ref->text = std::move(text);
    // The pending entry and the caller share one TemplateRef, so whatever is filled in through the
    // list is seen by the recipe that holds the reference. The JSON path is stored as text because
    // the context's path changes as parsing goes on.
    pending.push_back({ref, JsonPath(), std::move(wantedType), std::move(accepts)});
    return ref;
}

// With sceneRoots set, the first index picks a root and the rest descend: {1, 0, 2} means root 1,
// then Child(0), then Child(2). Without it the walk starts at root and all the indices descend, so
// an empty list means root itself. The walk stops at the first null object.
Object* InstanceRefs::Resolve(const TemplateRef& ref) const {
    Object* object = nullptr;
    std::size_t first = 0;
    if (sceneRoots) {
        if (ref.indices.empty() || ref.indices[0] < 0 ||
            static_cast<std::size_t>(ref.indices[0]) >= sceneRoots->size()) {
            return nullptr;
        }
        object = (*sceneRoots)[static_cast<std::size_t>(ref.indices[0])];
        first = 1;
    } else {
        object = root;
    }
    for (std::size_t i = first; object && i < ref.indices.size(); ++i) {
        object = object->Child(static_cast<std::size_t>(ref.indices[i]));
    }
    return object;
}

namespace detail {

// The caller provides room for maxCount floats. Slots beyond the list's length keep their previous
// values, which lets a caller preset defaults; after a failure some slots may already be
// overwritten.
Status ReadNumbers(const nlohmann::json& j, FieldParseContext& c, float* out, std::size_t minCount,
                   std::size_t maxCount) {
    const std::string expected = minCount == maxCount
                                     ? "expected a list of " + std::to_string(minCount) + " numbers"
                                     : "expected a list of " + std::to_string(minCount) + " to " +
                                           std::to_string(maxCount) + " numbers";
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        return c.Fail(expected);
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            return c.Fail(expected);
        }
        out[i] = j[i].get<float>();
    }
    return Success();
}

Result<std::string> CheckAssetPath(const std::string& path, std::type_index type, FieldParseContext& c) {
    auto normal = NormaliseResourcePath(path);
    if (!normal) {
        return c.Fail("refused resource path \"" + path + "\": " + normal.Error());
    }
    // Without Resources only the form of the path is checked; with them the asset must also exist
    // for the requested type. The normalised path is returned in both cases.
    if (const Resources* resources = c.GetResources()) {
        if (!resources->FindFile(type, normal.Value())) {
            return c.Fail("no asset at \"" + normal.Value() + "\"");
        }
    }
    return std::move(normal).Value();
}

Result<std::shared_ptr<TemplateRef>> ParseReference(const nlohmann::json& j, FieldParseContext& c,
                                                    std::string wantedType,
                                                    std::function<bool(const ComponentType&)> accepts) {
    // null is a valid value meaning no reference: the result succeeds with an empty pointer, and
    // nothing is added to the pending list.
    if (j.is_null()) {
        return std::shared_ptr<TemplateRef>();
    }
    // The object form picks a component by position, so it is accepted only when a component type
    // is wanted. The size test refuses additional keys.
    if (j.is_object() && !wantedType.empty()) {
        const auto object = j.find("object");
        const auto component = j.find("component");
        if (j.size() != 2 || object == j.end() || !object->is_string() || component == j.end() ||
            !component->is_number_unsigned()) {
            return c.Fail("expected {\"object\": path, \"component\": position} naming a component");
        }
        auto ref = c.AddReference(object->get<std::string>(), std::move(wantedType), std::move(accepts));
        // Compared as 64 bits before the conversion to int, so a huge number cannot wrap into a
        // valid position; 1000 is still accepted.
        if (component->get<std::uint64_t>() > 1000) {
            return c.Fail("component position out of range");
        }
        ref->component = component->get<int>();
        return ref;
    }
    if (!j.is_string()) {
        return c.Fail("expected a path to an object of this template");
    }
    return c.AddReference(j.get<std::string>(), std::move(wantedType), std::move(accepts));
}

// Runs the test on the type's prototype, so no live instance is needed. A factory that yields null
// makes the answer false.
bool TypeIsA(const ComponentType& type, const std::function<bool(const Component&)>& test) {
    const Component* prototype = type.Prototype();
    return prototype && test(*prototype);
}

std::string ComponentLabel(const std::type_info& type) {
    if (const ComponentType* registered = ComponentRegistry::Instance().FindByType(type)) {
        return registered->Name();
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The text is copied before the buffer is released, since __cxa_demangle allocates it with
    // malloc. If demangling fails, the raw type name is used.
    std::string text = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const auto colons = text.rfind("::");
    return colons == std::string::npos ? text : text.substr(colons + 2);
}

} // namespace detail

Result<Color> FieldCodec<Color>::Parse(const nlohmann::json& j, FieldParseContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts at 1 and keeps that value for the seven-character form, which fills
            // only three channels.
            float channels[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each round reads the two digits at i + 1 and i + 2, behind the '#'. For "#FF8000" i
            // runs over 0, 2 and 4 and gives 255, 128 and 0, or 1, about 0.502 and 0 after the
            // division.
            for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
                const int high = engine::HexDigit(text[i + 1]);
                const int low = engine::HexDigit(text[i + 2]);
                ok = ok && high >= 0 && low >= 0;
                channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
            }
            if (ok) {
                return Color{channels[0], channels[1], channels[2], channels[3]};
            }
        }
        return c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    float v[4] = {1, 1, 1, 1};
    if (auto s = detail::ReadNumbers(j, c, v, 3, 4); !s) {
        return c.Fail("expected a colour [r, g, b] or [r, g, b, a] from 0 to 1, or \"#RRGGBB\"");
    }
    return Color{v[0], v[1], v[2], v[3]};
}

Result<char32_t> FieldCodec<char32_t>::Parse(const nlohmann::json& j, FieldParseContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // Validity is tested first, so counting and decoding see only well-formed text. One code
        // point is required: a letter followed by a separate combining accent counts as two and is
        // refused.
        if (IsValidUtf8(text) && CountCodePoints(text) == 1) {
            return DecodeUtf8(text, 0).codePoint;
        }
    }
    return c.Fail("expected a text of one character");
}

} // namespace engine
