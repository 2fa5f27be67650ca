// The taxi chase: the player steers a fleeing taxi across a small street map by switching the lamps
// of traffic lights, two lamps a turn, then the taxi drives one hop. Trapping the taxi at its starting
// light wins; trapping it elsewhere, a second escape off the map or the stop button away from the
// start end the chase otherwise. The screen is the template "Menus/ChaseWidget"; the `chasePuzzle`
// tag binds its five outcomes to dialogue nodes of `tutorialDialogueFile`.
//
// Each lamp of a light is tapped directly to switch it; the stop button is the child "StopButton".
#pragma once

#include "src/minigames/Stoplight.h"
#include "src/ui/Menu.h"

#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class TazzleSprite;

class ChaseWidget : public Menu {
public:
    // The outcomes, bound by the caller. Each final outcome (win, trapped, escape) is reported once;
    // the widget takes no input afterwards.
    std::function<void()> onWin;
    std::function<void()> onEscape;
    std::function<void()> onTrapped;
    std::function<void()> onFail;
    std::function<void()> onFailResume;

    // ---- Set in the template ------------------------------------------------------------------------
    std::vector<Stoplight*> stoplights;
    Stoplight* startingLight = nullptr;
    engine::Object* taxi = nullptr;
    TazzleSprite* goalIndicator = nullptr;
    engine::Object* stopButton = nullptr;
    float taxiSpeed = 100;
    int failsAllowed = 1;
    // The dialogue file of every outcome.
    std::string tutorialDialogueFile;
    engine::Vector2 taxiOffset{-2, -3};

    // ---- Play state ---------------------------------------------------------------------------------
    Stoplight* currentLight = nullptr;
    Stoplight* previousLight = nullptr;
    int toggleCount = 0;
    bool takeInput = false;
    bool finished = false;
    int failCounter = 0;
    bool justEscaped = false;
    std::vector<std::string> triggeredThisTurn;

    // The player switched the lamp of that light (the lamp's tap).
    void ToggleLamp(Stoplight& light, const std::string& lampName);
    // The stop button: a win at the starting light, trapped anywhere else.
    void StopButtonPressed();
    // Ends the turn with one hop of the taxi.
    void MoveTaxi();
    // True while the taxi drives (the end-of-move action has not run yet).
    bool TaxiMoving() const { return driving; }
    // Pops the widget from the menu stack.
    void Complete();

    static void Register();

protected:
    void Start() override;

private:
    void HookInput();
    void TurnOnIndicators();
    bool StartingLightClosed();
    void Conclude(const std::function<void()>& outcome);
    void Win();
    void Trapped();
    void FailText(Stoplight* sourceLight);
    void RepositionTaxi(Stoplight* sourceLight);
    engine::Routine RepositionNextFrame(Stoplight* sourceLight);
    void PlaceTaxi(engine::Vector2 point);
    engine::Routine Drive(engine::Vector2 point, std::function<void()> endMoveCallback);
    engine::Routine DelayIndicators();

    bool driving = false;
};

} // namespace game
