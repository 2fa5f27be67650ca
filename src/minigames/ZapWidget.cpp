#include "src/minigames/ZapWidget.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void ZapWidget::Register() {
    engine::RegisterComponent<ZapWidget>("ZapWidget")
        .Extends("Menu")
        .Field("healthVariable", &ZapWidget::healthVariable)
        .Field("chargeVariable", &ZapWidget::chargeVariable);
}

} // namespace game
