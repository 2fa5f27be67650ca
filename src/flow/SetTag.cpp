// Set objects: their tag table, the action lists built at creation, and the running of action lines.
#include "src/flow/SetTag.h"

#include "src/audio/AudioManager.h"
#include "src/flow/SceneManager.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Tag.h"
#include "src/state/TagFieldResult.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

#include <memory>
#include <optional>

namespace game {

namespace {

// Pairs each tag with the name of its handler. That name has to be spelled exactly as in the
// constructor's bindings, or the tag is matched and taken out of the line but runs nothing.
TagTable BuildSetTagTable() {
    const auto with = TagValidation::PARAMETERIZED;
    const auto exact = TagValidation::STANDARD;
    TagTable table;
    auto add = [&](std::string_view id, std::string_view handler, std::string_view matcher) {
        table.push_back(std::make_shared<Tag>(id, handler, std::string_view{}, matcher));
    };
    add("loadDialog", "LoadDialog", with);
    add("set", "SetVariable", with);
    add("loadSet", "LoadSet", with);
    add("continue", "Continue", exact);
    add("newGame", "NewGame", exact);
    add("show", "ShowObject", with);
    add("hide", "HideObject", with);
    add("refresh", "RefreshSetMenu", exact);
    add("scroll", "Scroll", with);
    add("setScrollValues", "SetScrollValues", with);
    add("advanceAct", "AdvanceAct", exact);
    add("playMusic", "PlayMusic", with);
    add("sendMessage", "SendMessageToTarget", with);
    // Matched as a token, because the variable's name is part of the tag itself;
    // CheckVariableForTags cuts it out of the matched text.
    add("$", "CheckVariableForTags", TagValidation::TOKEN);
    add("profileBox", "ProfileBox", with);
    add("playAnim", "PlayAnimation", with);
    // Matched so that it leaves the line, but set objects have no such handler: it runs nothing.
    add("stopAnim", "StopAnimation", with);
    add("warp", "Warp", with);
    return table;
}

TagTable& SetTagTable() {
    // Built on first use and then shared by all set objects, since the table holds nothing that
    // belongs to one object.
    static TagTable table = BuildSetTagTable();
    return table;
}

} // namespace

void SetTag::CustomSetMenuLayout::DescribeFields(engine::RecordTable<CustomSetMenuLayout>& table) {
    table.Field("up", &CustomSetMenuLayout::up)
        .Field("down", &CustomSetMenuLayout::down)
        .Field("left", &CustomSetMenuLayout::left)
        .Field("right", &CustomSetMenuLayout::right)
        .Field("noLinkIfBlank", &CustomSetMenuLayout::noLinkIfBlank)
        .Field("linkNavigationIfBlank", &CustomSetMenuLayout::linkNavigationIfBlank);
}

SetTag::SetTag() {
    // The initializer of a static local runs once, so the first SetTag constructed binds the
    // handlers for the whole class and later ones skip the work. A new handler needs a line here
    // as well as one in BuildSetTagTable.
    static const bool bound = [] {
        constexpr FixedTable table = FixedTable::SetTag;
        HandlerDispatch::Bind(table, "LoadDialog", &SetTag::LoadDialog);
        HandlerDispatch::Bind(table, "SetVariable", &SetTag::SetVariable);
        HandlerDispatch::Bind(table, "LoadSet", &SetTag::LoadSet);
        HandlerDispatch::Bind(table, "Continue", &SetTag::Continue);
        HandlerDispatch::Bind(table, "NewGame", &SetTag::NewGame);
        HandlerDispatch::Bind(table, "ShowObject", &SetTag::ShowObject);
        HandlerDispatch::Bind(table, "HideObject", &SetTag::HideObject);
        HandlerDispatch::Bind(table, "RefreshSetMenu", &SetTag::RefreshSetMenu);
        HandlerDispatch::Bind(table, "Scroll", &SetTag::Scroll);
        HandlerDispatch::Bind(table, "SetScrollValues", &SetTag::SetScrollValues);
        HandlerDispatch::Bind(table, "AdvanceAct", &SetTag::AdvanceAct);
        HandlerDispatch::Bind(table, "PlayMusic", &SetTag::PlayMusic);
        HandlerDispatch::Bind(table, "SendMessageToTarget", &SetTag::SendMessageToTarget);
        HandlerDispatch::Bind(table, "CheckVariableForTags", &SetTag::CheckVariableForTags);
        HandlerDispatch::Bind(table, "ProfileBox", &SetTag::ProfileBox);
        HandlerDispatch::Bind(table, "PlayAnimation", &SetTag::PlayAnimation);
        HandlerDispatch::Bind(table, "Warp", &SetTag::Warp);
        return true;
    }();
    (void)bound;
}

void SetTag::Action::DescribeFields(engine::RecordTable<Action>& table) {
    table.Field("tag", &Action::tag)
        .Field("actions", &Action::actions)
        .Field("clip", &Action::clip)
        .Field("rollover", &Action::rollover);
}

void SetTag::Register() {
    engine::RegisterComponent<SetTag>("SetTag")
        .Field("UserActions", &SetTag::UserActions)
        .Field("highlightScript", &SetTag::highlightScript)
        .Field("unhighlightScript", &SetTag::unhighlightScript)
        .Field("ActionList", &SetTag::ActionList)
        .Field("ClipList", &SetTag::ClipList)
        .Field("RolloverText", &SetTag::RolloverText)
        .Field("descriptiveName", &SetTag::descriptiveName)
        .Field("automatic", &SetTag::automatic)
        .Field("alwaysAutomatic", &SetTag::alwaysAutomatic)
        .Field("alwaysActive", &SetTag::alwaysActive)
        .Field("combineHighlights", &SetTag::combineHighlights)
        .Field("noChildHighlights", &SetTag::noChildHighlights)
        .Field("interactionMenuOffset", &SetTag::interactionMenuOffset)
        .Field("interactionMenuMouseOffset", &SetTag::interactionMenuMouseOffset)
        .Field("manualMenu", &SetTag::manualMenu)
        .Field("forceTag", &SetTag::forceTag)
        .Field("forceTagString", &SetTag::forceTagString);
}

void SetTag::Awake() {
    for (const Action& action : UserActions) {
        // emplace keeps an existing key, so lines given directly by the template, or by an earlier
        // entry, win. The clip is taken only together with the lines: if two entries are keyed
        // "look", the second one's lines and clip are both dropped. A clip that is taken does
        // replace one the template put in ClipList.
        if (ActionList.emplace(action.tag, action.actions).second && !action.clip.empty()) {
            ClipList[action.tag] = action.clip;
        }
        // A later entry of the same key may still give the prompt the first one left out.
        if (!action.rollover.empty()) {
            RolloverText.emplace(action.tag, action.rollover);
        }
    }
    // Runs after the loop so that a "highlight" entry in UserActions is already there and emplace
    // leaves it alone; the same holds for "unhighlight" below.
    if (!highlightScript.empty()) {
        ActionList.emplace("highlight", std::vector<std::string>{highlightScript});
    }
    if (!unhighlightScript.empty()) {
        ActionList.emplace("unhighlight", std::vector<std::string>{unhighlightScript});
    }
}

void SetTag::Trigger(const std::string& tag) {
    // The override comes before the forced tag and receives the key that was asked for, so
    // forceTag has no effect on an object that has one.
    if (overrideTrigger) {
        overrideTrigger(tag);
        return;
    }
    // A forced key is looked up like any other: if ActionList lacks it, nothing runs, even when
    // the key asked for has lines.
    const std::string& action = forceTag ? forceTagString : tag;
    const auto found = ActionList.find(action);
    if (found == ActionList.end()) {
        return;
    }
    engine::Log("--- set object " + GetObject().Name() + ": " + action);
    // Copied: a line may rebuild the set, and with it this object's lists.
    const std::vector<std::string> lines = found->second;
    for (const std::string& line : lines) {
        CheckLineAgainstTags(line);
    }
}

engine::Routine SetTag::TriggerNextFrame(std::string action) {
    // The key is taken by value because the routine outlives the call that started it; a reference
    // to the caller's string could dangle by the time the frame ends.
    co_await engine::EndOfFrame();
    Trigger(action);
}

void SetTag::CheckLineAgainstTags(const std::string& checkLine) {
    const std::size_t first = checkLine.find('<');
    if (first == std::string::npos) {
        return;
    }
    // Text before the first tag never runs.
    std::string line = checkLine.substr(first);
    // Each pass brings the next tag to the front, matches it from index 0, removes it and then
    // runs it. For a line holding show a, refresh and show a again, the first pass removes both
    // copies of show a and runs it once; the second pass finds only refresh.
    while (line.find('<') != std::string::npos) {
        line.erase(0, line.find('<'));
        TagCheckResult result;
        std::size_t at = 0;
        if (!Tag::CheckTags(SetTagTable(), at, line, result)) {
            // No ">" follows: the rest of the line is no tag.
            return;
        }
        // Every copy of the tag leaves the line, so a tag written twice runs once.
        const std::string matched = result.TagString;
        // Without matched text, erasing up to and including index at still removes at least one
        // character, so the loop moves on.
        if (matched.empty()) {
            line.erase(0, at + 1);
        } else {
            // The search resumes at the same index because the erase has pulled the rest of the
            // line up to it.
            for (std::size_t found = line.find(matched); found != std::string::npos;
                 found = line.find(matched, found)) {
                line.erase(found, matched.size());
            }
        }
        // The tag has left the line before its handler runs. Both line and result are local, so a
        // handler that calls this method again, as CheckVariableForTags does, doesn't disturb the
        // pass in progress.
        if (result.Response == TagResponse::VALID && result.CheckedTag) {
            result.CheckedTag->Open(*this, result, BindingFlags::NonPublic);
        }
    }
}

void SetTag::CheckAutomatic() {
    const SetMenu* menu = SceneManager::Instance().setMenu.Get();
    // Without a set menu there is no region to be outside of, so the object counts as inside. The
    // routine runs only at the end of the frame, but the flag is dropped below at once, so a
    // second build in the same frame doesn't queue the action twice. alwaysAutomatic merely keeps
    // the flag up: automatic has to be true as well.
    if (automatic && (menu == nullptr || menu->InActiveRegion(&GetObject()))) {
        StartRoutine(TriggerNextFrame("automatic"));
    }
    // Cleared even outside the region: an automatic action that missed its first build never fires.
    if (!alwaysAutomatic) {
        automatic = false;
    }
}

void SetTag::SetScroll() {
    const SetMenu* menu = SceneManager::Instance().setMenu.Get();
    // Asks for the "setScrolling" key itself, whatever forceTag says: an object without that key
    // starts no routine, while one that has it still runs the forced action when the routine calls
    // Trigger.
    if (HasAction("setScrolling") && (menu == nullptr || menu->InActiveRegion(&GetObject()))) {
        StartRoutine(TriggerNextFrame("setScrolling"));
    }
}

SetObject::Layout SetTag::ManualLayout() const {
    const auto entries = [](const std::vector<engine::Ref<SetTag>>& refs) {
        std::vector<const SetObject*> objects;
        objects.reserve(refs.size());
        for (const engine::Ref<SetTag>& ref : refs) {
            // A destroyed entry stays in the list as null instead of being left out, so the list
            // keeps its length and order. An up list of one destroyed entry and B becomes null, B;
            // a list with nothing but destroyed entries is still not empty, which is what
            // linkNavigationIfBlank depends on.
            objects.push_back(ref.Get());
        }
        return objects;
    };
    Layout layout;
    layout.up = entries(manualMenu.up);
    layout.down = entries(manualMenu.down);
    layout.left = entries(manualMenu.left);
    layout.right = entries(manualMenu.right);
    layout.noLinkIfBlank = manualMenu.noLinkIfBlank;
    layout.linkNavigationIfBlank = manualMenu.linkNavigationIfBlank;
    return layout;
}

bool SetTag::TriggerClip(const std::string& tag) {
    const auto found = ClipList.find(tag);
    // An empty clip name counts as no clip, so the caller gets false and can fall back to its own
    // sound.
    if (found == ClipList.end() || found->second.empty()) {
        return false;
    }
    AudioManager::Instance().PlaySound(found->second, 1);
    return true;
}

void SetTag::ForceTag(const std::string& tag) {
    // Stays in force for all later triggers until forceTag is cleared; lines that are already
    // running are not affected, as Trigger has chosen its key and copied them.
    forceTag = true;
    forceTagString = tag;
}

} // namespace game
