/*
 * Checks the string dictionary reader and writer against streams laid out by hand, so that an
 * error shared by both cannot cancel itself out. The writer's bytes are compared with a literal
 * stream and its output is read back, while other valid and faulty forms go to the reader alone.
 * The last test puts each stream through the value tree, the direct path and ReadStringDictionary,
 * and allows no disagreement between them. Records point at each other by object id, so the ids
 * within a hand-written stream must stay consistent when one is edited.
 */
#include "engine/nrbf/StringDictionary.h"
#include "engine/nrbf/DirectDictionary.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/TypeNames.h"
#include "tests/engine/nrbf/DictionaryStreams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::nrbf::ReadStringDictionary;
using engine::nrbf::StringPairs;
using engine::nrbf::WriteStringDictionary;
using nrbftest::DictionaryHead;
using nrbftest::StreamBuilder;
namespace names = engine::nrbf::typenames;

// What .NET writes for {"$chapter": "1", "language": "EN"} added in that order.
std::vector<std::uint8_t> TwoEntryStream() {
    StreamBuilder s;
    s.Header(1);
    DictionaryHead(s, 2, 3);
    s.U8(0x07);                         // BinaryArray: the entries
    s.I32(3);                           //   ObjectId
    s.U8(0x00);                         //   BinaryArrayTypeEnum: Single
    s.I32(1);                           //   Rank
    s.I32(2);                           //   Lengths
    s.U8(0x03);                         //   TypeEnum: SystemClass
    s.Text(names::kStringPair);         //   element class name
    s.U8(0x04);                         // SystemClassWithMembersAndTypes: first entry, inline
    s.I32(-4);                          //   ObjectId: negative, value types are never referenced
    s.Text(names::kStringPair);         //   Name
    s.I32(2);                           //   MemberCount
    s.Text("key").Text("value");        //   MemberNames
    s.Bytes({0x01, 0x01});              //   BinaryTypeEnums: String, String
    s.U8(0x06).I32(5).Text("$chapter"); // BinaryObjectString: key
    s.U8(0x06).I32(6).Text("1");        // BinaryObjectString: value
    s.U8(0x01);                         // ClassWithId: second entry reuses the first's metadata
    // Entries and texts draw their ids from one running count, with the sign flipped for entries:
    // 3, -4, 5, 6, -7, 8, 9. An inserted record therefore shifts every id after it.
    s.I32(-7);                          //   ObjectId
    // Must equal the first entry's ObjectId. This record carries no names or types, so the reader
    // takes the member order, key then value, from the record with id -4.
    s.I32(-4);                          //   MetadataId
    s.U8(0x06).I32(8).Text("language"); // BinaryObjectString: key
    s.U8(0x06).I32(9).Text("EN");       // BinaryObjectString: value
    s.U8(0x0B);                         // MessageEnd
    return s.Data();
}

TEST(StringDictionaryTest, WritesExactlyWhatDotNetWrites) {
    StringPairs pairs = {{"$chapter", "1"}, {"language", "EN"}};
    // A round trip alone would pass if writer and reader made the same mistake; comparing with the
    // literal bytes pins the format itself.
    EXPECT_EQ(WriteStringDictionary(pairs), TwoEntryStream());
    auto read = ReadStringDictionary(TwoEntryStream());
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value(), pairs);
}

TEST(StringDictionaryTest, HashSizeFollowsTheDictionaryGrowth) {
    struct Case {
        std::size_t count;
        std::int32_t hashSize;
    };
    // 20 entries giving 37 buckets is what a .NET-written file of 20 entries carries.
    for (Case c : {Case{0, 3}, Case{3, 3}, Case{4, 7}, Case{8, 17}, Case{20, 37}, Case{38, 89},
                   Case{10000, 17519}, Case{400000, 672827}}) {
        // A full table grows to the first suitable prime at or above twice its size, which gives
        // 3, 7, 17, 37, 89 and so on. Three entries still fit 3 buckets, while a fourth forces 7;
        // 38 entries overflow 37 and need 89. An empty dictionary still reports 3.
        EXPECT_EQ(engine::nrbf::DictionaryHashSize(c.count), c.hashSize) << c.count;
    }
}

TEST(StringDictionaryTest, TextsOfEveryKindRoundTripByteForByte) {
    // The long values sit on both sides of each point where the length prefix gains a byte, since
    // each byte holds 7 bits of the length. 127 is written as 7F, 128 as 80 01, and 2097152 is 2
    // to the power 21, the first length that needs a fourth byte.
    StringPairs pairs = {
        {"$jp", "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf\xe4\xb8\x96\xe7\x95\x8c"},
        {"$es", "\xc2\xbfQu\xc3\xa9 pas\xc3\xb3, se\xc3\xb1or? \xc2\xa1Ni\xc3\xb1"
                "o!"},
        {"$emoji", "\xf0\x9f\x8e\xae\xf0\x9f\x91\xbe \xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x9a\x80"},
        {"", ""},
        {"$empty", ""},
        {"$127", std::string(127, 'a')},         // the largest one-byte length
        {"$128", std::string(128, 'b')},         // two length bytes
        {"$16383", std::string(16383, 'c')},     // the largest two-byte length
        {"$16384", std::string(16384, 'd')},     // three length bytes
        {"$2097152", std::string(2097152, 'e')}, // four length bytes
        {std::string(200, 'k'), "a long key"},
        {"quotes \"and\" \\ backslashes", "tab\tnewline\n"},
    };
    engine::Bytes first = WriteStringDictionary(pairs);
    auto read = ReadStringDictionary(first);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value(), pairs);
    // Writing the pairs again must give identical bytes, which also pins the order of the entries,
    // not just their content.
    EXPECT_EQ(WriteStringDictionary(read.Value()), first);

    auto empty = ReadStringDictionary(WriteStringDictionary({}));
    ASSERT_TRUE(empty) << empty.Error();
    EXPECT_TRUE(empty.Value().empty());
}

TEST(StringDictionaryTest, ReadsTheOtherFormsDotNetWrites) {
    // A dictionary that never held an entry has no bucket table and no KeyValuePairs member.
    StreamBuilder never;
    never.Header(1);
    never.U8(0x04);                       // SystemClassWithMembersAndTypes
    never.I32(1);                         //   ObjectId
    never.Text(names::kStringDictionary); //   Name
    never.I32(3);                         //   MemberCount
    never.Text("Version").Text("Comparer").Text("HashSize");
    // Primitive, SystemClass, Primitive. The extra type information follows in the same member
    // order: a primitive type byte for Version, a class name for Comparer, a primitive type byte
    // for HashSize.
    never.Bytes({0x00, 0x03, 0x00}); //   BinaryTypeEnums
    never.U8(0x08);                  //   Int32
    never.Text(names::kStringComparer);
    never.U8(0x08);                                            //   Int32
    never.I32(0);                                              // Version
    // Object 2 has not been read at this point; it follows the root record, so the reader must be
    // able to resolve a reference to a later object.
    never.U8(0x09).I32(2);                                     // MemberReference: comparer
    never.I32(0);                                              // HashSize
    never.U8(0x04).I32(2).Text(names::kStringComparer).I32(0); // the comparer
    never.U8(0x0B);                                            // MessageEnd
    auto none = ReadStringDictionary(never.Data());
    ASSERT_TRUE(none) << none.Error();
    EXPECT_TRUE(none.Value().empty());

    // The same text object shared by two entries (interned "true"), and a null value.
    auto reused = ReadStringDictionary(nrbftest::SharedTextStream());
    ASSERT_TRUE(reused) << reused.Error();
    // The null value of "c" comes back as empty text, so a reader of the pairs cannot tell null
    // from "".
    EXPECT_EQ(reused.Value(), (StringPairs{{"a", "true"}, {"b", "true"}, {"c", ""}}));

    // Entries as an ArraySingleObject, members as value then key, no comparer.
    auto objects = ReadStringDictionary(nrbftest::ObjectArrayStream());
    ASSERT_TRUE(objects) << objects.Error();
    // Members are matched by their declared names, not by position: the value comes first in this
    // stream, yet the pairs still come out as key, then value.
    EXPECT_EQ(objects.Value(), (StringPairs{{"k1", "v1"}, {"k2", "v1"}}));
}

TEST(StringDictionaryTest, RefusesStreamsThatAreNoTextDictionary) {
    // Writes everything up to the first entry's member values, then hands over to the callback.
    // The callback must supply those two values first and then a whole record for each further
    // entry, `count` entries in all. Later entries can name -4 as their metadata.
    auto entryStream = [](auto&& writeEntries, std::int32_t count) {
        StreamBuilder s;
        s.Header(1);
        DictionaryHead(s, count, 3);
        s.U8(0x07).I32(3).U8(0x00).I32(1).I32(count).U8(0x03).Text(names::kStringPair);
        s.U8(0x04).I32(-4).Text(names::kStringPair).I32(2).Text("key").Text("value").Bytes({0x01, 0x01});
        writeEntries(s);
        s.U8(0x0B);
        return s.Data();
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> stream;
        const char* error;
    };
    // The number case declares its value member as String but fills it with a typed primitive
    // record, Int32 7. The reader must check the record it actually meets, not just the declared
    // member types.
    const Case cases[] = {
        {"duplicate key",
         entryStream(
             [](StreamBuilder& s) {
                 s.U8(0x06).I32(5).Text("k").U8(0x06).I32(6).Text("1");
                 // The second key is a separate text object, id 8 against id 5, so duplicates have
                 // to be found by comparing the text and not the ids.
                 s.U8(0x01).I32(-7).I32(-4).U8(0x06).I32(8).Text("k").U8(0x06).I32(9).Text("2");
             },
             2),
         "occurs twice"},
        {"null key", entryStream([](StreamBuilder& s) { s.U8(0x0A).U8(0x06).I32(6).Text("1"); }, 1),
         "key of"},
        {"number value",
         entryStream([](StreamBuilder& s) { s.U8(0x06).I32(5).Text("k").U8(0x08).U8(0x08).I32(7); }, 1),
         "value of"},
        {"list root",
         [] {
             StreamBuilder s;
             s.Header(1);
             s.U8(0x11).I32(1).I32(0); // ArraySingleString of length 0
             s.U8(0x0B);
             return s.Data();
         }(),
         "not a text-to-text dictionary"},
    };
    for (const Case& c : cases) {
        auto read = ReadStringDictionary(c.stream, "Core_Memory.vyn");
        ASSERT_FALSE(read) << c.name;
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << c.name << ": " << read.Error();
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the message begins with the stream's name.
        EXPECT_EQ(read.Error().rfind("Core_Memory.vyn: ", 0), 0u) << read.Error();
        EXPECT_NE(read.Error().find(" at offset "), std::string::npos) << read.Error();
    }
}

// The direct path must take the shapes real files have, and must answer exactly what the value
// tree answers; every other stream is left to the tree, sound or not.
TEST(StringDictionaryTest, DirectPathAgreesWithTheTreeAndLeavesUnusualShapesToIt) {
    // A stream of the records `body` writes between the header and MessageEnd.
    auto variant = [](auto&& body) {
        StreamBuilder s;
        s.Header(1);
        body(s);
        s.U8(0x0B);
        return s.Data();
    };
    std::vector<std::uint8_t> trailing = nrbftest::SharedTextStream();
    trailing.insert(trailing.end(), {0x06, 0x01, 0x02});
    std::vector<std::uint8_t> truncated = TwoEntryStream();
    // Cuts off MessageEnd and the two letters of "EN", leaving a text that announces two bytes
    // where the stream ends.
    truncated.resize(truncated.size() - 3);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> stream;
        bool direct; // taken by the direct path
    };
    const Case cases[] = {
        {"our writer", WriteStringDictionary({{"$a", "1"}, {"", ""}, {"$b", std::string(300, 'x')}}), true},
        {"our writer, empty", WriteStringDictionary({}), true},
        {".NET's two entries", TwoEntryStream(), true},
        {"shared text and a null value", nrbftest::SharedTextStream(), true},
        {"bytes after MessageEnd", trailing, true},
        {"ArraySingleObject of entries, members as value then key, null comparer",
         nrbftest::ObjectArrayStream(), true},
        {"forward reference to a later text", variant([](StreamBuilder& s) {
             DictionaryHead(s, 2, 3);
             s.U8(0x07).I32(3).U8(0x00).I32(1).I32(2).U8(0x03).Text(names::kStringPair);
             nrbftest::FirstEntryClass(s);
             // Resolving this key needs the value of the second entry, which comes later in the
             // stream, so a single forward pass cannot fill it in when it gets here.
             s.U8(0x09).I32(9).U8(0x06).I32(6).Text("x"); // key: the text id 9 written below
             s.U8(0x01).I32(-7).I32(-4).U8(0x06).I32(8).Text("k2").U8(0x06).I32(9).Text("v2");
         }),
         false},
        {"a library record in front of the entries", variant([](StreamBuilder& s) {
             DictionaryHead(s, 1, 3);
             s.U8(0x0C).I32(7).Text("Lib");
             s.U8(0x07).I32(3).U8(0x00).I32(1).I32(1).U8(0x03).Text(names::kStringPair);
             nrbftest::FirstEntryClass(s);
             s.U8(0x06).I32(5).Text("k").U8(0x06).I32(6).Text("v");
         }),
         false},
        {"text id used twice", variant([](StreamBuilder& s) {
             DictionaryHead(s, 2, 3);
             s.U8(0x07).I32(3).U8(0x00).I32(1).I32(2).U8(0x03).Text(names::kStringPair);
             nrbftest::FirstEntryClass(s);
             s.U8(0x06).I32(5).Text("k1").U8(0x06).I32(6).Text("v1");
             // Id 6 already belongs to "v1", so a reference to 6 would be ambiguous.
             s.U8(0x01).I32(-7).I32(-4).U8(0x06).I32(6).Text("k2").U8(0x06).I32(9).Text("v2");
         }),
         false},
        {"a null run among the entries", variant([](StreamBuilder& s) {
             DictionaryHead(s, 1, 3);
             s.U8(0x07).I32(3).U8(0x00).I32(1).I32(2).U8(0x03).Text(names::kStringPair);
             // One record, 0D 02, stands for both elements of the array, so the number of records
             // differs from the number of elements.
             s.Nulls(2);
         }),
         false},
        {"truncated", truncated, false},
    };
    for (const Case& c : cases) {
        auto tree = engine::nrbf::Read(c.stream, "f.vyn");
        // The tree's outcome is the yardstick, whether pairs or an error. A failed read hands its
        // error over by move, so `tree` must not be used after this.
        auto expected = tree ? engine::nrbf::StringDictionaryFromTree(tree.Value(), "f.vyn")
                             : engine::Result<StringPairs>(std::move(tree).TakeFailure());
        std::optional<StringPairs> direct = engine::nrbf::detail::ReadStringDictionaryDirect(c.stream);
        // An empty optional means only that the direct path declined the stream; it says nothing
        // about whether the stream is sound. Checking the flag catches a common shape that
        // silently falls back to the tree.
        EXPECT_EQ(direct.has_value(), c.direct) << c.name;
        if (direct) {
            ASSERT_TRUE(expected) << c.name << ": " << expected.Error();
            EXPECT_EQ(*direct, expected.Value()) << c.name;
        }
        auto read = ReadStringDictionary(c.stream, "f.vyn");
        ASSERT_EQ(read.Ok(), expected.Ok()) << c.name;
        if (read) {
            EXPECT_EQ(read.Value(), expected.Value()) << c.name;
        } else {
            // The messages must match in full, so a caller cannot tell which path was tried first.
            // This is why both calls are given the same name.
            EXPECT_EQ(read.Error(), expected.Error()) << c.name;
        }
    }
}

} // namespace
