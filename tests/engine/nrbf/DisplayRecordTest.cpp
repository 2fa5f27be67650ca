/*
 * Builds binary record streams by hand and checks that display records are written as exactly
 * these bytes and read back equal. RecordHead stops before the member values, which the caller
 * writes in the declared order; ListHead includes the list's values and leaves the item array to
 * the caller. Object ids tie the pieces together: a reference to 6 leads to the list, and its
 * reference to 7 leads to the array. The later tests feed the reader unusual streams that it has
 * to take and broken ones that it has to refuse.
 */
#include "engine/nrbf/DisplayRecord.h"
#include "engine/nrbf/TypeNames.h"
#include "engine/platform/LocalDateTime.h"
#include "tests/engine/nrbf/StreamBuilder.h"

#include <gtest/gtest.h>

namespace {

using engine::nrbf::DateTime;
using engine::nrbf::DateTimeKind;
using engine::nrbf::DisplayRecord;
using engine::nrbf::ReadDisplayRecord;
using engine::nrbf::WriteDisplayRecord;
using nrbftest::StreamBuilder;
namespace names = engine::nrbf::typenames;

// A date is ticks plus a kind, and the stream packs both into one 64-bit value.
const DateTime kSavedAt{engine::LocalDateTime{2026, 12, 26, 7, 30, 5}.ToTicks(), DateTimeKind::Local};

// The display record's class record up to its member values.
void RecordHead(StreamBuilder& s) {
    // The library record comes first because the class record ends with its id, 2. The values
    // after this head have to follow the order of the five names: three texts, the date, the list.
    s.U8(0x0C);                         // BinaryLibrary
    s.I32(2);                           //   LibraryId
    s.Text(engine::nrbf::kGameLibrary); //   LibraryName
    s.U8(0x05);                         // ClassWithMembersAndTypes
    s.I32(1);                           //   ObjectId
    s.Text("SaveDisplayInfo");          //   Name
    s.I32(5);                           //   MemberCount
    s.Text("DescriptiveName").Text("Set").Text("Chapter").Text("Date").Text("ActiveObjects");
    s.Bytes({0x01, 0x01, 0x01, 0x00, 0x03}); // BinaryTypeEnums: String x3, Primitive, SystemClass
    s.U8(0x0D);                              //   Date: DateTime
    s.Text(names::kStringList);              //   ActiveObjects: class name
    s.I32(2);                                //   LibraryId
}

// The id 6 has to match the reference written for ActiveObjects, and the caller has to write the
// array with id 7 next. The version equals the size, as in a .NET list filled by that many single
// adds.
void ListHead(StreamBuilder& s, std::int32_t size) {
    s.U8(0x04);                 // SystemClassWithMembersAndTypes: the list
    s.I32(6);                   //   ObjectId
    s.Text(names::kStringList); //   Name
    s.I32(3);                   //   MemberCount
    s.Text("_items").Text("_size").Text("_version");
    s.Bytes({0x06, 0x00, 0x00}); //   BinaryTypeEnums: StringArray, Primitive, Primitive
    s.Bytes({0x08, 0x08});       //   Int32, Int32
    s.U8(0x09).I32(7);           // _items: MemberReference
    s.I32(size);                 // _size
    s.I32(size);                 // _version
}

TEST(DisplayRecordTest, WritesTheRecordByteForByte) {
    StreamBuilder s;
    s.Header(1);
    RecordHead(s);
    s.U8(0x06).I32(3).Text("Slot name"); // DescriptiveName: BinaryObjectString
    s.U8(0x06).I32(4).Text("Harbour");   // Set
    s.U8(0x06).I32(5).Text("2");         // Chapter
    // The top two bits hold the kind and the other 62 the ticks. Local sets the highest bit, Utc
    // the one below it.
    s.U64(0x8000000000000000ull | static_cast<std::uint64_t>(kSavedAt.ticks)); // Date: ticks, kind Local
    s.U8(0x09).I32(6); // ActiveObjects: MemberReference
    ListHead(s, 2);
    s.U8(0x11);                             // ArraySingleString: _items
    s.I32(7);                               //   ObjectId
    s.I32(4);                               //   Length: the capacity, grown to 4
    s.U8(0x06).I32(8).Text("Door");         // item 0
    s.U8(0x06).I32(9).Text("\xe7\x8c\xab"); // item 1
    s.U8(0x0D).U8(2);                       // ObjectNullMultiple256: the 2 unused slots
    s.U8(0x0B);                             // MessageEnd

    DisplayRecord record{"Slot name", "Harbour", "2", kSavedAt, {"Door", "\xe7\x8c\xab"}};
    // Writer and reader are each held against the hand-built bytes, so a mistake that both make
    // alike cannot hide in a round trip.
    EXPECT_EQ(WriteDisplayRecord(record), s.Data());
    auto read = ReadDisplayRecord(s.Data());
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value(), record);
}

TEST(DisplayRecordTest, RoundTripsListsOfEverySize) {
    // 0: an empty array; 4: full capacity; 5: one null; 300: a null run below 256; 513: a long run.
    for (std::size_t count : {0u, 1u, 4u, 5u, 300u, 513u}) {
        // An empty text and one with brackets and blanks have to come back unchanged too.
        DisplayRecord record{"AUTO_SAVE", "", "[Memory Value Not Defined]", kSavedAt, {}};
        for (std::size_t i = 0; i < count; ++i) {
            record.activeObjects.push_back("Object" + std::to_string(i));
        }
        engine::Bytes bytes = WriteDisplayRecord(record);
        auto read = ReadDisplayRecord(bytes);
        ASSERT_TRUE(read) << count << ": " << read.Error();
        EXPECT_EQ(read.Value(), record) << count;
        // Writing the record just read has to give the same bytes again, unused slots included.
        EXPECT_EQ(WriteDisplayRecord(read.Value()), bytes) << count;
        EXPECT_EQ(read.Value().date.kind, DateTimeKind::Local);
    }
}

TEST(DisplayRecordTest, ReadsOtherLibrariesNullsAndMemberOrders) {
    StreamBuilder s;
    s.Header(1);
    s.U8(0x0C).I32(2).Text("Another, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null"); // BinaryLibrary
    s.U8(0x05).I32(1).Text("Game.SaveDisplayInfo").I32(5); // ClassWithMembersAndTypes, namespaced
    // The members come in another order than the writer's, so the reader has to find them by name.
    // The type bytes below follow this order: date, list, three texts.
    s.Text("Date").Text("ActiveObjects").Text("Chapter").Text("Set").Text("DescriptiveName");
    s.Bytes({0x00, 0x03, 0x01, 0x01, 0x01}).U8(0x0D).Text(names::kStringList).I32(2);
    s.U64(0x4000000000000000ull | 5); // Date: kind Utc
    // A null list reads as an empty one, and a null text as an empty text.
    s.U8(0x0A);                       // ActiveObjects: ObjectNull
    s.U8(0x0A);                       // Chapter: ObjectNull
    s.U8(0x06).I32(3).Text("Set");    // Set
    // Id 3 is the text just given for Set, so both members end up with it.
    s.U8(0x09).I32(3);                // DescriptiveName: the same text
    s.U8(0x0B);
    auto read = ReadDisplayRecord(s.Data());
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value(), (DisplayRecord{"Set", "Set", "", DateTime{5, DateTimeKind::Utc}, {}}));
}

TEST(DisplayRecordTest, RefusesRecordsThatLackWhatASlotShows) {
    // size is what the list claims to hold and capacity is how many slots its array has, so the
    // two can be made to disagree.
    auto withList = [](std::int32_t size, std::int32_t capacity) {
        StreamBuilder s;
        s.Header(1);
        RecordHead(s);
        // Three null texts, a Local date with 0 ticks and the reference to the list.
        s.U8(0x0A).U8(0x0A).U8(0x0A).U64(0x8000000000000000ull).U8(0x09).I32(6);
        ListHead(s, size);
        s.U8(0x11).I32(7).I32(capacity);
        s.Nulls(capacity);
        s.U8(0x0B);
        return s.Data();
    };
    // The record has one member, so the others are not there to be found.
    auto noDate = [] {
        StreamBuilder s;
        s.Header(1);
        s.U8(0x0C).I32(2).Text("L");
        s.U8(0x05).I32(1).Text("SaveDisplayInfo").I32(1).Text("DescriptiveName").U8(0x01).I32(2);
        s.U8(0x06).I32(3).Text("x").U8(0x0B);
        return s.Data();
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> stream;
        const char* error;
    };
    const Case cases[] = {
        {"size beyond the items", withList(5, 4), "claims 5 items"},
        {"negative size", withList(-1, 4), "claims -1 items"},
        {"no members", noDate(), "no member"},
    };
    for (const Case& c : cases) {
        // The second argument names the source, and the error has to begin with it.
        auto read = ReadDisplayRecord(c.stream, "Slot0.meta");
        ASSERT_FALSE(read) << c.name;
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << c.name << ": " << read.Error();
        EXPECT_EQ(read.Error().rfind("Slot0.meta: ", 0), 0u) << read.Error();
    }
    // The same stream with a size that fits is read, so the refusals above come from the size and
    // not from the null texts or items.
    EXPECT_TRUE(ReadDisplayRecord(withList(0, 4)));
}

} // namespace
