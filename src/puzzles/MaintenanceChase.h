// The turn-based tunnel chase: a 5 x 5 board of rooms joined by doors, drawn from the door
// variables, on which the player changes doors and a pursuer (Dekker) moves towards the player,
// smashing closed doors. All lasting state is in script variables and the static turn state, so a
// board can be rebuilt at any time; the story drives the turns with the `maintenancePuzzle` tag and
// hears the outcomes through the eight static callbacks.
//
// The board is a set menu on the template "Menus/MaintenanceWidget": every door the player may change
// is one of its items, so a door can be pointed at, outlined and reached by direction keys. Its
// children "hub", "nsNode" and "ewNode" (inactive stencils) are copied for every room and door under
// `background`.
#pragma once

#include "src/state/DoorState.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class TazzleSprite;

// The random stream the tunnel chase's board and its pursuer draw from: its own, so that the board a
// seed gives does not move with every page of dialogue read before it.
inline constexpr std::string_view kChaseStream = "tunnel chase";

class MaintenanceChase : public SetMenu {
public:
    class Node {
    public:
        // A door of the tunnel board; stored in variables as its number.
        using State = DoorState;

        // The state named by its lower-case name ("open"), or empty.
        static constexpr std::optional<State> StateFromName(std::string_view name) {
            return DoorStateFromName(name);
        }
        // The state's name, which is also the door sprite's animation ("blank_e", "open").
        static std::string_view StateName(State state);
        // "blank" for the five wall states, else the state's name: the form dialogue scripts test.
        static std::string_view ScriptForm(State state);
        static bool IsWall(State state) { return static_cast<int>(state) < 5; }

        // The door's sprite; may be absent.
        TazzleSprite* sprite = nullptr;
        // The door's scene object, the sprite's when it has one.
        engine::Object* piece = nullptr;
        State _state = State::blank;
        // Grid coordinates [x, y] of the door.
        int x = 0;
        int y = 0;
        bool ns = true;
        // The door's variable key without "$"; empty for doors that have no variables.
        std::string stateString;

        // Shows the state and, when the door has a key, writes both of its variables.
        void SetState(State newState);
        // Takes the key and shows the state it holds (an undefined door is a wall).
        void SetStateString(const std::string& key);
        State GetState() const { return _state; }
        void Highlight();
        void DisableHighlight();
    };

    static constexpr int width = 5;
    static constexpr int height = 5;
    // Door changes in one player turn.
    static constexpr int playerMoves = 2;
    static constexpr std::string_view enemyString = "DekkerPosition";
    // Room coordinates read from the story's variables are held within this of zero: a room far off
    // the board stays off it, and the steps and distances taken from it cannot overflow.
    static constexpr int COORDINATE_BOUND = 1 << 16;

    // ---- Set in the template --------------------------------------------------------------------------
    engine::Object* hub = nullptr;
    engine::Object* nsNode = nullptr;
    engine::Object* ewNode = nullptr;
    // The parent of every drawn piece.
    TazzleSprite* background = nullptr;
    int xSpacing = 14;
    int ySpacing = 14;
    engine::Vector3 nsNodeOffset;
    engine::Vector3 ewNodeOffset;
    engine::Vector3 backgroundOffset;

    // The player may act on the board (the player's turn); off for the pursuer's turn.
    bool takeInput = true;

    // The door items of the latest drawing: item to door, door to item, and piece name to item.
    std::map<SetMenuItem*, Node*> nodeDict;
    std::map<Node*, SetMenuItem*> smiDict;
    std::map<std::string, SetMenuItem*> nodeReference;
    // The player's first door (south, west, north, east: the first that is an item); selected when
    // directions arrive while nothing is selected.
    SetMenuItem* playerNode = nullptr;

    // ---- The turn state, shared by the one board there is ---------------------------------------------
    // The open board, from the tag that opens it to the end of its turn.
    static engine::Ref<MaintenanceChase> activeMenu;
    // Keys of the doors the player changed this turn; a door changed twice is removed again.
    static std::vector<std::string> movesThisTurn;
    static std::function<void()> onPlayerMoves;
    static std::function<void()> onPlayerCellAffected;
    static std::function<void()> onPlayerCellBlocked;
    static std::function<void()> dekkerFront;
    static std::function<void()> dekkerBack;
    static std::function<void()> dekkerLeft;
    static std::function<void()> dekkerRight;
    static std::function<void()> dekkerMove;
    static bool dekkerToFront;
    static bool dekkerToBack;
    static bool dekkerToLeft;
    static bool dekkerToRight;
    static bool dekkerDestroyedServer;
    static bool beeline;
    static std::vector<std::pair<int, int>> dekkerPositions;
    static int _extraMoves;

    // The room coordinate in the variable, 0 when unset, saturated at +-COORDINATE_BOUND.
    static int ReadCoordinate(std::string_view key);
    // Resets the pursuer (beeline, remembered rooms), this turn's moves and "$dekkerDoorExplosion".
    static void Clear();
    // Writes a new random board into the door variables, walls on the borders, the pursuer in (0, 0)
    // and the player's room walled in but for its closed north door.
    static void Generate();
    // Draws the board from the variables (rewriting every door's two variables from what it read);
    // with buildMenu the doors the player may change become items of the board.
    void Display(bool buildMenu);
    // The pursuer's turn: `steps` steps towards the player, frame-stepped, firing the Dekker outcomes.
    void UpdateEnemy(int steps);
    // The player changes the door (the board's click and SELECT).
    void TriggerSelected(Node& node);
    // The player changes the selected door.
    void TriggerSelected() override;
    // Makes the door an item of the board: its hit area answers inside the board's active region,
    // clicks on a hold too, and reports enter, over, exit and click to the board.
    SetMenuItem* AddNodeToSetMenu(Node& node);
    // Links the door items for direction keys along the doors of neighbouring rooms.
    void BuildNeighbors();
    // Moves the door glow to the selected door; silent.
    void HighlightSelection(bool playSound) override;
    // One step of the pursuer through the doors of its room towards the player: a passable door it
    // has not come through, else a closed one smashed; then the check whether it reached the player.
    static void UpdateEnemyPosition();
    // Ends a turn: the board's pieces, its place in the menu stack and its object go.
    void Complete();
    // Destroys every piece under `background`.
    void DestroyChildren();

    // The doors of the latest drawing, and those the player may choose.
    const std::vector<std::unique_ptr<Node>>& Nodes() const { return nodes; }
    const std::vector<Node*>& Items() const { return items; }
    Node* Selected() const;
    // The door of that key in the latest drawing, or nullptr.
    Node* FindNode(std::string_view key) const;

    // Keys of the door variables ("NS_2_-1_State").
    static std::string NSKey(int x, int y);
    static std::string EWKey(int x, int y);
    // Reads a door (an undefined door is a wall).
    static Node::State ReadState(const std::string& key);
    // Writes both forms of a door.
    static void WriteState(const std::string& key, Node::State state);

    // Directions move along the door links, SELECT changes the selected door, trigger holds go to the
    // scene navigation; only while enabled and `takeInput`.
    void HandleInput(const InputEvent& inputEvent) override;

    // Puts the shared turn state back (tests start clean).
    static void ResetForTests();
    static void Register();

protected:
    void OnDestroy() override;

private:
    engine::Object* MakePiece(engine::Object* stencil, const std::string& name, engine::Vector3 local);
    Node* MakeDoor(engine::Object* stencil, bool ns, int x, int y, engine::Vector3 local,
                   const std::string& key, std::optional<Node::State> shown);
    Node* NodeOf(const SetMenuItem* item) const;
    // The door pieces' pointer callbacks.
    void OnDoorEnter(engine::Object& piece);
    void OnDoorExit(engine::Object& piece);
    void OnDoorClick(engine::Object& piece);
    bool EnabledOrLinked() const { return InputEnabled() || HasEnabledLink(); }
    void ForgetItems();
    void CellAffectedContinuation(int px, int py, bool chaseStarted);

    engine::Routine UpdateEnemyRoutine(int steps);
    static bool CheckEnemyToPlayerPosition();
    static void MoveEnemyToPlayer();
    static void UpdateEnemyPositionValues(int x, int y);
    // What follows the front hit's dialogue: a catch from behind, or the end of the turn.
    void FrontHitContinuation();
    // Hides or shows the drawn board while an outcome's dialogue runs over it; the board's own object
    // stays active, so the pursuer's routine keeps running.
    void ShowBoard(bool show);

    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<Node*> items;
    SetMenuItem* lastHighlighted = nullptr;
    // The pursuer's turn: steps left, waiting for the front-hit dialogue, ended by its continuation.
    int enemyTimes = 0;
    bool enemyWaiting = false;
    bool enemyEnded = false;
};

} // namespace game
