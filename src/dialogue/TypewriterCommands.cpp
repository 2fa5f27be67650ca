// The printer's command handlers for variables, the dialogue, sets, acts and cutscenes, saving,
// quitting, input blocking and messages to scene objects.
#include "src/dialogue/Typewriter.h"
#include "src/state/TagMessage.h"

#include "src/audio/AchievementManager.h"
#include "src/dialogue/CommandParams.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/SetLoadTag.h"
#include "src/dialogue/detail/PrintText.h"
#include "src/input/InputManager.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Utils.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"

namespace game {

using commands::InsideContent;
using commands::Require;

namespace {

// A "$LIST_" variable's text: one of its comma-separated entries, chosen at random.
std::string PickListEntry(const std::string& name, std::string list) {
    // Tabs and line breaks go before the split, so a list laid out over several lines gives the
    // same entries as one written on a single line.
    std::erase(list, '\t');
    std::erase(list, '\n');
    std::vector<std::string> entries;
    for (std::string& entry : Tag::SplitParameters(list)) {
        // Trimming serves only the test for blank entries; the entry is kept with its spaces.
        // "a,,b" therefore offers two choices, not three.
        if (!InvariantNumber::Trim(entry).empty()) {
            entries.push_back(std::move(entry));
        }
    }
    if (entries.empty()) {
        // Nothing to choose: the tag prints nothing rather than a made-up entry.
        engine::LogWarning("--- " + name + " holds no entries; nothing is printed");
        return {};
    }
    std::string chosen = entries[engine::Random::Shared().Pick(entries.size())];
    // Takes off the one space that usually follows a comma. Further leading spaces are kept and
    // printed.
    if (!chosen.empty() && chosen.front() == ' ') {
        chosen.erase(0, 1);
    }
    return chosen;
}

DialogueDirector& Director() {
    return Installed<DialogueDirector>::Get();
}

} // namespace

// ---- Variables ----------------------------------------------------------------------------------

void Typewriter::SetVariable(const TagCheckResult& result) {
    // Stores each key=value pair of the tag; the force and perma components apply to all pairs of
    // the tag alike.
    const TagFieldResult fields = result.Fields();
    const bool force = fields.HasComponent("force");
    const bool permanent = fields.HasComponent("perma");
    // In the order written, so a later pair can read what an earlier one stored.
    for (const std::string& key : fields.Keys) {
        // The lookup is not checked, so it relies on each name in Keys having an entry in
        // Evaluated.
        const std::string& value = fields.Evaluated.find(key)->second;
        // A value that starts with "$" names another variable, and its present text is copied.
        // With $b=$a and $a holding 5, $b gets 5 and keeps it when $a changes later.
        const std::string stored =
            !value.empty() && value.front() == '$' ? commands::VariableText(value) : value;
        Memory::Set(key, stored, force, permanent);
    }
}

// Prints by rewriting the page: the tag's own text in the page is replaced by the variable's
// value, and the printer then carries on from there. Only the first component is used as the name.
void Typewriter::PrintVariable(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (fields.Components.empty()) {
        return;
    }
    const std::string& name = fields.Components.front();
    // Quotes are stripped before a list is split, otherwise the opening quote would stay on the
    // first entry and the closing one on the last.
    std::string value = Utils::StripQuotes(commands::VariableText(name));
    if (name.starts_with("$LIST_")) {
        value = PickListEntry(name, std::move(value));
    }
    // The first match is taken. Earlier copies of the same tag were replaced when they ran, so the
    // match is normally the tag now running. When the tag is not in the page, page and index stay
    // as they are.
    const std::size_t at = text.find(result.TagString);
    if (at == std::string::npos) {
        return;
    }
    text.replace(at, result.TagString.size(), value);
    // Points at the first byte of the inserted value, so it is read like any other page text. A
    // tag at byte 3 replaced by "Bob" leaves the index at 3, and the next character is "B".
    writerIndex = static_cast<std::int32_t>(at);
}

// The var key holds the variable's name, not its text. A name without a leading "$" is passed over
// without a warning.
void Typewriter::RemoveQuotes(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"var"})) {
        return;
    }
    const std::string name = fields.Text("var");
    if (name.starts_with('$')) {
        Memory::Set(name, Utils::StripQuotes(commands::VariableText(name)));
    }
}

// Adds a pair of quotes on each run without looking for existing ones, so running the tag twice
// leaves two pairs around the text.
void Typewriter::AddQuotes(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"var"})) {
        return;
    }
    const std::string name = fields.Text("var");
    if (name.starts_with('$')) {
        Memory::Set(name, "\"" + commands::VariableText(name) + "\"");
    }
}

void Typewriter::LockState(const TagCheckResult&) {
    Memory::LockState();
}

void Typewriter::UnlockState(const TagCheckResult&) {
    Memory::UnlockState();
}

void Typewriter::ResetLockedMemory(const TagCheckResult&) {
    Memory::UnlockAndRestore();
}

// ---- Dialogue, sets, acts and cutscenes ---------------------------------------------------------

void Typewriter::GoToNodeOrDialog(const TagCheckResult& result) {
    // A path takes precedence over a node: with a path another dialogue file is loaded, starting
    // at the node or at "Root". With a node alone the jump stays within the current file, and only
    // then is the dirty component read.
    const TagFieldResult fields = result.Fields();
    ignoreNextSet = false;
    const std::string node = fields.Text("node");
    if (fields.Has("path")) {
        const std::string path = fields.Text("path");
        // Checked before the running dialogue is ended, so a refused path leaves that dialogue
        // going.
        if (!InsideContent(result, LanguageManager::DialogFolder(), path)) {
            return;
        }
        talk = false;
        // The old dialogue ends before the new one loads; in the other order this call would end
        // the one just loaded. The first false means "currDialog" and "currNode" are not kept, the
        // second that the menu is not popped.
        if (const auto& finished = DialogManagerCalls().finishedDialog) {
            finished(false, false);
        }
        Director().LoadDialog(path, node.empty() ? std::string("Root") : node, {}, false, false, false);
        return;
    }
    if (!fields.Has("node")) {
        engine::LogWarning("--- gotoDialog: neither path nor node is given; the tag does nothing");
        return;
    }
    if (const auto& loadNode = DialogManagerCalls().loadNode) {
        loadNode(node, fields.HasComponent("dirty"));
    } else {
        engine::LogWarning("--- gotoDialog node " + node + ": the dialogue manager is not available yet");
    }
}

void Typewriter::LoadSet(const TagCheckResult& result) {
    LoadSetFromTag(result);
}

// The act advances first, whatever the other keys hold. A refused set or music name skips only the
// title card and set; the time card is still shown when cardName is given.
void Typewriter::AdvanceAct(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    DialogueDirector& director = Director();
    director.AdvanceAct();
    if (fields.Has("set")) {
        const std::string set = fields.Text("set");
        const std::string music = fields.Text("music");
        // Music is optional: an empty name skips its check and is passed on empty. A music name
        // that is refused also stops the set from loading.
        if (InsideContent(result, "Sets/", set) &&
            (music.empty() || InsideContent(result, "Audio/Music/", music))) {
            director.LoadTitleCardThenSet(set, music, fields.Float("volume", 0));
        }
    }
    if (fields.Has("cardName")) {
        director.ShowTimeCard(fields.Text("cardName"));
    }
}

void Typewriter::GoToMainMenu(const TagCheckResult& result) {
    const bool japanese = LanguageManager::IsJapanese();
    Director().FadeToMainMenu(japanese ? "JPMainMenu" : "MainMenu",
                              !result.Fields().HasComponent("continueMusic"), true, true, false);
}

void Typewriter::GoToSplashIntro(const TagCheckResult&) {
    Director().FadeToSplashIntro();
}

// Shared by the cutscene tag and GameOver. It picks what is to happen after the cutscene, hands
// that to the director as a callback and returns without waiting.
void Typewriter::RunCutscene(const TagCheckResult& result, bool inputBlock) {
    const TagFieldResult fields = result.Fields();
    DialogueDirector& director = Director();
    // Written on every call, false included, so a block set by a game over does not carry over to
    // a later cutscene tag.
    director.SetCutsceneInputBlock(inputBlock);
    if (!Require(result, fields, {"name"})) {
        return;
    }
    const std::string name = fields.Text("name");
    if (!InsideContent(result, "Cutscenes/", name)) {
        return;
    }
    std::function<void()> action;
    const std::string macro = fields.Text("macro");
    if (macro.starts_with('$')) {
        // The macro's text is read now and kept in the callback, so later changes to the variable
        // have no effect on it. The director is looked up again when the callback runs instead of
        // being held by reference.
        action = [macroText = Utils::StripQuotes(commands::VariableText(macro))] {
            Director().ParseString(macroText);
        };
    } else {
        // Also taken when macro is given without a leading "$"; the macro is then ignored and the
        // cutscene finishes in the normal way.
        action = [ex = fields.HasComponent("EX")] {
            Director().FinishCutscene(ex);
        };
    }
    director.LaunchCutscene(name, std::move(action));
}

// The game over is marked before the cutscene's keys are checked, so it stands even when the name
// is missing or refused.
void Typewriter::GameOver(const TagCheckResult& result) {
    Director().SetGameOver();
    RunCutscene(result, true);
}

void Typewriter::PreloadFile(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"path"})) {
        return;
    }
    const std::string path = fields.Text("path");
    if (!InsideContent(result, LanguageManager::DialogFolder(), path)) {
        return;
    }
    if (const auto& preload = DialogManagerCalls().preloadFile) {
        preload(path);
    } else {
        // A plain log line, not a warning: preloading only fills the cache, so skipping it loses
        // no game state.
        engine::Log("--- preloadFile " + path + ": the dialogue manager is not available yet");
    }
}

// ---- Messages, quitting, saving, input ----------------------------------------------------------

void Typewriter::SendMessageToTarget(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"target", "message"})) {
        return;
    }
    SendTagMessage(GetScene(), fields);
}

// Memory is flushed first, while the program still runs. The result is dropped on purpose, so
// quitting goes ahead whatever the flush returns.
void Typewriter::Quit(const TagCheckResult&) {
    (void)Memory::FlushToStorage(false, false);
    engine::Platform::Quit();
}

void Typewriter::Save(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"name"})) {
        return;
    }
    // Without a slot key, -1 is passed on to the director. A slot written as " 3 " is trimmed and
    // gives 3, while "two" ends the tag before anything is saved.
    int slot = -1;
    if (fields.Has("slot")) {
        // A slot that is no whole number is refused: the save must not land in a slot nobody chose.
        const std::optional<int> parsed =
            InvariantNumber::ParseInt(InvariantNumber::Trim(fields.Text("slot")));
        if (!parsed) {
            engine::LogWarning("--- save: the slot \"" + fields.Text("slot") +
                               "\" is no whole number; nothing is saved");
            return;
        }
        slot = *parsed;
    }
    Director().SaveGame(SaveSlotType::STANDARD, fields.Text("name"), slot);
}

// Takes nothing from the tag: the name is empty and the slot is the fixed one for automatic saves.
void Typewriter::SaveAuto(const TagCheckResult&) {
    Director().SaveGame(SaveSlotType::AUTO, {}, Memory::AUTO_SAVE_SLOT);
}

void Typewriter::BlockInput(const TagCheckResult&) {
    InputManager::SetBlocked(true);
}

void Typewriter::UnblockInput(const TagCheckResult&) {
    InputManager::SetBlocked(false);
}

// Names no achievement itself; it only raises the manager's force-update flag, and fields written
// in the tag are not read.
void Typewriter::ReportAch(const TagCheckResult&) {
    AchievementManager::Instance().SetForceUpdate(true);
}

} // namespace game
