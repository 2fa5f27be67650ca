/*
 * Runs a puzzle in which a taxi hops between stoplights while the player switches two lamps a
 * turn. Start builds the menu, checks the map and sends the taxi on its first hop. From then on
 * control circles from TurnEnd through TriggerSelected and the lamp panel to OnLampToggled and
 * MoveTaxi, and the mover's end callback leads back to TurnEnd. That callback is a single slot, so
 * whoever sets it decides what the next arrival means. takeInput shuts the player out between
 * turns, while finished and outcomeReported keep an ended chase ended.
 */
#include "src/minigames/ChaseWidget.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/DialogManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/Typewriter.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/minigames/StoplightControls.h"
#include "src/render/PixelMover.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Installed.h"
#include "src/state/LanguageManager.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/MenuManager.h"
#include "src/ui/PlainSetObject.h"
#include "src/ui/SpriteHighlight.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace game {

namespace {

// The hit area of a light or the stop button when the object brings none.
constexpr engine::Vector2 kLightSize{10, 10};
constexpr engine::Vector2 kStopSize{64, 20};

// May be none, which FailText has to expect.
Typewriter* DialogPrinter() {
    return DialogManager::Instance().dialogTypewriter.Get();
}

} // namespace

void ChaseWidget::Register() {
    engine::RegisterComponent<ChaseWidget>("ChaseWidget")
        .Extends("SetMenu")
        .Field("stoplights", &ChaseWidget::stoplights)
        .Field("startingLight", &ChaseWidget::startingLight)
        .Field("firstDir", &ChaseWidget::firstDir)
        .Field("taxi", &ChaseWidget::taxi)
        .Field("taxiIndicator", &ChaseWidget::taxiIndicator)
        .Field("goalIndicator", &ChaseWidget::goalIndicator)
        .Field("taxiMoving", &ChaseWidget::taxiMoving)
        .Field("taxiSpeed", &ChaseWidget::taxiSpeed)
        .Field("controls", &ChaseWidget::controls)
        .Field("indicators", &ChaseWidget::indicators)
        .Field("failsAllowed", &ChaseWidget::failsAllowed)
        .Field("stopButton", &ChaseWidget::stopButton)
        .Field("openColor", &ChaseWidget::openColor)
        .Field("closeColor", &ChaseWidget::closeColor)
        .Field("onColor", &ChaseWidget::onColor)
        .Field("offColor", &ChaseWidget::offColor)
        .Field("stopAnim", &ChaseWidget::stopAnim)
        .Field("selectAnim", &ChaseWidget::selectAnim)
        .Field("playTutorial", &ChaseWidget::playTutorial)
        .Field("tutorialDialogueFile", &ChaseWidget::tutorialDialogueFile)
        .Field("tutorialNode0", &ChaseWidget::tutorialNode0)
        .Field("tutorialNode1", &ChaseWidget::tutorialNode1)
        .Field("tutorialNode2", &ChaseWidget::tutorialNode2)
        .Field("tutorialNode3", &ChaseWidget::tutorialNode3)
        .Field("taxiOffset", &ChaseWidget::taxiOffset);
}

// ---- Opening ------------------------------------------------------------------------------------------

bool ChaseWidget::MapIsPlayable() const {
    // Start calls this after BuildSetMenu, so Setup has already run on the lights. The first two
    // refusals return at once because later checks dereference the starting light and each light;
    // the others only clear the flag, so one run logs all that remains.
    bool playable = true;
    const auto refuse = [&playable](const std::string& why) {
        engine::LogWarning("--- chasePuzzle: " + why + "; the chase is refused");
        playable = false;
    };
    if (startingLight == nullptr ||
        std::find(stoplights.begin(), stoplights.end(), startingLight) == stoplights.end()) {
        refuse("the starting light is not one of the map's lights");
        return false;
    }
    if (std::find(stoplights.begin(), stoplights.end(), nullptr) != stoplights.end()) {
        refuse("a light of the map is missing");
        return false;
    }
    if (playTutorial && startingLight->Direction(firstDir) == nullptr) {
        refuse("the starting light has no lamp \"" + firstDir + "\" for the first hop");
    }
    // BuildSetMenu leads from the stop button to the fourth light, stoplights[3]; with fewer
    // lights the button would have no links out.
    if (stopButton != nullptr && stoplights.size() < 4) {
        refuse("a stop button needs four lights");
    }
    // Each lamp switched in a turn puts out one indicator, index 1 first and then 0.
    if (indicators.size() < 2 ||
        std::find(indicators.begin(), indicators.end(), nullptr) != indicators.end()) {
        refuse("the turn needs two indicators");
    }
    // A road without a next light leaves the map. With failsAllowed at 0 the first escape ends the
    // chase, so only a chase that forgives escapes needs a light to come back to.
    bool exit = false;
    for (Stoplight* light : stoplights) {
        for (const Stoplight::StoplightDirection& road : light->directions) {
            exit = exit || road.nextLight == nullptr;
        }
    }
    if (exit && failsAllowed > 0) {
        const bool back = std::any_of(stoplights.begin(), stoplights.end(),
                                      [](const Stoplight* light) { return light->canReposition; });
        if (!back) {
            refuse("a road leaves the map but no light can take the taxi back");
        }
    }
    if (taxi == nullptr) {
        refuse("the taxi has no mover");
    }
    return playable;
}

void ChaseWidget::Start() {
    SetMenu::Start();
    rollover = true;
    // Shut until the taxi's first hop has ended and the turn is handed over.
    takeInput = false;
    // Built without the push first: a map that cannot be played never reaches the menu stack.
    const bool built = BuildSetMenu("", false);
    // Tested before the taxi and the starting light are dereferenced below.
    if (!MapIsPlayable()) {
        finished = true;
        // Without items a push that is still on its way (the opening tag's) pops it again.
        menuItems.clear();
        // It pointed into the items just destroyed.
        selected = nullptr;
        Complete();
        GetObject().SetActive(false);
        return;
    }
    if (built) {
        MenuManager::PushMenuNextFrame(this);
    }
    engine::Object& taxiObject = taxi->GetObject();
    const engine::Vector3 start = startingLight->GetObject().Position();
    // Only x and y come from the light: the taxi keeps its own depth, as the goal does below.
    taxiObject.SetPosition({start.x + taxiOffset.x, start.y + taxiOffset.y, taxiObject.Position().z});
    // With both set to the starting light, the first move's list of lights to avoid holds that
    // light twice and no other.
    currentLight = previousLight = startingLight;
    if (goalIndicator != nullptr) {
        engine::Object& goal = goalIndicator->GetObject();
        goal.SetPosition({start.x, start.y, goal.Position().z});
    }
    for (Stoplight* light : stoplights) {
        light->openColor = openColor;
        light->closedColor = closeColor;
        light->onColor = onColor;
        light->offColor = offColor;
        if (auto* sprite = light->GetObject().GetComponent<TazzleSprite>()) {
            sprite->PlayNamedAnimation(stopAnim);
        }
    }
    if (stopButton != nullptr) {
        stopButton->PlayNamedAnimation("off");
    }
    TurnOnIndicators();
    StartRoutine(DelayIndicators());
}

engine::Routine ChaseWidget::DelayIndicators() {
    co_await engine::Seconds(0.5);
    if (taxiIndicator != nullptr) {
        taxiIndicator->PlayNamedAnimation("active");
    }
    co_await engine::Seconds(0.3);
    if (goalIndicator != nullptr) {
        goalIndicator->PlayNamedAnimation("active");
    }
    // The callbacks sit on the mover and hold a Ref that is tested at the call, so an arrival
    // after this widget is gone does nothing.
    const engine::Ref<ChaseWidget> self(this);
    if (playTutorial) {
        // With the tutorial on, the first arrival starts the script instead of the player's turn.
        SetEndMove([self] {
            if (self) {
                if (self->taxiMoving != nullptr) {
                    self->taxiMoving->SetActive(false);
                }
                self->StartRoutine(self->RunTutorial());
            }
        });
    } else {
        SetEndMove([self] {
            if (self) {
                self->TurnEnd();
            }
        });
    }
    // The taxi makes the first hop by itself; the player's first turn begins when it ends.
    MoveTaxi(playTutorial);
}

// ---- The menu -----------------------------------------------------------------------------------------

SetMenu::SetMenuItem* ChaseWidget::AddItem(engine::Object& object, const std::string& caption) {
    // A rebuild meets the same objects again, so an existing tag and hit area are reused and only
    // the caption, region and hooks are set anew.
    auto* tag = object.GetComponent<PlainSetObject>();
    if (tag == nullptr) {
        tag = object.AddComponent<PlainSetObject>();
    }
    tag->descriptiveName = caption;
    auto* area = object.GetComponent<CursorCollider>();
    if (area == nullptr) {
        const bool isStop = stopButton != nullptr && &stopButton->GetObject() == &object;
        const engine::Vector2 size = isStop ? kStopSize : kLightSize;
        // The sprites stand on their middle, the box's centre.
        area = &CursorCollider::OwnOrBox(object, size);
    }
    area->ActiveRegion = activeRegion;
    const engine::Ref<ChaseWidget> self(this);
    area->OnMouseEnter = [self](engine::Object& o) {
        if (self) {
            self->OnItemEnter(o);
        }
    };
    // A tap without a move before it (a touch) reports "over" first: it selects as entering does.
    area->OnMouseOver = area->OnMouseEnter;
    area->OnMouseExit = [self](engine::Object& o) {
        if (self) {
            self->OnItemExit(o);
        }
    };
    area->OnMouseClick = [self](engine::Object& o) {
        if (self) {
            self->OnItemClick(o);
        }
    };
    // The items live on the heap, so the pointers handed out stay valid while the vector grows,
    // until menuItems is cleared.
    menuItems.push_back(std::make_unique<SetMenuItem>(&object));
    return menuItems.back().get();
}

// The tag is ignored: the items are the same whatever action asks for them. With no light or
// button in the active region it returns false, and nothing is selected, pushed or unblocked.
bool ChaseWidget::BuildSetMenu(const std::string&, bool push) {
    menuItems.clear();
    selected = nullptr;
    // Lights outside the active region are set up too, although they get no item below:
    // MapIsPlayable reads the roads of the whole list.
    for (Stoplight* light : stoplights) {
        if (light != nullptr) {
            light->Setup();
        }
    }
    std::vector<std::pair<SetMenuItem*, Stoplight*>> lightItems;
    for (Stoplight* light : stoplights) {
        if (light == nullptr || !InActiveRegion(&light->GetObject())) {
            continue;
        }
        lightItems.emplace_back(AddItem(light->GetObject(), light->descriptiveName), light);
    }
    // Only lights that both have items are linked, so a neighbour outside the region leaves that
    // side open. A light that is the neighbour on two sides, say north and west, is linked once,
    // by the first match in the order up, down, left, right.
    for (auto& [a, lightA] : lightItems) {
        for (auto& [b, lightB] : lightItems) {
            if (lightB == lightA->north) {
                a->up = b;
            } else if (lightB == lightA->south) {
                a->down = b;
            } else if (lightB == lightA->west) {
                a->left = b;
            } else if (lightB == lightA->east) {
                a->right = b;
            }
        }
    }
    if (stopButton != nullptr) {
        TranslateStopLabel();
    }
    if (stopButton != nullptr && InActiveRegion(&stopButton->GetObject())) {
        const bool japanese = LanguageManager::IsJapanese();
        SetMenuItem* stop = AddItem(stopButton->GetObject(), japanese ? "タクシーを止める" : "Stop Taxi");
        // Each light with nothing on its left leads to the button, but the button leads back only
        // to the fourth light. If the first and fourth lights are both leftmost, left from either
        // reaches the button, and right from it goes to the fourth.
        for (auto& [item, light] : lightItems) {
            if (item->left == nullptr) {
                item->left = stop;
            }
            if (stoplights.size() >= 4 && light == stoplights[3]) {
                stop->down = item;
                stop->right = item;
            }
        }
    }
    // Done last, when the links are in place.
    for (const auto& item : menuItems) {
        item->DescribeNeighbors();
    }
    if (menuItems.empty()) {
        return false;
    }
    // The first light in list order that lies in the region, or the stop button when no light
    // does.
    selected = menuItems.front().get();
    if (highlightSelection) {
        HighlightSelection(true);
    }
    if (push) {
        MenuManager::PushMenuNextFrame(this);
    }
    InputManager::SetBlocked(false);
    return true;
}

// Needs a stop button; BuildSetMenu tests for one before the call.
void ChaseWidget::TranslateStopLabel() {
    // The label is written as a language-sheet key ("@STOP_TAXI@"), so one template reads in every
    // language; a plain text stays as it is.
    for (TazzleText* label : stopButton->GetObject().GetComponentsInChildren<TazzleText>(true)) {
        label->SetText(LanguageManager::Check(label->Text()));
    }
}

// None for a null item, an item without an object or an object without a sprite, so callers need a
// single test.
TazzleSprite* ChaseWidget::ItemSprite(const SetMenuItem* item) const {
    engine::Object* object = item ? item->Item() : nullptr;
    return object ? object->GetComponent<TazzleSprite>() : nullptr;
}

// The unselected look depends on the kind of item: a light rests on the configurable stopAnim, the
// stop button on the fixed "off".
void ChaseWidget::RestItem(const SetMenuItem* item) {
    TazzleSprite* sprite = ItemSprite(item);
    if (sprite == nullptr) {
        return;
    }
    const bool isLight = item->Item()->GetComponent<Stoplight>() != nullptr;
    sprite->PlayNamedAnimation(isLight ? stopAnim : "off");
}

void ChaseWidget::HighlightSelection(bool playSound) {
    engine::Object* current = selected ? selected->Item() : nullptr;
    if (current != nullptr) {
        // lastSelected names an object and not an item, so it outlives a rebuild of menuItems;
        // ItemOf finds the item the object has now, or none.
        if (SetMenuItem* last = ItemOf(lastSelected.Get()); last != nullptr && last != selected) {
            RestItem(last);
        }
        if (TazzleSprite* sprite = ItemSprite(selected)) {
            sprite->PlayNamedAnimation(current->GetComponent<Stoplight>() != nullptr ? selectAnim : "hover");
        }
        const auto* tag = current->GetComponent<SetObject>();
        const std::string caption =
            tag && !tag->DescriptiveName().empty() ? tag->DescriptiveName() : current->Name();
        SetRollover(caption);
    }
    // Recorded first, so the base step sees no change: no selection sound, no unhighlight action.
    lastSelected = engine::Ref<engine::Object>(current);
    SetMenu::HighlightSelection(playSound);
}

// Tests InputEnabled and not takeInput, so a closed turn alone does not keep the selection from
// following the pointer. TriggerSelected does the refusing.
void ChaseWidget::OnItemEnter(engine::Object& object) {
    if (!InputEnabled()) {
        return;
    }
    if (SetMenuItem* item = ItemOf(&object)) {
        selected = item;
        HighlightSelection(true);
    }
}

void ChaseWidget::OnItemExit(engine::Object& object) {
    if (selected == nullptr) {
        return;
    }
    // Cleared even when the pointer left some other object, before the test below can return.
    selected->triggered = false;
    if (selected->Item() != &object || !InputEnabled()) {
        return;
    }
    RestItem(selected);
    selected = nullptr;
    for (const auto& highlight : highlights) {
        if (highlight) {
            highlight->Clear();
        }
    }
    // Falls back to an item the pointer is still over. The loop does not stop at the first match,
    // so where items overlap the last added wins, and the stop button, added after the lights,
    // beats them.
    for (const auto& item : menuItems) {
        const engine::Object* candidate = item->Item();
        const auto* area = candidate ? candidate->GetComponent<CursorCollider>() : nullptr;
        if (area != nullptr && area->HasMouseOver()) {
            selected = item.get();
        }
    }
    if (selected != nullptr) {
        HighlightSelection(true);
    }
}

void ChaseWidget::OnItemClick(engine::Object& object) {
    if (selected == nullptr || selected->Item() != &object || !InputEnabled()) {
        return;
    }
    if (selected->triggered && DialogueBoxBusy()) {
        return;
    }
    TriggerSelected();
    if (dialogTypewriter != nullptr) {
        dialogTypewriter->ClearIgnoreNextSet();
    }
}

// Between turns events are dropped before SetMenu sees them. Clicks arrive through OnItemClick
// instead, which is why TriggerSelected tests takeInput again.
void ChaseWidget::HandleInput(const InputEvent& inputEvent) {
    if (takeInput) {
        SetMenu::HandleInput(inputEvent);
    }
}

void ChaseWidget::TriggerSelected() {
    if (!takeInput || finished || selected == nullptr || selected->Item() == nullptr) {
        return;
    }
    auto* light = selected->Item()->GetComponent<Stoplight>();
    // The menu holds lights and at most one stop button, so an item without a Stoplight is the
    // button.
    if (light == nullptr) {
        if (stopButton != nullptr) {
            stopButton->PlayNamedAnimation("click");
        }
        StopButtonPressed();
        return;
    }
    if (auto* sprite = light->GetObject().GetComponent<TazzleSprite>()) {
        sprite->PlayNamedAnimation(stopAnim);
    }
    if (controls == nullptr) {
        engine::LogWarning("--- chasePuzzle: the chase has no lamp panel; the light cannot be switched");
        return;
    }
    // The hooks are set at each launch, because the tutorial puts its own on the same panel.
    const engine::Ref<ChaseWidget> self(this);
    controls->onToggled = [self](const std::string& key) {
        if (self) {
            self->OnLampToggled(key);
        }
    };
    controls->onExited = [self] {
        if (self) {
            self->OnPanelExited();
        }
    };
    if (!confirmSound.empty()) {
        AudioManager::Instance().PlaySound(confirmSound, 1.0f);
    }
    controls->Launch(*light);
}

// ---- The turn -----------------------------------------------------------------------------------------

void ChaseWidget::ShowIndicator(int index, bool show) {
    // An index out of range is ignored, so a third lamp in the tutorial (2 - 3 = -1) changes no
    // indicator.
    if (index >= 0 && index < static_cast<int>(indicators.size()) && indicators[index] != nullptr) {
        indicators[index]->GetObject().SetActive(show);
    }
}

void ChaseWidget::OnLampToggled(const std::string& key) {
    // A key switched a second time takes its first switch back. Lamp A puts out indicator 1 and
    // counts 1; A again relights indicator 1 and counts 0; A and then B put out 1 and 0 and reach
    // 2, which ends the turn.
    const auto found = std::find(triggeredThisTurn.begin(), triggeredThisTurn.end(), key);
    if (found != triggeredThisTurn.end()) {
        // Counted down before the index is worked out, where the other branch counts up after it,
        // so both reach the same indicator.
        --toggleCount;
        triggeredThisTurn.erase(found);
        ShowIndicator(1 - toggleCount, true);
    } else {
        triggeredThisTurn.push_back(key);
        ShowIndicator(1 - toggleCount, false);
        ++toggleCount;
    }
    if (toggleCount == 2) {
        // MoveTaxi resets the count but not the keys. A key left here would read as taken back
        // when it is switched next turn.
        triggeredThisTurn.clear();
        if (controls != nullptr) {
            controls->Complete();
        }
        MoveTaxi(false);
        return;
    }
    // One lamp that closes the starting light's last open road wins on the spot. After the second
    // lamp the branch above has returned, and MoveTaxi reports the win if the taxi turns out
    // trapped there.
    if (StartingLightClosed()) {
        Conclude(onWin);
    }
}

void ChaseWidget::OnPanelExited() {
    // The count and the keys are kept, so a lamp switched before the panel was left still counts
    // when it is opened again in the same turn.
    if (controls != nullptr) {
        controls->Complete();
    }
    if (!confirmSound.empty()) {
        AudioManager::Instance().PlaySound(confirmSound, 1.0f);
    }
}

bool ChaseWidget::StartingLightClosed() const {
    // The taxi has to stand at the starting light; closing that light while the taxi is elsewhere
    // does not win.
    return currentLight != nullptr && currentLight == startingLight &&
           startingLight->GetOpenDirections().empty();
}

void ChaseWidget::TurnOnIndicators() {
    if (StartingLightClosed()) {
        Conclude(onWin);
    }
    for (int i = 0; i < static_cast<int>(indicators.size()); ++i) {
        ShowIndicator(i, true);
    }
}

void ChaseWidget::TurnEnd() {
    if (taxiMoving != nullptr) {
        taxiMoving->SetActive(false);
    }
    // A chase that has ended gives no turn back.
    if (finished) {
        return;
    }
    // Opened before TurnOnIndicators, which may find the win and shut input again through
    // Conclude. In the other order input would reopen on an ended chase.
    takeInput = true;
    engine::Log("--- chasePuzzle: the player's turn, the taxi at " +
                (currentLight != nullptr ? currentLight->GetObject().Name() : std::string("none")));
    TurnOnIndicators();
}

void ChaseWidget::Conclude(const std::function<void()>& outcome) {
    // Whatever finds the end first reports it, and nothing reports again.
    if (outcomeReported) {
        return;
    }
    // Set even when the outcome is empty: the chase then ends without a report, and no later one
    // is made. The flags change before the callback runs, so it already sees the chase as over.
    outcomeReported = true;
    finished = true;
    takeInput = false;
    if (outcome) {
        // outcome refers to a member such as onWin. The copy stays alive even if the callback
        // replaces that member while it runs.
        const auto report = outcome;
        report();
    }
}

void ChaseWidget::StopButtonPressed() {
    if (outcomeReported || currentLight == nullptr) {
        return;
    }
    // Stopping at the starting light wins, and anywhere else counts as trapped. With no onWin set,
    // the button at the starting light leaves the chase running.
    if (currentLight == startingLight) {
        if (onWin) {
            Conclude(onWin);
        }
    } else {
        Conclude(onTrapped);
    }
}

// Replaces whatever callback was set before; nullptr lets the next arrival pass without a
// follow-up.
void ChaseWidget::SetEndMove(std::function<void()> action) {
    if (taxi != nullptr) {
        taxi->endMoveCallback = std::move(action);
    }
}

void ChaseWidget::QueueTaxiPoint(engine::Vector2 point, float seconds) {
    PixelMover::MovePoint move;
    move.point = point;
    move.time = seconds;
    // The mover takes an absolute point's depth as the world depth: the taxi keeps the depth it has
    // (its local -2, in front of the lights), where a world depth of 0 would put it behind the screen.
    move.zDepth = taxi->GetObject().Position().z;
    move.relative = false;
    taxi->Move(move);
}

// Sends the taxi one hop on and ends the turn. With first set the road named by firstDir is asked
// for; otherwise the name is empty and the choice is left to GetNextDirection.
void ChaseWidget::MoveTaxi(bool first) {
    if (taxi == nullptr || currentLight == nullptr) {
        return;
    }
    if (taxiMoving != nullptr) {
        taxiMoving->SetActive(true);
    }
    toggleCount = 0;
    takeInput = false;
    // Kept as the light being left, because currentLight itself goes into the call below, the one
    // place here where it can move on.
    Stoplight* source = currentLight;
    Stoplight::DestinationState state = Stoplight::DestinationState::TRAPPED;
    // previousLight still means the light before source here; it takes source's place only after
    // the call.
    const std::vector<Stoplight*> avoid{startingLight, previousLight};
    engine::Vector2 point =
        source->GetNextDirection(currentLight, state, first ? firstDir : std::string(), &avoid, justEscaped);
    point = {point.x + taxiOffset.x, point.y + taxiOffset.y};
    previousLight = source;
    // The flag serves one call only, the first move after a forgiven escape.
    justEscaped = false;
    const engine::Ref<ChaseWidget> self(this);
    switch (state) {
    case Stoplight::DestinationState::TRAPPED: {
        // Trapped at the starting light is a win, but only if there is an onWin to call; otherwise
        // it is reported as trapped.
        const bool atStart = source == startingLight && onWin;
        // The taxi stays: the zero-length move ends at once and reports.
        SetEndMove([self, atStart] {
            if (self) {
                self->Conclude(atStart ? self->onWin : self->onTrapped);
            }
        });
        // Set ahead of the report, so nothing can be triggered in between. Conclude still goes
        // through, since it tests outcomeReported and not this flag.
        finished = true;
        break;
    }
    case Stoplight::DestinationState::ESCAPE:
        // With failsAllowed at 2, the first two escapes raise failCounter to 1 and 2 and lead to
        // FailText; the third finds 2 >= 2 and ends the chase. Without an onEscape the first
        // escape ends it.
        if (failCounter >= failsAllowed || !onEscape) {
            // The last escape: reported before the drive; the taxi drives off and the chase is over.
            finished = true;
            if (onEscape) {
                const auto report = onEscape;
                report();
            }
            SetEndMove(nullptr);
        } else {
            ++failCounter;
            SetEndMove([self, source] {
                if (self) {
                    self->FailText(source);
                }
            });
            justEscaped = true;
        }
        break;
    // The callback is left alone, so the arrival runs the TurnEnd hook set by DelayIndicators,
    // RunTutorial or RepositionTaxi.
    case Stoplight::DestinationState::STANDARD:
        break;
    }
    engine::Object& taxiObject = taxi->GetObject();
    const engine::Vector3 at = taxiObject.Position();
    const float distance = std::hypot(point.x - at.x, point.y - at.y);
    const engine::Vector3 local = taxiObject.LocalPosition();
    // Must come before the point is queued, because QueueTaxiPoint reads the taxi's world depth at
    // that moment.
    taxiObject.SetLocalPosition({local.x, local.y, -2});
    engine::Log("speed?");
    // Keeps the speed even over roads of any length: 120 units at a taxiSpeed of 60 take 2
    // seconds. A speed of 0 or less gives a time of 0 instead of a division by zero.
    QueueTaxiPoint(point, taxiSpeed > 0 ? distance / taxiSpeed : 0);
}

// onFail is expected to put text on the dialogue printer, whose finish carries the chase on.
// Without an onFail or a printer the taxi returns straight away.
void ChaseWidget::FailText(Stoplight* sourceLight) {
    if (!onFail) {
        RepositionTaxi(sourceLight);
        return;
    }
    const auto report = onFail;
    report();
    Typewriter* printer = DialogPrinter();
    if (printer == nullptr) {
        RepositionTaxi(sourceLight);
        return;
    }
    const engine::Ref<ChaseWidget> self(this);
    // Set after onFail has returned, so a finish callback assigned during it does not replace this
    // one.
    printer->onFinishCallback = [self, sourceLight] {
        if (self) {
            // The fail dialogue is put away after its finish callback; the resume one follows it.
            self->StartRoutine(self->RepositionNextFrame(sourceLight));
        }
    };
}

engine::Routine ChaseWidget::RepositionNextFrame(Stoplight* sourceLight) {
    co_await engine::NextFrame();
    RepositionTaxi(sourceLight);
}

// Brings an escaped taxi back at a random light marked canReposition, other than the one it
// escaped from where possible, and then gives the player the turn.
void ChaseWidget::RepositionTaxi(Stoplight* sourceLight) {
    if (onFailResume) {
        const auto report = onFailResume;
        report();
    }
    if (taxiMoving != nullptr) {
        taxiMoving->SetActive(true);
    }
    // No callback is installed while the mover is cleared, so clearing it cannot run FailText
    // again; the TurnEnd hook follows after Clear.
    SetEndMove(nullptr);
    std::vector<Stoplight*> candidates;
    for (Stoplight* light : stoplights) {
        if (light->canReposition && light != sourceLight) {
            candidates.push_back(light);
        }
    }
    if (candidates.empty()) {
        // Only the light it left can take it back (MapIsPlayable asks for one that can).
        candidates.push_back(sourceLight != nullptr ? sourceLight : startingLight);
    }
    Stoplight* chosen = candidates[engine::Random::Shared().Pick(candidates.size())];
    // previousLight remains the light the taxi escaped from, so the next move still lists it among
    // those to avoid.
    currentLight = chosen;
    taxi->Clear();
    const engine::Ref<ChaseWidget> self(this);
    SetEndMove([self] {
        if (self) {
            self->TurnEnd();
        }
    });
    // Two points are queued: a 0.1 second step to the light's repositionOffset, then a drive to
    // the light itself. For a light at (100, 50) with an offset of (40, 0) and no taxiOffset, the
    // taxi goes to (140, 50) and drives in to (100, 50).
    const engine::Vector2 at = chosen->Position2D();
    QueueTaxiPoint(
        {at.x + chosen->repositionOffset.x + taxiOffset.x, at.y + chosen->repositionOffset.y + taxiOffset.y},
        0.1f);
    const engine::Vector2 target{at.x + taxiOffset.x, at.y + taxiOffset.y};
    engine::Object& taxiObject = taxi->GetObject();
    const engine::Vector3 from = taxiObject.Position();
    const float distance = std::hypot(target.x - from.x, target.y - from.y);
    const engine::Vector3 local = taxiObject.LocalPosition();
    taxiObject.SetLocalPosition({local.x, local.y, -2});
    QueueTaxiPoint(target, taxiSpeed > 0 ? distance / taxiSpeed : 0);
}

void ChaseWidget::Complete() {
    MenuManager::PopMenuIf(this);
}

// ---- The scripted first turn --------------------------------------------------------------------------

engine::Routine ChaseWidget::RunTutorial() {
    const engine::Ref<ChaseWidget> self(this);
    // Replaces the hook that started this routine; left in place, the taxi's next arrival would
    // start the tutorial again.
    SetEndMove([self] {
        if (self) {
            self->TurnEnd();
        }
    });
    const auto paused = [] {
        return Installed<MenuDirector>::Get().Paused();
    };
    // The dialogue is held back until a pause has ended.
    while (paused()) {
        co_await engine::NextFrame();
    }
    Installed<DialogueDirector>::Get().LoadDialog(tutorialDialogueFile, tutorialNode0, {}, true, true, false);
    // Gives the dialogue a frame to come up, since a test made too early could find nothing
    // showing and skip the wait.
    co_await engine::NextFrame();
    while (DialogManager::Instance().Showing()) {
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(0.3);
    if (controls == nullptr || currentLight == nullptr) {
        engine::LogWarning(
            "--- chasePuzzle: the lesson has no lamp panel or light; the turn goes on without it");
        // The first arrival was spent on the tutorial, so the turn has to be opened here or input
        // would stay shut.
        TurnEnd();
        co_return;
    }
    controls->onToggled = [self](const std::string& key) {
        if (self) {
            self->OnTutorialToggled(key);
        }
    };
    controls->onExited = [self] {
        if (self) {
            self->OnTutorialExited();
        }
    };
    controls->Launch(*currentLight);
    controls->RunTutorial("S", tutorialDialogueFile, tutorialNode1, tutorialNode2, tutorialNode3);
}

void ChaseWidget::OnTutorialToggled(const std::string&) {
    // Only counts up, with the same order of indicators as a normal turn: 2 - 1 = 1, then 2 - 2 =
    // 0. The second lamp does not move the taxi; leaving the panel does, through EndTutorial.
    ++toggleCount;
    ShowIndicator(2 - toggleCount, false);
}

void ChaseWidget::OnTutorialExited() {
    if (controls != nullptr) {
        controls->Complete();
    }
    StartRoutine(EndTutorial());
}

engine::Routine ChaseWidget::EndTutorial() {
    // Also zeroes the tutorial's lamp count, so the player's first own turn starts from none.
    MoveTaxi(false);
    co_await engine::NextFrame();
    while (DialogManager::Instance().Showing()) {
        co_await engine::NextFrame();
    }
    // This hop may have ended the chase, which must not take input again.
    if (!finished) {
        takeInput = true;
    }
}

} // namespace game
