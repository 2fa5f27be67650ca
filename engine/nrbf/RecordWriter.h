// Appends MS-NRBF records to a byte buffer, each laid out as [MS-NRBF] section 2 defines it.
#pragma once

#include "engine/nrbf/Primitive.h"
#include "engine/nrbf/Records.h"
#include "engine/platform/Bytes.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine::nrbf {

// The declared type of a member or of array elements, as written into a record.
struct TypeDecl {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null; // for Primitive and PrimitiveArray
    std::string_view className = {};               // for SystemClass and Class
    std::int32_t libraryId = 0;                    // for Class
};

struct MemberDecl {
    std::string_view name;
    TypeDecl type;
};

// Knows the records, not the object graph: the caller chooses ids and writes member values in
// declaration order right after a class header.
class RecordWriter {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void I32(std::int32_t value);
    void U64(std::uint64_t value);
    // LengthPrefixedString: the UTF-8 byte count in 7-bit groups, then the bytes.
    void String(std::string_view text);
    // A primitive without its type byte (MemberPrimitiveUnTyped), as class members and
    // primitive arrays hold them.
    void Untyped(const Primitive& value);

    void Header(std::int32_t rootId);
    void Library(std::int32_t id, std::string_view name);
    // ClassWithMembersAndTypes when `libraryId` is given, SystemClassWithMembersAndTypes when not.
    void ClassHeader(std::int32_t id, std::string_view className, std::initializer_list<MemberDecl> members,
                     std::optional<std::int32_t> libraryId);
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    void ObjectString(std::int32_t id, std::string_view text);
    void Reference(std::int32_t id);
    // `count` nulls in an array: ObjectNull for one, ObjectNullMultiple256 below 256, else
    // ObjectNullMultiple, as the .NET writer chooses.
    void Nulls(std::int32_t count);
    // A BinaryArray of shape Single (one dimension, lower bound 0).
    void SingleBinaryArray(std::int32_t id, std::int32_t length, const TypeDecl& element);
    void ArraySingleString(std::int32_t id, std::int32_t length);
    void MessageEnd() { U8(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    const Bytes& Data() const { return bytes_; }
    Bytes Take() { return std::move(bytes_); }

private:
    void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
    void TypeInfo(const TypeDecl& type);

    Bytes bytes_;
};

} // namespace engine::nrbf
