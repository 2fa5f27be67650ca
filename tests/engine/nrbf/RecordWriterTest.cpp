/*
 * Checks RecordWriter in two independent ways. The first test writes a class with a member for
 * each listed primitive, reads it back with Read, compares the values and then writes those again
 * to compare the bytes. The second calls the record methods in sequence and compares the output
 * with bytes laid out by hand through StreamBuilder, so an error that writer and reader share
 * would still show.
 */
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/Reader.h"
#include "tests/engine/nrbf/StreamBuilder.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace {

using engine::nrbf::BinaryType;
using engine::nrbf::Primitive;
using engine::nrbf::PrimitiveType;
using engine::nrbf::RecordWriter;

// Sign-extends to 64 bits, the form in which signed values are held in a Primitive: -128 becomes
// 0xFFFFFFFFFFFFFF80. The Int64 minimum in the table is written as a subtraction because
// 9223372036854775808 does not fit a signed 64-bit literal.
std::uint64_t Bits(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}

// One member of every primitive type, with values at the edges of their encodings.
const Primitive kPrimitives[] = {
    {PrimitiveType::Boolean, 1, {}},
    {PrimitiveType::Byte, 0xFF, {}},
    {PrimitiveType::SByte, Bits(-128), {}},
    {PrimitiveType::Int16, Bits(-32768), {}},
    {PrimitiveType::UInt16, 0xFFFF, {}},
    {PrimitiveType::Int32, Bits(-2147483647 - 1), {}},
    {PrimitiveType::UInt32, 0xFFFFFFFFu, {}},
    {PrimitiveType::Int64, Bits(-9223372036854775807 - 1), {}},
    {PrimitiveType::UInt64, 0xFFFFFFFFFFFFFFFFull, {}},
    {PrimitiveType::Single, std::bit_cast<std::uint32_t>(-0.1f), {}},
    {PrimitiveType::Double, std::bit_cast<std::uint64_t>(1e300), {}},
    {PrimitiveType::Decimal, 0, "-79228162514264337593543950335"},
    {PrimitiveType::Char, 'A', {}},
    {PrimitiveType::Char, 0xE9, {}},    // two UTF-8 bytes
    {PrimitiveType::Char, 0x3042, {}},  // three
    {PrimitiveType::Char, 0x1F600, {}}, // four
    {PrimitiveType::TimeSpan, Bits(-1), {}},
    {PrimitiveType::DateTime, 0x8000000000000000ull | 630874244967890000ull, {}},
};

TEST(RecordWriterTest, PrimitivesRoundTripByteForByte) {
    // Takes any container that std::size accepts, because it is called with the constant array
    // first and with the vector read back later.
    auto write = [](auto&& values) {
        RecordWriter out;
        out.Header(1);
        out.U8(0x04); // SystemClassWithMembersAndTypes, laid out by hand for any member count
        out.I32(1);
        out.String("Test.AllPrimitives");
        out.I32(static_cast<std::int32_t>(std::size(values)));
        for (std::size_t i = 0; i < std::size(values); ++i) {
            out.String(std::string(1, 'm').append(std::to_string(i)));
        }
        // These loops cannot be merged: the format wants the type bytes of all members, then the
        // additional info of all members, then all the values.
        for (std::size_t i = 0; i < std::size(values); ++i) {
            out.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
        }
        for (const Primitive& p : values) {
            out.U8(static_cast<std::uint8_t>(p.type));
        }
        for (const Primitive& p : values) {
            // Writes the value alone, since its type has already been declared above.
            out.Untyped(p);
        }
        out.MessageEnd();
        return out.Take();
    };
    engine::Bytes first = write(kPrimitives);
    auto read = engine::nrbf::Read(first);
    ASSERT_TRUE(read) << read.Error();
    const auto& object = *read.Value().Root().AsObject();
    ASSERT_EQ(object.Size(), std::size(kPrimitives));
    std::vector<Primitive> back;
    for (std::size_t i = 0; i < object.Size(); ++i) {
        ASSERT_NE(object.Member(i).AsPrimitive(), nullptr);
        back.push_back(*object.Member(i).AsPrimitive());
        // The reader must restore the same bit pattern, so the single byte 0x80 of the SByte
        // member has to come back sign-extended.
        EXPECT_EQ(back.back(), kPrimitives[i]) << "member " << i;
    }
    // Writing the values read back must give the same stream, which also covers the encodings of
    // different width, such as a Char of one to four bytes.
    EXPECT_EQ(write(back), first);
}

// Compares layout only. The output is never given to Read, so the records need not form a
// meaningful object graph.
TEST(RecordWriterTest, RecordsMatchTheirPublishedLayout) {
    RecordWriter out;
    out.Header(1);
    out.Library(2, "L");
    // Member a needs a class name and a library id as additional info, member b only a primitive
    // type byte, so both forms are covered.
    out.ClassHeader(1, "C",
                    {{"a", {BinaryType::Class, PrimitiveType::Null, "D", 2}},
                     {"b", {BinaryType::PrimitiveArray, PrimitiveType::Int16}}},
                    2);
    out.ClassWithId(3, 1);
    // One character in two UTF-8 bytes, to show that the length prefix counts bytes and not
    // characters.
    out.ObjectString(4, "\xc3\xa9");
    out.Reference(4);
    // The count selects the record: 1 gives ObjectNull, 255 is the largest that fits the one-byte
    // form, and 256 needs the Int32 form.
    out.Nulls(1);
    out.Nulls(255);
    out.Nulls(256);
    out.SingleBinaryArray(5, 2, {BinaryType::String});
    out.ArraySingleString(6, 0);
    out.MessageEnd();

    nrbftest::StreamBuilder s;
    s.Header(1);
    s.U8(0x0C).I32(2).Text("L");                       // BinaryLibrary
    s.U8(0x05).I32(1).Text("C").I32(2);                // ClassWithMembersAndTypes
    s.Text("a").Text("b");                             //   MemberNames
    s.Bytes({0x04, 0x07});                             //   Class, PrimitiveArray
    s.Text("D").I32(2);                                //   ClassTypeInfo
    s.U8(0x07);                                        //   Int16
    s.I32(2);                                          //   LibraryId
    s.U8(0x01).I32(3).I32(1);                          // ClassWithId
    s.U8(0x06).I32(4).Bytes({0x02, 0xC3, 0xA9});       // BinaryObjectString: byte length 2
    s.U8(0x09).I32(4);                                 // MemberReference
    s.U8(0x0A);                                        // ObjectNull
    s.U8(0x0D).U8(255);                                // ObjectNullMultiple256
    s.U8(0x0E).I32(256);                               // ObjectNullMultiple
    // String needs no additional info, so the type byte ends the record and elements would follow
    // at once.
    s.U8(0x07).I32(5).U8(0x00).I32(1).I32(2).U8(0x01); // BinaryArray: Single, rank 1, length 2, String
    // A length of zero is still written out, and no element records follow.
    s.U8(0x11).I32(6).I32(0);                          // ArraySingleString
    s.U8(0x0B);                                        // MessageEnd
    EXPECT_EQ(out.Data(), s.Data());
}

} // namespace
