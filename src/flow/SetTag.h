// A tagged set object: what the player can do with one thing in a set. Its action list maps an action
// key ("look", "talk", "use", an item's action word, "highlight", "unhighlight", "scroll") to lines of
// markup; triggering an action runs each line's tags through this object's own tag table. The set
// menu makes the object pointable and decides which action to trigger.
#pragma once

#include "src/ui/SetObject.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"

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

class SetTag : public SetObject {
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

    // One authored action: its key, its lines, the sound the set menu plays instead of its own when
    // the object is picked for it, and the prompt the interaction ring shows for it (both may be "").
    struct Action {
        std::string tag;
        std::vector<std::string> actions;
        std::string clip;
        std::string rollover;

        static void DescribeFields(engine::RecordTable<Action>& table);
    };

    // The authored actions; ActionList, ClipList and RolloverText are built from them when the object
    // is created, so later changes have no effect.
    std::vector<Action> UserActions;
    // Lines run when the set menu outlines the object, and when it stops; they become the
    // "highlight" and "unhighlight" actions unless UserActions gives those.
    std::string highlightScript;
    std::string unhighlightScript;
    // Action key -> lines. A template may also give it directly; UserActions then add the keys it
    // lacks.
    std::map<std::string, std::vector<std::string>> ActionList;
    // Action key -> sound effect played when the set menu triggers that action.
    std::map<std::string, std::string> ClipList;
    // Action key -> the prompt the interaction ring shows for that verb in place of its own.
    std::map<std::string, std::string> RolloverText;
    // The name the player sees (the caption and the first-use variables); may be empty.
    std::string descriptiveName;
    // Run the "automatic" action at the first registry build that finds the object inside the set
    // menu's active region; with alwaysAutomatic at every such build.
    bool automatic = false;
    bool alwaysAutomatic = false;
    // Counts as inside every active region of the set menu.
    bool alwaysActive = false;
    // Outline all sprites of the object behind its farthest one.
    bool combineHighlights = false;
    // Outline only the object's own sprite, not its children's.
    bool noChildHighlights = false;
    // Where the interaction ring opens beside the object, for directional and for pointer input.
    engine::Vector2 interactionMenuOffset;
    engine::Vector2 interactionMenuMouseOffset;
    CustomSetMenuLayout manualMenu;
    // Runs instead of the action lines when set.
    std::function<void(const std::string&)> overrideTrigger;
    // While forceTag is set, every trigger runs forceTagString instead of the action asked for.
    bool forceTag = false;
    std::string forceTagString;

    // Whether the action list has lines for that key.
    bool HasAction(const std::string& tag) const override { return ActionList.contains(tag); }
    // Runs the action's lines through the tag table (or the override).
    void Trigger(const std::string& tag) override;
    // Waits for the end of the frame, then Trigger(action).
    engine::Routine TriggerNextFrame(std::string action);
    // Runs every tag of one line, in order; text outside tags runs nothing, and a tag written twice
    // letter for letter runs once.
    void CheckLineAgainstTags(const std::string& checkLine);
    // The registry build calls this for each active set object: the "automatic" action runs at the end
    // of the frame when the object lies in the set menu's active region.
    void CheckAutomatic();
    // After a scroll: the "setScrolling" action runs at the end of the frame when the object lies in
    // the set menu's active region.
    void SetScroll();
    // Plays the object's own sound for the action at volume 1; false when it has none.
    bool TriggerClip(const std::string& tag) override;
    // Every later trigger runs tag.
    void ForceTag(const std::string& tag);

    // ---- The set menu's view of the object (SetObject) ---------------------------------------------
    const std::string& DescriptiveName() const override { return descriptiveName; }
    bool AlwaysActive() const override { return alwaysActive; }
    bool CombineHighlights() const override { return combineHighlights; }
    bool NoChildHighlights() const override { return noChildHighlights; }
    // manualMenu, a destroyed entry read as none.
    Layout ManualLayout() const override;

    // ---- Tag handlers (reached through the dispatcher's SetTag table) ------------------------------
    // <loadDialog path=... node=...>
    void LoadDialog(const TagCheckResult& result);
    // <set key=value ...>
    void SetVariable(const TagCheckResult& result);
    // <loadSet path=... cardName=... x=... y=... continuePath=... continueNode=... additionalSetup=...>
    void LoadSet(const TagCheckResult& result);
    // <continue>: the set in "currentSet" again, or a new story when there is none.
    void Continue();
    // <newGame>
    void NewGame();
    // <show target=... [refresh]>, <hide target=... [refresh]>: set objects by name, with their
    // children.
    void ShowObject(const TagCheckResult& result);
    void HideObject(const TagCheckResult& result);
    // <refresh>
    void RefreshSetMenu(const TagCheckResult& result);
    // <scroll x=... y=...>: scrolls the set over one second.
    void Scroll(const TagCheckResult& result);
    // <setScrollValues left=... right=... up=... down=...>: which navigation arrows show, and how far
    // each scrolls.
    void SetScrollValues(const TagCheckResult& result);
    // <advanceAct>: the next act, then the warp map.
    void AdvanceAct(const TagCheckResult& result);
    // <playMusic name=... volume=...>
    void PlayMusic(const TagCheckResult& result);
    // <sendMessage target=... message=... messageString=...>
    void SendMessageToTarget(const TagCheckResult& result);
    // <$variable>: runs the variable's text as a line.
    void CheckVariableForTags(const TagCheckResult& result);
    // <profileBox ...>: drives the GUI's portrait box.
    void ProfileBox(const TagCheckResult& result);
    // <playAnim target=... name=... ...>
    void PlayAnimation(const TagCheckResult& result);
    // <warp ch=...>: re-reads the defaults up to that chapter, then opens the warp map.
    void Warp(const TagCheckResult& result);

    SetTag();
    static void Register();

protected:
    // Builds ActionList, ClipList and RolloverText from UserActions and the two scripts.
    void Awake() override;

private:
    engine::Routine WarpRoutine(int chapter);

    // How many "$" variables are being run inside one another; a variable that names itself would
    // otherwise never end.
    int variableDepth = 0;
};

} // namespace game
