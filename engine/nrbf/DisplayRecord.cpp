/*
 * Converts a DisplayRecord to a stream and back. Writing emits the records directly in a fixed
 * order, with object ids chosen by hand, so a reference and the record it names must carry the
 * same number. Reading goes through the generic value tree: the root's class name is checked
 * first, then members are looked up by name, so their stored order does not matter. Failures
 * travel as Result values whose message carries the source and a stream offset.
 */
#include "engine/nrbf/DisplayRecord.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/TypeNames.h"

namespace engine::nrbf {
namespace {

// Gives messages one form: source "slot1" and offset 40 yield "slot1: <what> at offset 40".
std::string At(std::string_view source, const Value& value, const std::string& what) {
    return std::string(source) + ": " + what + " at offset " + std::to_string(value.Offset());
}

// List<string> starts with no storage and doubles from 4 as additions fill it.
std::int32_t ListCapacity(std::size_t count) {
    // Without this case an empty list would be given 4 slots. Other counts round up to 4 times a
    // power of two: 4 stays 4, 5 gives 8, 9 gives 16.
    if (count == 0) {
        return 0;
    }
    std::size_t capacity = 4;
    while (capacity < count) {
        capacity *= 2;
    }
    return static_cast<std::int32_t>(capacity);
}

} // namespace

Bytes WriteDisplayRecord(const DisplayRecord& record) {
    RecordWriter out;
    const auto count = static_cast<std::int32_t>(record.activeObjects.size());
    const std::int32_t capacity = ListCapacity(record.activeObjects.size());
    // Ids as the .NET writer hands them out: the record 1, its library 2, its three texts 3 to 5,
    // the list 6, the list's array 7 and the list's texts from 8.
    out.Header(1);
    out.Library(2, kGameLibrary);
    // The values written below must follow this member order, since they carry no names of their
    // own. The closing 2 ties the class to the library record above.
    out.ClassHeader(
        1, kDisplayRecordClass,
        {
            {"DescriptiveName", {BinaryType::String}},
            {"Set", {BinaryType::String}},
            {"Chapter", {BinaryType::String}},
            {"Date", {BinaryType::Primitive, PrimitiveType::DateTime}},
            {"ActiveObjects", {BinaryType::SystemClass, PrimitiveType::Null, typenames::kStringList}},
        },
        2);
    out.ObjectString(3, record.descriptiveName);
    out.ObjectString(4, record.set);
    out.ObjectString(5, record.chapter);
    out.U64(record.date.ToRaw());
    // Refers ahead to the list, whose record follows once this object's five values are complete.
    out.Reference(6);
    out.ClassHeader(6, typenames::kStringList,
                    {
                        {"_items", {BinaryType::StringArray}},
                        {"_size", {BinaryType::Primitive, PrimitiveType::Int32}},
                        {"_version", {BinaryType::Primitive, PrimitiveType::Int32}},
                    },
                    std::nullopt);
    out.Reference(7);
    out.I32(count);
    out.I32(count); // _version: one change per addition
    // The array's length is the capacity, not the count, so it must be filled up to that length.
    // Five names give 8 slots: texts with ids 8 to 12, then three nulls.
    out.ArraySingleString(7, capacity);
    std::int32_t next = 8;
    for (const std::string& name : record.activeObjects) {
        out.ObjectString(next++, name);
    }
    out.Nulls(capacity - count);
    out.MessageEnd();
    return out.Take();
}

// Accepts the bare class name or one qualified by a namespace. The character before the suffix
// must be a dot, so "MySaveDisplayInfo" is refused. That index cannot underflow: an equal name has
// already matched, so a name reaching the second test with this ending is longer.
bool IsDisplayRecord(const Document& document) {
    const Object* root = document.Root().AsObject();
    if (root == nullptr) {
        return false;
    }
    const std::string& name = root->Name();
    return name == kDisplayRecordClass ||
           (name.ends_with(kDisplayRecordClass) && name[name.size() - kDisplayRecordClass.size() - 1] == '.');
}

Result<DisplayRecord> DisplayRecordFromTree(const Document& document, std::string_view source) {
    const Value& rootValue = document.Root();
    if (!IsDisplayRecord(document)) {
        const Object* object = rootValue.AsObject();
        return Fail(At(source, rootValue,
                       "the root is " + (object ? "a " + object->Name() : std::string("no class record")) +
                           ", not a " + std::string(kDisplayRecordClass)));
    }
    // The root is an object here, because IsDisplayRecord answers false for anything else.
    const Object& root = *rootValue.AsObject();
    DisplayRecord record;

    // A missing member is an error, while a null one leaves the field at its empty default.
    auto text = [&](const char* member, std::string& into) -> Status {
        const Value* value = root.Find(member);
        if (value == nullptr) {
            return Fail(At(source, rootValue, std::string("the display record has no member ") + member));
        }
        if (const std::string_view* found = value->AsString()) {
            // Copied because the found text is a view into the document, which the record may
            // outlive.
            into = std::string(*found);
        } else if (!value->IsNull()) {
            return Fail(
                At(source, rootValue, std::string("the display record's ") + member + " is not a text"));
        }
        return {};
    };
    for (auto [member, into] : {std::pair{"DescriptiveName", &record.descriptiveName},
                                std::pair{"Set", &record.set}, std::pair{"Chapter", &record.chapter}}) {
        if (Status status = text(member, *into); !status) {
            return std::move(status).TakeFailure();
        }
    }

    const Value* date = root.Find("Date");
    const Primitive* datePrimitive = date ? date->AsPrimitive() : nullptr;
    if (datePrimitive == nullptr || datePrimitive->type != PrimitiveType::DateTime) {
        return Fail(At(source, rootValue, "the display record's Date is missing or not a DateTime"));
    }
    record.date = datePrimitive->AsDateTime();

    const Value* list = root.Find("ActiveObjects");
    if (list == nullptr) {
        return Fail(At(source, rootValue, "the display record has no member ActiveObjects"));
    }
    if (list->IsNull()) {
        return record;
    }
    const Object* listObject = list->AsObject();
    if (listObject == nullptr || !listObject->Name().starts_with(typenames::kListPrefix)) {
        return Fail(At(source, *list, "the display record's ActiveObjects is not a list of texts"));
    }
    const Value* items = listObject->Find("_items");
    const Value* size = listObject->Find("_size");
    const Array* itemArray = items ? items->AsArray() : nullptr;
    const Primitive* sizePrimitive = size ? size->AsPrimitive() : nullptr;
    // An array of primitives is refused here, before its elements are fetched as Values below.
    if (itemArray == nullptr || itemArray->HoldsPrimitives() || sizePrimitive == nullptr ||
        sizePrimitive->type != PrimitiveType::Int32) {
        return Fail(At(source, *list, "the list of active objects lacks its _items array or _size"));
    }
    std::int64_t used = sizePrimitive->AsInt64();
    // The sign is tested before the cast, which would turn -1 into a huge count. A size below the
    // array's length is normal: with _size 5 and 8 slots, the three spare slots are never looked
    // at.
    if (used < 0 || static_cast<std::uint64_t>(used) > itemArray->Size()) {
        return Fail(At(source, *list,
                       "the list of active objects claims " + std::to_string(used) + " items but holds " +
                           std::to_string(itemArray->Size())));
    }
    record.activeObjects.reserve(static_cast<std::size_t>(used));
    for (std::size_t i = 0; i < static_cast<std::size_t>(used); ++i) {
        const Value& item = itemArray->At(i);
        if (const std::string_view* name = item.AsString()) {
            record.activeObjects.emplace_back(*name);
        } else if (item.IsNull()) {
            // A null within the used part keeps its place as an empty text, so later names keep
            // their index.
            record.activeObjects.emplace_back();
        } else {
            return Fail(At(source, *items, "active object " + std::to_string(i) + " is not a text"));
        }
    }
    return record;
}

Result<DisplayRecord> ReadDisplayRecord(std::span<const std::uint8_t> stream, std::string_view source) {
    Result<Document> document = Read(stream, source);
    if (!document) {
        return std::move(document).TakeFailure();
    }
    // The document lives only until this returns, which suffices because the record holds its own
    // copies of the texts.
    return DisplayRecordFromTree(document.Value(), source);
}

} // namespace engine::nrbf
