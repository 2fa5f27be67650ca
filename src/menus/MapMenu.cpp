/*
 * Builds the overworld map as a set menu and steers it by pointer and by directions until the
 * player travels. BuildMap makes an item for each usable location, hands out goal signs and
 * character markers and selects the current set. Choosing takes two steps through TriggerSelected:
 * the first highlights the item and loads its preview, the second, told by the item's triggered
 * flag, passes on to SetMenu. Pointing changes only selected and the label, while previewItem
 * keeps the place whose preview is loaded. selected, previewItem and locationDict hold plain
 * pointers into menuItems, so they must be reset whenever that list is cleared.
 */
#include "src/menus/MapMenu.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/menus/CharacterMapMarker.h"
#include "src/menus/MapMarker.h"
#include "src/menus/ScreenDirector.h"
#include "src/render/ScreenFitting.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Installed.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenuDirector.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace game {

namespace {

// The world x of the main camera's right edge; none without a camera.
std::optional<float> ViewRightEdge() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::CameraView view = camera->View();
    const float perUnit = view.PixelsPerUnit();
    if (perUnit <= 0) {
        return std::nullopt;
    }
    // Half the pixel width is turned into world units: a camera at x 10 with a view 800 pixels
    // wide at 2 pixels per unit has its edge at 10 + 800 / 2 / 2 = 210.
    return view.position.x + view.PixelRect().width / 2 / perUnit;
}

// How wide an object's sprite is drawn, in world units; 0 without one.
float SpriteWidth(const engine::Object& object) {
    const auto* sprite = object.GetComponent<TazzleSprite>();
    return sprite != nullptr ? sprite->pixelSizeX * object.LossyScale().x : 0;
}

constexpr std::string_view kMapAction = "map";

// The pointer hit area of an object, made over its drawing when it has none.
CursorCollider& HitArea(engine::Object& object) {
    // A rebuild of the map finds the area made earlier, so hit areas do not pile up on a location.
    if (auto* area = object.GetComponent<CursorCollider>()) {
        return *area;
    }
    BoxCollider2D* box = BoxCollider2D::AddOverMesh(object);
    auto* area = object.AddComponent<CursorCollider>();
    area->Colliders.emplace_back(box);
    return *area;
}

// A missing sprite or an empty animation name is skipped, so a location type whose animation field
// is left blank keeps what its sprite already shows.
void Play(TazzleSprite* sprite, const std::string& animation) {
    if (sprite != nullptr && !animation.empty()) {
        sprite->PlayNamedAnimation(animation);
    }
}

// A location's goal variable: "$" + set + "_goal"; a value that is no boolean counts as no goal.
bool IsGoal(const std::string& setName) {
    // A set named "Barn" is looked up as "$Barn_goal".
    const std::string key = "$" + setName + "_goal";
    try {
        return Memory::Get(key, false).ToBool();
    } catch (const std::exception& error) {
        engine::LogError("--- map: " + std::string(error.what()) + "; the location is no goal");
        return false;
    }
}

} // namespace

// Null when the item is null, has no object or its object has no MapMarker, so callers may pass
// selected or previewItem unchecked.
MapMarker* MapMenu::MarkerOf(const SetMenuItem* item) const {
    const engine::Object* object = item != nullptr ? item->Item() : nullptr;
    return object != nullptr ? object->GetComponent<MapMarker>() : nullptr;
}

// fromStart picks the animated drawings for jewels, goals and goal signs; otherwise the static
// ones are played and the signs get no animation. Everything that points into menuItems is cleared
// along with it. Without locations the menu is left empty and is not pushed.
void MapMenu::BuildMap(bool fromStart) {
    currentTag = std::string(kMapAction);
    selected = nullptr;
    previewItem = nullptr;
    lastSelected = {};
    locationDict.clear();
    menuItems.clear();
    const std::vector<engine::Object*> locations =
        Installed<SetMenuDirector>::Get().ObjectsForAction(std::string(kMapAction));
    if (locations.empty()) {
        engine::Log("--- map: no locations");
        return;
    }

    _goalMarkers.clear();
    if (goalMarkerParent != nullptr) {
        // All signs are switched off first, so one that marked a goal in the last build does not
        // stay when there are fewer goals now.
        for (engine::Object* sign : goalMarkerParent->Children()) {
            sign->SetActive(false);
            _goalMarkers.emplace_back(sign);
        }
    }
    _characterMarkers.clear();
    if (characterMarkerParent != nullptr) {
        for (engine::Object* child : characterMarkerParent->Children()) {
            if (auto* character = child->GetComponent<CharacterMapMarker>()) {
                _characterMarkers.emplace_back(character);
            }
        }
    }
    WireGoButton();

    std::size_t nextGoalSign = 0;
    for (engine::Object* location : locations) {
        if (location == nullptr || location->IsDestroyed() || !InActiveRegion(location)) {
            continue;
        }
        CursorCollider& area = HitArea(*location);
        area.ActiveRegion = activeRegion;
        WireLocation(*location);
        // Made before the marker is looked for, so an object without a MapMarker can still be
        // selected; it just gets no dictionary entry, goal or preview.
        menuItems.push_back(std::make_unique<SetMenuItem>(location));
        SetMenuItem* item = menuItems.back().get();
        MapMarker* marker = location->GetComponent<MapMarker>();
        if (marker == nullptr) {
            continue;
        }
        const std::string setName = marker->SetName();
        // If two locations show the same set, the later one takes the entry, and character markers
        // and the current set then go to that one.
        locationDict[setName] = item;
        marker->marker = {};
        marker->isGoal = IsGoal(setName);
        if (!marker->isGoal) {
            Play(marker->Sprite(), fromStart ? jewelAnimate : jewelStatic);
            continue;
        }
        Play(marker->Sprite(), fromStart ? goalAnimate : goalStatic);
        // Signs are handed out in the order of their parent's children, one to a goal; a goal
        // beyond the last sign still counts as a goal and keeps its goal drawing.
        if (nextGoalSign >= _goalMarkers.size()) {
            engine::LogError("--- map: more goals than goal signs; " + setName + " has none");
            continue;
        }
        engine::Object* sign = _goalMarkers[nextGoalSign++].Get();
        if (sign == nullptr) {
            continue;
        }
        sign->SetActive(true);
        // The sign is put under the location so that the offset is measured from there, then
        // returned to goalMarkerParent, where the next build looks for signs among the children.
        sign->SetParent(location, false);
        sign->SetLocalPosition({goalMarkerOffset.x, goalMarkerOffset.y, 0});
        sign->SetParent(goalMarkerParent, true);
        marker->marker = engine::Ref<engine::Object>(sign);
        if (fromStart) {
            Play(sign->GetComponent<TazzleSprite>(), "cycle");
        }
    }

    const std::string currentSet = Memory::Get("currentSet", Memory::UNDEFINED_STRING).Text();
    // Set before the characters are placed, so a character whose setVariable is this variable is
    // looked up at the current set.
    Memory::Set("$companion_set", currentSet);

    for (const auto& reference : _characterMarkers) {
        CharacterMapMarker* character = reference.Get();
        if (character == nullptr) {
            continue;
        }
        std::string where = Memory::Get(character->setVariable, Memory::UNDEFINED_STRING).Text();
        // The dictionary keys are bare set names, so a value stored with its quotes, "\"Barn\"",
        // has to lose them to be found as Barn.
        std::erase(where, '"');
        const auto found = locationDict.find(where);
        if (found == locationDict.end()) {
            continue;
        }
        MapMarker* marker = MarkerOf(found->second);
        // A goal sign comes before a character, and of several characters at one place the first
        // child of characterMarkerParent gets it. The others are neither moved nor switched on
        // here.
        if (marker == nullptr || marker->isGoal || marker->marker) {
            continue;
        }
        engine::Object& figure = character->GetObject();
        const engine::Vector3 at = marker->GetObject().Position();
        // Only x and y follow the location; the figure keeps its own z and so its drawing depth.
        figure.SetPosition(
            {at.x + characterMarkerOffset.x, at.y + characterMarkerOffset.y, figure.Position().z});
        figure.SetActive(true);
        marker->marker = engine::Ref<engine::Object>(&figure);
    }

    LinkNeighbours();
    for (const auto& item : menuItems) {
        ApplyManualLayout(*item);
        item->DescribeNeighbors();
    }
    // Sorting moves the owning pointers and not the items, so the pointers in locationDict stay
    // valid. The item that ends up first is the one HandleInput falls back on when nothing is
    // selected.
    std::stable_sort(menuItems.begin(), menuItems.end(),
                     [](const auto& a, const auto& b) { return SetMenuSorter()(a.get(), b.get()); });
    if (menuItems.empty()) {
        return;
    }
    if (const auto found = locationDict.find(currentSet); found != locationDict.end()) {
        selected = found->second;
    }
    // On an item not yet triggered this only highlights it and loads its preview; it does not
    // travel.
    if (selected != nullptr && ItemOf(selected->Item()) == selected) {
        TriggerSelected();
    } else {
        selected = nullptr;
    }
    MenuManager::PushMenuNextFrame(this);
    // The places the chart shows: items without a marker (the arc selector) are no location.
    const auto shown = std::count_if(menuItems.begin(), menuItems.end(),
                                     [this](const auto& item) { return MarkerOf(item.get()) != nullptr; });
    engine::Log("--- map built with " + std::to_string(shown) + (shown == 1 ? " location" : " locations"));
}

// The first call on an item previews it, and HighlightSelection sets triggered; the next call on
// the same item travels.
void MapMenu::TriggerSelected() {
    if (selected == nullptr) {
        return;
    }
    if (!selected->triggered) {
        HighlightSelection(true);
        return;
    }
    // Cleared before travelling, so that the item needs both steps again if the map is still in
    // use afterwards.
    selected->triggered = false;
    if (const engine::Object* object = selected->Item()) {
        engine::Log("--- map: travel from " + object->Name());
    }
    SetMenu::TriggerSelected();
}

void MapMenu::HighlightSelection(bool playSound) {
    previewItem = selected;
    // The go button stays hidden unless SelectMarker shows it again, which needs a location
    // marker; an item without one leaves no button and an empty preview.
    if (goMarker != nullptr) {
        goMarker->SetActive(false);
    }
    if (selected != nullptr) {
        selected->triggered = true;
        if (mapDisplayRoot != nullptr) {
            // Walks a copy of the list, as the children are destroyed on the way. They go at once,
            // so the old miniature is not beside the new one when BuildPreviewLists gets the root.
            const std::vector<engine::Object*> shown = mapDisplayRoot->Children();
            for (engine::Object* child : shown) {
                GetScene().DestroyImmediate(child);
            }
        }
        SelectMarker(MarkerOf(selected), true);
    }
    SetMenu::HighlightSelection(playSound);
}

void MapMenu::PlaceLabel(const std::string& text) {
    if (mapLabel == nullptr) {
        return;
    }
    // A location's name may be a language-sheet key: the label shows it in the player's language.
    mapLabel->SetText(LanguageManager::Check(text));
    float width = 0;
    if (const auto& mesh = mapLabel->GetMesh(); mesh && !mapLabel->Text().empty()) {
        width = mesh->Bounds().width * mapLabel->GetObject().LocalScale().x;
    }
    // Puts the text's left offset at 55 less half its width, cut to a whole number: a width of 41
    // gives t = -20 and x = 35, and an empty text gives x = 55.
    const float t = std::trunc(-width / 2);
    mapLabel->GetObject().SetLocalPosition({t + 55, 71, -1});
}

// With loadPreview false, as when pointing, only the label and the snow change, and no timer is
// started: the snow then runs until the pointer leaves or an earlier timer ends it. With true the
// miniature, the animation and the go button follow.
void MapMenu::SelectMarker(MapMarker* marker, bool loadPreview) {
    if (marker == nullptr) {
        return;
    }
    PlaceLabel(marker->displayName);
    if (previewSnow != nullptr) {
        previewSnow->GetObject().SetActive(true);
        previewSnow->PlayNamedAnimation("cycle");
    }
    if (!loadPreview) {
        return;
    }
    if (mapDisplayRoot != nullptr) {
        if (marker->PlaceMiniature(*mapDisplayRoot) == nullptr) {
            engine::LogError("--- map: the location " + marker->GetObject().Name() +
                             " has no set to preview");
        }
    }
    Play(marker->Sprite(), marker->isGoal ? goalAnimate : jewelAnimate);
    if (mapDisplayRoot != nullptr) {
        Installed<ScreenDirector>::Get().BuildPreviewLists(mapDisplayRoot);
    }
    if (goMarker != nullptr) {
        const engine::Vector3 at = marker->GetObject().Position();
        engine::Vector3 place{at.x + goMarkerOffset.x, at.y + goMarkerOffset.y, goMarker->Position().z};
        // Beside a location near the screen's right edge the button would run off the screen, where
        // that part of it could not be tapped: it moves left until it ends at the edge.
        if (const std::optional<float> edge = ViewRightEdge()) {
            // With the edge at 160 and a button 30 wide, a place at 150 becomes 130, while one at
            // 100 stays.
            place.x = std::min(place.x, *edge - SpriteWidth(*goMarker));
        }
        goMarker->SetPosition(place);
        goMarker->SetActive(true);
    }
    // Drops the timer of an earlier selection, which would end the snow too soon: with selections
    // at 0 and 0.3 s the snow stops at 0.8 s, not at 0.5 s.
    CancelInvoke();
    Invoke("ResetPreviewWindow", 0.5);
}

// Goes by previewItem and not by selected, so after the pointer has wandered over other places the
// label names the loaded preview again. With no location previewed the label is emptied and the
// snow is left as it is.
void MapMenu::ResetPreviewWindow() {
    MapMarker* marker = MarkerOf(previewItem);
    if (marker != nullptr && previewSnow != nullptr) {
        previewSnow->GetObject().SetActive(false);
    }
    PlaceLabel(marker != nullptr ? marker->displayName : std::string());
}

// ---- Pointer --------------------------------------------------------------------------------------------

bool MapMenu::PointerActive() const {
    // Wider than the test in HandleInput: the pointer also works while this menu's own input is
    // off, as long as it has an enabled link.
    return InputEnabled() || HasEnabledLink();
}

void MapMenu::WireLocation(engine::Object& location) {
    CursorCollider& area = HitArea(location);
    // The handlers live on the location and can outlast the menu, so they hold a checked reference
    // instead of a bare this.
    const engine::Ref<MapMenu> self(this);
    area.OnMouseEnter = [self](engine::Object& o) {
        if (self) {
            self->OnLocationPointed(o);
        }
    };
    // Repeating the enter handler while the pointer rests lets a location be picked up late, once
    // input is enabled or a nearer selection gives way. On the location already selected it
    // returns early.
    area.OnMouseOver = area.OnMouseEnter;
    area.OnMouseExit = [self](engine::Object& o) {
        if (self) {
            self->OnLocationLeft(o);
        }
    };
    area.OnMouseClick = [self](engine::Object& o) {
        if (self) {
            self->OnLocationClicked(o);
        }
    };
}

void MapMenu::WireGoButton() {
    if (goMarker == nullptr) {
        return;
    }
    CursorCollider& area = HitArea(*goMarker);
    const engine::Ref<MapMenu> self(this);
    area.OnMouseClick = [self](engine::Object&) {
        if (self) {
            self->OnGoClicked();
        }
    };
}

// Selects without previewing: triggered is not set here, so a click that follows still has to load
// the preview before another can travel.
void MapMenu::OnLocationPointed(engine::Object& location) {
    if (!PointerActive()) {
        return;
    }
    SetMenuItem* item = ItemOf(&location);
    if (item == nullptr || item == selected) {
        return;
    }
    if (NearerSelectionHoldsPointer(location)) {
        return;
    }
    dpad = false;
    selected = item;
    // The previewed location needs no new label or snow, since leaving any other location restores
    // its label.
    if (item != previewItem) {
        SelectMarker(MarkerOf(item), false);
    }
}

void MapMenu::OnLocationLeft(engine::Object& location) {
    if (!PointerActive()) {
        return;
    }
    if (selected != nullptr) {
        // Leaving undoes the first step: coming back and clicking the location previews it again,
        // while the go button can still travel.
        selected->triggered = false;
        if (selected->Item() == &location) {
            selected = nullptr;
            // Where hit areas overlap, the pointer may still be over another location, which then
            // becomes the selection. If there are several, the last in menu order is taken.
            for (const auto& item : menuItems) {
                const engine::Object* object = item->Item();
                const auto* area = object != nullptr ? object->GetComponent<CursorCollider>() : nullptr;
                if (area != nullptr && area->HasMouseOver()) {
                    selected = item.get();
                }
            }
        }
    }
    ResetPreviewWindow();
}

void MapMenu::OnLocationClicked(engine::Object& location) {
    if (!PointerActive()) {
        return;
    }
    // A tap can arrive with no pointing before it, so the location is selected here first. If a
    // nearer selection holds the pointer, the test below fails and the click does nothing.
    OnLocationPointed(location);
    if (selected != nullptr && selected->Item() == &location) {
        TriggerSelected();
    }
}

void MapMenu::OnGoClicked() {
    if (!PointerActive()) {
        return;
    }
    // Moving the pointer from the location to the button clears selected in OnLocationLeft, so the
    // button goes by lastSelected, which BuildMap empties on each build.
    SetMenuItem* last = ItemOf(lastSelected.Get());
    if (last == nullptr) {
        return;
    }
    selected = last;
    // OnLocationLeft may have cleared the flag; setting it makes the call below travel instead of
    // previewing again.
    selected->triggered = true;
    TriggerSelected();
}

// ---- Directions -----------------------------------------------------------------------------------------

void MapMenu::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled()) {
        return;
    }
    // Back leaves the map by travelling to the current set, or to the selected item when that set
    // is not on the map. With neither, nothing happens.
    if (Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::BACK_NO_KB))) {
        const std::string currentSet = Memory::Get("currentSet", Memory::UNDEFINED_STRING).Text();
        if (const auto found = locationDict.find(currentSet); found != locationDict.end()) {
            selected = found->second;
        }
        if (selected != nullptr) {
            // An item not yet previewed needs the first step too, so that the second call travels.
            if (!selected->triggered) {
                TriggerSelected();
            }
            TriggerSelected();
        }
        return;
    }
    SetMenuItem* prev = selected;
    if (selected != nullptr) {
        if (inputEvent.HasFlag(InputFlag::SELECT)) {
            dpad = true;
            TriggerSelected();
        }
        StepByDirections(inputEvent);
        StepByShoulders(inputEvent);
    } else if (!menuItems.empty()) {
        // With nothing selected, any input other than back only selects the first item; it is
        // highlighted below.
        selected = menuItems.front().get();
    }
    if (selected != nullptr) {
        // A move by directions or shoulders counts as the first step, because HighlightSelection
        // sets triggered: one press of select then travels.
        if (selected != prev) {
            selected->triggered = false;
            HighlightSelection(true);
        }
        return;
    }
    // With items on the map this is reached only when the input above left selected null, so the
    // input is offered to the menu's links.
    const bool followed = CheckMenuLinks(inputEvent);
    if (prev == nullptr && !followed && !menuItems.empty()) {
        selected = menuItems.front().get();
        HighlightSelection(true);
        return;
    }
    // Puts the old selection back, so input that led to no item does not lose the player's place.
    selected = prev;
}

const engine::MessageTable& MapMenu::Messages() {
    // Invoke in SelectMarker finds the method by this string, so the two names must be changed
    // together.
    static const auto table = engine::MessageTable::For<MapMenu>(&Menu::Messages())
                                  .Public("ResetPreviewWindow", &MapMenu::ResetPreviewWindow);
    return table;
}

void MapMenu::Register() {
    engine::RegisterComponent<MapMenu>("MapMenu")
        .Extends("SetMenu")
        .Field("mapLabel", &MapMenu::mapLabel)
        .Field("mapDisplayRoot", &MapMenu::mapDisplayRoot)
        .Field("goalMarkerParent", &MapMenu::goalMarkerParent)
        .Field("characterMarkerParent", &MapMenu::characterMarkerParent)
        .Field("goMarker", &MapMenu::goMarker)
        .Field("previewSnow", &MapMenu::previewSnow)
        .Field("goMarkerOffset", &MapMenu::goMarkerOffset)
        .Field("goalMarkerOffset", &MapMenu::goalMarkerOffset)
        .Field("characterMarkerOffset", &MapMenu::characterMarkerOffset)
        .Field("jewelStatic", &MapMenu::jewelStatic)
        .Field("jewelAnimate", &MapMenu::jewelAnimate)
        .Field("goalStatic", &MapMenu::goalStatic)
        .Field("goalAnimate", &MapMenu::goalAnimate);
}

} // namespace game
