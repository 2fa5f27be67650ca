/*
 * Builds NRBF streams byte by byte with StreamBuilder, passes them to Read, and checks either the
 * resulting tree or the error text. The first tests cover valid class and array records, with
 * forward references and shared nodes. A table of malformed streams then pairs each fault with a
 * message fragment and the byte offset the error must name, and a single test walks that table.
 * The last test holds shapes close to the limits that must still be accepted, so it and the table
 * have to change together when a limit moves.
 */
#include "engine/nrbf/Reader.h"
#include "tests/engine/nrbf/StreamBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::nrbf::Array;
using engine::nrbf::BinaryArrayType;
using engine::nrbf::BinaryType;
using engine::nrbf::Object;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Read;
using engine::nrbf::RecordType;
using engine::nrbf::Value;
using engine::nrbf::ValueKind;
using nrbftest::StreamBuilder;

// Returns a marker instead of dereferencing null, so a value of the wrong kind fails its
// comparison with a readable message.
std::string Text(const Value& value) {
    return value.AsString() ? std::string(*value.AsString()) : "<not a text>";
}

// Class records without member types, a class-typed member written inline, metadata reuse and
// libraries written in front of a member value.
TEST(ReaderTest, ReadsEveryClassRecord) {
    StreamBuilder s;
    s.Header(1);
    s.U8(0x0C).I32(2).Text("Game, Version=1.0.0.0"); // BinaryLibrary
    // This record lists member names but no types, so every member value below has to be a
    // complete record that carries its own type.
    s.U8(0x03);                                      // ClassWithMembers
    s.I32(1);                                        //   ObjectId
    s.Text("Game.Root");                             //   Name
    s.I32(4);                                        //   MemberCount
    s.Text("count").Text("name").Text("point").Text("again");
    s.I32(2);                                         //   LibraryId
    // The first 0x08 is the record type and the second is the primitive type Int32, which happen
    // to share a number.
    s.U8(0x08).U8(0x08).I32(-7);                      // count: MemberPrimitiveTyped Int32 -7
    s.U8(0x06).I32(3).Text("root");                   // name: BinaryObjectString
    // The library record stands where the value of point is due. The reader has to register it and
    // then read on for the value, without counting it as a member.
    s.U8(0x0C).I32(4).Text("Maths, Version=2.0.0.0"); // point: a BinaryLibrary first, then
    s.U8(0x05);                                       //   ClassWithMembersAndTypes, inline
    s.I32(-5);                                        //     ObjectId: a value type
    s.Text("Maths.Point");                            //     Name
    s.I32(2).Text("x").Text("y");                     //     MemberCount, MemberNames
    // All the type bytes come first, then the additional info for all members in the same order.
    // The values that follow are therefore bare: four bytes for x and eight for y.
    s.Bytes({0x00, 0x00});                            //     BinaryTypeEnums: Primitive, Primitive
    s.Bytes({0x0B, 0x06});                            //     Single, Double
    s.I32(4);                                         //     LibraryId
    s.U32Float(1.5f);                                 //     x
    s.F64(-2.25);                                     //     y
    // The object's own id comes first, then the id of the object whose metadata it reuses. That
    // metadata includes the member types, so x and y follow without type bytes.
    s.U8(0x01).I32(-6).I32(-5);                       // again: ClassWithId reusing Point
    s.U32Float(3.0f).F64(4.0);                        //   x, y
    s.U8(0x0B);                                       // MessageEnd

    auto read = Read(s.Data());
    ASSERT_TRUE(read) << read.Error();
    const Object& root = *read.Value().Root().AsObject();
    EXPECT_EQ(root.Name(), "Game.Root");
    EXPECT_EQ(root.Library(), "Game, Version=1.0.0.0");
    EXPECT_FALSE(root.Class().hasTypes);
    EXPECT_EQ(root.Find("count")->AsPrimitive()->AsInt64(), -7);
    EXPECT_EQ(Text(*root.Find("name")), "root");
    const Object& point = *root.Find("point")->AsObject();
    EXPECT_EQ(point.Library(), "Maths, Version=2.0.0.0");
    EXPECT_EQ(point.Find("x")->AsPrimitive()->AsSingle(), 1.5f);
    EXPECT_EQ(point.Find("y")->AsPrimitive()->AsDouble(), -2.25);
    const Object& again = *root.Find("again")->AsObject();
    // Compares addresses: both objects must point at one metadata instance, not at equal copies.
    EXPECT_EQ(&again.Class(), &point.Class()) << "ClassWithId shares the metadata";
    EXPECT_EQ(again.Find("y")->AsPrimitive()->AsDouble(), 4.0);
}

TEST(ReaderTest, ReadsSystemClassesAndClassTypedMembers) {
    StreamBuilder s;
    s.Header(1);
    s.U8(0x02); // SystemClassWithMembers
    s.I32(1).Text("System.Tuple").I32(2).Text("Item1").Text("Item2");
    // Object 2 appears only after this record is complete, so the reference cannot be resolved at
    // the moment it is read.
    s.U8(0x09).I32(2);                             // Item1: MemberReference, defined later
    // The character is stored as UTF-8 and kept as a code point: E3 81 82 gives 0x3000 + 0x40 +
    // 0x02 = 0x3042.
    s.U8(0x08).U8(0x03).Bytes({0xE3, 0x81, 0x82}); // Item2: MemberPrimitiveTyped Char U+3042
    s.U8(0x0C).I32(3).Text("Lib");                 // BinaryLibrary
    s.U8(0x05).I32(2).Text("Lib.Holder").I32(3);   // ClassWithMembersAndTypes
    s.Text("inner").Text("money").Text("span");
    s.Bytes({0x04, 0x00, 0x00}); //   BinaryTypeEnums: Class, Primitive, Primitive
    // Additional info depends on the type: a Class member has a name and a library id, a primitive
    // has one type byte.
    s.Text("Lib.Inner").I32(3);  //   ClassTypeInfo: name, LibraryId
    s.U8(0x05).U8(0x0C);         //   Decimal, TimeSpan
    s.I32(3);                    //   LibraryId
    s.U8(0x0A);                  // inner: ObjectNull
    s.Text("-12.50");            // money: Decimal as text
    s.U64(36000000000ull);       // span: one hour
    s.U8(0x0B);

    auto read = Read(s.Data());
    ASSERT_TRUE(read) << read.Error();
    const Object& tuple = *read.Value().Root().AsObject();
    EXPECT_TRUE(tuple.Class().system);
    // A system class record has no library id field, so the library reads as empty text.
    EXPECT_EQ(tuple.Library(), "");
    EXPECT_EQ(tuple.Find("Item2")->AsPrimitive()->bits, 0x3042u);
    const Object& holder = *tuple.Find("Item1")->AsObject();
    EXPECT_EQ(holder.Class().memberTypes[0].type, BinaryType::Class);
    EXPECT_EQ(holder.Class().memberTypes[0].library, "Lib");
    EXPECT_TRUE(holder.Find("inner")->IsNull());
    EXPECT_EQ(holder.Find("money")->AsPrimitive()->text, "-12.50");
    EXPECT_EQ(holder.Find("span")->AsPrimitive()->TimeSpanTicks(), 36000000000);
}

// One root array holds every kind of element and refers forward to two BinaryArray records that
// follow at the top level. These are a jagged array with a nested primitive array, and a grid with
// lower bounds.
TEST(ReaderTest, ReadsEveryArrayRecord) {
    StreamBuilder s;
    s.Header(1);
    s.U8(0x10);                                         // ArraySingleObject
    s.I32(1).I32(7);                                    //   ObjectId, Length
    s.U8(0x08).U8(0x01).U8(0x01);                       //   [0] MemberPrimitiveTyped Boolean true
    s.U8(0x06).I32(2).Text("two");                      //   [1] BinaryObjectString
    // One record fills two elements, so the number of records in an array may be smaller than its
    // length.
    s.U8(0x0E).I32(2);                                  //   [2,3] ObjectNullMultiple
    s.U8(0x09).I32(3);                                  //   [4] MemberReference to the jagged array
    s.U8(0x09).I32(2);                                  //   [5] MemberReference to "two"
    s.U8(0x09).I32(5);                                  //   [6] MemberReference to the grid
    s.U8(0x07);                                         // BinaryArray
    s.I32(3);                                           //   ObjectId
    s.U8(0x01);                                         //   BinaryArrayTypeEnum: Jagged
    s.I32(1).I32(2);                                    //   Rank, Lengths
    s.U8(0x07).U8(0x08);                                //   TypeEnum PrimitiveArray of Int32
    // The element type is given once for the whole array, so the two Int32 values follow without
    // any record bytes.
    s.U8(0x0F).I32(4).I32(2).U8(0x08).I32(10).I32(-11); // [0] ArraySinglePrimitive Int32 inline
    s.U8(0x0A);                                         //   [1] ObjectNull
    s.U8(0x07);                                         // BinaryArray
    s.I32(5);                                           //   ObjectId
    s.U8(0x05);                                         //   BinaryArrayTypeEnum: RectangularOffset
    s.I32(2).I32(2).I32(3);                             //   Rank, Lengths 2x3
    // One lower bound per dimension, present only for the offset shapes. They are kept as
    // information and do not shift the flat index that At takes.
    s.I32(1).I32(-1);                                   //   LowerBounds
    s.U8(0x01);                                         //   TypeEnum String
    s.U8(0x06).I32(6).Text("a");                        //   [0,0]
    // Elements are stored in row-major order, so a run can cross from one row into the next. In a
    // 2x3 grid, element [r,c] has index r * 3 + c, and this run covers indexes 1 to 4.
    s.U8(0x0D).U8(4);                                   //   [0,1] .. [1,1] ObjectNullMultiple256
    s.U8(0x06).I32(7).Text("f");                        //   [1,2]
    s.U8(0x0B);                                         // MessageEnd

    auto read = Read(s.Data());
    ASSERT_TRUE(read) << read.Error();
    const Array& top = *read.Value().Root().AsArray();
    ASSERT_EQ(top.Size(), 7u);
    EXPECT_EQ(top.Record(), RecordType::ArraySingleObject);
    EXPECT_TRUE(top.At(0).AsPrimitive()->AsBool());
    EXPECT_EQ(Text(top.At(1)), "two");
    EXPECT_TRUE(top.At(2).IsNull());
    EXPECT_TRUE(top.At(3).IsNull());
    // Pointer equality again: the reference in [5] yields the very node that was read for [1].
    EXPECT_EQ(top.At(5).AsString(), top.At(1).AsString());

    const Array& jagged = *top.At(4).AsArray();
    EXPECT_EQ(jagged.Shape(), BinaryArrayType::Jagged);
    EXPECT_EQ(jagged.Element().type, BinaryType::PrimitiveArray);
    const Array& inner = *jagged.At(0).AsArray();
    ASSERT_EQ(inner.Size(), 2u);
    EXPECT_EQ(inner.PrimitiveAt(1).AsInt64(), -11);
    EXPECT_TRUE(jagged.At(1).IsNull());

    const Array& grid = *top.At(6).AsArray();
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(grid.Lengths(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(grid.LowerBounds(), (std::vector<std::int32_t>{1, -1}));
    ASSERT_EQ(grid.Size(), 6u);
    EXPECT_EQ(Text(grid.At(0)), "a");
    EXPECT_TRUE(grid.At(4).IsNull());
    // The last cell [1,2] is 1 * 3 + 2 = 5, which shows that the null run advanced the index by
    // exactly four.
    EXPECT_EQ(Text(grid.At(5)), "f");
}

TEST(ReaderTest, AcceptsWhatDotNetWritersDoThatLooksOdd) {
    StreamBuilder s;
    s.Header(-1);                 // a negative root id
    s.U8(0x10).I32(-1).I32(2);    // ArraySingleObject, ObjectId -1
    s.U8(0x06).I32(-3).Text("x"); //   BinaryObjectString with id -3
    // A repeated negative id is harmless as long as nothing refers to it. The table below has the
    // opposite case, where a reference to such an id is ambiguous and must be refused.
    s.U8(0x06).I32(-3).Text("y"); //   the same negative id again: allowed unreferenced
    s.U8(0x0B);                   // MessageEnd
    s.Bytes({0xDE, 0xAD});        // stale bytes after the end
    auto read = Read(s.Data());
    ASSERT_TRUE(read) << read.Error();
    // Bytes after MessageEnd are counted and reported, not treated as an error.
    EXPECT_EQ(read.Value().TrailingBytes(), 2u);
    EXPECT_EQ(Text(read.Value().Root().AsArray()->At(1)), "y");
}

// Each case builds a stream and returns the offset at which it must be refused.
struct Malformed {
    const char* name;
    // Cases that return a measured position take s.Size() before writing the faulty part, because
    // that is where its first byte will land.
    std::function<std::size_t(StreamBuilder&)> build;
    // A fragment of the message, so the wording around it can change without breaking the case.
    const char* error;
};

// Closes the stream properly so that the fault under test is the only one. Cases about references
// need this: a forward reference is legal, so an undefined id is certain only once the stream is
// complete. Callers ignore the returned 0 and give their own offset.
std::size_t Ending(StreamBuilder& s) {
    s.U8(0x0B);
    return 0;
}

// The expected offset follows the kind of fault. A bad field is named by its own position, while a
// fault of a whole record or its references is named by the first byte of that record. The header
// takes one byte plus four Int32 fields, so the first record after it begins at 17.
const Malformed kMalformed[] = {
    {"empty stream", [](StreamBuilder&) { return std::size_t{0}; }, "runs past the end"},
    {"no header first",
     [](StreamBuilder& s) {
         s.U8(0x06).I32(1).Text("x");
         return std::size_t{0};
     },
     "does not begin with a SerializedStreamHeader"},
    {"truncated header",
     [](StreamBuilder& s) {
         s.U8(0x00).I32(1).Bytes({0xFF, 0xFF});
         // The record byte and the root id take five bytes, and the next Int32 field has only two
         // of its four.
         return std::size_t{5};
     },
     "runs past the end"},
    {"format version 2.0",
     [](StreamBuilder& s) {
         s.U8(0x00).I32(1).I32(-1).I32(2).I32(0).U8(0x0B);
         // The major version follows the record byte and two ids: 1 + 4 + 4 = 9.
         return std::size_t{9};
     },
     "unsupported format version 2.0"},
    {"unknown record type",
     [](StreamBuilder& s) {
         s.Header(1);
         s.U8(0x2A);
         return std::size_t{17};
     },
     "unknown record type 0x2a"},
    {"remoting message",
     [](StreamBuilder& s) {
         s.Header(1);
         // This record type is known but unsupported, so its message must differ from the one for
         // an unknown byte.
         s.U8(0x15);
         return std::size_t{17};
     },
     "not supported"},
    {"second header",
     [](StreamBuilder& s) {
         s.Header(1);
         s.Header(1);
         return std::size_t{17};
     },
     "second SerializedStreamHeader"},
    {"no MessageEnd",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x06).I32(1).Text("x");
         // Nothing in the records is wrong. The reader fails when it looks for another record at
         // the very end of the data.
         return s.Size();
     },
     "runs past the end"},
    {"string past the end",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x06).I32(1);
         std::size_t at = s.Size();
         // The length prefix promises 127 bytes and two follow. The offset is that of the prefix,
         // not of the text.
         s.U8(0x7F).Bytes({'a', 'b'});
         return at;
     },
     "of 127 bytes runs past the end"},
    {"string length of six groups",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x06).I32(1);
         std::size_t at = s.Size();
         s.Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
         return at;
     },
     "is malformed"},
    {"reference to an undefined id",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x10).I32(1).I32(1);
         std::size_t at = s.Size();
         s.U8(0x09).I32(99);
         Ending(s);
         return at;
     },
     "object id 99, which is not defined"},
    {"root id undefined",
     [](StreamBuilder& s) {
         s.Header(7).U8(0x06).I32(1).Text("x");
         Ending(s);
         // The root id is the field right after the header's record byte, so the error points back
         // to offset 1 although it can be known only at the end.
         return std::size_t{1};
     },
     "object id 7, which is not defined"},
    {"object id defined twice",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x06).I32(1).Text("x");
         std::size_t at = s.Size();
         s.U8(0x06).I32(1).Text("y");
         Ending(s);
         return at;
     },
     "object id 1 is defined twice"},
    {"object id 0",
     [](StreamBuilder& s) {
         s.Header(1);
         std::size_t at = s.Size();
         s.U8(0x06).I32(0).Text("y");
         return at;
     },
     "object id 0"},
    {"reference to a shared negative id",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x10).I32(1).I32(3);
         // Both definitions are accepted on their own. The reference after them makes the stream
         // malformed, as it could mean either record.
         s.U8(0x06).I32(-2).Text("x").U8(0x06).I32(-2).Text("y");
         std::size_t at = s.Size();
         s.U8(0x09).I32(-2);
         Ending(s);
         return at;
     },
     "several records carry"},
    {"undefined metadata id",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x01).I32(1);
         std::size_t at = s.Size();
         s.I32(5);
         return at;
     },
     "class metadata id 5 is not defined"},
    {"undefined library id",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x03).I32(1).Text("C").I32(0);
         std::size_t at = s.Size();
         s.I32(9);
         return at;
     },
     "library id 9 is not defined"},
    {"library defined twice",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x0C).I32(2).Text("A");
         std::size_t at = s.Size();
         s.U8(0x0C).I32(2).Text("B");
         return at;
     },
     "library id 2 is defined twice"},
    {"negative member count",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x02).I32(1).Text("C");
         std::size_t at = s.Size();
         s.I32(-1);
         return at;
     },
     "is negative"},
    {"member count past the end",
     [](StreamBuilder& s) {
         s.Header(1);
         std::size_t at = s.Size();
         // Each name needs at least its length byte, so a million names cannot fit into the few
         // bytes left. Here the offset is the start of the record, while a negative count above is
         // reported at the count field.
         s.U8(0x02).I32(1).Text("C").I32(1000000).Text("a");
         return at;
     },
     "member count of 1000000"},
    {"unknown member type",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x04).I32(1).Text("C").I32(1).Text("a");
         std::size_t at = s.Size();
         s.U8(0x09);
         return at;
     },
     "unknown member type 0x09"},
    {"unknown primitive type",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x04).I32(1).Text("C").I32(1).Text("a").U8(0x00);
         std::size_t at = s.Size();
         s.U8(0x04);
         return at;
     },
     "unknown primitive type 0x04"},
    {"String as an untyped primitive",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x0F).I32(1).I32(1);
         std::size_t at = s.Size();
         // String exists as a primitive type number, but an array of bare primitives has no form
         // for its values. This is a different error from an unknown type number.
         s.U8(0x12);
         return at;
     },
     "cannot hold a value"},
    {"DateTime beyond 9999",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x0F).I32(1).I32(1).U8(0x0D);
         std::size_t at = s.Size();
         // The low 62 bits hold the ticks and the top two the kind. All 62 bits set gives about
         // 4.6e18, beyond the largest DateTime of about 3.2e18.
         s.U64(0x3FFFFFFFFFFFFFFFull);
         return at;
     },
     "beyond the year 9999"},
    {"Char not UTF-8",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x0F).I32(1).I32(1).U8(0x03);
         std::size_t at = s.Size();
         // 0xE3 opens a three-byte sequence, but 0x41 is not a continuation byte.
         s.Bytes({0xE3, 0x41, 0x41});
         return at;
     },
     "not UTF-8"},
    {"primitive array past the end",
     [](StreamBuilder& s) {
         s.Header(1);
         std::size_t at = s.Size();
         // The length asks for nearly 8 GiB of Int32 data and four bytes follow, so it has to be
         // checked against the input and not simply allocated.
         s.U8(0x0F).I32(1).I32(0x7FFFFFFF).U8(0x08).I32(1);
         return at;
     },
     "runs past the end"},
    {"negative array length",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x11).I32(1);
         std::size_t at = s.Size();
         s.I32(-5);
         return at;
     },
     "is negative"},
    {"a billion nulls from ten bytes",
     [](StreamBuilder& s) {
         s.Header(1);
         std::size_t at = s.Size();
         // The null run matches the array length exactly, so the counts agree and only a limit on
         // size can refuse this.
         s.U8(0x10).I32(1).I32(1000000000).U8(0x0E).I32(1000000000);
         Ending(s);
         return at;
     },
     "sane limits"},
    {"null run past the array's end",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x11).I32(1).I32(3).U8(0x0A);
         std::size_t at = s.Size();
         // One of three elements is already filled, so a run of three would end at four.
         s.U8(0x0D).U8(3);
         return at;
     },
     "runs past the array's end"},
    {"run of zero nulls",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x11).I32(1).I32(3);
         std::size_t at = s.Size();
         s.U8(0x0E).I32(0);
         return at;
     },
     "run of 0 nulls"},
    {"null run as a member value",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x02).I32(1).Text("C").I32(1).Text("a");
         std::size_t at = s.Size();
         // A run may fill several array elements, but a class member takes exactly one value.
         s.U8(0x0D).U8(2);
         return at;
     },
     "cannot stand as a member value"},
    {"MessageEnd inside an array",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x11).I32(1).I32(2);
         std::size_t at = s.Size();
         s.U8(0x0B);
         return at;
     },
     "MessageEnd record stands as an array element"},
    {"reference at the top level",
     [](StreamBuilder& s) {
         s.Header(1);
         std::size_t at = s.Size();
         s.U8(0x09).I32(1);
         return at;
     },
     "cannot stand between objects"},
    {"array rank 0",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x07).I32(1).U8(0x02);
         std::size_t at = s.Size();
         s.I32(0);
         return at;
     },
     "rank 0"},
    {"array rank 33",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x07).I32(1).U8(0x02);
         std::size_t at = s.Size();
         s.I32(33);
         return at;
     },
     "rank 33"},
    {"jagged array of rank 2",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x07).I32(1).U8(0x01);
         std::size_t at = s.Size();
         // A jagged array has rank 1 by definition, so the rank is refused as soon as it is read.
         s.I32(2);
         return at;
     },
     "does not fit its shape"},
    {"unknown array shape",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x07).I32(1);
         std::size_t at = s.Size();
         s.U8(0x06);
         return at;
     },
     "unknown array shape"},
    {"array dimensions overflow",
     [](StreamBuilder& s) {
         s.Header(1);
         std::size_t at = s.Size();
         // The product is 2^48. Multiplied in 32 bits it would wrap to 0 and look like an empty
         // array.
         s.U8(0x07).I32(1).U8(0x02).I32(3).I32(65536).I32(65536).I32(65536);
         return at;
     },
     "more than 2^31 elements"},
    {"reference cycle",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x10).I32(1).I32(1).U8(0x09).I32(2);
         std::size_t at = s.Size();
         // Array 1 refers to array 2, which is legal. The reference inside array 2 closes the
         // loop, so the record of array 2 is the one named.
         s.U8(0x10).I32(2).I32(1).U8(0x09).I32(1);
         Ending(s);
         return at;
     },
     "reference cycle"},
    {"array holding itself",
     [](StreamBuilder& s) {
         s.Header(1).U8(0x10).I32(1).I32(1).U8(0x09).I32(1);
         Ending(s);
         // The offset is that of the array's record, which holds the reference, and not of the
         // MemberReference inside it.
         return std::size_t{17};
     },
     "object id 1 refers back to object id 1"},
    {"cycle closed deep inside inline records",
     [](StreamBuilder& s) {
         s.Header(1);
         s.U8(0x02).I32(1).Text("X").I32(1).Text("y"); // SystemClassWithMembers X, id 1
         s.U8(0x02).I32(2).Text("Y").I32(1).Text("z"); //   y: Y written inline
         std::size_t at = s.Size();
         // The cycle runs X to Y to array 3 and back to X, partly through inline nesting and
         // partly by reference, so both kinds of link must be followed. The named offset is that
         // of the array holding the closing reference.
         s.U8(0x10).I32(3).I32(2).U8(0x0A); //     z: ArraySingleObject inline, [0] null
         s.U8(0x09).I32(1);                 //       [1] MemberReference back to X
         Ending(s);
         return at;
     },
     "object id 3 refers back to object id 1"},
    {"inline nesting too deep",
     [](StreamBuilder& s) {
         s.Header(1);
         for (int i = 0; i < 300; ++i) {
             s.U8(0x10).I32(i + 1).I32(1);
         }
         // Each level takes one byte plus two Int32 fields, nine in all. Levels 1 to 256 are
         // allowed, so the fault is at the record that follows them.
         return std::size_t{17 + 256 * 9};
     },
     "nest deeper than 256"},
    {"reference chain too deep",
     [](StreamBuilder& s) {
         s.Header(1);
         std::size_t deepest = 0;
         for (int i = 1; i <= 300; ++i) {
             // Array 300 is the end of the chain. Arrays 45 to 300 make 256 levels, so array 44 is
             // the first, counted from the end, that has 257. Here the records are not nested in
             // the stream, so depth has to be measured along the references.
             if (i == 300 - 256) {
                 deepest = s.Size();
             }
             s.U8(0x10).I32(i).I32(1);
             if (i < 300) {
                 s.U8(0x09).I32(i + 1);
             } else {
                 s.U8(0x0A);
             }
         }
         Ending(s);
         return deepest;
     },
     "nest deeper than 256"},
};

TEST(ReaderTest, RefusesMalformedStreamsNamingTheOffset) {
    for (const Malformed& c : kMalformed) {
        StreamBuilder s;
        std::size_t offset = c.build(s);
        auto read = Read(s.Data(), "Slot1.vyn");
        // Guards the call to Error() below. It also ends the whole test at the first accepted
        // stream, while the expectations after it let the remaining cases run.
        ASSERT_FALSE(read) << c.name << " was accepted";
        const std::string& error = read.Error();
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // With a start position of 0, rfind can match only at the beginning, so this checks that
        // the message starts with the name given to Read.
        EXPECT_EQ(error.rfind("Slot1.vyn: ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(" at offset " + std::to_string(offset)), std::string::npos)
            << c.name << ": " << error;
    }
}

TEST(ReaderTest, AcceptsTheLargestSaneShapes) {
    // 256 levels deep is the limit, not beyond it.
    StreamBuilder deep;
    deep.Header(1);
    // Each array is the only element of the one before, and the last holds a null. One more level
    // gives the refusal in the table above.
    for (int i = 1; i <= 256; ++i) {
        deep.U8(0x10).I32(i).I32(1);
    }
    deep.U8(0x0A).U8(0x0B);
    EXPECT_TRUE(Read(deep.Data()));

    // A list grown to a capacity far beyond its items, as List<T> leaves it.
    StreamBuilder list;
    // One item and a run of 4095 nulls fill 4096 elements from a few bytes. A size limit must
    // refuse the billion nulls above without refusing this.
    list.Header(1).U8(0x11).I32(1).I32(4096).U8(0x06).I32(2).Text("only").U8(0x0E).I32(4095).U8(0x0B);
    auto read = Read(list.Data());
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value().Root().AsArray()->Size(), 4096u);
}

} // namespace
