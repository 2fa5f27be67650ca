// One MS-NRBF stream as read: the value tree of its object graph and where it came from.
#pragma once

#include "engine/nrbf/Value.h"

#include <cstddef>
#include <deque>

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
    std::deque<detail::StringNode> strings_;
    std::deque<detail::PrimitiveNode> primitives_;
    std::deque<Object> objects_;
    std::deque<Array> arrays_;
    Value root_;
    std::size_t trailingBytes_ = 0;
};

} // namespace engine::nrbf
