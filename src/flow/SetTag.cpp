#include "src/flow/SetTag.h"
#include "src/state/TagMessage.h"

#include "src/audio/AudioManager.h"
#include "src/flow/SceneManager.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Memory.h"
#include "src/state/Tag.h"
#include "src/state/TagFieldResult.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

#include <memory>
#include <optional>

namespace game {

namespace {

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
    add("refreshSetMenu", "RefreshSetMenu", exact);
    add("showObject", "ShowObject", with);
    add("hideObject", "HideObject", with);
    add("advanceAct", "AdvanceAct", exact);
    add("sendMessage", "SendMessageToTarget", with);
    return table;
}

// Runs every tag of one action line, in order; text outside tags means nothing here.
void RunLine(SetTag& target, TagTable& table, const std::string& line) {
    std::size_t index = 0;
    while ((index = line.find('<', index)) != std::string::npos) {
        TagCheckResult result;
        const std::string_view from = std::string_view(line).substr(index);
        std::size_t at = 0;
        if (!Tag::CheckTags(table, at, from, result)) {
            // No ">" follows: the rest of the line is no tag.
            return;
        }
        if (result.Response == TagResponse::VALID && result.CheckedTag) {
            result.CheckedTag->Open(target, result, BindingFlags::NonPublic);
        }
        index += at + 1;
    }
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
    static const bool bound = [] {
        constexpr FixedTable table = FixedTable::SetTag;
        HandlerDispatch::Bind(table, "LoadDialog", &SetTag::LoadDialog);
        HandlerDispatch::Bind(table, "SetVariable", &SetTag::SetVariable);
        HandlerDispatch::Bind(table, "LoadSet", &SetTag::LoadSet);
        HandlerDispatch::Bind(table, "RefreshSetMenu", &SetTag::RefreshSetMenu);
        HandlerDispatch::Bind(table, "ShowObject", &SetTag::ShowObject);
        HandlerDispatch::Bind(table, "HideObject", &SetTag::HideObject);
        HandlerDispatch::Bind(table, "AdvanceAct", &SetTag::AdvanceAct);
        HandlerDispatch::Bind(table, "SendMessageToTarget", &SetTag::SendMessageToTarget);
        return true;
    }();
    (void)bound;
}

void SetTag::Register() {
    engine::RegisterComponent<SetTag>("SetTag")
        .Field("ActionList", &SetTag::ActionList)
        .Field("descriptiveName", &SetTag::descriptiveName)
        .Field("alwaysActive", &SetTag::alwaysActive)
        .Field("combineHighlights", &SetTag::combineHighlights)
        .Field("noChildHighlights", &SetTag::noChildHighlights)
        .Field("manualMenu", &SetTag::manualMenu)
        .Field("forceAction", &SetTag::forceAction)
        .Field("forcedAction", &SetTag::forcedAction)
        .Field("actionClips", &SetTag::actionClips);
}

void SetTag::Trigger(const std::string& tag) {
    if (overrideTrigger) {
        overrideTrigger(tag);
        return;
    }
    const std::string& action = forceAction ? forcedAction : tag;
    const auto found = ActionList.find(action);
    if (found == ActionList.end()) {
        return;
    }
    engine::Log("--- set object " + GetObject().Name() + ": " + action);
    static TagTable table = BuildSetTagTable();
    // Copied: a line may rebuild the set, and with it this object's lists.
    const std::vector<std::string> lines = found->second;
    for (const std::string& line : lines) {
        RunLine(*this, table, line);
    }
}

bool SetTag::TriggerClip(const std::string& tag) {
    const auto found = actionClips.find(tag);
    if (found == actionClips.end() || found->second.empty()) {
        return false;
    }
    AudioManager::Instance().PlaySound(found->second, 1);
    return true;
}

// ---- Tag handlers ----------------------------------------------------------------------------------------

void SetTag::LoadDialog(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("path")) {
        return;
    }
    SceneManager::Instance().LoadDialog(fields.Text("path"), fields.Text("node"), "", true, false, false);
}

void SetTag::SetVariable(const TagCheckResult& result) {
    for (const auto& [key, value] : result.Fields().Evaluated) {
        Memory::Set(key, value);
    }
}

void SetTag::LoadSet(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (fields.Has("path")) {
        SceneManager::Instance().LoadSet(fields.Text("path"), false, true, {}, {});
    }
}

void SetTag::RefreshSetMenu(const TagCheckResult&) {
    SceneManager::Instance().RefreshSetMenu(false);
}

void SetTag::ShowObject(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (fields.Has("name")) {
        SceneManager::Instance().SetObjectActive(fields.Text("name"), true, true, false, false);
    }
}

void SetTag::HideObject(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (fields.Has("name")) {
        SceneManager::Instance().SetObjectActive(fields.Text("name"), false, true, false, false);
    }
}

void SetTag::AdvanceAct(const TagCheckResult&) {
    SceneManager::Instance().AdvanceAct();
}

void SetTag::SendMessageToTarget(const TagCheckResult& result) {
    SendTagMessage(GetScene(), result.Fields());
}

} // namespace game
