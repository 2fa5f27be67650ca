/*
 * Turns the JSON text of a template or scene file into a tree of TemplateNode, giving up at the
 * first error with a message that names the place. Template::Parse loads the document, picks the
 * scene or single-root form and hands each root to one Parser, which recurses through children and
 * components and leaves the checking of values to the field codecs. References are only collected
 * on the way down, in the Parser's context, so ResolveReferences has to run after the last root is
 * read. ErrorLocator comes in only when the library refuses the text for something other than its
 * syntax.
 */
#include "engine/templates/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

namespace engine {

namespace {

using nlohmann::json;

// Deeper trees than this are refused rather than risking the stack on a malformed file.
constexpr int maxDepth = 200;

// Walks the text again once the library refused it for a reason of its own (a number beyond the
// range of a double), only to tell where: the byte and the JSON path of the refused value.
class ErrorLocator final : public json::json_sax_t {
public:
    std::size_t byte = 0;
    std::string Path() const {
        std::string out;
        for (const auto& part : path) {
            out += "/" + part;
        }
        // An empty path means the refused value is the whole document.
        return out.empty() ? "/" : out;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        // Open pushed a slot for this object, so back() exists; each key overwrites the one before
        // it.
        path.back() = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    // The refused value is the next of its list or the value of the last key; the byte is its
    // first, counted from 1 as the library's own errors count.
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception&) override {
        // The refused value gets no callback of its own, so it is counted here; without this the
        // third number of a list would be reported as index 1.
        Value();
        // In {"a":[1,2,1e999]} the position is 15 and the token has 5 bytes, so the byte is 15 - 5
        // + 1 = 11 and the path is /a/2. The min keeps the unsigned subtraction from wrapping.
        byte = position - std::min(position, token.size()) + 1;
        return false;
    }

private:
    // The path holds the place of the value being read: a key, or the next index of a list.
    bool Value() {
        // A top-level value has no container, and in an object key() has already set the place, so
        // only lists need a step here.
        if (!inArray.empty() && inArray.back()) {
            path.back() = std::to_string(++index.back());
        }
        return true;
    }
    bool Open(bool array) {
        // A container is itself a value of its parent, so it has to be counted there before its
        // own entries go on the stacks.
        Value();
        inArray.push_back(array);
        // Value() increments before it writes, so the first element becomes 0.
        index.push_back(-1);
        path.emplace_back(array ? "0" : "");
        return true;
    }
    bool Close() {
        inArray.pop_back();
        index.pop_back();
        path.pop_back();
        return true;
    }

    // Three stacks with one entry per open container; Open and Close keep them the same length.
    // For an object the index entry is unused.
    std::vector<std::string> path;
    std::vector<bool> inArray;
    std::vector<long> index;
};

// Holds the state of reading one file: the context gathers pending references across all roots and
// objectCount runs on over them, so a new file needs a new Parser.
class Parser {
public:
    Parser(std::string file, const Resources* resources) : context(std::move(file), resources) {}

    Result<TemplateNode> ReadNode(const json& j, int depth);
    Status ResolveReferences(const std::vector<TemplateNode>& roots, bool isScene);
    std::size_t objectCount = 0;
    FieldParseContext context;

private:
    Status ReadComponent(const json& j, TemplateComponent& out);
    // Keeps the context's path in step with the recursion: the key is pushed here and popped on
    // every way out, early returns included. A Fail in the return statement still sees the full
    // path, because its text is built before the destructor runs.
    struct Scope {
        FieldParseContext& c;
        template <class K>
        Scope(FieldParseContext& c, K key) : c(c) {
            c.Push(key);
        }
        ~Scope() { c.Pop(); }
    };
};

// Reads one object and, by recursion, the objects below it. Key order in the file has no effect,
// since the library's json iterates an object's keys sorted by name.
Result<TemplateNode> Parser::ReadNode(const json& j, int depth) {
    if (!j.is_object()) {
        return context.Fail("expected an object");
    }
    // A root has depth 0, so depth 200 still passes and 201 is refused.
    if (depth > maxDepth) {
        return context.Fail("objects nested too deep");
    }
    ++objectCount;
    TemplateNode node;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& value = it.value();
        Scope scope(context, key);
        if (key == "name") {
            auto name = FieldCodec<std::string>::Parse(value, context);
            if (!name) {
                return std::move(name).TakeFailure();
            }
            node.name = std::move(name).Value();
        } else if (key == "active") {
            auto active = FieldCodec<bool>::Parse(value, context);
            if (!active) {
                return std::move(active).TakeFailure();
            }
            node.active = active.Value();
        } else if (key == "position") {
            auto position = FieldCodec<Vector3>::Parse(value, context);
            if (!position) {
                return std::move(position).TakeFailure();
            }
            node.position = position.Value();
        } else if (key == "scale") {
            if (value.is_number()) {
                const float s = value.get<float>();
                node.scale = {s, s, s};
            } else {
                // The Vector3 codec would fill a missing z with 0 and flatten the object; here [2,
                // 3] gives {2, 3, 1}, and a plain 2 gives {2, 2, 2}.
                float v[3] = {1, 1, 1};
                if (auto s = detail::ReadNumbers(value, context, v, 2, 3); !s) {
                    return std::move(s).TakeFailure();
                }
                node.scale = {v[0], v[1], v[2]};
            }
        } else if (key == "rotation") {
            auto rotation = FieldCodec<float>::Parse(value, context);
            if (!rotation) {
                return std::move(rotation).TakeFailure();
            }
            node.rotation = rotation.Value();
        } else if (key == "components") {
            if (!value.is_array()) {
                return context.Fail("expected a list of components");
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                Scope element(context, i);
                TemplateComponent component;
                if (auto s = ReadComponent(value[i], component); !s) {
                    return std::move(s).TakeFailure();
                }
                node.components.push_back(std::move(component));
            }
        } else if (key == "children") {
            if (!value.is_array()) {
                return context.Fail("expected a list of objects");
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                Scope element(context, i);
                auto child = ReadNode(value[i], depth + 1);
                if (!child) {
                    return std::move(child).TakeFailure();
                }
                node.children.push_back(std::move(child).Value());
            }
        } else {
            return context.Fail(
                "unknown key \"" + key +
                "\" (an object has name, active, position, scale, rotation, components, children)");
        }
    }
    // Checked after the loop so that a missing name and an empty one are both caught. Reference
    // paths find objects by name and skip empty parts, so an unnamed object could not be reached.
    if (node.name.empty()) {
        return context.Fail("object without a name");
    }
    return node;
}

// Turns the component's keys into setters stored in out.fields; no component is created here. The
// keys "type" and "enabled" are taken before the field lookup, so a component field of either name
// could not be set from a file.
Status Parser::ReadComponent(const json& j, TemplateComponent& out) {
    if (!j.is_object()) {
        return context.Fail("expected a component object with a \"type\"");
    }
    // The type is looked up ahead of the loop because the other keys can only be checked against
    // its fields, and sorted iteration would bring many of them before "type".
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        return context.Fail("component without a \"type\" name");
    }
    const std::string typeName = typeIt->get<std::string>();
    out.type = ComponentRegistry::Instance().Find(typeName);
    if (!out.type) {
        Scope scope(context, "type");
        return context.Fail("unknown component type \"" + typeName + "\"");
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") {
            continue;
        }
        Scope scope(context, key);
        if (key == "enabled") {
            auto enabled = FieldCodec<bool>::Parse(it.value(), context);
            if (!enabled) {
                return std::move(enabled).TakeFailure();
            }
            out.enabled = enabled.Value();
            continue;
        }
        const FieldInfo* field = out.type->FindField(key);
        if (!field) {
            return context.Fail("component type " + typeName + " has no field \"" + key + "\"");
        }
        auto setter = field->parse(it.value(), context);
        if (!setter) {
            return std::move(setter).TakeFailure();
        }
        out.fields.push_back(std::move(setter).Value());
    }
    return Success();
}

// Turns each pending path into child indices and checks that the target has the wanted component.
// The roots must be complete, as a reference may name an object that comes later in the file. The
// TemplateRef is shared, so its other holders see the indices written here.
Status Parser::ResolveReferences(const std::vector<TemplateNode>& roots, bool isScene) {
    for (auto& pending : context.PendingRefs()) {
        // The context has moved on by now, so errors use the JSON path stored with the reference.
        auto fail = [&](const std::string& what) {
            return Fail(context.File() + ": " + pending.jsonPath + ": " + what);
        };
        TemplateRef& ref = *pending.ref;
        // A template path starts at its single root, which must exist, and "" gives that root with
        // no indices. A scene path starts above the roots: "A/B", with A the second root and B its
        // first child, gives {1, 0}.
        const TemplateNode* node = isScene ? nullptr : &roots.front();
        std::string_view path = ref.text;
        ref.indices.clear();
        while (!path.empty()) {
            const auto slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            // "A//B" and "./A/B" therefore mean the same as "A/B".
            if (part.empty() || part == ".") {
                continue;
            }
            const std::vector<TemplateNode>& candidates = node ? node->children : roots;
            const TemplateNode* next = nullptr;
            // Among siblings of the same name the first one wins.
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                if (candidates[i].name == part) {
                    next = &candidates[i];
                    ref.indices.push_back(static_cast<int>(i));
                    break;
                }
            }
            if (!next) {
                return fail("reference \"" + ref.text + "\" names no object of this file");
            }
            node = next;
        }
        // Reached in a scene when the path is empty or has only skipped parts.
        if (!node) {
            return fail("a reference in a scene file starts with a root object's name");
        }
        // An explicit position must hold a component of the wanted type itself; another one
        // elsewhere on the object does not count.
        if (pending.accepts && ref.component >= 0) {
            const auto at = static_cast<std::size_t>(ref.component);
            if (at >= node->components.size() || !pending.accepts(*node->components[at].type)) {
                return fail("reference \"" + ref.text + "\": component " + std::to_string(ref.component) +
                            " of that object is no " + pending.wantedType + " component");
            }
        } else if (pending.accepts) {
            bool found = false;
            for (const TemplateComponent& component : node->components) {
                found = found || pending.accepts(*component.type);
            }
            if (!found) {
                return fail("reference \"" + ref.text + "\": that object has no " + pending.wantedType +
                            " component");
            }
        }
    }
    return Success();
}

} // namespace

// Returns a Template only when the whole text passed, references included. The file name serves
// for error texts and as the source of default names.
Result<std::shared_ptr<Template>> Template::Parse(std::string_view text, std::string file,
                                                  const Resources* resources) {
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        return Fail(file + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    } catch (const json::exception&) {
        // The exception caught here carries no byte, so the text is read a second time through the
        // locator.
        ErrorLocator locator;
        (void)json::sax_parse(text.begin(), text.end(), &locator);
        return Fail(file + ": " + locator.Path() + ": a number out of range at byte " +
                    std::to_string(locator.byte));
    }
    auto result = std::make_shared<Template>();
    result->file = file;
    Parser parser(file, resources);
    // The key "objects" alone decides the form: with it the file is a scene, without it the whole
    // document is one root object.
    if (document.is_object() && document.contains("objects")) {
        result->isScene = true;
        result->name = std::filesystem::path(file).stem().string();
        for (auto it = document.begin(); it != document.end(); ++it) {
            if (it.key() != "objects") {
                parser.context.Push(it.key());
                auto error =
                    parser.context.Fail("unknown key \"" + it.key() + "\" (a scene file has objects)");
                return error;
            }
        }
        const json& objects = document["objects"];
        parser.context.Push("objects");
        if (!objects.is_array()) {
            return parser.context.Fail("expected a list of objects");
        }
        // An empty list is accepted and gives a scene without roots.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            parser.context.Push(i);
            auto node = parser.ReadNode(objects[i], 0);
            if (!node) {
                return std::move(node).TakeFailure();
            }
            parser.context.Pop();
            result->roots.push_back(std::move(node).Value());
        }
        parser.context.Pop();
    } else {
        json root = std::move(document);
        // A template may leave its root unnamed: it takes the file's name.
        if (root.is_object() && !root.contains("name")) {
            // For "props/lamp.json" this gives "lamp". A name that is present but empty is left
            // alone, and ReadNode refuses it.
            root["name"] = std::filesystem::path(file).stem().string();
        }
        auto node = parser.ReadNode(root, 0);
        if (!node) {
            return std::move(node).TakeFailure();
        }
        result->roots.push_back(std::move(node).Value());
        result->name = result->roots.front().name;
    }
    // Has to follow the reading of all roots and come before the result is handed out, since until
    // now the references hold only text.
    if (auto s = parser.ResolveReferences(result->roots, result->isScene); !s) {
        return std::move(s).TakeFailure();
    }
    result->objectCount = parser.objectCount;
    return result;
}

} // namespace engine
