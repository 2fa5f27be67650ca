// A marker that sets and scenes carry: an offset authored with the scene. It has no behaviour of its
// own; it opens nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace game {

class WebAnchor : public engine::Component {
public:
    engine::Vector3 offset;

    // Template type "WebAnchor": "offset".
    static void Register();
};

} // namespace game
