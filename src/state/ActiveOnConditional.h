// A set object that appears while its conditions hold: each Check switches the object on exactly when
// the list holds. Nothing re-evaluates it by itself: the object follows the variables only at the
// moments something calls Check.
#pragma once

#include "src/state/SetOnConditional.h"

namespace game {

class ActiveOnConditional : public SetOnConditional {
public:
    bool Check() override;

    // Template type "ActiveOnConditional", with the fields of "SetOnConditional".
    static void Register();
};

} // namespace game
