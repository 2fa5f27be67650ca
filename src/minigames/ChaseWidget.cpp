#include "src/minigames/ChaseWidget.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Typewriter.h"
#include "src/render/TazzleSprite.h"
#include "src/input/CursorCollider.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// The hit area of a lamp or the stop button: the object's own, or a box around it.
CursorCollider& HitArea(engine::Object& object, engine::Vector2 size) {
    return CursorCollider::OwnOrBox(object, size);
}

} // namespace

void ChaseWidget::Register() {
    engine::RegisterComponent<ChaseWidget>("ChaseWidget")
        .Extends("Menu")
        .Field("stoplights", &ChaseWidget::stoplights)
        .Field("startingLight", &ChaseWidget::startingLight)
        .Field("taxi", &ChaseWidget::taxi)
        .Field("goalIndicator", &ChaseWidget::goalIndicator)
        .Field("stopButton", &ChaseWidget::stopButton)
        .Field("taxiSpeed", &ChaseWidget::taxiSpeed)
        .Field("failsAllowed", &ChaseWidget::failsAllowed)
        .Field("tutorialDialogueFile", &ChaseWidget::tutorialDialogueFile)
        .Field("taxiOffset", &ChaseWidget::taxiOffset);
}

void ChaseWidget::Start() {
    takeInput = false;
    HookInput();
    if (!startingLight && !stoplights.empty()) {
        startingLight = stoplights.front();
    }
    if (!startingLight) {
        engine::LogWarning("--- chasePuzzle: the chase has no starting light; nothing to play");
        return;
    }
    currentLight = previousLight = startingLight;
    PlaceTaxi(startingLight->Position2D());
    if (goalIndicator) {
        const engine::Vector3 start = startingLight->GetObject().Position();
        goalIndicator->GetObject().SetPosition({start.x, start.y, goalIndicator->GetObject().Position().z});
    }
    TurnOnIndicators();
    StartRoutine(DelayIndicators());
}

void ChaseWidget::HookInput() {
    const engine::Ref<ChaseWidget> self(this);
    for (Stoplight* light : stoplights) {
        if (!light) {
            continue;
        }
        for (Stoplight::Direction& direction : light->Directions()) {
            if (!direction.lamp) {
                continue;
            }
            const engine::Ref<Stoplight> lightRef(light);
            const std::string lampName = direction.name;
            HitArea(direction.lamp->GetObject(), {6, 6}).OnMouseClick = [self, lightRef,
                                                                         lampName](engine::Object&) {
                ChaseWidget* widget = self.Get();
                Stoplight* target = lightRef.Get();
                if (widget && target && widget->InputEnabled()) {
                    widget->ToggleLamp(*target, lampName);
                }
            };
        }
    }
    if (stopButton) {
        HitArea(*stopButton, {40, 12}).OnMouseClick = [self](engine::Object&) {
            if (ChaseWidget* widget = self.Get(); widget && widget->InputEnabled()) {
                widget->StopButtonPressed();
            }
        };
    }
}

engine::Routine ChaseWidget::DelayIndicators() {
    co_await engine::Seconds(0.5);
    if (goalIndicator) {
        goalIndicator->PlayNamedAnimation("active");
    }
    co_await engine::Seconds(0.3);
    // The taxi makes the first hop by itself; the player's first turn starts when it stops.
    MoveTaxi();
}

void ChaseWidget::PlaceTaxi(engine::Vector2 point) {
    if (taxi) {
        const float z = taxi->Position().z;
        taxi->SetPosition({point.x + taxiOffset.x, point.y + taxiOffset.y, z});
    }
}

engine::Routine ChaseWidget::Drive(engine::Vector2 point, std::function<void()> endMoveCallback) {
    driving = true;
    if (taxi) {
        const engine::Vector3 from = taxi->Position();
        const engine::Vector2 to{point.x + taxiOffset.x, point.y + taxiOffset.y};
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        const float seconds = taxiSpeed > 0 ? distance / taxiSpeed : 0;
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            const float k = t / seconds;
            taxi->SetPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z});
            co_await engine::NextFrame();
        }
        taxi->SetPosition({to.x, to.y, from.z});
    }
    driving = false;
    if (endMoveCallback) {
        endMoveCallback();
    }
}

bool ChaseWidget::StartingLightClosed() {
    return currentLight == startingLight && startingLight && startingLight->GetOpenDirections().empty();
}

void ChaseWidget::TurnOnIndicators() {
    if (StartingLightClosed()) {
        Win();
    }
}

void ChaseWidget::Conclude(const std::function<void()>& outcome) {
    // A win or a trap ends the chase: whatever found it first reports it, and nothing reports again.
    if (finished) {
        return;
    }
    finished = true;
    takeInput = false;
    if (outcome) {
        outcome();
    }
}

void ChaseWidget::Win() {
    Conclude(onWin);
}

void ChaseWidget::Trapped() {
    Conclude(onTrapped);
}

void ChaseWidget::ToggleLamp(Stoplight& light, const std::string& lampName) {
    if (!takeInput || finished) {
        return;
    }
    Stoplight::Direction* direction = light.Find(lampName);
    if (!direction) {
        return;
    }
    light.Toggle(*direction);
    const std::string key = lampName + light.GetObject().Name();
    const auto found = std::find(triggeredThisTurn.begin(), triggeredThisTurn.end(), key);
    if (found != triggeredThisTurn.end()) {
        triggeredThisTurn.erase(found);
        --toggleCount;
    } else {
        triggeredThisTurn.push_back(key);
        ++toggleCount;
    }
    if (toggleCount >= 2) {
        triggeredThisTurn.clear();
        MoveTaxi();
        return;
    }
    if (StartingLightClosed()) {
        Win();
    }
}

void ChaseWidget::StopButtonPressed() {
    if (!takeInput || finished || !currentLight) {
        return;
    }
    if (currentLight == startingLight) {
        Win();
    } else {
        Trapped();
    }
}

void ChaseWidget::MoveTaxi() {
    toggleCount = 0;
    takeInput = false;
    Stoplight* source = currentLight;
    if (!source) {
        return;
    }
    Stoplight::DestinationState state = Stoplight::DestinationState::TRAPPED;
    Stoplight* next = nullptr;
    const engine::Vector2 point =
        source->GetNextDirection(next, state, {}, {startingLight, previousLight}, justEscaped);
    currentLight = next;
    previousLight = source;
    justEscaped = false;
    const engine::Ref<ChaseWidget> self(this);
    std::function<void()> endMove = [self] {
        if (ChaseWidget* widget = self.Get(); widget && !widget->finished) {
            widget->takeInput = true;
        }
    };
    switch (state) {
    case Stoplight::DestinationState::TRAPPED:
        currentLight = source;
        endMove = [self, atStart = source == startingLight] {
            if (ChaseWidget* widget = self.Get()) {
                atStart ? widget->Win() : widget->Trapped();
            }
        };
        break;
    case Stoplight::DestinationState::ESCAPE:
        if (failCounter >= failsAllowed) {
            finished = true;
            if (onEscape) {
                onEscape();
            }
            endMove = nullptr;
        } else {
            ++failCounter;
            endMove = [self, source] {
                if (ChaseWidget* widget = self.Get()) {
                    widget->FailText(source);
                }
            };
            justEscaped = true;
        }
        break;
    case Stoplight::DestinationState::STANDARD:
        break;
    }
    StartRoutine(Drive(point, std::move(endMove)));
}

void ChaseWidget::FailText(Stoplight* sourceLight) {
    if (!onFail) {
        RepositionTaxi(sourceLight);
        return;
    }
    onFail();
    // The taxi comes back once the fail dialogue has ended.
    if (Typewriter* printer = DialogManager::Instance().dialogTypewriter.Get()) {
        const engine::Ref<ChaseWidget> self(this);
        printer->onFinishCallback = [self, sourceLight] {
            if (ChaseWidget* widget = self.Get()) {
                widget->StartRoutine(widget->RepositionNextFrame(sourceLight));
            }
        };
    } else {
        RepositionTaxi(sourceLight);
    }
}

engine::Routine ChaseWidget::RepositionNextFrame(Stoplight* sourceLight) {
    // The fail dialogue is put away after its finish callback; the resume dialogue starts after that.
    co_await engine::NextFrame();
    RepositionTaxi(sourceLight);
}

void ChaseWidget::RepositionTaxi(Stoplight* sourceLight) {
    if (onFailResume) {
        onFailResume();
    }
    std::vector<Stoplight*> candidates;
    for (Stoplight* light : stoplights) {
        if (light && light->canReposition && light != sourceLight) {
            candidates.push_back(light);
        }
    }
    if (candidates.empty()) {
        candidates.push_back(startingLight);
    }
    Stoplight* chosen =
        candidates[static_cast<std::size_t>(engine::Random::Shared().Value() * 1000.0f) % candidates.size()];
    currentLight = chosen;
    const engine::Vector2 at = chosen->Position2D();
    PlaceTaxi({at.x + chosen->repositionOffset.x, at.y + chosen->repositionOffset.y});
    const engine::Ref<ChaseWidget> self(this);
    StartRoutine(Drive(at, [self] {
        if (ChaseWidget* widget = self.Get(); widget && !widget->finished) {
            widget->takeInput = true;
        }
    }));
}

void ChaseWidget::Complete() {
    MenuManager::PopMenuIf(this);
}

} // namespace game
