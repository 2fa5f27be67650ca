// The taxi chase: the player steers a fleeing taxi across a small street map by switching the lamps
// of traffic lights, two lamps a turn through the lamp panel, then the taxi drives one hop by the
// lights' hop rule. Trapping the taxi at its starting light wins; trapping it elsewhere, an escape
// off the map once the forgiven ones are used up, or the stop button away from the start end the
// chase otherwise. The screen is a set menu on the template "Menus/ChaseWidget" whose items are the
// lights and the stop button; the `chasePuzzle` tag binds its five outcomes to dialogue nodes of
// `tutorialDialogueFile`. The taxi drives on its pixel mover; an optional scripted first turn teaches
// the board.
#pragma once

#include "src/minigames/Stoplight.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class PixelMover;
class StoplightControls;
class TazzleSprite;

class ChaseWidget : public SetMenu {
public:
    // The outcomes, bound by the caller. A win or a trap ends the chase: it is reported once and the
    // widget takes no input afterwards.
    std::function<void()> onWin;
    std::function<void()> onEscape;
    std::function<void()> onTrapped;
    std::function<void()> onFail;
    std::function<void()> onFailResume;

    // ---- Set in the template ------------------------------------------------------------------------
    // The lights in a fixed order; the fourth is the stop button's neighbour.
    std::vector<Stoplight*> stoplights;
    Stoplight* startingLight = nullptr;
    // The lamp of the taxi's first hop when the tutorial plays.
    std::string firstDir = "N";
    PixelMover* taxi = nullptr;
    TazzleSprite* taxiIndicator = nullptr;
    TazzleSprite* goalIndicator = nullptr;
    // Shown while the taxi drives.
    engine::Object* taxiMoving = nullptr;
    float taxiSpeed = 100;
    StoplightControls* controls = nullptr;
    // The markers of the toggles left in a turn.
    std::vector<TazzleSprite*> indicators;
    int failsAllowed = 1;
    TazzleSprite* stopButton = nullptr;
    engine::Color openColor{1, 1, 1, 1};
    engine::Color closeColor{1, 0, 0, 1};
    engine::Color onColor{1, 1, 1, 1};
    engine::Color offColor{0, 0, 0, 1};
    // A light's own animations: at rest, and while selected.
    std::string stopAnim = "stop";
    std::string selectAnim = "select";
    bool playTutorial = true;
    std::string tutorialDialogueFile;
    std::string tutorialNode0;
    std::string tutorialNode1;
    std::string tutorialNode2;
    std::string tutorialNode3;
    engine::Vector2 taxiOffset{-2, -3};

    // ---- Play state ---------------------------------------------------------------------------------
    Stoplight* currentLight = nullptr;
    Stoplight* previousLight = nullptr;
    int toggleCount = 0;
    bool takeInput = true;
    bool finished = false;
    int failCounter = 0;
    std::vector<std::string> triggeredThisTurn;
    bool justEscaped = false;

    bool BuildSetMenu(const std::string& tag, bool push) override;
    void HandleInput(const InputEvent& inputEvent) override;
    void HighlightSelection(bool playSound) override;
    void TriggerSelected() override;

    // The stop button: a win at the starting light, trapped anywhere else.
    void StopButtonPressed();
    // Ends the turn with one hop of the taxi; `first` takes the road `firstDir`.
    void MoveTaxi(bool first);
    // The lamp panel reported a toggled lamp (its key: lamp name and light object name).
    void OnLampToggled(const std::string& key);
    // The player left the lamp panel.
    void OnPanelExited();
    // Pops the widget from the menu stack.
    void Complete();

    // Whether the map can be played: a starting light among the lights, a lamp `firstDir` on it when
    // the tutorial plays, four lights when there is a stop button, two indicators, and a light to put
    // the taxi back at when a road leaves the map. Each fault is logged.
    bool MapIsPlayable() const;

    static void Register();

protected:
    void Start() override;

private:
    void TurnOnIndicators();
    void TurnEnd();
    void Conclude(const std::function<void()>& outcome);
    void FailText(Stoplight* sourceLight);
    void RepositionTaxi(Stoplight* sourceLight);
    engine::Routine RepositionNextFrame(Stoplight* sourceLight);
    engine::Routine DelayIndicators();
    engine::Routine RunTutorial();
    engine::Routine EndTutorial();
    void OnTutorialToggled(const std::string& key);
    void OnTutorialExited();
    // Queues one absolute point on the taxi's mover, in `seconds`.
    void QueueTaxiPoint(engine::Vector2 point, float seconds);
    void SetEndMove(std::function<void()> action);
    void ShowIndicator(int index, bool show);
    // Makes the object a menu item with its hit area's callbacks.
    SetMenuItem* AddItem(engine::Object& object, const std::string& caption);
    // Puts the stop button's label texts into the current language.
    void TranslateStopLabel();
    // The sprite of an item: the light's own, or the stop button's.
    TazzleSprite* ItemSprite(const SetMenuItem* item) const;
    void RestItem(const SetMenuItem* item);
    void OnItemEnter(engine::Object& object);
    void OnItemExit(engine::Object& object);
    void OnItemClick(engine::Object& object);
    bool StartingLightClosed() const;

    // A win, a trap or the stop button's outcome has been reported.
    bool outcomeReported = false;
};

} // namespace game
