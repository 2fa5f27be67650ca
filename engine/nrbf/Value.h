// The value tree that the MS-NRBF reader builds: nulls, primitives, texts, class records, arrays.
#pragma once

#include "engine/nrbf/Primitive.h"
#include "engine/nrbf/Records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

namespace detail {
class Parser;
struct StringNode;
struct PrimitiveNode;
} // namespace detail

class Object;
class Array;

enum class ValueKind : std::uint8_t { Null, Primitive, String, Object, Array };

// The declared type of a class member or of an array's elements. `className` is set for
// SystemClass and Class, `library` (resolved from `libraryId`) for Class, `primitive` for
// Primitive and PrimitiveArray.
struct MemberType {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string className;
    std::int32_t libraryId = 0;
    std::string library;
};

// A class as its record describes it; shared by every record that reuses it (ClassWithId).
struct ClassMetadata {
    std::string name;
    std::string library; // empty for system classes (the core library)
    bool system = false;
    bool hasTypes = false; // false for ClassWithMembers and SystemClassWithMembers
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes; // empty unless hasTypes
};

// One member value or array element: a view into a Document, valid while the Document lives.
// Texts, objects and arrays that a stream shares by reference are the same node in every place.
class Value {
public:
    Value() = default;

    ValueKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == ValueKind::Null; }
    // Each returns null when the value is of another kind.
    const Primitive* AsPrimitive() const;
    const std::string_view* AsString() const; // a view into the Document
    const Object* AsObject() const;
    const Array* AsArray() const;
    // The object id of the record that holds the value (0 for nulls and inline primitives), and
    // the byte offset where that record starts.
    std::int32_t Id() const;
    std::size_t Offset() const;

private:
    friend class detail::Parser;
    ValueKind kind_ = ValueKind::Null;
    const void* node_ = nullptr;
};

// A class record: its class and its member values in stream order.
class Object {
public:
    const ClassMetadata& Class() const { return *metadata_; }
    const std::string& Name() const { return metadata_->name; }
    const std::string& Library() const { return metadata_->library; }
    std::size_t Size() const { return memberCount_; }
    const std::string& MemberName(std::size_t index) const { return metadata_->memberNames[index]; }
    const Value& Member(std::size_t index) const { return members_[index]; }
    // The first member of that name, or null.
    const Value* Find(std::string_view name) const;

    std::int32_t Id() const { return id_; }
    std::size_t Offset() const { return offset_; }

private:
    friend class detail::Parser;
    std::int32_t id_ = 0;
    std::size_t offset_ = 0;
    const ClassMetadata* metadata_ = nullptr; // owned by the Document
    Value* members_ = nullptr;                // in the Document's value storage
    std::size_t memberCount_ = 0;
    // The reader's graph check: a mark, the depth found, the height of the subtree written
    // inline, the record this one was written inside, and whether that subtree refers to any
    // object or array by reference.
    mutable std::uint8_t mark_ = 0;
    mutable std::int32_t depth_ = 0;
    std::int32_t height_ = 1;
    Value parent_;
    bool refsInside_ = false;
};

// An array record of any of the four array record types. Elements are in row-major order; a
// primitive-typed array keeps its elements as primitives, every other array as values.
class Array {
public:
    RecordType Record() const { return record_; }
    BinaryArrayType Shape() const { return shape_; }
    const std::vector<std::int32_t>& Lengths() const { return lengths_; }
    const std::vector<std::int32_t>& LowerBounds() const {
        return lowerBounds_;
    } // zeros unless an offset shape
    const MemberType& Element() const { return element_; }

    bool HoldsPrimitives() const { return element_.type == BinaryType::Primitive; }
    std::size_t Size() const { return HoldsPrimitives() ? primitives_.size() : elementCount_; }
    const Primitive& PrimitiveAt(std::size_t index) const { return primitives_[index]; }
    const Value& At(std::size_t index) const { return elements_[index]; }

    std::int32_t Id() const { return id_; }
    std::size_t Offset() const { return offset_; }

private:
    friend class detail::Parser;
    std::int32_t id_ = 0;
    std::size_t offset_ = 0;
    RecordType record_ = RecordType::BinaryArray;
    BinaryArrayType shape_ = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths_;
    std::vector<std::int32_t> lowerBounds_;
    MemberType element_;
    Value* elements_ = nullptr; // in the Document's value storage
    std::size_t elementCount_ = 0;
    std::vector<Primitive> primitives_;
    mutable std::uint8_t mark_ = 0; // the graph check, as in Object
    mutable std::int32_t depth_ = 0;
    std::int32_t height_ = 1;
    Value parent_;
    bool refsInside_ = false;
};

namespace detail {
struct StringNode {
    std::int32_t id = 0;
    std::size_t offset = 0;
    std::string_view text; // into the Document's copy of the stream
};
struct PrimitiveNode {
    std::size_t offset = 0;
    Primitive value;
};
} // namespace detail

inline const Primitive* Value::AsPrimitive() const {
    return kind_ == ValueKind::Primitive ? &static_cast<const detail::PrimitiveNode*>(node_)->value : nullptr;
}
inline const std::string_view* Value::AsString() const {
    return kind_ == ValueKind::String ? &static_cast<const detail::StringNode*>(node_)->text : nullptr;
}
inline const Object* Value::AsObject() const {
    return kind_ == ValueKind::Object ? static_cast<const Object*>(node_) : nullptr;
}
inline const Array* Value::AsArray() const {
    return kind_ == ValueKind::Array ? static_cast<const Array*>(node_) : nullptr;
}

} // namespace engine::nrbf
