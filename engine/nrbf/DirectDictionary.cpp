// Reads the dictionary records in the one order the dictionary's writers give them, and gives up
// (throwing Departure inside, answering nothing outside) at the first byte that differs from it.
// Giving up is always safe: the generic reader then reads or refuses the stream. So every check
// here only has to be at least as strict as the generic reader's, never to explain a fault.
#include "engine/nrbf/DirectDictionary.h"

#include "engine/nrbf/KeySet.h"
#include "engine/nrbf/Records.h"
#include "engine/nrbf/TypeNames.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::nrbf::detail {
namespace {

struct Departure {};

// The fewest bytes one entry can take: a ClassWithId record (9), a reference as key (5), a null
// value (1). A larger entry count cannot be in the stream, so nothing is reserved for it.
constexpr std::size_t kMinimumEntryBytes = 15;
// Entries normally share one class record; a stream with more kinds is left to the generic reader.
constexpr std::size_t kMaxEntryClasses = 8;

class DictionaryScanner {
public:
    explicit DictionaryScanner(std::span<const std::uint8_t> data) : data_(data) {}

    StringPairs Run() {
        ReadHeader();
        ReadDictionaryRecord();
        bool comparerSeen = comparerId_ == 0;
        bool entriesSeen = false;
        for (;;) {
            switch (static_cast<RecordType>(U8())) {
            case RecordType::SystemClassWithMembersAndTypes:
                Expect(!comparerSeen);
                ReadComparer();
                comparerSeen = true;
                break;
            case RecordType::BinaryArray:
                Expect(!entriesSeen);
                ReadEntries(true);
                entriesSeen = true;
                break;
            case RecordType::ArraySingleObject:
                Expect(!entriesSeen);
                ReadEntries(false);
                entriesSeen = true;
                break;
            case RecordType::MessageEnd:
                Expect(comparerSeen && entriesSeen);
                return std::move(pairs_);
            default:
                throw Departure{};
            }
        }
    }

private:
    // An entry class record: its object id (ClassWithId records name it) and its member order.
    struct EntryClass {
        std::int32_t id;
        bool keyFirst;
    };

    static void Expect(bool condition) {
        if (!condition) {
            throw Departure{};
        }
    }

    std::uint8_t U8() {
        Expect(pos_ < data_.size());
        return data_[pos_++];
    }

    std::int32_t I32() {
        Expect(data_.size() - pos_ >= 4);
        std::uint32_t bits = static_cast<std::uint32_t>(data_[pos_]) |
                             static_cast<std::uint32_t>(data_[pos_ + 1]) << 8 |
                             static_cast<std::uint32_t>(data_[pos_ + 2]) << 16 |
                             static_cast<std::uint32_t>(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return static_cast<std::int32_t>(bits);
    }

    // A LengthPrefixedString, decoded as the generic reader decodes it, as a view into the input.
    std::string_view Text() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t byte = U8();
            Expect(i < 4 || byte <= 0x07);
            length |= static_cast<std::uint32_t>(byte & 0x7f) << (7 * i);
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        Expect(length <= data_.size() - pos_);
        std::string_view text(reinterpret_cast<const char*>(data_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    void ExpectText(std::string_view wanted) { Expect(Text() == wanted); }

    void ExpectBytes(std::initializer_list<std::uint8_t> wanted) {
        for (std::uint8_t byte : wanted) {
            Expect(U8() == byte);
        }
    }

    // Object ids: never 0, and positive ones strictly rising, as the .NET writer hands them out.
    // That alone proves every positive id unique, without a table of ids.
    std::int32_t NewId() {
        std::int32_t id = I32();
        Expect(id != 0);
        if (id > 0) {
            Expect(id > lastPositiveId_);
            lastPositiveId_ = id;
        }
        return id;
    }

    void ReadHeader() {
        Expect(U8() == static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        rootId_ = I32();
        (void)I32(); // header id
        Expect(I32() == 1 && I32() == 0);
    }

    void ReadDictionaryRecord() {
        Expect(U8() == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
        std::int32_t id = NewId();
        Expect(id > 0 && id == rootId_);
        std::string_view name = Text();
        Expect(name.starts_with(typenames::kDictionaryPrefix) &&
               name.find(typenames::kSecondTextArgument) != std::string_view::npos);
        Expect(I32() == 4);
        ExpectText("Version");
        ExpectText("Comparer");
        ExpectText("HashSize");
        ExpectText("KeyValuePairs");
        ExpectBytes({0x00, 0x03, 0x00, 0x03}); // Primitive, SystemClass, Primitive, SystemClass
        ExpectBytes({0x08});                   // Int32
        (void)Text();                          // the comparer's class
        ExpectBytes({0x08});                   // Int32
        (void)Text();                          // the entry array's class
        (void)I32();                           // Version
        switch (static_cast<RecordType>(U8())) {
        case RecordType::MemberReference:
            comparerId_ = I32();
            Expect(comparerId_ > 0);
            break;
        case RecordType::ObjectNull:
            break;
        default:
            throw Departure{};
        }
        (void)I32(); // HashSize
        Expect(U8() == static_cast<std::uint8_t>(RecordType::MemberReference));
        entriesId_ = I32();
        Expect(entriesId_ > 0);
    }

    void ReadComparer() {
        Expect(NewId() == comparerId_);
        (void)Text();       // its class, whichever equality comparer it is
        Expect(I32() == 0); // no members
    }

    void ReadEntries(bool binaryArray) {
        Expect(NewId() == entriesId_);
        if (binaryArray) {
            ExpectBytes({0x00}); // shape Single
            Expect(I32() == 1);  // rank
        }
        std::int32_t count = I32();
        Expect(count >= 0);
        if (binaryArray) {
            ExpectBytes({0x03}); // SystemClass elements
            (void)Text();        // of the entry class
        }
        auto entries = static_cast<std::size_t>(count);
        Expect(entries <= (data_.size() - pos_) / kMinimumEntryBytes);
        pairs_.reserve(entries);
        texts_.reserve(2 * entries);
        keys_.emplace(entries);
        for (std::size_t i = 0; i < entries; ++i) {
            ReadEntry();
        }
    }

    void ReadEntry() {
        bool keyFirst = true;
        switch (static_cast<RecordType>(U8())) {
        case RecordType::SystemClassWithMembersAndTypes: {
            std::int32_t id = NewId();
            (void)Text(); // the entry class; the members decide
            Expect(I32() == 2);
            std::string_view first = Text();
            std::string_view second = Text();
            keyFirst = first == "key";
            Expect(keyFirst ? second == "value" : first == "value" && second == "key");
            ExpectBytes({0x01, 0x01}); // String, String
            // A later record with the same (negative) id replaces the earlier for ClassWithId.
            auto known = std::find_if(classes_.begin(), classes_.end(),
                                      [id](const EntryClass& entry) { return entry.id == id; });
            if (known != classes_.end()) {
                known->keyFirst = keyFirst;
            } else {
                Expect(classes_.size() < kMaxEntryClasses);
                classes_.push_back({id, keyFirst});
            }
            break;
        }
        case RecordType::ClassWithId: {
            (void)NewId();
            std::int32_t metadataId = I32();
            auto known =
                std::find_if(classes_.begin(), classes_.end(),
                             [metadataId](const EntryClass& entry) { return entry.id == metadataId; });
            Expect(known != classes_.end());
            keyFirst = known->keyFirst;
            break;
        }
        default:
            throw Departure{};
        }
        std::string_view key;
        std::string_view value;
        if (keyFirst) {
            key = Member(false);
            value = Member(true);
        } else {
            value = Member(true);
            key = Member(false);
        }
        Expect(keys_->Insert(key));
        pairs_.emplace_back(std::string(key), std::string(value));
    }

    // A text member: a new text, a reference to an earlier one, or (for a value) null as "".
    std::string_view Member(bool nullAllowed) {
        switch (static_cast<RecordType>(U8())) {
        case RecordType::BinaryObjectString: {
            std::int32_t id = NewId();
            std::string_view text = Text();
            if (id > 0) {
                texts_.emplace_back(id, text);
            }
            return text;
        }
        case RecordType::MemberReference: {
            // Texts were noted in rising id order, so the earlier one is found by bisection.
            std::int32_t id = I32();
            auto found =
                std::lower_bound(texts_.begin(), texts_.end(), id,
                                 [](const auto& text, std::int32_t wanted) { return text.first < wanted; });
            Expect(found != texts_.end() && found->first == id);
            return found->second;
        }
        case RecordType::ObjectNull:
            Expect(nullAllowed);
            return {};
        default:
            throw Departure{};
        }
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::int32_t rootId_ = 0;
    std::int32_t lastPositiveId_ = 0;
    std::int32_t comparerId_ = 0;
    std::int32_t entriesId_ = 0;
    std::vector<EntryClass> classes_;
    std::vector<std::pair<std::int32_t, std::string_view>> texts_;
    std::optional<KeySet> keys_;
    StringPairs pairs_;
};

} // namespace

std::optional<StringPairs> ReadStringDictionaryDirect(std::span<const std::uint8_t> stream) {
    try {
        return DictionaryScanner(stream).Run();
    } catch (const Departure&) {
        return std::nullopt;
    }
}

} // namespace engine::nrbf::detail
