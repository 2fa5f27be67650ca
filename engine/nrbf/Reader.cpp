// The MS-NRBF reader. Records are read in one pass into the Document's node lists; references
// are patched once the whole stream is in, then the graph is checked for cycles and depth.
// Internally a malformed stream throws ReadError, which never leaves Read().
#include "engine/nrbf/Reader.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace engine::nrbf {
namespace detail {
namespace {

// Carries a parse failure from the point of detection up to Read(), which turns it into the failed
// Result. `offset` counts bytes from the start of the stream; `message` holds neither the source
// name nor the offset, since Read() adds both.
struct ReadError {
    std::size_t offset;
    std::string message;
};

// Upper bound for the rank in a BinaryArray record. ReadBinaryArray checks it before the length
// and lower bound lists grow, so a huge rank in the stream cannot drive those loops.
constexpr int kMaxRank = 32;
// Rough per-entry costs of the reader's own maps and lists, charged against the memory budget.
constexpr std::size_t kMapEntryCost = 48;

// Where a record is read: some records may stand only in some places.
enum class Place { Member, Element };

// The fewest bytes one untyped primitive of the type takes, for checks before allocating.
std::size_t MinimumSize(PrimitiveType type) {
    // The default covers Boolean, Byte and SByte, a Char in its shortest form, and a Decimal,
    // whose length prefix takes at least one byte. The result must never be 0, because
    // ReadElements divides the remaining byte count by it.
    switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 1;
    }
}

// Two lower-case digits with leading zero, as the error messages show type bytes: 11 gives "0x0b".
std::string Hex(std::uint8_t byte) {
    const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

} // namespace

// Parses one stream from front to back and is used for a single Run(). `pos_` only moves forward.
// Objects, arrays and strings are entered in the id tables as they are read, while references and
// the library names of member and element types wait in two pending lists until Finish().
class Parser {
public:
    // The memory budget is size * memoryPerInputByte + memoryAllowance. With 100 per byte and an
    // allowance of 1000, a 50-byte stream may use 6000. The division tests for overflow beforehand
    // and then takes the largest size_t; max(..., 1) keeps a factor of 0 from dividing by zero.
    // `limits` is held by reference and must outlive the parser.
    Parser(std::span<const std::uint8_t> data, const ReadLimits& limits)
        : data_(data), limits_(limits),
          budget_(data.size() > (std::numeric_limits<std::size_t>::max() - limits.memoryAllowance) /
                                    std::max<std::size_t>(limits.memoryPerInputByte, 1)
                      ? std::numeric_limits<std::size_t>::max()
                      : data.size() * limits.memoryPerInputByte + limits.memoryAllowance) {}

    Document Run() {
        // The stream is copied before anything is parsed because StringView() hands out views into
        // this copy. Its full size is charged once here, so string texts are not charged again
        // when viewed.
        Charge(data_.size(), 0);
        doc_.stream_.assign(data_.begin(), data_.end());
        ReadHeader();
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t type = U8("a record type");
            switch (static_cast<RecordType>(type)) {
            case RecordType::MessageEnd:
                // The position is now just past MessageEnd, so what remains is counted as trailing
                // bytes and not treated as an error. Finish() must run before the Document is
                // moved out, as it writes through pointers into the Document's nodes.
                Finish();
                doc_.trailingBytes_ = data_.size() - pos_;
                return std::move(doc_);
            case RecordType::BinaryLibrary:
                ReadLibrary(at);
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                (void)ReadObjectRecord(static_cast<RecordType>(type), at, 1);
                break;
            default:
                RefuseRecord(type, at, "between objects");
            }
        }
    }

private:
    // A MemberReference waiting for its target. The slot lies in storage from AllocateValues,
    // which has to stay in place until Finish() writes the target through the pointer.
    struct Pending {
        Value* slot;
        Value holder; // the object or array whose member or element the slot is
        std::int32_t id;
        std::size_t offset;
    };
    // A member or element type whose library name is filled in at the end, because the
    // BinaryLibrary record defining it may come later in the stream. `type` points into class
    // metadata or an array node, so neither may move before Finish().
    struct PendingLibrary {
        MemberType* type;
        std::size_t offset;
    };

    // The single way out for malformed input. It does not return, which lets callers go on without
    // a value and lets switch cases end in it without a break.
    [[noreturn]] void Fail(std::size_t offset, std::string message) {
        throw ReadError{offset, std::move(message)};
    }

    // Must be called before the allocation it pays for, so that an oversized count fails here and
    // not in the allocator. `used_` never exceeds `budget_`, so the subtraction cannot wrap,
    // whereas adding `bytes` to `used_` could. Nothing is ever given back; the budget bounds the
    // sum of all charges.
    void Charge(std::size_t bytes, std::size_t offset) {
        if (bytes > budget_ - used_) {
            Fail(offset, "the stream needs more memory than its size justifies (sizes beyond sane limits)");
        }
        used_ += bytes;
    }

    std::size_t Remaining() const { return data_.size() - pos_; }

    // Compares with the bytes left instead of computing pos_ + count, which could overflow. It
    // keeps the invariant pos_ <= data_.size() on which Remaining() depends.
    void Need(std::size_t count, const char* what) {
        if (count > Remaining()) {
            Fail(pos_, std::string(what) + " runs past the end of the stream");
        }
    }

    std::uint8_t U8(const char* what) {
        Need(1, what);
        return data_[pos_++];
    }

    // Assembles a little-endian number byte by byte, so the result does not depend on the host's
    // byte order or alignment. The bytes 01 02 00 00 give 0x0201, which is 513. `size` may be at
    // most 8, the width of the result.
    std::uint64_t Little(std::size_t size, const char* what) {
        Need(size, what);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
        }
        pos_ += size;
        return value;
    }

    std::int32_t I32(const char* what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Little(4, what)));
    }

    // For lengths and counts, which the format stores as signed 32-bit numbers. Rejecting negative
    // values here lets callers cast the result to std::size_t without getting a huge number.
    std::int32_t Count(const char* what) {
        std::size_t at = pos_;
        std::int32_t value = I32(what);
        if (value < 0) {
            Fail(at, std::string(what) + " is negative (" + std::to_string(value) + ")");
        }
        return value;
    }

    // LengthPrefixedString: a 7-bit-encoded byte length of at most 2^31 - 1, then UTF-8. Reads
    // the length and checks that the bytes are there.
    std::size_t StringLength(const char* what) {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t byte = U8(what);
            // The fifth byte supplies bits 28 to 30, so it may be at most 7. The test also refuses
            // a continuation bit there, which ends the loop after five bytes and keeps the shift
            // within 32 bits.
            if (i == 4 && byte > 0x07) {
                Fail(at, std::string("the length of ") + what + " is malformed");
            }
            // Seven bits per byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 =
            // 300.
            length |= static_cast<std::uint32_t>(byte & 0x7f) << (7 * i);
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        if (length > Remaining()) {
            Fail(at, std::string(what) + " of " + std::to_string(length) +
                         " bytes runs past the end of the stream");
        }
        return length;
    }

    // Copies the text, for names and decimals that are kept as strings of their own. StringLength
    // has already checked that the bytes exist, so the charge and the copy are both bounded by the
    // stream.
    std::string String(const char* what) {
        std::size_t at = pos_;
        std::size_t length = StringLength(what);
        Charge(length, at);
        std::string text(reinterpret_cast<const char*>(data_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    // A LengthPrefixedString as a view into the Document's copy of the stream.
    std::string_view StringView(const char* what) {
        std::size_t length = StringLength(what);
        // `stream_` is an exact copy of `data_`, so `pos_` is valid in both. The view points into
        // the copy because the caller's bytes need not outlive the call, while the Document keeps
        // its copy.
        std::string_view text(reinterpret_cast<const char*>(doc_.stream_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    void ReadHeader() {
        std::uint8_t type = U8("the stream header");
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            // The header is the first record, so its type byte is at offset 0 and the root id
            // follows at offset 1. Finish() reports problems with the root id at that offset.
            Fail(0, "the stream does not begin with a SerializedStreamHeader record (found record type " +
                        Hex(type) + ")");
        }
        rootId_ = I32("the header's root id");
        (void)I32("the header's header id");
        std::size_t versionAt = pos_;
        std::int32_t major = I32("the header's major version");
        std::int32_t minor = I32("the header's minor version");
        if (major != 1 || minor != 0) {
            Fail(versionAt,
                 "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
    }

    void ReadLibrary(std::size_t at) {
        std::int32_t id = I32("a library id");
        std::string name = String("a library name");
        Charge(kMapEntryCost + name.size(), at);
        // emplace leaves an existing entry alone and answers false, so a repeated id is refused
        // and can never rename a library already in use.
        if (!libraries_.emplace(id, std::move(name)).second) {
            Fail(at, "library id " + std::to_string(id) + " is defined twice");
        }
    }

    // Looks up a library that must have been read by now. Classes call it while being read, so
    // their own library has to come before them; member and element types call it from Finish(),
    // when the order no longer matters.
    const std::string& Library(std::int32_t id, std::size_t at) {
        auto found = libraries_.find(id);
        if (found == libraries_.end()) {
            Fail(at, "library id " + std::to_string(id) + " is not defined");
        }
        return found->second;
    }

    // Object ids: the .NET writer counts them up from 1 (negated for inline value types), so ids
    // of small magnitude live in two arrays and only unusual ones in a hash map.
    // Absent: a null value without a node; one record: its value; several records: a null value
    // pointing at kShared.
    using IdEntry = Value;
    // Only its address matters: it serves as a node pointer that no real node can have.
    static inline const char kShared = 0;
    static bool Absent(const IdEntry& entry) {
        return entry.kind_ == ValueKind::Null && entry.node_ == nullptr;
    }
    static bool Shared(const IdEntry& entry) {
        return entry.kind_ == ValueKind::Null && entry.node_ == &kShared;
    }

    // Finds the table entry for an id. Without `create` it answers null or an Absent entry for an
    // unknown id; with it, the entry is made if needed and the growth is charged. The pointer is
    // valid only until the next creating call, since a dense table may be moved when it grows.
    IdEntry* FindId(std::int32_t id, bool create, std::size_t at) {
        // Negation is done in 64 unsigned bits because the smallest int32 has no positive
        // counterpart in 32 bits; it yields a magnitude of 2^31.
        std::uint64_t magnitude = id < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(id))
                                         : static_cast<std::uint64_t>(id);
        if (magnitude < denseIdLimit_) {
            std::vector<IdEntry>& table = id < 0 ? negativeIds_ : positiveIds_;
            if (magnitude >= table.size()) {
                if (!create) {
                    return nullptr;
                }
                // Doubling keeps repeated growth cheap, and magnitude + 1 covers an id that jumps
                // ahead. With 8 entries, id 9 grows the table to 16 and id 40 to 41, if the limit
                // allows. The limit cannot cut off the wanted entry, as the magnitude is below it.
                std::size_t grown = std::min<std::size_t>(
                    denseIdLimit_, std::max<std::size_t>(2 * table.size(), magnitude + 1));
                Charge((grown - table.size()) * sizeof(IdEntry), at);
                table.resize(grown);
            }
            return &table[magnitude];
        }
        if (!create) {
            auto found = sparseIds_.find(id);
            return found == sparseIds_.end() ? nullptr : &found->second;
        }
        Charge(kMapEntryCost, at);
        return &sparseIds_[id];
    }

    // An id may be carried by several records only when it is negative (the format's writer gives
    // unreferenced value-type records such ids); then nothing may refer to it.
    void Register(std::int32_t id, Value value, std::size_t at) {
        if (id == 0) {
            Fail(at, "object id 0 is not allowed");
        }
        // With `create` set the entry pointer is never null, so it can be dereferenced directly.
        IdEntry& entry = *FindId(id, true, at);
        if (!Absent(entry) && id > 0) {
            Fail(at, "object id " + std::to_string(id) + " is defined twice");
        }
        if (Absent(entry)) {
            entry = value;
        } else {
            // The second record with the same negative id turns the entry into the shared mark,
            // and later ones leave it so. If -5 is carried twice, both nodes stay in the Document,
            // but Lookup(-5) fails instead of picking one of them.
            entry = Value();
            entry.node_ = &kShared;
        }
    }

    // Chooses the message for a record type that cannot be accepted where it stands. Each path
    // ends in Fail, so the cases need no break. `type` is the raw byte, which may match no
    // enumerator; such values drop through to the unknown-type message.
    [[noreturn]] void RefuseRecord(std::uint8_t type, std::size_t at, const char* place) {
        switch (static_cast<RecordType>(type)) {
        case RecordType::SerializedStreamHeader:
            Fail(at, "a second SerializedStreamHeader record");
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            Fail(at, std::string(RecordTypeName(type)) + " records (remoting messages) are not supported");
        case RecordType::MessageEnd:
            Fail(at, std::string("the MessageEnd record stands ") + place);
        default:
            break;
        }
        if (RecordTypeName(type) == "unknown") {
            Fail(at, "unknown record type " + Hex(type));
        }
        Fail(at, "a " + std::string(RecordTypeName(type)) + " record cannot stand " + place);
    }

    // With `untyped` set, Null (17) and String (18) are refused, because ReadPrimitive has no
    // encoding for them. Checking here puts the error at the type byte, before any value or
    // element is read.
    PrimitiveType ReadPrimitiveType(bool untyped) {
        std::size_t at = pos_;
        std::uint8_t type = U8("a primitive type");
        if (type == 0 || type == 4 || type > 18) {
            Fail(at, "unknown primitive type " + Hex(type));
        }
        auto primitive = static_cast<PrimitiveType>(type);
        if (untyped && (primitive == PrimitiveType::Null || primitive == PrimitiveType::String)) {
            Fail(at, "primitive type " + std::string(PrimitiveTypeName(primitive)) + " cannot hold a value");
        }
        return primitive;
    }

    // Reads a value without a type byte; the type comes from the class, the array or a preceding
    // type byte. The result follows the layout described at Primitive, so bits above the value's
    // width are sign or zero extension.
    Primitive ReadPrimitive(PrimitiveType type) {
        std::size_t at = pos_;
        Primitive value;
        value.type = type;
        switch (type) {
        case PrimitiveType::Boolean:
            // Any non-zero byte counts as true and is stored as 1, so two true values compare
            // equal whatever byte the stream used.
            value.bits = U8("a Boolean") != 0;
            break;
        case PrimitiveType::Byte:
            value.bits = U8("a Byte");
            break;
        case PrimitiveType::SByte:
            value.bits = static_cast<std::uint64_t>(
                static_cast<std::int64_t>(static_cast<std::int8_t>(U8("an SByte"))));
            break;
        case PrimitiveType::Int16:
            // The cast to int16 comes first so that widening copies the sign: FE FF is read as
            // 0xFFFE, becomes -2 and is stored as 0xFFFFFFFFFFFFFFFE.
            value.bits = static_cast<std::uint64_t>(
                static_cast<std::int64_t>(static_cast<std::int16_t>(Little(2, "an Int16"))));
            break;
        case PrimitiveType::UInt16:
            value.bits = Little(2, "a UInt16");
            break;
        case PrimitiveType::Int32:
            value.bits = static_cast<std::uint64_t>(
                static_cast<std::int64_t>(static_cast<std::int32_t>(Little(4, "an Int32"))));
            break;
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            value.bits = Little(4, "a 32-bit value");
            break;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
            value.bits = Little(8, "a 64-bit value");
            break;
        case PrimitiveType::DateTime:
            value.bits = Little(8, "a DateTime");
            // Once the kind bits are masked off, 62 bits remain, which can hold values up to about
            // 4.6e18, well past kMaxTicks at about 3.16e18. The check is therefore needed for any
            // of the kinds.
            if (DateTime::FromRaw(value.bits).ticks > DateTime::kMaxTicks) {
                Fail(at, "a DateTime beyond the year 9999");
            }
            break;
        case PrimitiveType::Char:
            value.bits = ReadChar();
            break;
        case PrimitiveType::Decimal:
            value.text = String("a Decimal");
            break;
        case PrimitiveType::Null:
        case PrimitiveType::String:
            Fail(at, "primitive type " + std::string(PrimitiveTypeName(type)) + " cannot hold a value");
        }
        return value;
    }

    // A Char is one UTF-8 encoded character.
    std::uint32_t ReadChar() {
        std::size_t at = pos_;
        std::uint8_t lead = U8("a Char");
        // The lead byte tells how many continuation bytes follow. A continuation byte in this
        // position, such as 0x80, matches no pattern and gives -1.
        int extra = lead < 0x80             ? 0
                    : (lead & 0xe0) == 0xc0 ? 1
                    : (lead & 0xf0) == 0xe0 ? 2
                    : (lead & 0xf8) == 0xf0 ? 3
                                            : -1;
        if (extra < 0) {
            Fail(at, "a Char is not UTF-8");
        }
        // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for one, two or
        // three further bytes. For C3 A9 that is 3, and then (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int i = 0; i < extra; ++i) {
            std::uint8_t next = U8("a Char");
            if ((next & 0xc0) != 0x80) {
                Fail(at, "a Char is not UTF-8");
            }
            code = (code << 6) | (next & 0x3f);
        }
        return code;
    }

    // Reads the extra data that follows a member or element type byte, which may be nothing. For
    // Class just the library id is stored; the caller must queue the type in `pendingLibraries_`
    // for its name, once it has a lasting address.
    MemberType ReadTypeInfo(BinaryType type) {
        MemberType member;
        member.type = type;
        switch (type) {
        case BinaryType::Primitive:
            member.primitive = ReadPrimitiveType(true);
            break;
        case BinaryType::PrimitiveArray:
            member.primitive = ReadPrimitiveType(true);
            break;
        case BinaryType::SystemClass:
            member.className = String("a class name");
            break;
        case BinaryType::Class:
            member.className = String("a class name");
            member.libraryId = I32("a library id");
            break;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            break;
        }
        return member;
    }

    BinaryType ReadBinaryType() {
        std::size_t at = pos_;
        std::uint8_t type = U8("a member type");
        if (type > 7) {
            Fail(at, "unknown member type " + Hex(type));
        }
        return static_cast<BinaryType>(type);
    }

    // ClassInfo, then for the typed records MemberTypeInfo, then for non-system records the
    // library id.
    ClassMetadata* ReadClassInfo(RecordType record, std::size_t at, std::int32_t& id) {
        Charge(sizeof(ClassMetadata), at);
        ClassMetadata* metadata = &doc_.classes_.emplace_back();
        id = I32("an object id");
        metadata->name = String("a class name");
        std::int32_t count = Count("a member count");
        // Each member name takes at least its one length byte, so a count above the remaining
        // bytes cannot be met. The test bounds the reservation that follows.
        if (static_cast<std::size_t>(count) > Remaining()) {
            Fail(at, "a member count of " + std::to_string(count) + " runs past the end of the stream");
        }
        Charge(sizeof(ClassMetadata) +
                   static_cast<std::size_t>(count) * (sizeof(std::string) + sizeof(Value)),
               at);
        metadata->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            metadata->memberNames.push_back(String("a member name"));
        }
        metadata->system = record == RecordType::SystemClassWithMembers ||
                           record == RecordType::SystemClassWithMembersAndTypes;
        metadata->hasTypes = record == RecordType::SystemClassWithMembersAndTypes ||
                             record == RecordType::ClassWithMembersAndTypes;
        if (metadata->hasTypes) {
            Charge(static_cast<std::size_t>(count) * sizeof(MemberType), at);
            // The stream holds all the type bytes first and the extra data of all members after
            // them, so two passes are needed. For an Int32 and a String member the bytes are 00
            // 01, then 08 for the Int32.
            std::vector<BinaryType> types;
            types.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                types.push_back(ReadBinaryType());
            }
            metadata->memberTypes.reserve(types.size());
            for (BinaryType type : types) {
                metadata->memberTypes.push_back(ReadTypeInfo(type));
            }
        }
        if (!metadata->system) {
            std::size_t libraryAt = pos_;
            metadata->library = Library(I32("a library id"), libraryAt);
        }
        // The addresses are taken only after `memberTypes` is complete, as another push_back could
        // move the elements.
        for (MemberType& type : metadata->memberTypes) {
            if (type.type == BinaryType::Class) {
                pendingLibraries_.push_back({&type, at});
            }
        }
        return metadata;
    }

    // Reads a record whose type byte, at offset `at`, is already consumed, and answers a Value
    // naming its node. Top-level records have depth 1 and nested ones one more than their holder.
    // The depth test comes first because nested records are read by recursion, so it also bounds
    // the use of the call stack.
    Value ReadObjectRecord(RecordType record, std::size_t at, int depth) {
        if (depth > limits_.maxDepth) {
            Fail(at, "records nest deeper than " + std::to_string(limits_.maxDepth) + " levels");
        }
        switch (record) {
        case RecordType::ClassWithId: {
            std::int32_t id = I32("an object id");
            std::size_t metadataAt = pos_;
            std::int32_t metadataId = I32("a metadata id");
            // Only records that bring their own class description are entered in `metadata_`. A
            // metadata id must therefore name such a record, not another ClassWithId record, and
            // it must come earlier in the stream.
            auto found = metadata_.find(metadataId);
            if (found == metadata_.end()) {
                Fail(metadataAt, "class metadata id " + std::to_string(metadataId) + " is not defined");
            }
            return ReadMembers(id, found->second, at, depth);
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            std::int32_t id = 0;
            const ClassMetadata* metadata = ReadClassInfo(record, at, id);
            Charge(kMapEntryCost, at);
            // Stored before the members are read, so that a nested object of the same class, such
            // as the next node of a linked list, can already refer to it by a ClassWithId record.
            // A positive id used twice is refused by Register at the start of ReadMembers.
            metadata_[id] = metadata;
            return ReadMembers(id, metadata, at, depth);
        }
        case RecordType::BinaryObjectString: {
            std::int32_t id = I32("an object id");
            Charge(sizeof(StringNode), at);
            StringNode& node = doc_.strings_.emplace_back();
            node.id = id;
            node.offset = at;
            node.text = StringView("a string");
            Value value = Make(ValueKind::String, &node);
            Register(id, value, at);
            return value;
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(at, depth);
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            Array& array = NewArray(record, at);
            array.id_ = I32("an object id");
            std::int32_t length = Count("an array length");
            array.lengths_ = {length};
            array.lowerBounds_ = {0};
            if (record == RecordType::ArraySinglePrimitive) {
                array.element_.type = BinaryType::Primitive;
                array.element_.primitive = ReadPrimitiveType(true);
            } else {
                array.element_.type =
                    record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
            // The array is registered before its elements, so if a nested record repeats its id,
            // the error points to the nested one.
            Register(array.id_, Make(ValueKind::Array, &array), at);
            ReadElements(array, static_cast<std::size_t>(length), at, depth);
            return Make(ValueKind::Array, &array);
        }
        default:
            break;
        }
        Fail(at, "internal: not an object record");
    }

    // Creates the object and reads one value per member name, in order. The charge comes first
    // because a short ClassWithId record can call for as many slots as the class it names has
    // members.
    Value ReadMembers(std::int32_t id, const ClassMetadata* metadata, std::size_t at, int depth) {
        Charge(sizeof(Object) + metadata->memberNames.size() * sizeof(Value), at);
        Object& object = doc_.objects_.emplace_back();
        object.id_ = id;
        object.offset_ = at;
        object.metadata_ = metadata;
        Register(id, Make(ValueKind::Object, &object), at);
        const ClassMetadata& info = *object.metadata_;
        object.memberCount_ = info.memberNames.size();
        object.members_ = doc_.AllocateValues(object.memberCount_);
        for (std::size_t i = 0; i < object.memberCount_; ++i) {
            // A member declared as a primitive is stored as the bare value with no record in
            // front. Other members, and every member of a class without type information, begin
            // with a record type byte. The bare value has no record offset of its own, so its node
            // gets that of the object.
            if (info.hasTypes && info.memberTypes[i].type == BinaryType::Primitive) {
                object.members_[i] = NewPrimitive(info.memberTypes[i].primitive, at);
            } else {
                (void)ReadValueRecord(object.members_[i], Place::Member, 1, depth,
                                      Make(ValueKind::Object, &object));
            }
        }
        // Must come after the last member is read: the children's heights are final by then, and
        // slots of references are still unfilled, so only inline children are adopted.
        object.height_ = AdoptInline(Make(ValueKind::Object, &object), object.members_, object.memberCount_);
        return Make(ValueKind::Object, &object);
    }

    Value ReadBinaryArray(std::size_t at, int depth) {
        Array& array = NewArray(RecordType::BinaryArray, at);
        array.id_ = I32("an object id");
        std::size_t shapeAt = pos_;
        std::uint8_t shape = U8("an array shape");
        if (shape > 5) {
            Fail(shapeAt, "unknown array shape " + Hex(shape));
        }
        array.shape_ = static_cast<BinaryArrayType>(shape);
        std::size_t rankAt = pos_;
        std::int32_t rank = I32("an array rank");
        bool rectangular = array.shape_ == BinaryArrayType::Rectangular ||
                           array.shape_ == BinaryArrayType::RectangularOffset;
        // Shapes other than the two rectangular ones have exactly one dimension; an array of
        // arrays also has rank 1, its inner arrays being elements.
        if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1)) {
            Fail(rankAt, "array rank " + std::to_string(rank) + " does not fit its shape");
        }
        Charge(static_cast<std::size_t>(rank) * 2 * sizeof(std::int32_t), at);
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t length = Count("an array length");
            array.lengths_.push_back(length);
            // The product cannot overflow 64 bits, because the total before each step and the new
            // length are both below 2^31. Lengths 3 and 4 give 12 elements. A length of 0 makes
            // the total 0, and the later lengths are still read.
            total *= static_cast<std::uint64_t>(length);
            if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                Fail(at, "an array of more than 2^31 elements");
            }
        }
        bool offsets = array.shape_ == BinaryArrayType::SingleOffset ||
                       array.shape_ == BinaryArrayType::JaggedOffset ||
                       array.shape_ == BinaryArrayType::RectangularOffset;
        // All lengths precede all lower bounds in the stream, hence the second loop. Shapes
        // without offsets have no bound bytes, so 0 is stored to keep one bound per dimension.
        for (std::int32_t i = 0; i < rank; ++i) {
            array.lowerBounds_.push_back(offsets ? I32("an array lower bound") : 0);
        }
        array.element_ = ReadTypeInfo(ReadBinaryType());
        if (array.element_.type == BinaryType::Class) {
            pendingLibraries_.push_back({&array.element_, at});
        }
        Register(array.id_, Make(ValueKind::Array, &array), at);
        ReadElements(array, static_cast<std::size_t>(total), at, depth);
        return Make(ValueKind::Array, &array);
    }

    // Fills an array whose element type is known. Primitive elements are packed without record
    // bytes and go to `primitives_`; others are read as records into `elements_`, and height and
    // parents are set only for these.
    void ReadElements(Array& array, std::size_t count, std::size_t at, int depth) {
        if (array.element_.type == BinaryType::Primitive) {
            // Dividing the remaining bytes avoids an overflow in count * size. With 20 bytes left,
            // at most 5 Int32 values are accepted.
            if (count > Remaining() / MinimumSize(array.element_.primitive)) {
                Fail(at, "an array of " + std::to_string(count) + " " +
                             std::string(PrimitiveTypeName(array.element_.primitive)) +
                             " values runs past the end of the stream");
            }
            Charge(count * sizeof(Primitive), at);
            array.primitives_.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                array.primitives_.push_back(ReadPrimitive(array.element_.primitive));
            }
            return;
        }
        // The count cannot be checked against the remaining bytes here, because a few bytes of a
        // null run can stand for a great many elements. The memory budget is what bounds it.
        Charge(count * sizeof(Value), at);
        array.elementCount_ = count;
        array.elements_ = doc_.AllocateValues(count);
        // Each call consumes between 1 and count - i elements, so the loop advances and ends
        // exactly at `count`. For 5 elements, a string followed by a run of 3 nulls takes i from 0
        // to 1 to 4, leaving room for one more.
        for (std::size_t i = 0; i < count;) {
            i += ReadValueRecord(array.elements_[i], Place::Element, count - i, depth,
                                 Make(ValueKind::Array, &array));
        }
        array.height_ = AdoptInline(Make(ValueKind::Array, &array), array.elements_, count);
    }

    // Once a record's values are read, every object or array among them was written inside it
    // (references are resolved only at the end): note the parent and answer the inline height.
    static std::int32_t AdoptInline(const Value& parent, Value* values, std::size_t count) {
        // A record without inline children has height 1. An object holding an array that holds an
        // object gets 3, the array 2 and the inner object 1.
        std::int32_t height = 1;
        for (std::size_t i = 0; i < count; ++i) {
            if (values[i].kind_ == ValueKind::Object) {
                Object& child = const_cast<Object&>(AsObjectNode(values[i]));
                child.parent_ = parent;
                height = std::max(height, child.height_ + 1);
            } else if (values[i].kind_ == ValueKind::Array) {
                Array& child = const_cast<Array&>(AsArrayNode(values[i]));
                child.parent_ = parent;
                height = std::max(height, child.height_ + 1);
            }
        }
        return height;
    }

    // Reads the record of one member value or array element (skipping BinaryLibrary records in
    // front of it) into `slot`, and answers how many elements it stands for (null runs).
    std::size_t ReadValueRecord(Value& slot, Place place, std::size_t room, int depth, Value holder) {
        const char* where = place == Place::Member ? "as a member value" : "as an array element";
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t type = U8("a record type");
            switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryLibrary:
                ReadLibrary(at);
                // Goes round the enclosing for loop to read the next record, as a library record
                // fills no slot.
                continue;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                slot = ReadObjectRecord(static_cast<RecordType>(type), at, depth + 1);
                return 1;
            case RecordType::MemberPrimitiveTyped:
                // The type byte is consumed while the argument is evaluated, before NewPrimitive
                // reads the value that follows it.
                slot = NewPrimitive(ReadPrimitiveType(true), at);
                return 1;
            case RecordType::MemberReference: {
                std::int32_t id = I32("a reference id");
                Charge(sizeof(Pending), at);
                // The slot stays unfilled until Finish(), since the target may come later in the
                // stream. `holder` is kept so that the records around the reference can be marked
                // then.
                pending_.push_back({&slot, holder, id, at});
                return 1;
            }
            case RecordType::ObjectNull:
                slot = Value();
                return 1;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // A member slot stands for exactly one value, so runs are accepted in arrays only;
                // a null member needs an ObjectNull record.
                if (place != Place::Element) {
                    RefuseRecord(type, at, where);
                }
                std::size_t count = type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                        ? U8("a null count")
                                        : static_cast<std::size_t>(Count("a null count"));
                // A run of 0 would make ReadElements stay on the same element, and a run past
                // `room` would carry its index beyond the array.
                if (count == 0) {
                    Fail(at, "a run of 0 nulls");
                }
                if (count > room) {
                    Fail(at, "a run of " + std::to_string(count) + " nulls runs past the array's end (" +
                                 std::to_string(room) + " elements left)");
                }
                // The slots are not written, so the run relies on AllocateValues handing out null
                // values.
                return count;
            }
            default:
                RefuseRecord(type, at, where);
            }
        }
    }

    Array& NewArray(RecordType record, std::size_t at) {
        Charge(sizeof(Array), at);
        Array& array = doc_.arrays_.emplace_back();
        array.record_ = record;
        array.offset_ = at;
        return array;
    }

    Value NewPrimitive(PrimitiveType type, std::size_t at) {
        Charge(sizeof(PrimitiveNode), at);
        PrimitiveNode& node = doc_.primitives_.emplace_back();
        node.offset = at;
        node.value = ReadPrimitive(type);
        return Make(ValueKind::Primitive, &node);
    }

    static Value Make(ValueKind kind, const void* node) {
        Value value;
        value.kind_ = kind;
        value.node_ = node;
        return value;
    }

    // Resolves an id once the whole stream is read. Undefined ids and ids carried by several
    // records fail at `at`, with `what` naming who refers to them. The entry is copied out, so the
    // caller holds no pointer into the tables.
    Value Lookup(std::int32_t id, std::size_t at, const char* what) {
        const IdEntry* entry = FindId(id, false, at);
        if (entry == nullptr || Absent(*entry)) {
            Fail(at, std::string(what) + " names object id " + std::to_string(id) + ", which is not defined");
        }
        if (Shared(*entry)) {
            Fail(at, std::string(what) + " names object id " + std::to_string(id) +
                         ", which several records carry");
        }
        return *entry;
    }

    // Completes the Document after MessageEnd. References are filled in first, because CheckGraph
    // follows them and depends on the marks set here.
    void Finish() {
        for (const Pending& pending : pending_) {
            *pending.slot = Lookup(pending.id, pending.offset, "a MemberReference");
            if (pending.slot->kind_ == ValueKind::Object || pending.slot->kind_ == ValueKind::Array) {
                // Only such references can close a cycle or deepen the tree beyond what was
                // checked while reading; mark the records that hold one.
                for (Value at = pending.holder; at.kind_ != ValueKind::Null && !RefsInside(at);) {
                    RefsInside(at) = true;
                    at = at.kind_ == ValueKind::Object ? AsObjectNode(at).parent_ : AsArrayNode(at).parent_;
                }
            }
        }
        for (const PendingLibrary& pending : pendingLibraries_) {
            pending.type->library = Library(pending.type->libraryId, pending.offset);
        }
        if (rootId_ == 0) {
            Fail(1, "the header names no root object");
        }
        doc_.root_ = Lookup(rootId_, 1, "the header");
        CheckGraph();
    }

    // Refuses reference cycles and measures depth through references, without recursion so that
    // no stream can exhaust the stack. Marks: 0 unseen, 1 on the current path, 2 done.
    struct Frame {
        Value value;
        std::size_t next = 0;
        std::int32_t deepest = 0;
    };

    static const Object& AsObjectNode(const Value& value) { return *static_cast<const Object*>(value.node_); }
    static const Array& AsArrayNode(const Value& value) { return *static_cast<const Array*>(value.node_); }
    // An array of primitives counts as a leaf: its values are held apart from `elements_` and
    // refer to nothing, so Child() must not be asked for them.
    static std::size_t ChildCount(const Value& value) {
        if (value.kind_ == ValueKind::Object) {
            return AsObjectNode(value).Size();
        }
        const Array& array = AsArrayNode(value);
        return array.HoldsPrimitives() ? 0 : array.Size();
    }
    static const Value& Child(const Value& value, std::size_t index) {
        return value.kind_ == ValueKind::Object ? AsObjectNode(value).Member(index)
                                                : AsArrayNode(value).At(index);
    }
    static std::uint8_t& Mark(const Value& value) {
        return value.kind_ == ValueKind::Object ? AsObjectNode(value).mark_ : AsArrayNode(value).mark_;
    }
    static std::int32_t& Depth(const Value& value) {
        return value.kind_ == ValueKind::Object ? AsObjectNode(value).depth_ : AsArrayNode(value).depth_;
    }
    static bool& RefsInside(const Value& value) {
        return value.kind_ == ValueKind::Object ? const_cast<Object&>(AsObjectNode(value)).refsInside_
                                                : const_cast<Array&>(AsArrayNode(value)).refsInside_;
    }
    static std::int32_t Height(const Value& value) {
        return value.kind_ == ValueKind::Object ? AsObjectNode(value).height_ : AsArrayNode(value).height_;
    }

    // A depth-first walk with its own stack. Any record on a cycle either holds a reference or
    // contains an inline record that does, so it carries the RefsInside mark; unmarked records can
    // be skipped as starting points.
    void CheckGraph() {
        std::vector<Frame> stack;
        // Only records holding a reference to an object or array can start a cycle or a path
        // deeper than the nesting checked while reading.
        auto visit = [&](const Value& start) {
            if (Mark(start) != 0 || !RefsInside(start)) {
                return;
            }
            Mark(start) = 1;
            stack.push_back({start});
            while (!stack.empty()) {
                Frame& frame = stack.back();
                // All children are done, so the depth is final. With no object or array below,
                // `deepest` is 0 and the depth 1. The result is handed to the parent frame after
                // the pop.
                if (frame.next == ChildCount(frame.value)) {
                    Mark(frame.value) = 2;
                    std::int32_t depth = frame.deepest + 1;
                    Depth(frame.value) = depth;
                    if (depth > limits_.maxDepth) {
                        Fail(frame.value.Offset(),
                             "objects nest deeper than " + std::to_string(limits_.maxDepth) + " levels");
                    }
                    stack.pop_back();
                    if (!stack.empty()) {
                        stack.back().deepest = std::max(stack.back().deepest, depth);
                    }
                    continue;
                }
                // `next` advances before the child is pushed, so the parent resumes with the
                // following child. `child` refers to a node's slot, not to the stack, and so
                // survives the stack growing.
                const Value& child = Child(frame.value, frame.next++);
                if (child.Kind() != ValueKind::Object && child.Kind() != ValueKind::Array) {
                    continue;
                }
                if (!RefsInside(child)) {
                    // Its subtree is a plain tree, checked for depth while it was read.
                    if (Mark(child) == 0) {
                        Mark(child) = 2;
                        Depth(child) = Height(child);
                    }
                    // If array B refers to a plain tree C of height 2, B gets depth 3, and an
                    // object holding B inline gets 4.
                    frame.deepest = std::max(frame.deepest, Depth(child));
                    continue;
                }
                // Mark 1 means the child is still on the path from the start, so this edge leads
                // back to an ancestor or to the record itself.
                if (Mark(child) == 1) {
                    Fail(frame.value.Offset(), "object id " + std::to_string(frame.value.Id()) +
                                                   " refers back to object id " + std::to_string(child.Id()) +
                                                   ", closing a reference cycle");
                }
                // A record reached by several ways is walked once; its stored depth is used again,
                // which keeps the walk linear in the number of edges.
                if (Mark(child) == 2) {
                    frame.deepest = std::max(frame.deepest, Depth(child));
                    continue;
                }
                Mark(child) = 1;
                Charge(sizeof(Frame), child.Offset());
                // This may move the frames, so `frame` must not be used after it; the loop fetches
                // the top frame again.
                stack.push_back({child});
            }
        };
        for (const Object& node : doc_.objects_) {
            visit(Make(ValueKind::Object, &node));
        }
        for (const Array& node : doc_.arrays_) {
            visit(Make(ValueKind::Array, &node));
        }
    }

    // Must stay declared before `denseIdLimit_`, whose initialiser reads it, since members are
    // initialised in declaration order.
    std::span<const std::uint8_t> data_;
    const ReadLimits& limits_;
    std::size_t budget_;
    std::size_t used_ = 0;
    std::size_t pos_ = 0;
    std::int32_t rootId_ = 0;
    Document doc_;
    // Each object record takes at least five bytes, so no sound stream has more ids than this.
    std::size_t denseIdLimit_ = data_.size() / 5 + 16;
    // Indexed by the id's magnitude. Entry 0 is never filled, because Register refuses id 0. For a
    // 1000-byte stream the limit is 216, so ids from -215 to 215 use these tables and others go to
    // `sparseIds_`.
    std::vector<IdEntry> positiveIds_;
    std::vector<IdEntry> negativeIds_;
    std::unordered_map<std::int32_t, IdEntry> sparseIds_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Maps an object id to the class description that came with that object, for ClassWithId
    // records.
    std::unordered_map<std::int32_t, const ClassMetadata*> metadata_;
    std::vector<Pending> pending_;
    std::vector<PendingLibrary> pendingLibraries_;
};

} // namespace detail

Result<Document> Read(std::span<const std::uint8_t> stream, std::string_view source,
                      const ReadLimits& limits) {
    // The parser and its half-built Document are local to the try block, so a failure leaves
    // nothing behind. Only ReadError becomes a failed Result; other exceptions, such as
    // std::bad_alloc, pass through. A failure may read "save.bin: an array shape runs past the end
    // of the stream at offset 42".
    try {
        detail::Parser parser(stream, limits);
        return parser.Run();
    } catch (const detail::ReadError& error) {
        return Fail(std::string(source) + ": " + error.message + " at offset " +
                    std::to_string(error.offset));
    }
}

} // namespace engine::nrbf
