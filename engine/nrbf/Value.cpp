#include "engine/nrbf/Value.h"

#include "engine/nrbf/Document.h"

namespace engine::nrbf {

std::int32_t Value::Id() const {
    switch (kind_) {
    case ValueKind::String:
        return static_cast<const detail::StringNode*>(node_)->id;
    case ValueKind::Object:
        return static_cast<const Object*>(node_)->Id();
    case ValueKind::Array:
        return static_cast<const Array*>(node_)->Id();
    case ValueKind::Null:
    case ValueKind::Primitive:
        break;
    }
    return 0;
}

std::size_t Value::Offset() const {
    switch (kind_) {
    case ValueKind::String:
        return static_cast<const detail::StringNode*>(node_)->offset;
    case ValueKind::Object:
        return static_cast<const Object*>(node_)->Offset();
    case ValueKind::Array:
        return static_cast<const Array*>(node_)->Offset();
    case ValueKind::Primitive:
        return static_cast<const detail::PrimitiveNode*>(node_)->offset;
    case ValueKind::Null:
        break;
    }
    return 0;
}

Value* Document::AllocateValues(std::size_t count) {
    constexpr std::size_t kBlock = 4096;
    if (count == 0) {
        return nullptr;
    }
    if (count > kBlock / 4) {
        // Big arrays get a block of their own; the shared block stays open for small ones.
        ownBlocks_.push_back(std::make_unique<Value[]>(count));
        return ownBlocks_.back().get();
    }
    if (count > blockLeft_) {
        sharedBlocks_.push_back(std::make_unique<Value[]>(kBlock));
        blockLeft_ = kBlock;
    }
    Value* values = sharedBlocks_.back().get() + (kBlock - blockLeft_);
    blockLeft_ -= count;
    return values;
}

const Value* Object::Find(std::string_view name) const {
    for (std::size_t i = 0; i < memberCount_; ++i) {
        if (metadata_->memberNames[i] == name) {
            return &members_[i];
        }
    }
    return nullptr;
}

std::string_view RecordTypeName(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
    case RecordType::SerializedStreamHeader:
        return "SerializedStreamHeader";
    case RecordType::ClassWithId:
        return "ClassWithId";
    case RecordType::SystemClassWithMembers:
        return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
        return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
        return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
        return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
        return "BinaryObjectString";
    case RecordType::BinaryArray:
        return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
        return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
        return "MemberReference";
    case RecordType::ObjectNull:
        return "ObjectNull";
    case RecordType::MessageEnd:
        return "MessageEnd";
    case RecordType::BinaryLibrary:
        return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
        return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
        return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
        return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
        return "ArraySingleObject";
    case RecordType::ArraySingleString:
        return "ArraySingleString";
    case RecordType::MethodCall:
        return "MethodCall";
    case RecordType::MethodReturn:
        return "MethodReturn";
    }
    return "unknown";
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "Char";
    case PrimitiveType::Decimal:
        return "Decimal";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpan";
    case PrimitiveType::DateTime:
        return "DateTime";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    case PrimitiveType::Null:
        return "Null";
    case PrimitiveType::String:
        return "String";
    }
    return "unknown";
}

std::string_view DateTimeKindName(DateTimeKind kind) {
    switch (kind) {
    case DateTimeKind::Utc:
        return "Utc";
    case DateTimeKind::Local:
        return "Local";
    case DateTimeKind::Unspecified:
        break;
    }
    return "Unspecified";
}

} // namespace engine::nrbf
