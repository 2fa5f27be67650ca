// One MS-NRBF stream as read: the value tree of its object graph and where it came from.
#pragma once

#include "engine/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace engine::nrbf {

// Owns every node of the tree; Values point into it, so keep the Document while using them.
// Movable (the nodes do not move with it), not copyable.
class Document {
public:
    Document() = default;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The object the stream header names as its root.
    const Value& Root() const { return root_; }
    // Bytes after the MessageEnd record. The format's readers stop at MessageEnd, so such bytes
    // (say, from a file overwritten in place by a shorter stream) are not an error.
    std::size_t TrailingBytes() const { return trailingBytes_; }

private:
    friend class detail::Parser;
    // Member values and array elements, handed out in blocks so that a tree of many small
    // objects costs a few allocations rather than one per object.
    Value* AllocateValues(std::size_t count);

    std::vector<std::uint8_t> stream_; // texts are views into this copy of the input
    std::vector<std::unique_ptr<Value[]>> sharedBlocks_;
    std::vector<std::unique_ptr<Value[]>> ownBlocks_;
    std::size_t blockLeft_ = 0;
    std::deque<ClassMetadata> classes_;
    std::deque<detail::StringNode> strings_;
    std::deque<detail::PrimitiveNode> primitives_;
    std::deque<Object> objects_;
    std::deque<Array> arrays_;
    Value root_;
    std::size_t trailingBytes_ = 0;
};

} // namespace engine::nrbf
