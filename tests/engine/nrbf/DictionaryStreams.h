// Text-dictionary streams built record by record as .NET writes them, for the dictionary's tests.
#pragma once

#include "engine/nrbf/TypeNames.h"
#include "tests/engine/nrbf/StreamBuilder.h"

#include <cstdint>
#include <vector>

namespace nrbftest {

// The dictionary's own record up to its KeyValuePairs reference, and the comparer, as .NET writes them.
inline void DictionaryHead(StreamBuilder& s, std::int32_t version, std::int32_t hashSize) {
    namespace names = engine::nrbf::typenames;
    s.U8(0x04);                       // SystemClassWithMembersAndTypes
    s.I32(1);                         //   ObjectId
    s.Text(names::kStringDictionary); //   Name
    s.I32(4);                         //   MemberCount
    s.Text("Version");                //   MemberNames
    s.Text("Comparer");
    s.Text("HashSize");
    s.Text("KeyValuePairs");
    s.Bytes({0x00, 0x03, 0x00, 0x03}); //   BinaryTypeEnums: Primitive, SystemClass, Primitive, SystemClass
    s.U8(0x08);                        //   Version: Int32
    s.Text(names::kStringComparer);    //   Comparer: class name
    s.U8(0x08);                        //   HashSize: Int32
    s.Text(names::kStringPairArray);   //   KeyValuePairs: class name
    s.I32(version);                    // Version value
    s.U8(0x09).I32(2);                 // MemberReference to the comparer
    s.I32(hashSize);                   // HashSize value
    s.U8(0x09).I32(3);                 // MemberReference to the entry array
    s.U8(0x04);                        // SystemClassWithMembersAndTypes: the comparer
    s.I32(2);                          //   ObjectId
    s.Text(names::kStringComparer);    //   Name
    s.I32(0);                          //   MemberCount: none
}

// The entry class record (id -4) that opens the first entry.
inline void FirstEntryClass(StreamBuilder& s) {
    s.U8(0x04).I32(-4).Text(engine::nrbf::typenames::kStringPair).I32(2).Text("key").Text("value");
    s.Bytes({0x01, 0x01}); // String, String
}

// {"a": "true", "b": "true", "c": null}: the same text object shared by two entries (an interned
// "true") and a null value.
inline std::vector<std::uint8_t> SharedTextStream() {
    StreamBuilder s;
    s.Header(1);
    DictionaryHead(s, 3, 3);
    s.U8(0x07).I32(3).U8(0x00).I32(1).I32(3).U8(0x03).Text(engine::nrbf::typenames::kStringPair);
    FirstEntryClass(s);
    s.U8(0x06).I32(5).Text("a");    // key
    s.U8(0x06).I32(6).Text("true"); // value
    s.U8(0x01).I32(-7).I32(-4);     // ClassWithId
    s.U8(0x06).I32(8).Text("b");    // key
    s.U8(0x09).I32(6);              // MemberReference: the same "true"
    s.U8(0x01).I32(-9).I32(-4);     // ClassWithId
    s.U8(0x06).I32(10).Text("c");   // key
    s.U8(0x0A);                     // ObjectNull: a null value
    s.U8(0x0B);                     // MessageEnd
    return s.Data();
}

// {"k1": "v1", "k2": "v1"} in the other forms a reader must take: the entries as an
// ArraySingleObject, entry members in the order value, key, and a null comparer.
inline std::vector<std::uint8_t> ObjectArrayStream() {
    namespace names = engine::nrbf::typenames;
    StreamBuilder s;
    s.Header(1);
    s.U8(0x04).I32(1).Text(names::kStringDictionary).I32(4);
    s.Text("Version").Text("Comparer").Text("HashSize").Text("KeyValuePairs");
    s.Bytes({0x00, 0x03, 0x00, 0x03, 0x08}).Text(names::kStringComparer);
    s.U8(0x08).Text(names::kStringPairArray);
    s.I32(2).U8(0x0A).I32(3).U8(0x09).I32(3); // Version, null comparer, HashSize, entries
    s.U8(0x10).I32(3).I32(2);                 // ArraySingleObject of 2
    s.U8(0x04).I32(-4).Text("Pair").I32(2).Text("value").Text("key").Bytes({0x01, 0x01});
    s.U8(0x06).I32(5).Text("v1").U8(0x06).I32(6).Text("k1");
    s.U8(0x01).I32(-7).I32(-4).U8(0x09).I32(5).U8(0x06).I32(8).Text("k2");
    s.U8(0x0B);
    return s.Data();
}

} // namespace nrbftest
