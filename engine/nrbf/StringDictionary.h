// The settings and working-state files: a text-to-text dictionary as an MS-NRBF stream.
#pragma once

#include "engine/nrbf/Document.h"
#include "engine/platform/Bytes.h"
#include "engine/platform/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::nrbf {

// Entries in their stored order. Keys are unique.
using StringPairs = std::vector<std::pair<std::string, std::string>>;

// Writes `pairs` as the .NET class library's Dictionary<string, string> with the records, type
// names, ids, change counter and bucket count its own serializer would write for a dictionary
// filled with these entries in this order, so both sides read each other's files. Keys must be
// unique (a dictionary cannot hold one key twice).
Bytes WriteStringDictionary(const StringPairs& pairs);

// Reads a stream written by WriteStringDictionary or by any .NET writer of that dictionary type
// (any core library version). Entries keep their stream order; a null value reads as empty text.
// Refused, with `source` and the offset in the error: anything that is no such dictionary, null
// or duplicate keys, values that are not texts.
[[nodiscard]] Result<StringPairs> ReadStringDictionary(std::span<const std::uint8_t> stream,
                                                       std::string_view source = "stream");
// The same check and conversion for a stream already read.
[[nodiscard]] Result<StringPairs> StringDictionaryFromTree(const Document& document,
                                                           std::string_view source = "stream");
// True when the document's root is a text-to-text dictionary (whether or not its entries are sound).
bool IsStringDictionary(const Document& document);

// The bucket count .NET's dictionary has after `count` additions to a new instance.
std::int32_t DictionaryHashSize(std::size_t count);

} // namespace engine::nrbf
