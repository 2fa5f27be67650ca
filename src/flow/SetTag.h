// A tagged set object: what the player can do with one thing in a set. Its action list maps an action
// key ("look", "talk", "use", an item's action word, "highlight", "unhighlight", "scroll") to lines of
// markup; triggering an action runs each line's tags through this object's own tag table. The set
// menu makes the object pointable and decides which action to trigger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class TagCheckResult;

class SetTag : public engine::Component {
public:
    // A hand-made neighbour layout for direction control: for each direction the first entry that is
    // an item of the set menu becomes the neighbour.
    struct CustomSetMenuLayout {
        std::vector<engine::Ref<SetTag>> up;
        std::vector<engine::Ref<SetTag>> down;
        std::vector<engine::Ref<SetTag>> left;
        std::vector<engine::Ref<SetTag>> right;
        // An entry that is not an item clears the neighbour found so far.
        bool noLinkIfBlank = false;
        // A direction left without a neighbour (while its list is not empty) leads to the GUI's
        // navigation arrow of that direction.
        bool linkNavigationIfBlank = false;

        static void DescribeFields(engine::RecordTable<CustomSetMenuLayout>& table);
    };

    std::map<std::string, std::vector<std::string>> ActionList;
    // The name the player sees (the caption and the first-use variables); may be empty.
    std::string descriptiveName;
    // Counts as inside every active region of the set menu.
    bool alwaysActive = false;
    // Outline all sprites of the object behind its farthest one.
    bool combineHighlights = false;
    // Outline only the object's own sprite, not its children's.
    bool noChildHighlights = false;
    CustomSetMenuLayout manualMenu;
    // Runs instead of the action lines when set.
    std::function<void(const std::string&)> overrideTrigger;
    // While forceAction is set, every trigger runs forcedAction instead of the action asked for.
    bool forceAction = false;
    std::string forcedAction;
    // Sound effects played when an action is triggered from the set menu, by action key.
    std::map<std::string, std::string> actionClips;

    // Whether the action list has lines for that key.
    bool HasAction(const std::string& tag) const { return ActionList.contains(tag); }
    // Runs the action's lines through the tag table (or the override).
    void Trigger(const std::string& tag);
    // Plays the object's own sound for the action at volume 1; false when it has none.
    bool TriggerClip(const std::string& tag);

    // ---- Tag handlers (reached through the dispatcher's SetTag table) ------------------------------
    // <loadDialog path=... node=...>
    void LoadDialog(const TagCheckResult& result);
    // <set key=value ...>
    void SetVariable(const TagCheckResult& result);
    // <loadSet path=...>
    void LoadSet(const TagCheckResult& result);
    // <refreshSetMenu>
    void RefreshSetMenu(const TagCheckResult& result);
    // <showObject name=...>, <hideObject name=...>: a set object by name, with its children.
    void ShowObject(const TagCheckResult& result);
    void HideObject(const TagCheckResult& result);
    // <advanceAct>
    void AdvanceAct(const TagCheckResult& result);
    // <sendMessage target=... message=... messageString=...>
    void SendMessageToTarget(const TagCheckResult& result);

    SetTag();
    static void Register();
};

} // namespace game
