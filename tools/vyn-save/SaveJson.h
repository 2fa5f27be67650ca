// Turns a save, settings or display-record stream into readable JSON for vyn-save.
#pragma once

#include "engine/nrbf/Document.h"

#include <nlohmann/json.hpp>

namespace vynsave {

using Json = nlohmann::ordered_json;

// A text dictionary as a JSON object in stream order; a display record as its fields with the
// date in ISO 8601; anything else as the generic tree of GenericJson.
Json DocumentJson(const engine::nrbf::Document& document);

// Every record as it was read: objects as {"class", "library", "id", "members"}, arrays as
// {"array", "id", "element", "lengths", "lowerBounds", "items"}, primitives as JSON numbers,
// booleans or texts (times as {"ticks", "kind", "local"}), and an object or array met a second
// time as {"ref": id}.
Json GenericJson(const engine::nrbf::Value& root);

} // namespace vynsave
