/*
 * Turns a parsed object stream into ordered JSON. Text dictionaries and display records get a
 * compact form of their own; other documents, and those whose conversion fails, are walked
 * recursively as a generic tree. The walk shares a set of the objects and arrays already written,
 * so a second meeting becomes a reference by id instead of a repeated subtree. Primitive values
 * and element types are leaves with their own converters.
 */
#include "tools/vyn-save/SaveJson.h"

#include "engine/nrbf/DisplayRecord.h"
#include "engine/nrbf/StringDictionary.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/text/Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace vynsave {
namespace {

using namespace engine::nrbf;

// Only a UTC time gets the Z suffix; for other kinds the text carries no zone at all.
std::string LocalTime(const DateTime& date) {
    std::string text = engine::LocalDateTime::FromTicks(date.ticks).ToIso8601();
    return date.kind == DateTimeKind::Utc ? text + "Z" : text;
}

// The shortest decimal that reads back as the same float, so 745.01f prints as 745.01.
double ShortestSingle(float value) {
    char text[32];
    // Nine significant digits are enough to tell any two floats apart, so the loop finds a match
    // for every number. For 745.01f, precision 3 and 4 print 745, which reads back as another
    // float, and precision 5 prints 745.01 and stops. A NaN equals nothing, so it runs through to
    // the last precision.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return std::strtod(text, nullptr);
}

Json PrimitiveJson(const Primitive& p) {
    switch (p.type) {
    case PrimitiveType::Boolean:
        return p.AsBool();
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
        // Unsigned and signed values take separate paths, so a UInt64 above the Int64 maximum does
        // not turn negative.
        return p.AsUInt64();
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
        return p.AsInt64();
    case PrimitiveType::Single:
        return ShortestSingle(p.AsSingle());
    case PrimitiveType::Double:
        return p.AsDouble();
    case PrimitiveType::Decimal:
        // Kept as text, because a JSON number read as a double could lose digits of a decimal.
        return p.text;
    case PrimitiveType::Char:
        return engine::EncodeUtf8(static_cast<char32_t>(p.bits));
    case PrimitiveType::DateTime: {
        DateTime date = p.AsDateTime();
        // The ticks and the kind keep the exact value; the local text is there for people to read.
        return Json{{"ticks", date.ticks}, {"kind", DateTimeKindName(date.kind)}, {"local", LocalTime(date)}};
    }
    case PrimitiveType::TimeSpan:
        return Json{{"ticks", p.TimeSpanTicks()}};
    case PrimitiveType::Null:
    case PrimitiveType::String:
        break;
    }
    return nullptr;
}

Json TypeJson(const MemberType& type) {
    switch (type.type) {
    case BinaryType::Primitive:
        return PrimitiveTypeName(type.primitive);
    case BinaryType::PrimitiveArray:
        return std::string(PrimitiveTypeName(type.primitive)) + "[]";
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::ObjectArray:
        return "Object[]";
    case BinaryType::StringArray:
        return "String[]";
    case BinaryType::SystemClass:
    case BinaryType::Class:
        break;
    }
    // Class types have no fixed label here, so the name stored with the type stands for them.
    return type.className;
}

// The reader guarantees an acyclic tree at most 256 levels deep, so plain recursion is safe.
Json Tree(const Value& value, std::unordered_set<const void*>& seen) {
    switch (value.Kind()) {
    case ValueKind::Null:
        return nullptr;
    case ValueKind::Primitive:
        return PrimitiveJson(*value.AsPrimitive());
    case ValueKind::String:
        return std::string(*value.AsString());
    case ValueKind::Object: {
        const Object& object = *value.AsObject();
        // The address is recorded before the members are visited. If two members hold the object
        // with id 5, the first is written in full and the second as {"ref": 5}.
        if (!seen.insert(&object).second) {
            return Json{{"ref", object.Id()}};
        }
        Json members = Json::object();
        for (std::size_t i = 0; i < object.Size(); ++i) {
            members[object.MemberName(i)] = Tree(object.Member(i), seen);
        }
        Json out = {{"class", object.Name()}};
        if (!object.Library().empty()) {
            out["library"] = object.Library();
        }
        out["id"] = object.Id();
        out["members"] = std::move(members);
        return out;
    }
    case ValueKind::Array: {
        const Array& array = *value.AsArray();
        if (!seen.insert(&array).second) {
            return Json{{"ref", array.Id()}};
        }
        Json items = Json::array();
        for (std::size_t i = 0; i < array.Size(); ++i) {
            // Arrays of primitives are read through PrimitiveAt and need no recursion; their items
            // never enter the seen set.
            items.push_back(array.HoldsPrimitives() ? PrimitiveJson(array.PrimitiveAt(i))
                                                    : Tree(array.At(i), seen));
        }
        Json out = {{"array", RecordTypeName(static_cast<std::uint8_t>(array.Record()))}, {"id", array.Id()}};
        out["element"] = TypeJson(array.Element());
        // The items are written as one flat list, so for this record type the lengths and lower
        // bounds have to tell the shape.
        if (array.Record() == RecordType::BinaryArray) {
            out["lengths"] = array.Lengths();
            out["lowerBounds"] = array.LowerBounds();
        }
        out["items"] = std::move(items);
        return out;
    }
    }
    return nullptr;
}

} // namespace

Json GenericJson(const Value& root) {
    // The set starts empty on each call, so a reference points to something within the same
    // output.
    std::unordered_set<const void*> seen;
    return Tree(root, seen);
}

Json DocumentJson(const Document& document) {
    if (IsStringDictionary(document)) {
        // A failed conversion is not reported here: control falls through to the generic tree, so
        // the caller still gets the contents.
        if (auto pairs = StringDictionaryFromTree(document); pairs) {
            Json out = Json::object();
            for (const auto& [key, value] : pairs.Value()) {
                // A repeated key keeps its first position but takes the last value.
                out[key] = value;
            }
            return out;
        }
    }
    if (IsDisplayRecord(document)) {
        if (auto record = DisplayRecordFromTree(document); record) {
            const DisplayRecord& r = record.Value();
            return Json{{"DescriptiveName", r.descriptiveName},
                        {"Set", r.set},
                        {"Chapter", r.chapter},
                        {"Date", LocalTime(r.date)},
                        {"ActiveObjects", r.activeObjects}};
        }
    }
    return GenericJson(document.Root());
}

} // namespace vynsave
