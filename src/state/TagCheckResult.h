// What the tag matcher found at a position of a text; handed to opening handlers.
#pragma once

#include "src/state/TagFieldResult.h"
#include "src/state/TagResponse.h"

#include <memory>
#include <string>

namespace game {

class Tag;

class TagCheckResult {
public:
    // The tag's text from its "<" through its first ">".
    std::string TagString;
    // The row that accepted the tag; empty for an unknown tag.
    std::shared_ptr<const Tag> CheckedTag;
    TagResponse Response = TagResponse::INVALID;

    // The tag's parameters, parsed afresh on every call: read them once and keep the result.
    TagFieldResult Fields() const;
};

} // namespace game
