// Reads an MS-NRBF stream into a value tree, refusing anything malformed with the byte offset.
#pragma once

#include "engine/nrbf/Document.h"
#include "engine/platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine::nrbf {

// Bounds that keep a hostile or damaged stream from costing more than its size justifies.
struct ReadLimits {
    // The tree may use at most this many bytes of memory per byte of input, plus the allowance.
    std::size_t memoryPerInputByte = 64;
    std::size_t memoryAllowance = 256 * 1024;
    // The deepest nesting of objects and arrays, inline or through references.
    int maxDepth = 256;
};

// Reads one stream: the header, the records of one object graph, the MessageEnd record. Every
// record type of the format's object streams is understood; remoting messages (MethodCall,
// MethodReturn) are refused. Object graphs with reference cycles are refused, so every walk of
// the tree ends. Error texts start with `source` (say, the file name) and name the byte offset.
[[nodiscard]] Result<Document> Read(std::span<const std::uint8_t> stream, std::string_view source = "stream",
                                    const ReadLimits& limits = {});

} // namespace engine::nrbf
