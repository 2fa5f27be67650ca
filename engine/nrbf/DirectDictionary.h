// The fast path of reading a text-to-text dictionary: the pairs straight from the records, without
// the generic value tree.
#pragma once

#include "engine/nrbf/StringDictionary.h"

#include <cstdint>
#include <optional>
#include <span>

namespace engine::nrbf::detail {

// The entries of a stream in the shape the .NET serializer and WriteStringDictionary give the
// dictionary: the dictionary's typed class record with its four members, a member-less comparer,
// the entry array as a single BinaryArray or ArraySingleObject, entries as typed class records or
// ClassWithId, texts as BinaryObjectString or as references to earlier texts, null values.
// Answers nothing when the stream departs from that shape in any way (other records, libraries,
// forward references, null runs, null or repeated keys, damage); the generic reader then decides.
// Whenever it answers pairs, Read followed by StringDictionaryFromTree answers the same pairs.
std::optional<StringPairs> ReadStringDictionaryDirect(std::span<const std::uint8_t> stream);

} // namespace engine::nrbf::detail
