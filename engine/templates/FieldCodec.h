// How template field values are read from JSON and set on components, one codec per C++ type.
//
// Supported field types: bool, integers, char32_t (a one-character text), floats, enums (as integers),
// std::string, Vector2, Vector3, Vector4, Color, Asset<T> (a resource path), Object* and pointers to
// component types (a path to an object of the same template) or Ref<T> to either, records (structs that
// describe their fields, see RecordTable), and std::vector and std::map<std::string, ...> of any of these. A
// codec turns JSON into a Recipe at load time (all checking happens there) and a Recipe into the member's
// value for each copy, where references are resolved in the copy.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/platform/Result.h"
#include "engine/resources/Asset.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentType;
class Resources;

// A reference from a field to another object of the same template, by the path written in the
// file; the parser turns the path into child indices once the whole file is read.
//
// A component reference may also be written {"object": path, "component": n}: the component at
// position n of that object's component list, for objects that carry several components of one
// type (a target's behaviours that point at each other).
struct TemplateRef {
    std::string text;
    std::vector<int> indices; // from the template root (a scene file: the first is the root index)
    int component = -1;       // position in the object's component list; -1: the first of the type
};

// Reading one template file: where we are (for error texts) and the references still to check.
class FieldParseContext {
public:
    struct PendingRef {
        std::shared_ptr<TemplateRef> ref;
        std::string jsonPath;
        std::string wantedType; // empty for an object reference
        std::function<bool(const ComponentType&)> accepts;
    };

    FieldParseContext(std::string file, const Resources* resources)
        : file(std::move(file)), resources(resources) {}

    const std::string& File() const { return file; }
    const Resources* GetResources() const { return resources; }
    // The JSON Pointer of the value being read, e.g. "/children/0/components/1/speed".
    std::string JsonPath() const;
    void Push(std::string key) { path.push_back(std::move(key)); }
    void Push(std::size_t index) { path.push_back(std::to_string(index)); }
    void Pop() { path.pop_back(); }
    // "file: /json/path: what"
    Failure Fail(const std::string& what) const {
        return engine::Fail(file + ": " + JsonPath() + ": " + what);
    }

    std::shared_ptr<TemplateRef> AddReference(std::string text, std::string wantedType,
                                              std::function<bool(const ComponentType&)> accepts);
    std::vector<PendingRef>& PendingRefs() { return pending; }

private:
    std::string file;
    const Resources* resources;
    std::vector<std::string> path;
    std::vector<PendingRef> pending;
};

// Resolves references for one new copy of a template.
class InstanceRefs {
public:
    explicit InstanceRefs(Object* root) : root(root) {}
    explicit InstanceRefs(const std::vector<Object*>* sceneRoots) : sceneRoots(sceneRoots) {}
    Object* Resolve(const TemplateRef& ref) const;

private:
    Object* root = nullptr;
    const std::vector<Object*>* sceneRoots = nullptr;
};

// Originals to copies, for Instantiate of a live object.
struct RemapTable {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
};

namespace detail {

// Reads [a, b, ...] with between minCount and maxCount numbers into out (missing ones keep theirs).
Status ReadNumbers(const nlohmann::json& j, FieldParseContext& c, float* out, std::size_t minCount,
                   std::size_t maxCount);
Result<std::string> CheckAssetPath(const std::string& path, std::type_index type, FieldParseContext& c);
Result<std::shared_ptr<TemplateRef>> ParseReference(const nlohmann::json& j, FieldParseContext& c,
                                                    std::string wantedType,
                                                    std::function<bool(const ComponentType&)> accepts);
// Whether instances of the type pass the test (checked on the type's prototype).
bool TypeIsA(const ComponentType& type, const std::function<bool(const Component&)>& test);
// The registered component type name, else the class name without namespaces, for error texts.
std::string ComponentLabel(const std::type_info& type);

} // namespace detail

template <class M, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(M) == 0, "this member type cannot be a template field");
};

// Values that are copied as they are.
template <class M>
struct PlainCodec {
    using Recipe = M;
    static M Make(const Recipe& recipe, const InstanceRefs&) { return recipe; }
    static M Remap(const M& value, const RemapTable&) { return value; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static Result<bool> Parse(const nlohmann::json& j, FieldParseContext& c) {
        if (!j.is_boolean()) {
            return c.Fail("expected true or false");
        }
        return j.get<bool>();
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> : PlainCodec<M> {
    static Result<M> Parse(const nlohmann::json& j, FieldParseContext& c) {
        if (!j.is_number()) {
            return c.Fail("expected a whole number");
        }
        const double v = j.get<double>();
        if (v != std::floor(v) || v < static_cast<double>(std::numeric_limits<M>::lowest()) ||
            v > static_cast<double>(std::numeric_limits<M>::max())) {
            return c.Fail("expected a whole number in range");
        }
        return j.is_number_float() ? static_cast<M>(v) : j.get<M>();
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> : PlainCodec<M> {
    static Result<M> Parse(const nlohmann::json& j, FieldParseContext& c) {
        if (!j.is_number()) {
            return c.Fail("expected a number");
        }
        return j.get<M>();
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> : PlainCodec<M> {
    static Result<M> Parse(const nlohmann::json& j, FieldParseContext& c) {
        using U = std::underlying_type_t<M>;
        auto number = FieldCodec<U>::Parse(j, c);
        if (!number) {
            return std::move(number).TakeFailure();
        }
        return static_cast<M>(number.Value());
    }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static Result<std::string> Parse(const nlohmann::json& j, FieldParseContext& c) {
        if (!j.is_string()) {
            return c.Fail("expected a text");
        }
        return j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vector2> : PlainCodec<Vector2> {
    static Result<Vector2> Parse(const nlohmann::json& j, FieldParseContext& c) {
        float v[2] = {0, 0};
        if (auto s = detail::ReadNumbers(j, c, v, 2, 2); !s) {
            return std::move(s).TakeFailure();
        }
        return Vector2{v[0], v[1]};
    }
};

// [x, y] or [x, y, z]; z is 0 when left out.
template <>
struct FieldCodec<Vector3> : PlainCodec<Vector3> {
    static Result<Vector3> Parse(const nlohmann::json& j, FieldParseContext& c) {
        float v[3] = {0, 0, 0};
        if (auto s = detail::ReadNumbers(j, c, v, 2, 3); !s) {
            return std::move(s).TakeFailure();
        }
        return Vector3{v[0], v[1], v[2]};
    }
};

template <>
struct FieldCodec<Vector4> : PlainCodec<Vector4> {
    static Result<Vector4> Parse(const nlohmann::json& j, FieldParseContext& c) {
        float v[4] = {0, 0, 0, 0};
        if (auto s = detail::ReadNumbers(j, c, v, 4, 4); !s) {
            return std::move(s).TakeFailure();
        }
        return Vector4{v[0], v[1], v[2], v[3]};
    }
};

// [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static Result<Color> Parse(const nlohmann::json& j, FieldParseContext& c);
};

// A resource path; it must be allowed and name an existing asset of the kind.
template <class T>
struct FieldCodec<Asset<T>> : PlainCodec<Asset<T>> {
    static Result<Asset<T>> Parse(const nlohmann::json& j, FieldParseContext& c) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            return Asset<T>();
        }
        if (!j.is_string()) {
            return c.Fail("expected a resource path");
        }
        auto checked = detail::CheckAssetPath(j.get<std::string>(), typeid(T), c);
        if (!checked) {
            return std::move(checked).TakeFailure();
        }
        return Asset<T>(std::move(checked).Value());
    }
};

// A path to an object of the same template: "" is the template root, "A/B" a path of child
// names below it (in a scene file the first name is a root object); null for none.
template <>
struct FieldCodec<Object*> {
    using Recipe = std::shared_ptr<TemplateRef>;
    static Result<Recipe> Parse(const nlohmann::json& j, FieldParseContext& c) {
        return detail::ParseReference(j, c, {}, {});
    }
    static Object* Make(const Recipe& recipe, const InstanceRefs& refs) {
        return recipe ? refs.Resolve(*recipe) : nullptr;
    }
    static Object* Remap(Object* value, const RemapTable& map) {
        auto it = map.objects.find(value);
        return it == map.objects.end() ? value : it->second;
    }
};

// The same path form, naming the object whose first component of type T is meant.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    using Recipe = std::shared_ptr<TemplateRef>;
    static Result<Recipe> Parse(const nlohmann::json& j, FieldParseContext& c) {
        return detail::ParseReference(j, c, detail::ComponentLabel(typeid(T)), [](const ComponentType& type) {
            return detail::TypeIsA(type,
                                   [](const Component& p) { return dynamic_cast<const T*>(&p) != nullptr; });
        });
    }
    static T* Make(const Recipe& recipe, const InstanceRefs& refs) {
        Object* object = recipe ? refs.Resolve(*recipe) : nullptr;
        if (object == nullptr) {
            return nullptr;
        }
        if (recipe->component >= 0) {
            const auto& components = object->Components();
            const auto at = static_cast<std::size_t>(recipe->component);
            return at < components.size() ? dynamic_cast<T*>(components[at].get()) : nullptr;
        }
        return object->GetComponent<T>();
    }
    static T* Remap(T* value, const RemapTable& map) {
        auto it = map.components.find(value);
        return it == map.components.end() ? value : static_cast<T*>(it->second);
    }
};

// A weak reference (Ref.h) to an object or component, written as the same path as a pointer; it reads
// as null once its target is destroyed.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_same_v<T, Object> || std::is_base_of_v<Component, T>>> {
    using Recipe = typename FieldCodec<T*>::Recipe;
    static Result<Recipe> Parse(const nlohmann::json& j, FieldParseContext& c) {
        return FieldCodec<T*>::Parse(j, c);
    }
    static Ref<T> Make(const Recipe& recipe, const InstanceRefs& refs) {
        return Ref<T>(FieldCodec<T*>::Make(recipe, refs));
    }
    static Ref<T> Remap(const Ref<T>& value, const RemapTable& map) {
        return Ref<T>(FieldCodec<T*>::Remap(value.Get(), map));
    }
};

// One character, written as a text of exactly one character ("▼").
template <>
struct FieldCodec<char32_t> : PlainCodec<char32_t> {
    static Result<char32_t> Parse(const nlohmann::json& j, FieldParseContext& c);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    using Recipe = std::vector<typename FieldCodec<E>::Recipe>;
    static Result<Recipe> Parse(const nlohmann::json& j, FieldParseContext& c) {
        if (!j.is_array()) {
            return c.Fail("expected a list");
        }
        Recipe recipe;
        recipe.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            c.Push(i);
            auto element = FieldCodec<E>::Parse(j[i], c);
            c.Pop();
            if (!element) {
                return std::move(element).TakeFailure();
            }
            recipe.push_back(std::move(element).Value());
        }
        return recipe;
    }
    static std::vector<E> Make(const Recipe& recipe, const InstanceRefs& refs) {
        std::vector<E> values;
        values.reserve(recipe.size());
        for (const auto& element : recipe) {
            values.push_back(FieldCodec<E>::Make(element, refs));
        }
        return values;
    }
    static std::vector<E> Remap(const std::vector<E>& value, const RemapTable& map) {
        std::vector<E> values;
        values.reserve(value.size());
        for (const auto& element : value) {
            values.push_back(FieldCodec<E>::Remap(element, map));
        }
        return values;
    }
};

// A JSON object whose keys are texts: {"look": [...], "use": [...]}.
template <class V>
struct FieldCodec<std::map<std::string, V>> {
    using Recipe = std::map<std::string, typename FieldCodec<V>::Recipe>;
    static Result<Recipe> Parse(const nlohmann::json& j, FieldParseContext& c) {
        if (!j.is_object()) {
            return c.Fail("expected an object of named values");
        }
        Recipe recipe;
        for (auto it = j.begin(); it != j.end(); ++it) {
            c.Push(it.key());
            auto element = FieldCodec<V>::Parse(it.value(), c);
            c.Pop();
            if (!element) {
                return std::move(element).TakeFailure();
            }
            recipe.emplace(it.key(), std::move(element).Value());
        }
        return recipe;
    }
    static std::map<std::string, V> Make(const Recipe& recipe, const InstanceRefs& refs) {
        std::map<std::string, V> values;
        for (const auto& [key, element] : recipe) {
            values.emplace(key, FieldCodec<V>::Make(element, refs));
        }
        return values;
    }
    static std::map<std::string, V> Remap(const std::map<std::string, V>& value, const RemapTable& map) {
        std::map<std::string, V> values;
        for (const auto& [key, element] : value) {
            values.emplace(key, FieldCodec<V>::Remap(element, map));
        }
        return values;
    }
};

// The fields of a record: a plain struct that templates fill from a JSON object, such as one entry
// of a list. The struct describes itself once:
//
//   struct ConditionalItem {
//       std::string variable;
//       int comparison = 0;
//       static void DescribeFields(engine::RecordTable<ConditionalItem>& t) {
//           t.Field("variable", &ConditionalItem::variable).Field("comparison",
//           &ConditionalItem::comparison);
//       }
//   };
//
// Keys left out keep the struct's defaults; unknown keys are errors.
template <class S>
class RecordTable {
public:
    using Setter = std::function<void(S&, const InstanceRefs&)>;
    struct Entry {
        std::string name;
        std::function<Result<Setter>(const nlohmann::json&, FieldParseContext&)> parse;
        std::function<void(S& to, const S& from, const RemapTable&)> remap;
    };

    template <class M>
    RecordTable& Field(std::string name, M S::*member) {
        Entry entry;
        entry.name = std::move(name);
        entry.parse = [member](const nlohmann::json& j, FieldParseContext& c) -> Result<Setter> {
            auto recipe = FieldCodec<M>::Parse(j, c);
            if (!recipe) {
                return std::move(recipe).TakeFailure();
            }
            return Setter([member, r = std::move(recipe).Value()](S& s, const InstanceRefs& refs) {
                s.*member = FieldCodec<M>::Make(r, refs);
            });
        };
        entry.remap = [member](S& to, const S& from, const RemapTable& map) {
            to.*member = FieldCodec<M>::Remap(from.*member, map);
        };
        entries.push_back(std::move(entry));
        return *this;
    }
    const Entry* Find(std::string_view name) const {
        for (const Entry& entry : entries) {
            if (entry.name == name) {
                return &entry;
            }
        }
        return nullptr;
    }
    const std::vector<Entry>& Entries() const { return entries; }

    // The table of S, described once (safe from the loading thread).
    static const RecordTable& Of() {
        static const RecordTable table = [] {
            RecordTable t;
            S::DescribeFields(t);
            return t;
        }();
        return table;
    }

private:
    std::vector<Entry> entries;
};

// (`S{}` rather than std::is_default_constructible: clang caches that trait as false when a container
// member asks it while the enclosing class of a nested record is still incomplete.)
template <class S>
concept TemplateRecord = std::is_class_v<S> && requires(RecordTable<S>& t) {
    S{};
    S::DescribeFields(t);
};

template <class S>
struct FieldCodec<S, std::enable_if_t<TemplateRecord<S>>> {
    using Recipe = std::vector<typename RecordTable<S>::Setter>;
    static Result<Recipe> Parse(const nlohmann::json& j, FieldParseContext& c) {
        if (!j.is_object()) {
            return c.Fail("expected an object");
        }
        const RecordTable<S>& table = RecordTable<S>::Of();
        Recipe recipe;
        for (auto it = j.begin(); it != j.end(); ++it) {
            c.Push(it.key());
            const auto* entry = table.Find(it.key());
            if (!entry) {
                auto error = c.Fail("no field \"" + it.key() + "\" here");
                c.Pop();
                return error;
            }
            auto setter = entry->parse(it.value(), c);
            c.Pop();
            if (!setter) {
                return std::move(setter).TakeFailure();
            }
            recipe.push_back(std::move(setter).Value());
        }
        return recipe;
    }
    static S Make(const Recipe& recipe, const InstanceRefs& refs) {
        S value{};
        for (const auto& setter : recipe) {
            setter(value, refs);
        }
        return value;
    }
    static S Remap(const S& value, const RemapTable& map) {
        S copy = value;
        for (const auto& entry : RecordTable<S>::Of().Entries()) {
            entry.remap(copy, value, map);
        }
        return copy;
    }
};

} // namespace engine
