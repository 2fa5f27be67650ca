// The tunnel chase board: generating, drawing and the player's turn. The pursuer's turn is in
// MaintenanceChaseEnemy.cpp.
#include "src/puzzles/MaintenanceChase.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/CommandParams.h"
#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Typewriter.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Memory.h"
#include "src/input/CursorCollider.h"
#include "src/state/Installed.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenuDirector.h"
#include "src/ui/SetObject.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace game {

using State = MaintenanceChase::Node::State;

// These statics belong to the class, not to one board: Complete destroys the board object, while
// the bound callbacks, the flags and the recorded positions stay for the next one. The reference
// to the current board is let go by the board itself, in Complete or OnDestroy.
engine::Ref<MaintenanceChase> MaintenanceChase::activeMenu;
// Keys of the doors changed in this turn. A door toggled back drops out again, so the size counts
// net changes, and TriggerSelected compares it with playerMoves.
std::vector<std::string> MaintenanceChase::movesThisTurn;
std::function<void()> MaintenanceChase::onPlayerMoves;
std::function<void()> MaintenanceChase::onPlayerCellAffected;
std::function<void()> MaintenanceChase::onPlayerCellBlocked;
std::function<void()> MaintenanceChase::dekkerFront;
std::function<void()> MaintenanceChase::dekkerBack;
std::function<void()> MaintenanceChase::dekkerLeft;
std::function<void()> MaintenanceChase::dekkerRight;
std::function<void()> MaintenanceChase::dekkerMove;
bool MaintenanceChase::dekkerToFront = false;
bool MaintenanceChase::dekkerToBack = false;
bool MaintenanceChase::dekkerToLeft = false;
bool MaintenanceChase::dekkerToRight = false;
bool MaintenanceChase::dekkerDestroyedServer = false;
bool MaintenanceChase::beeline = false;
std::vector<std::pair<int, int>> MaintenanceChase::dekkerPositions;
int MaintenanceChase::_extraMoves = 0;

namespace {

// May be null, so callers test the result before they touch its finish callback.
Typewriter* DialogPrinter() {
    return DialogManager::Instance().dialogTypewriter.Get();
}

// RoomName("NS Node", 1, 2) gives "NS Node [1, 2]". The text is both the piece's object name and
// its key in nodeReference, and BuildNeighbors tests its first two letters, so a change of format
// must be made for all of these at once.
std::string RoomName(const char* kind, int x, int y) {
    return std::string(kind) + " [" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

} // namespace

// ---- Doors ------------------------------------------------------------------------------------------

std::string_view MaintenanceChase::Node::StateName(State state) {
    // Indexed by the state's numeric value, so the order here must follow the enum, and a new
    // state needs a name here and a higher limit below.
    constexpr std::string_view names[] = {"blank", "blank_n", "blank_s", "blank_w",  "blank_e",
                                          "open",  "closed",  "locked",  "destroyed"};
    const int index = static_cast<int>(state);
    // A number outside the table reads as "blank" instead of indexing past its end.
    return index >= 0 && index < 9 ? names[index] : names[0];
}

// Scripts don't see which side a wall faces: blank_n and blank_e both become "blank", while open,
// closed, locked and destroyed keep their own names.
std::string_view MaintenanceChase::Node::ScriptForm(State state) {
    return IsWall(state) ? std::string_view("blank") : StateName(state);
}

// Changes the picture and the stored variables together. A door without a key, such as those of
// the waiting column, changes its picture and stores nothing.
void MaintenanceChase::Node::SetState(State newState) {
    _state = newState;
    if (sprite) {
        sprite->PlayNamedAnimation(std::string(StateName(newState)));
    }
    if (!stateString.empty()) {
        WriteState(stateString, newState);
    }
}

// The key is set before the state, so SetState writes the value just read straight back. That also
// refreshes the "$" copy, and turns a state stored by name, as Generate does around the player,
// into a State value.
void MaintenanceChase::Node::SetStateString(const std::string& key) {
    stateString = key;
    SetState(ReadState(key));
}

void MaintenanceChase::Node::Highlight() {
    if (!sprite) {
        return;
    }
    if (engine::Object* child = sprite->GetObject().FindChild("highlight")) {
        child->SetActive(true);
        if (auto* glow = child->GetComponent<TazzleSprite>()) {
            // A destroyed door can still be selected, so it has a highlight of its own; triggering
            // it just plays the error sound.
            glow->PlayNamedAnimation(_state == State::destroyed ? "selectDestroyed" : "select");
        }
    }
}

void MaintenanceChase::Node::DisableHighlight() {
    if (sprite) {
        if (engine::Object* child = sprite->GetObject().FindChild("highlight")) {
            child->SetActive(false);
        }
    }
}

// Names the door on the north side of room (x, y); the room's south door is the north door of the
// room below. Room (2, 1) therefore has NS_2_1_State to the north and NS_2_0_State to the south.
std::string MaintenanceChase::NSKey(int x, int y) {
    return "NS_" + std::to_string(x) + "_" + std::to_string(y) + "_State";
}

// Names the door on the east side of room (x, y); the west door belongs to the room before it.
// Room (2, 1) has EW_2_1_State to the east and EW_1_1_State to the west.
std::string MaintenanceChase::EWKey(int x, int y) {
    return "EW_" + std::to_string(x) + "_" + std::to_string(y) + "_State";
}

State MaintenanceChase::ReadState(const std::string& key) {
    return Memory::Get(key, 0).ToState();
}

// Each door has two variables: the plain key holds the exact state for the board, the "$" key
// holds the simpler name for scripts. Writing one without the other would let the drawing and the
// story disagree.
void MaintenanceChase::WriteState(const std::string& key, State state) {
    Memory::Set(key, state);
    Memory::Set("$" + key, std::string(Node::ScriptForm(state)));
}

// ---- Turn state -------------------------------------------------------------------------------------

int MaintenanceChase::ReadCoordinate(std::string_view key) {
    try {
        return std::clamp(Memory::Get(key, 0).ToInt(), -COORDINATE_BOUND, COORDINATE_BOUND);
    } catch (const std::exception&) {
        // Not a whole number ("2.5", a word, or an exponent form past the int's range): read as a
        // number where it is one, else 0, instead of ending the turn with an exception.
        const float number = commands::VariableNumber(key, 0);
        // NaN passes through clamp unchanged, and converting it to int is undefined, so it has to
        // be caught first.
        if (std::isnan(number)) {
            return 0;
        }
        constexpr auto bound = static_cast<float>(COORDINATE_BOUND);
        // Clamped while still a float, because converting a float beyond the int range is
        // undefined. The cast then cuts toward zero, so 2.5 becomes 2 and -2.5 becomes -2.
        return static_cast<int>(std::clamp(number, -bound, bound));
    }
}

void MaintenanceChase::Clear() {
    // A chase cleared is over: a board still in a turn (a front hit's dialogue that ends the chase
    // itself) goes now, or its turn would go on to another outcome after the story moved on.
    if (MaintenanceChase* board = activeMenu.Get()) {
        board->Complete();
    }
    beeline = false;
    dekkerPositions.clear();
    // Complete has already emptied this when a board was up; here it is done for the case without
    // one. The callbacks and the direction flags are left as they are.
    movesThisTurn.clear();
    Memory::Set("$dekkerDoorExplosion", false);
}

void MaintenanceChase::ResetForTests() {
    // Lets go of the board without completing it: its object, its pieces and its place in the menu
    // stack are not touched here.
    activeMenu = nullptr;
    movesThisTurn.clear();
    // The loop takes the slots by address so that the members themselves are emptied. A new
    // outcome slot has to be added to this list, or it would carry over from one test to the next.
    for (auto* slot : {&onPlayerMoves, &onPlayerCellAffected, &onPlayerCellBlocked, &dekkerFront, &dekkerBack,
                       &dekkerLeft, &dekkerRight, &dekkerMove}) {
        *slot = nullptr;
    }
    dekkerToFront = dekkerToBack = dekkerToLeft = dekkerToRight = false;
    dekkerDestroyedServer = false;
    beeline = false;
    dekkerPositions.clear();
    _extraMoves = 0;
}

// Writes door variables and draws nothing; Display reads them afterwards. Rooms run from 0 to 4
// both ways, and the loops start at -1 because the south and west borders are stored as the north
// and east doors of the rooms one step outside.
void MaintenanceChase::Generate() {
    UpdateEnemyPositionValues(0, 0);
    const int px = ReadCoordinate("$PlayerPositionX");
    const int py = ReadCoordinate("$PlayerPositionY");
    for (int y = -1; y <= 4; ++y) {
        for (int x = -1; x <= 4; ++x) {
            if (x >= 0) {
                State ns = State::closed;
                if (y == -1) {
                    ns = State::blank_n;
                } else if (y == 4) {
                    ns = State::blank_s;
                } else if (engine::Random::Stream(kChaseStream).Value() > 0.2f || (x == px && y == py) ||
                           (x == 0 && y == 0)) {
                    // The random draw stands first in the condition, so one number is used for
                    // each inner door even where the room alone decides. Testing the rooms first
                    // would shift the rest of the sequence and give another board for the same
                    // stream.
                    ns = State::open;
                }
                WriteState(NSKey(x, y), ns);
            }
            if (y >= 0) {
                State ew = State::closed;
                if (x == -1) {
                    ew = State::blank_e;
                } else if (x == 4) {
                    ew = State::blank_w;
                } else if (engine::Random::Stream(kChaseStream).Value() > 0.2f && !(x == 0 && y == 0)) {
                    // The same draw with the opposite exception: the east door of room (0, 0)
                    // stays closed whatever is drawn, while its north door above is always open.
                    ew = State::open;
                }
                WriteState(EWKey(x, y), ew);
            }
        }
    }
    // The player's only way out is the closed north door. These keys hold the states' names, which
    // every reader converts like the numbers.
    const auto enclose = [](const std::string& key, const char* name, const char* script) {
        Memory::Set(key, name);
        Memory::Set("$" + key, script);
    };
    // Must come after the loops, since it overwrites what they stored. With the player at (2, -1),
    // the loops made NS_2_-1_State a border wall; the last call turns it into the closed door that
    // leads into the grid.
    enclose(EWKey(px - 1, py), "blank_e", "blank");
    enclose(EWKey(px, py), "blank_w", "blank");
    enclose(NSKey(px, py - 1), "blank_s", "blank");
    enclose(NSKey(px, py), "closed", "closed");
}

// ---- Drawing ----------------------------------------------------------------------------------------

engine::Object* MaintenanceChase::MakePiece(engine::Object* stencil, const std::string& name,
                                            engine::Vector3 local) {
    // Pieces hang under the background when there is one, which lets ShowBoard hide or show the
    // whole drawing by switching that single object.
    engine::Object* parent = background ? &background->GetObject() : &GetObject();
    engine::Object* piece =
        stencil ? GetScene().Instantiate(*stencil, parent) : GetScene().CreateObject(name, parent);
    piece->SetName(name);
    piece->SetLocalPosition(local);
    // Set explicitly so that a copy appears even when its stencil is kept inactive.
    piece->SetActive(true);
    return piece;
}

MaintenanceChase::Node* MaintenanceChase::MakeDoor(engine::Object* stencil, bool ns, int x, int y,
                                                   engine::Vector3 local, const std::string& key,
                                                   std::optional<State> shown) {
    engine::Object* piece = MakePiece(stencil, RoomName(ns ? "NS Node" : "EW Node", x, y), local);
    auto node = std::make_unique<Node>();
    node->sprite = piece->GetComponent<TazzleSprite>();
    // The piece that carries the hit area and the menu item is the sprite's object, or the bare
    // piece when the stencil gave no sprite, so it is never null.
    node->piece = node->sprite ? &node->sprite->GetObject() : piece;
    node->ns = ns;
    node->x = x;
    node->y = y;
    node->DisableHighlight();
    if (shown) {
        // A given state is for decoration: the node gets no key, so nothing is read or stored, and
        // it is not selectable. Otherwise the state comes from the door's variable.
        node->SetState(*shown);
    } else {
        node->SetStateString(key);
    }
    // Taken before the move empties the owner. The vector holds owning pointers, so this address
    // stays valid when later doors make it grow.
    Node* raw = node.get();
    nodes.push_back(std::move(node));
    const State state = raw->GetState();
    // A locked NS door is drawn but never chosen; a locked EW door may be.
    const bool selectable = shown ? false : !Node::IsWall(state) && !(ns && state == State::locked);
    if (selectable) {
        SetMenuItem* item = AddNodeToSetMenu(*raw);
        nodeReference[piece->Name()] = item;
    }
    return raw;
}

// Ties a door to a menu item in both directions. menuItems owns the item and nodes owns the door;
// the two maps hold bare pointers and have to be emptied together with them, as ForgetItems does.
SetMenu::SetMenuItem* MaintenanceChase::AddNodeToSetMenu(Node& node) {
    engine::Object& piece = *node.piece;
    auto owned = std::make_unique<SetMenuItem>(&piece);
    SetMenuItem* item = owned.get();
    nodeDict[item] = &node;
    smiDict[&node] = item;
    // A piece with a hit area of its own keeps it. Otherwise the box follows the door's direction:
    // with an xSpacing of 40, an NS door gets 36 by 6, the 4 units leaving a gap between
    // neighbouring doors.
    CursorCollider& area =
        CursorCollider::OwnOrBox(piece, node.ns ? engine::Vector2{static_cast<float>(xSpacing) - 4, 6}
                                                : engine::Vector2{6, static_cast<float>(ySpacing) - 4});
    area.TriggerOnHold = true;
    area.ActiveRegion = activeRegion;
    // The callbacks find the door by its piece, so a piece left from an earlier drawing finds none.
    const engine::Ref<MaintenanceChase> self(this);
    area.OnMouseEnter = [self](engine::Object& pointed) {
        if (self) {
            self->OnDoorEnter(pointed);
        }
    };
    area.OnMouseOver = area.OnMouseEnter;
    area.OnMouseExit = [self](engine::Object& pointed) {
        if (self) {
            self->OnDoorExit(pointed);
        }
    };
    area.OnMouseClick = [self](engine::Object& pointed) {
        if (self) {
            self->OnDoorClick(pointed);
        }
    };
    menuItems.push_back(std::move(owned));
    items.push_back(&node);
    return item;
}

void MaintenanceChase::OnDoorEnter(engine::Object& piece) {
    if (!takeInput) {
        return;
    }
    // The set menu's own rule: push a board that lost the top, drop the direction flag, keep a nearer
    // selection that still has the pointer.
    OnSelect(piece);
}

void MaintenanceChase::OnDoorExit(engine::Object& piece) {
    if (!takeInput || selected == nullptr) {
        return;
    }
    selected->triggered = false;
    dpad = false;
    // Leaving a door that is not the selected one keeps the selection, as when the pointer has
    // already entered the next door.
    if (selected->Item() == &piece && EnabledOrLinked()) {
        selected = nullptr;
        HighlightSelection(true);
        // Where hit areas overlap, another door may still be under the pointer and takes over. The
        // loop runs to the end, so the last such door in menu order wins.
        for (const auto& item : menuItems) {
            const engine::Object* object = item->Item();
            const auto* area = object ? object->GetComponent<CursorCollider>() : nullptr;
            if (area && area->HasMouseOver()) {
                selected = item.get();
            }
        }
    }
    if (selected != nullptr) {
        if (rollover && selected->Item()) {
            if (const auto* setTag = selected->Item()->GetComponent<SetObject>()) {
                SetRollover(setTag->DescriptiveName().empty() ? selected->Item()->Name()
                                                               : setTag->DescriptiveName());
            }
        }
        HighlightSelection(true);
    } else if (rollover) {
        SetRollover("");
    }
}

void MaintenanceChase::OnDoorClick(engine::Object& piece) {
    // A click counts only on the door that is already selected; entering it with the pointer is
    // what selects it.
    if (!takeInput || selected == nullptr || selected->Item() != &piece || !EnabledOrLinked()) {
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

// Links the selectable doors for movement by directions. Each link is written on both doors, so a
// later one can replace an earlier one and the outcome depends on the order of menuItems.
void MaintenanceChase::BuildNeighbors() {
    // Walls and locked NS doors were never entered in nodeReference, so they come back as null and
    // the second choice is tried.
    const auto find = [this](const char* kind, int x, int y) -> SetMenuItem* {
        const auto found = nodeReference.find(RoomName(kind, x, y));
        return found == nodeReference.end() ? nullptr : found->second;
    };
    const auto link = [](SetMenuItem* item, SetMenuItem* first, SetMenuItem* second, SetMenuItem* SetMenuItem::*way,
                         SetMenuItem* SetMenuItem::*back) {
        SetMenuItem* found = first ? first : second;
        if (found) {
            item->*way = found;
            found->*back = item;
        }
    };
    using Item = SetMenuItem;
    for (const auto& owned : menuItems) {
        Item* item = owned.get();
        const Node* node = NodeOf(item);
        if (!node || !item->Item()) {
            continue;
        }
        const int x = node->x;
        const int y = node->y;
        if (item->Item()->Name().starts_with("NS")) {
            // From an NS door, up leads to the east door of the room above, or to that room's
            // north door when there is none: NS Node [1, 1] tries EW Node [1, 2], then NS Node [1,
            // 2].
            link(item, find("EW Node", x, y + 1), find("NS Node", x, y + 1), &Item::up, &Item::down);
            link(item, find("EW Node", x, y), find("NS Node", x, y - 1), &Item::down, &Item::up);
            link(item, find("EW Node", x, y + 1), find("NS Node", x + 1, y), &Item::right, &Item::left);
            link(item, find("EW Node", x - 1, y + 1), find("NS Node", x - 1, y), &Item::left, &Item::right);
        } else if (item->Item()->Name().starts_with("EW") && y == 0) {
            // Higher EW doors get their sideways links from the NS doors of the row below. The
            // bottom row has border walls beneath it, so its EW doors are linked directly to each
            // other.
            link(item, find("EW Node", x + 1, 0), nullptr, &Item::right, &Item::left);
            link(item, find("EW Node", x - 1, 0), nullptr, &Item::left, &Item::right);
        }
    }
    for (const auto& owned : menuItems) {
        owned->DescribeNeighbors();
    }
    const engine::Object* chosen = selected ? selected->Item() : nullptr;
    // Done after linking, because the links depend on the order of creation. Sorting moves the
    // owning pointers and not the items, so links and maps stay valid.
    std::stable_sort(menuItems.begin(), menuItems.end(),
                     [](const auto& a, const auto& b) { return SetMenuSorter()(a.get(), b.get()); });
    if (!menuItems.empty() && chosen) {
        selected = ItemOf(chosen);
    }
}

// The last highlighted item is remembered apart from the selection, so its glow can be switched
// off even after the selection became null. The sound argument is not used.
void MaintenanceChase::HighlightSelection(bool) {
    if (Node* last = NodeOf(lastHighlighted)) {
        last->DisableHighlight();
    }
    if (selected != nullptr) {
        lastHighlighted = selected;
        if (Node* door = NodeOf(selected)) {
            door->Highlight();
        }
    }
}

MaintenanceChase::Node* MaintenanceChase::NodeOf(const SetMenuItem* item) const {
    if (item == nullptr) {
        return nullptr;
    }
    // The map's key type is not const; the cast serves the lookup and nothing is changed through
    // it.
    const auto found = nodeDict.find(const_cast<SetMenuItem*>(item));
    return found == nodeDict.end() ? nullptr : found->second;
}

MaintenanceChase::Node* MaintenanceChase::Selected() const {
    return NodeOf(selected);
}

// Decoration doors have an empty key, so searching for an empty string finds the first of those
// when the waiting column is drawn.
MaintenanceChase::Node* MaintenanceChase::FindNode(std::string_view key) const {
    for (const auto& node : nodes) {
        if (node->stateString == key) {
            return node.get();
        }
    }
    return nullptr;
}

// Drops the items together with every bare pointer to them or to the doors. Callers run it before
// nodes.clear(), so no map is left pointing at a freed door.
void MaintenanceChase::ForgetItems() {
    smiDict.clear();
    nodeDict.clear();
    nodeReference.clear();
    menuItems.clear();
    items.clear();
    selected = nullptr;
    lastHighlighted = nullptr;
    playerNode = nullptr;
    lastSelected = nullptr;
}

void MaintenanceChase::DestroyChildren() {
    engine::Object& parent = background ? background->GetObject() : GetObject();
    // Walks a copy of the list, since destroying a child may change the parent's own. The three
    // stencils are spared because the next drawing copies them.
    for (engine::Object* child : std::vector<engine::Object*>(parent.Children())) {
        if (child != hub && child != nsNode && child != ewNode) {
            GetScene().Destroy(child);
        }
    }
}

void MaintenanceChase::Display(bool buildMenu) {
    // A redraw replaces the earlier pieces instead of stacking new ones over them.
    DestroyChildren();
    ForgetItems();
    nodes.clear();
    GetObject().SetActive(true);
    // The board may still be hidden from the dialogue of an earlier door change.
    ShowBoard(true);

    const int ex = ReadCoordinate("DekkerPositionX");
    const int ey = ReadCoordinate("DekkerPositionY");
    const int px = ReadCoordinate("$PlayerPositionX");
    const int py = ReadCoordinate("$PlayerPositionY");
    const std::string orientation = Memory::Get("$PlayerOrientation", Memory::UNDEFINED_STRING).Text();
    const bool chaseStarted = Memory::Get("$chaseStarted", false).ToBool();

    if (background) {
        background->GetObject().SetLocalPosition(backgroundOffset);
        background->pixelSizeX = xSpacing * 5 - static_cast<int>(backgroundOffset.x);
        background->pixelSizeY = ySpacing * 5 - static_cast<int>(backgroundOffset.y);
        background->meshIsDirty = true;
        background->refreshMesh();
    }
    // Before the chase starts, everything sits 50 units higher to make room for the waiting column
    // below.
    const float lift = chaseStarted ? 0.0f : 50.0f;
    const auto point = [&](int x, int y) {
        // Pieces are placed relative to the background, which is itself moved by backgroundOffset;
        // subtracting the offset cancels that move and keeps the rooms on the grid.
        return engine::Vector3{static_cast<float>(xSpacing * x), static_cast<float>(ySpacing * y) + lift, 0} -
               backgroundOffset;
    };
    for (int y = -1; y <= 4; ++y) {
        for (int x = -1; x <= 4; ++x) {
            if ((x >= 0 && y >= 0) || (x == 2 && y == -1)) {
                engine::Object* room = MakePiece(hub, RoomName("Hub", x, y), point(x, y));
                const char* shown = nullptr;
                // The enemy is tested first, so a room that holds both shows the enemy's marker
                // and not the player's.
                if (chaseStarted && x == ex && y == ey) {
                    shown = "Enemy";
                } else if (x == px && y == py) {
                    shown = orientation.c_str();
                }
                if (engine::Object* marker = shown ? room->FindChild(shown) : nullptr) {
                    marker->SetActive(true);
                }
            }
            if (x >= 0 && x <= 4) {
                Node* door =
                    MakeDoor(nsNode, true, x, y, point(x, y) + nsNodeOffset, NSKey(x, y), std::nullopt);
                // The first selectable door of the player's room becomes the selection. By the
                // order of the loops that is south, west, north, then east: for room (2, 1), NS
                // [2, 0], EW [1, 1], NS [2, 1], EW [2, 1]. Walls have no item, so the search goes
                // on past them.
                if (!selected && x == px && (y == py - 1 || y == py)) {
                    selected = smiDict.contains(door) ? smiDict[door] : nullptr;
                }
            }
            if ((y >= 0 && y <= 4) || (y == -1 && (x == 1 || x == 2))) {
                Node* door =
                    MakeDoor(ewNode, false, x, y, point(x, y) + ewNodeOffset, EWKey(x, y), std::nullopt);
                if (!selected && y == py && (x == px - 1 || x == px)) {
                    selected = smiDict.contains(door) ? smiDict[door] : nullptr;
                }
            }
            // Ends up as the door chosen above, or null if the player's room has no selectable
            // one. HandleInput returns to it when nothing is selected.
            playerNode = selected;
        }
    }
    if (!chaseStarted) {
        // The waiting column below the entrance: drawn only, no variables, no items.
        for (int j = -4; j <= -2; ++j) {
            const float rowY = static_cast<float>(ySpacing * j) + 50.0f;
            const engine::Vector3 centre{static_cast<float>(2 * xSpacing), rowY, 0};
            engine::Object* room = MakePiece(hub, RoomName("Hub", 2, j), centre - backgroundOffset);
            if (j == -2) {
                if (engine::Object* friends = room->FindChild("Friends")) {
                    friends->SetActive(true);
                }
            }
            MakeDoor(nsNode, true, 2, j, centre + nsNodeOffset - backgroundOffset, {}, State::locked);
            MakeDoor(ewNode, false, 2, j,
                     engine::Vector3{static_cast<float>(xSpacing), rowY, 0} + ewNodeOffset - backgroundOffset,
                     {}, State::blank_e);
            MakeDoor(ewNode, false, 2, j, centre + ewNodeOffset - backgroundOffset, {}, State::blank_w);
        }
    }
    if (buildMenu) {
        BuildNeighbors();
    }
}

// ---- The player's turn ------------------------------------------------------------------------------

void MaintenanceChase::TriggerSelected(Node& node) {
    if (node.GetState() == State::destroyed) {
        AudioManager::Instance().PlaySound("Error", 1.0f);
        return;
    }
    const int px = ReadCoordinate("$PlayerPositionX");
    const int py = ReadCoordinate("$PlayerPositionY");
    const bool chaseStarted = Memory::Get("$chaseStarted", false).ToBool();
    // A reference into the door itself, so it must not be read once Complete has freed the nodes.
    const std::string& key = node.stateString;
    // The four doors of the player's room. At (2, 1) these are EW_2_1, NS_2_1, EW_1_1 and NS_2_0.
    const bool adjacent =
        key == EWKey(px, py) || key == NSKey(px, py) || key == EWKey(px - 1, py) || key == NSKey(px, py - 1);
    if (!adjacent && !chaseStarted && onPlayerCellBlocked) {
        onPlayerCellBlocked();
        return;
    }
    if (node.GetState() == State::open) {
        // Closing one of the player's own doors is refused when $PlayerSpaces is 1 or less. Like
        // the test above, this holds while the blocked callback is bound; opening a door is not
        // limited here.
        if (adjacent && Memory::Get("$PlayerSpaces", 0).ToInt() <= 1 && onPlayerCellBlocked) {
            onPlayerCellBlocked();
            return;
        }
        node.SetState(State::closed);
    } else if (node.GetState() == State::closed) {
        node.SetState(State::open);
    }
    engine::Log("--- maintenancePuzzle: door " + key + (node.GetState() == State::open ? " opened" : " closed"));
    const auto found = std::find(movesThisTurn.begin(), movesThisTurn.end(), key);
    // Toggling a door a second time takes its move back: after doors A, B and A again, only B
    // counts.
    if (found != movesThisTurn.end()) {
        movesThisTurn.erase(found);
    } else {
        movesThisTurn.push_back(key);
    }
    if (onPlayerCellAffected && adjacent) {
        ShowBoard(false);
        if (Typewriter* printer = DialogPrinter()) {
            // Installed before the dialogue is started, so that even one that ends at once finds
            // it. It keeps the position and chase state from before the dialogue, and a reference
            // that turns empty if the story ends the board meanwhile.
            printer->onFinishCallback = [self = engine::Ref<MaintenanceChase>(this), px, py, chaseStarted] {
                if (MaintenanceChase* board = self.Get()) {
                    board->CellAffectedContinuation(px, py, chaseStarted);
                }
            };
        }
        onPlayerCellAffected();
        return;
    }
    const int n = static_cast<int>(movesThisTurn.size());
    // With playerMoves at 2, a first distant door waits for another and the second ends the turn.
    // A door of the player's room ends it at once, and a change that was taken back never does.
    if (n == 0 || (n < playerMoves && !adjacent)) {
        return;
    }
    if (onPlayerMoves) {
        onPlayerMoves();
    }
    if (Typewriter* printer = DialogPrinter()) {
        // An earlier change beside the player may have left its continuation here; it must not run
        // for a turn that is already over.
        printer->onFinishCallback = nullptr;
    }
    Complete();
}

void MaintenanceChase::CellAffectedContinuation(int px, int py, bool chaseStarted) {
    if (chaseStarted) {
        // Moves are left, so the hidden board returns and the turn goes on. A change that was
        // taken back also lands here, with a count of 0.
        if (static_cast<int>(movesThisTurn.size()) < playerMoves) {
            ShowBoard(true);
            return;
        }
    } else {
        // The north door closes for good behind the player.
        Memory::Set(NSKey(px, py), State::locked);
        // Written by hand because WriteState would give scripts "locked"; they are to see a plain
        // wall, while the board keeps the real state.
        Memory::Set("$" + NSKey(px, py), "blank", true);
    }
    if (Typewriter* printer = DialogPrinter()) {
        printer->onFinishCallback = nullptr;
    }
    Complete();
}

// Hides the drawing while the board object itself stays active. Without a background nothing
// changes.
void MaintenanceChase::ShowBoard(bool show) {
    if (background) {
        background->GetObject().SetActive(show);
    }
}

// Ends the turn for good: pieces, items and doors go first, then the place in the menu stack, and
// the board's own object last. Callers must not use doors or items afterwards.
void MaintenanceChase::Complete() {
    DestroyChildren();
    ForgetItems();
    nodes.clear();
    MenuManager::PopMenuIf(this);
    // Compared first, so that a board which is ending does not clear the reference to a newer one.
    if (activeMenu.Get() == this) {
        activeMenu = nullptr;
    }
    // Emptied this late so that onPlayerMoves, which runs before Complete, can still read which
    // doors were changed.
    movesThisTurn.clear();
    GetScene().Destroy(&GetObject());
}

void MaintenanceChase::OnDestroy() {
    // Covers a board that is destroyed without going through Complete, such as by the removal of
    // its object.
    if (activeMenu.Get() == this) {
        activeMenu = nullptr;
    }
    SetMenu::OnDestroy();
}

void MaintenanceChase::TriggerSelected() {
    if (Node* door = NodeOf(selected)) {
        TriggerSelected(*door);
    }
}

void MaintenanceChase::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled() || !takeInput) {
        return;
    }
    // While a trigger is held, the input moves between menus and does not reach the doors.
    if (Any(inputEvent.Flags & (InputFlag::LEFT_TRIGGER_HOLD | InputFlag::RIGHT_TRIGGER_HOLD))) {
        Installed<SetMenuDirector>::Get().CheckNavigationForInput(inputEvent);
        return;
    }
    SetMenuItem* remembered = selected;
    if (selected != nullptr) {
        if (inputEvent.HasFlag(InputFlag::SELECT)) {
            dpad = true;
            // TriggerSelected can end the turn and destroy this board, so a reference is taken
            // beforehand to test whether it survived.
            const engine::Ref<MaintenanceChase> self(this);
            TriggerSelected();
            // A change that ends the turn destroys the board and its items.
            if (!self || menuItems.empty()) {
                return;
            }
            if (!ItemOf(remembered ? remembered->Item() : nullptr)) {
                remembered = nullptr;
            }
        }
        StepByDirections(inputEvent);
    } else if (!menuItems.empty() && dpad) {
        // With directions in use and nothing selected, the walk starts from the player's door.
        selected = playerNode;
    }
    if (selected != nullptr) {
        if (selected != remembered) {
            // A newly reached door starts untriggered, so that its first click is not taken for a
            // repeat while the dialogue box is busy.
            selected->triggered = false;
            HighlightSelection(true);
        }
        return;
    }
    // The selection is null here, so this switches the old glow off before a linked menu may take
    // the focus.
    HighlightSelection(true);
    if (CheckMenuLinks(inputEvent)) {
        return;
    }
    if (remembered != nullptr) {
        // No linked menu took the input, so a step off the grid leaves the player on the door they
        // came from.
        selected = remembered;
    } else if (!menuItems.empty()) {
        selected = playerNode;
    }
    HighlightSelection(true);
}

void MaintenanceChase::Register() {
    engine::RegisterComponent<MaintenanceChase>("MaintenanceChase")
        .Extends("SetMenu")
        .Field("hub", &MaintenanceChase::hub)
        .Field("nsNode", &MaintenanceChase::nsNode)
        .Field("ewNode", &MaintenanceChase::ewNode)
        .Field("background", &MaintenanceChase::background)
        .Field("xSpacing", &MaintenanceChase::xSpacing)
        .Field("ySpacing", &MaintenanceChase::ySpacing)
        .Field("nsNodeOffset", &MaintenanceChase::nsNodeOffset)
        .Field("ewNodeOffset", &MaintenanceChase::ewNodeOffset)
        .Field("backgroundOffset", &MaintenanceChase::backgroundOffset)
        .Field("takeInput", &MaintenanceChase::takeInput);
}

} // namespace game
