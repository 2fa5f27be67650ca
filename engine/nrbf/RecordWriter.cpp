#include "engine/nrbf/RecordWriter.h"

namespace engine::nrbf {

void RecordWriter::I32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

void RecordWriter::U64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void RecordWriter::String(std::string_view text) {
    std::size_t length = text.size();
    do {
        auto group = static_cast<std::uint8_t>(length & 0x7f);
        length >>= 7;
        bytes_.push_back(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void RecordWriter::Untyped(const Primitive& value) {
    switch (value.type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        U8(static_cast<std::uint8_t>(value.bits));
        break;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        U8(static_cast<std::uint8_t>(value.bits));
        U8(static_cast<std::uint8_t>(value.bits >> 8));
        break;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        I32(static_cast<std::int32_t>(static_cast<std::uint32_t>(value.bits)));
        break;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        U64(value.bits);
        break;
    case PrimitiveType::Char: {
        auto code = static_cast<std::uint32_t>(value.bits);
        if (code < 0x80) {
            U8(static_cast<std::uint8_t>(code));
        } else if (code < 0x800) {
            U8(static_cast<std::uint8_t>(0xc0 | (code >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
        } else if (code < 0x10000) {
            U8(static_cast<std::uint8_t>(0xe0 | (code >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
        } else {
            U8(static_cast<std::uint8_t>(0xf0 | (code >> 18)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3f)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
        }
        break;
    }
    case PrimitiveType::Decimal:
        String(value.text);
        break;
    case PrimitiveType::Null:
    case PrimitiveType::String:
        break;
    }
}

void RecordWriter::Header(std::int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1); // HeaderId: -1 in every stream the .NET writer makes
    I32(1);  // MajorVersion
    I32(0);  // MinorVersion
}

void RecordWriter::Library(std::int32_t id, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    I32(id);
    String(name);
}

void RecordWriter::TypeInfo(const TypeDecl& type) {
    switch (type.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        U8(static_cast<std::uint8_t>(type.primitive));
        break;
    case BinaryType::SystemClass:
        String(type.className);
        break;
    case BinaryType::Class:
        String(type.className);
        I32(type.libraryId);
        break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
        break;
    }
}

void RecordWriter::ClassHeader(std::int32_t id, std::string_view className,
                               std::initializer_list<MemberDecl> members,
                               std::optional<std::int32_t> libraryId) {
    Record(libraryId ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
    I32(id);
    String(className);
    I32(static_cast<std::int32_t>(members.size()));
    for (const MemberDecl& member : members) {
        String(member.name);
    }
    for (const MemberDecl& member : members) {
        U8(static_cast<std::uint8_t>(member.type.type));
    }
    for (const MemberDecl& member : members) {
        TypeInfo(member.type);
    }
    if (libraryId) {
        I32(*libraryId);
    }
}

void RecordWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Record(RecordType::ClassWithId);
    I32(id);
    I32(metadataId);
}

void RecordWriter::ObjectString(std::int32_t id, std::string_view text) {
    Record(RecordType::BinaryObjectString);
    I32(id);
    String(text);
}

void RecordWriter::Reference(std::int32_t id) {
    Record(RecordType::MemberReference);
    I32(id);
}

void RecordWriter::Nulls(std::int32_t count) {
    if (count <= 0) {
        return;
    }
    if (count == 1) {
        Record(RecordType::ObjectNull);
    } else if (count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        U8(static_cast<std::uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        I32(count);
    }
}

void RecordWriter::SingleBinaryArray(std::int32_t id, std::int32_t length, const TypeDecl& element) {
    Record(RecordType::BinaryArray);
    I32(id);
    U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
    I32(1); // rank
    I32(length);
    U8(static_cast<std::uint8_t>(element.type));
    TypeInfo(element);
}

void RecordWriter::ArraySingleString(std::int32_t id, std::int32_t length) {
    Record(RecordType::ArraySingleString);
    I32(id);
    I32(length);
}

} // namespace engine::nrbf
