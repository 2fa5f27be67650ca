// A stand-in for the tabbed menu on the demo scenes: when it starts it copies one panel template under
// its own object at (0, 0, 0), runs the copy (its preview), triggers it and gives the copy's `menu`
// the focus, as the tabbed menu does when the panel's tab is chosen. The load panel's demo scene
// ("LoadDemo") shows the load and save slots this way.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/Asset.h"
#include "engine/templates/Template.h"

namespace game {

class Panel;

class PanelStand : public engine::Component {
public:
    engine::Asset<engine::Template> panel;

    // The copy shown, once started.
    Panel* Shown() const { return shown; }

    static void Register();

protected:
    void Start() override;

private:
    Panel* shown = nullptr;
};

} // namespace game
