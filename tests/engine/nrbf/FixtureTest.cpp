// Reads the streams that .NET's own serializer wrote (fixtures/README.md) and compares the tree
// with the decoded content that comes with each.
#include "engine/nrbf/Reader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using engine::nrbf::Array;
using engine::nrbf::BinaryArrayType;
using engine::nrbf::Primitive;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;
using Json = nlohmann::json;

// A file that cannot be opened gives an empty vector, not an error, so callers must check for
// emptiness before they trust the result.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixtures' JSON shape: floats wrapped as {"float32": ...}, decimals as text, times as ticks.
Json PrimitiveJson(const Primitive& p) {
    // Unsigned and signed integers take separate accessors, so a UInt64 above the Int64 maximum
    // and a negative SByte both keep their value.
    switch (p.type) {
    case PrimitiveType::Boolean:
        return p.AsBool();
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
        return p.AsUInt64();
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
        return p.AsInt64();
    case PrimitiveType::Single:
        return Json{{"float32", p.AsSingle()}};
    case PrimitiveType::Double:
        return p.AsDouble();
    case PrimitiveType::Decimal:
        return p.text;
    case PrimitiveType::DateTime:
        return Json{{"ticks", p.AsDateTime().ticks},
                    {"kind", std::string(engine::nrbf::DateTimeKindName(p.AsDateTime().kind))}};
    case PrimitiveType::TimeSpan:
        return Json{{"ticks", p.TimeSpanTicks()}};
    default:
        // A type without a case above turns into this text, so it surfaces as a mismatch against
        // the expected value instead of passing unnoticed.
        return "unexpected primitive";
    }
}

// Declared ahead because the two functions recurse into each other: ArrayJson calls ValueJson for
// elements that are not bare primitives, and ValueJson calls ArrayJson for arrays.
Json ValueJson(const Value& value);

Json ArrayJson(const Array& array) {
    // Starts as an explicit array because a default Json is null, and an array with no elements
    // would then compare as null instead of [].
    Json items = Json::array();
    bool floats = array.HoldsPrimitives() && array.Element().primitive == PrimitiveType::Single;
    for (std::size_t i = 0; i < array.Size(); ++i) {
        if (!array.HoldsPrimitives()) {
            items.push_back(ValueJson(array.At(i)));
        } else if (floats) {
            items.push_back(array.PrimitiveAt(i).AsSingle());
        } else {
            items.push_back(PrimitiveJson(array.PrimitiveAt(i)));
        }
    }
    // Float arrays are wrapped once around the whole list, with bare numbers inside: 1.5f and 2.0f
    // become {"float32": [1.5, 2.0]}, not two wrapped values.
    if (floats) {
        items = Json{{"float32", items}};
    }
    BinaryArrayType shape = array.Shape();
    // Only BinaryArray records with several dimensions or explicit lower bounds need their shape
    // written out. Single and Jagged ones return above as plain lists, like the ArraySingle
    // records.
    bool described = array.Record() == engine::nrbf::RecordType::BinaryArray &&
                     (shape == BinaryArrayType::Rectangular || shape == BinaryArrayType::RectangularOffset ||
                      shape == BinaryArrayType::SingleOffset);
    if (!described) {
        return items;
    }
    return Json{{"element", std::string(engine::nrbf::PrimitiveTypeName(array.Element().primitive))},
                {"lengths", array.Lengths()},
                {"lower_bounds", array.LowerBounds()},
                {shape == BinaryArrayType::SingleOffset ? "values" : "row_major", items}};
}

// Tries each kind in turn, as an accessor gives a null pointer when the value is of another kind.
// What matches none, such as a null reference, becomes JSON null. A node that is referenced twice
// is written out twice, and the recursion ends because the reader refuses reference cycles.
Json ValueJson(const Value& value) {
    if (const Primitive* p = value.AsPrimitive()) {
        return PrimitiveJson(*p);
    }
    if (const std::string_view* text = value.AsString()) {
        return std::string(*text);
    }
    if (const Array* array = value.AsArray()) {
        return ArrayJson(*array);
    }
    if (const auto* object = value.AsObject()) {
        // Json objects keep their keys sorted, so the comparison checks member names and values
        // but not their order in the stream.
        Json members = Json::object();
        for (std::size_t i = 0; i < object->Size(); ++i) {
            members[object->MemberName(i)] = ValueJson(object->Member(i));
        }
        return Json{{"root_type", object->Name()}, {"library", object->Library()}, {"members", members}};
    }
    return nullptr;
}

// Equal, except that numbers under "float32" are compared as single-precision floats.
std::string Mismatch(const Json& actual, const Json& expected, const std::string& path,
                     bool asFloat = false) {
    // The expected text 0.1 parses as a double, while the actual value is 0.1f widened to about
    // 0.100000001. Narrowing both to float makes them equal again. Under "float32", anything that
    // is not a number falls through to the checks below.
    if (asFloat && expected.is_number()) {
        return actual.is_number() && actual.get<float>() == expected.get<float>()
                   ? ""
                   : path + ": " + actual.dump();
    }
    if (expected.is_object()) {
        // Equal sizes together with the key lookups below also catch surplus keys: {a, c} against
        // {a, b} passes here but then fails on b.
        if (!actual.is_object() || actual.size() != expected.size()) {
            return path + ": expected " + expected.dump() + ", got " + actual.dump();
        }
        for (const auto& [key, item] : expected.items()) {
            // Must come before actual[key], because operator[] on a const Json has no defined
            // result for an absent key.
            if (!actual.contains(key)) {
                return path + "." + key + " missing";
            }
            // Once set, asFloat stays set for everything beneath, which is how the elements of
            // {"float32": [...]} are compared as floats. The first difference found is returned,
            // with a path such as t.a[1].float32.
            if (auto m = Mismatch(actual[key], item, path + "." + key, asFloat || key == "float32");
                !m.empty()) {
                return m;
            }
        }
        return "";
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) {
            return path + ": expected " + expected.dump() + ", got " + actual.dump();
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (auto m = Mismatch(actual[i], expected[i], path + "[" + std::to_string(i) + "]", asFloat);
                !m.empty()) {
                return m;
            }
        }
        return "";
    }
    return actual == expected ? "" : path + ": expected " + expected.dump() + ", got " + actual.dump();
}

// The parameter is the file stem that a .bin stream shares with its .expected.json.
class FixtureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FixtureTest, ReadsWhatDotNetWrote) {
    const std::string base = std::string(VYN_NRBF_FIXTURES) + "/" + GetParam();
    std::vector<std::uint8_t> stream = ReadFile(base + ".bin");
    // Stops here when the stream file is missing, since ReadFile reports that only as an empty
    // result.
    ASSERT_FALSE(stream.empty());
    Json expected = Json::parse(std::ifstream(base + ".expected.json"));
    // ValueJson produces no "notes" key, and Mismatch compares object sizes, so leaving it in
    // would fail the comparison.
    expected.erase("notes");

    auto document = engine::nrbf::Read(stream, GetParam());
    ASSERT_TRUE(document) << document.Error();
    EXPECT_EQ(document.Value().TrailingBytes(), 0u);
    Json actual = ValueJson(document.Value().Root());
    if (const Array* array = document.Value().Root().AsArray()) {
        // The root type name below is a fixed text, not read from the stream, so the record kind
        // has to be confirmed first.
        ASSERT_EQ(array->Record(), engine::nrbf::RecordType::ArraySingleString);
        actual = Json{{"root_type", "System.String[]"}, {"items", actual}};
    }
    // Compared with the empty string so that a failure prints the path and the differing values.
    EXPECT_EQ(Mismatch(actual, expected, GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(DotNetStreams, FixtureTest,
                         ::testing::Values("tvarney_primitives", "tvarney_primitive_arrays",
                                           "tvarney_binary_arrays", "tvarney_string_array",
                                           "tvarney_empty_string"));

// Checks the helper itself: if Mismatch always returned "", the fixture comparisons above would
// pass whatever the reader produced. The variants change a plain number, change a float and drop a
// key.
TEST(FixtureSharingTest, ComparisonNoticesDifferences) {
    Json expected = Json::parse(R"({"a": [1, {"float32": 0.1}], "b": "x"})");
    EXPECT_EQ(Mismatch(Json::parse(R"({"a": [1, {"float32": 0.1}], "b": "x"})"), expected, "t"), "");
    EXPECT_NE(Mismatch(Json::parse(R"({"a": [2, {"float32": 0.1}], "b": "x"})"), expected, "t"), "");
    EXPECT_NE(Mismatch(Json::parse(R"({"a": [1, {"float32": 0.2}], "b": "x"})"), expected, "t"), "");
    EXPECT_NE(Mismatch(Json::parse(R"({"a": [1, {"float32": 0.1}]})"), expected, "t"), "");
}

TEST(FixtureSharingTest, ReusedStringsAreTheSameNode) {
    std::vector<std::uint8_t> stream = ReadFile(std::string(VYN_NRBF_FIXTURES) + "/tvarney_string_array.bin");
    auto document = engine::nrbf::Read(stream);
    ASSERT_TRUE(document) << document.Error();
    const Array& items = *document.Value().Root().AsArray();
    ASSERT_EQ(items.Size(), 9u);
    // AsString returns a pointer, so equality here means the same node, not merely equal text.
    EXPECT_EQ(items.At(7).AsString(), items.At(0).AsString()) << "a MemberReference shares its target";
    EXPECT_EQ(items.At(8).AsString(), items.At(3).AsString());
    // An element filled by a reference reports the id of the record it refers to.
    EXPECT_EQ(items.At(7).Id(), 2);
}

} // namespace
