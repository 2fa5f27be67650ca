/*
 * Splits a text into one menu entry per line, draws the entries as clickable text and runs the
 * tags of the line that is chosen. SetMenuText fills menuItems through BuildLines, where set-up
 * tags mark each item. Key and pointer handlers move highlightedIndex and selectedIndex, and
 * UpdateMenu compares these with lastHighlighted and lastSelected to find what is new, runs the
 * chosen line and redraws. Until the entry delay counted from creationTime is over, NoDelay is
 * false and those handlers return early, while DelaySelection waits to set the first highlight.
 */
#include "src/ui/TextMenu.h"

#include "src/audio/AudioManager.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleText.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/SaveSlotType.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Utils.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/MenuManager.h"
#include "src/ui/MenuTagLine.h"
#include "src/ui/PointerShadow.h"
#include "src/ui/TextMenuHighlighter.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace game {
namespace {

// A menu that is not the top of the stack and shares no link with the focused menu (one that takes
// the pointer always) leaves the pointer to the top menu where that menu lies over it: a tap on a
// screen pushed over the menu, or on the panel the top menu draws, is that screen's alone.
bool LeavesPointerToTop(const TextMenu& menu) {
    return !menu.HasEnabledLink() && PointerShadowed(menu, InputManager::Instance().MousePosition);
}

// Directional navigation in use (no pointer since); menus then highlight and select by direction.
bool DPad() {
    return InputManager::Instance().DPad;
}

// Changes one copy at most and leaves a text without the search string as it is; PrintVariable
// relies on that when it goes over earlier lines.
void ReplaceFirstIn(std::string& text, std::string_view search, std::string_view replacement) {
    const std::size_t at = text.find(search);
    if (at != std::string::npos) {
        text.replace(at, search.size(), replacement);
    }
}

// What a line shows: a written "\\n" (backslash, n) as a space, nothing from the first "|" on.
std::string VisibleText(std::string_view line) {
    // For example, a line written as Load\nGame|rest shows "Load Game". A backslash at the very
    // end has no character after it and is shown as it is.
    std::string visible;
    visible.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '|') {
            break;
        }
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            visible.push_back(' ');
            ++i;
        } else {
            visible.push_back(line[i]);
        }
    }
    return visible;
}

std::string Trimmed(std::string_view text) {
    return std::string(InvariantNumber::Trim(text));
}

// A region's object is named after its line; anything else points at line 0.
int LineOf(const engine::Object& pointed) {
    return InvariantNumber::ParseInteger(pointed.Name()).value_or(0);
}

// These rows run when a line is chosen and, through onExit, on BACK. The rows of
// BuildPreProcessTable run while a text is split into lines, so a tag in the wrong table acts at
// the wrong time or not at all.
TagTable BuildActionTable() {
    const auto with = TagValidation::PARAMETERIZED;
    const auto exact = TagValidation::STANDARD;
    TagTable table;
    auto add = [&](std::string_view id, std::string_view handler, std::string_view matcher) {
        table.push_back(std::make_shared<Tag>(id, handler, std::string_view{}, matcher));
    };
    add("loadAndPush", "LoadAndPushMenu", with);
    add("sendMessage", "SendMessageToTarget", with);
    add("remove", "Remove", exact);
    add("setMode", "SetMode", with);
    add("loadDialog", "LoadDialog", with);
    add("loadSet", "LoadSet", with);
    add("playSound", "PlaySound", with);
    add("saveGame", "SaveGame", with);
    add("set", "SetVariable", with);
    add("mainMenu", "GoToMainMenu", exact);
    add("unpause", "UnPause", exact);
    add("loadSave", "LoadSaveFile", with);
    add("auto-load", "LoadAuto", exact);
    add("deselect", "Deselect", exact);
    add("quit", "Quit", exact);
    add("addInventory", "AddInventory", with);
    add("removeInventory", "RemoveInventory", with);
    add("advanceAct", "AdvanceAct", with);
    add("url", "URL", with);
    add("pause", "Pause", exact);
    add("setDrink", "SetDrink", with);
    add("playAnim", "PlayAnimation", with);
    add("playMusic", "PlayMusic", with);
    add("advanceLanguage", "AdvanceLanguage", exact);
    return table;
}

// Set-up rows. Reselect, SetLabel, NoClick and PrintVariable write to setupItem, which BuildLines
// sets while it runs the tags of a line.
TagTable BuildPreProcessTable() {
    const auto with = TagValidation::PARAMETERIZED;
    TagTable table;
    auto add = [&](std::string_view id, std::string_view handler, std::string_view matcher) {
        table.push_back(std::make_shared<Tag>(id, handler, std::string_view{}, matcher));
    };
    add("leftRight", "LeftRight", with);
    add("select", "Select", with);
    add("reselect", "Reselect", TagValidation::STANDARD);
    add("upDown", "UpDown", with);
    add("field", "AddField", with);
    add("toggle", "AddToggle", with);
    add("slider", "AddSlider", with);
    add("label", "SetLabel", with);
    add("noClick", "NoClick", TagValidation::STANDARD);
    add("$", "PrintVariable", TagValidation::TOKEN);
    return table;
}

} // namespace

TextMenu::TextMenu() {
    // The bindings belong to the fixed table and not to one menu, so the first TextMenu
    // constructed makes them and later ones find them in place. Doing it in the constructor has
    // them ready before a menu can run a tag.
    static const bool bound = [] {
        constexpr FixedTable table = FixedTable::TextMenu;
        HandlerDispatch::Bind(table, "GoToMainMenu", &TextMenu::GoToMainMenu);
        HandlerDispatch::Bind(table, "UnPause", &TextMenu::UnPause);
        HandlerDispatch::Bind(table, "LoadSaveFile", &TextMenu::LoadSaveFile);
        HandlerDispatch::Bind(table, "LoadAuto", &TextMenu::LoadAuto);
        HandlerDispatch::Bind(table, "Deselect", &TextMenu::Deselect);
        HandlerDispatch::Bind(table, "Quit", &TextMenu::Quit);
        HandlerDispatch::Bind(table, "AdvanceLanguage", &TextMenu::AdvanceLanguage);
        HandlerDispatch::Bind(table, "Reselect", &TextMenu::Reselect);
        HandlerDispatch::Bind(table, "SetLabel", &TextMenu::SetLabel);
        HandlerDispatch::Bind(table, "NoClick", &TextMenu::NoClick);
        HandlerDispatch::Bind(table, "PrintVariable", &TextMenu::PrintVariable);
        BindFieldHandlers();
        return true;
    }();
    (void)bound;
}

// Adds no handlers to Menu's: the text menu's own are bound in the constructor instead.
const engine::MessageTable& TextMenu::Messages() {
    static const auto table = engine::MessageTable::For<TextMenu>(&Menu::Messages());
    return table;
}

void TextMenu::Register() {
    engine::RegisterComponent<TextMenu>("TextMenu")
        .Extends("Menu")
        .Field("highlightColor", &TextMenu::highlightColor)
        .Field("selectedColor", &TextMenu::selectedColor)
        .Field("noSelection", &TextMenu::noSelection)
        .Field("noInitialSelection", &TextMenu::noInitialSelection)
        .Field("canReselect", &TextMenu::canReselect)
        .Field("alwaysMouseEnabled", &TextMenu::alwaysMouseEnabled)
        .Field("onExit", &TextMenu::onExit)
        .Field("noHighlightForMouse", &TextMenu::noHighlightForMouse)
        .Field("selectOnDpad", &TextMenu::selectOnDpad)
        .Field("reselectOnPush", &TextMenu::reselectOnPush)
        .Field("noDelay", &TextMenu::noDelay)
        .Field("DisableOnPause", &TextMenu::DisableOnPause)
        .Field("horizontal", &TextMenu::horizontal)
        .Field("textObject", &TextMenu::textObjectField);
}

// ---- Lifecycle -------------------------------------------------------------------------------------------

void TextMenu::Start() {
    // An owner may call SetMenuText before the first frame, which builds the tables then. Building
    // them again here would put the text object's text in place of the owner's and restart the
    // entry delay.
    if (tags.empty()) {
        BuildTags();
    }
}

void TextMenu::Update() {
    // A resting pointer keeps its line highlighted, and one that rests on a line when the entry
    // delay ends highlights it now.
    RefreshRegions();
}

void TextMenu::OnDestroy() {
    // The click regions live under the text object; when that object goes too they go with it.
    TazzleText* text = textObject.Get();
    // True only for a text object outside the menu's own object and its children. Its regions
    // would otherwise stay in the scene after the menu is gone, with callbacks that lead nowhere.
    if (text != nullptr && !text->GetObject().IsChildOf(GetObject()) && &text->GetObject() != &GetObject()) {
        for (const auto& region : text->textColliders) {
            if (CursorCollider* area = region ? region->cursorCollider.Get() : nullptr) {
                GetScene().Destroy(&area->GetObject());
            }
        }
    }
    Menu::OnDestroy();
}

void TextMenu::BuildTags() {
    // The tables must be filled before SetMenuText is called below: that method calls BuildTags
    // while `tags` is empty, and the two would call each other without end.
    tags = BuildActionTable();
    preProcess = BuildPreProcessTable();
    creationTime = GetTime().Now();
    // A text object set in code wins over the scene field, and the field over a TazzleText on the
    // menu's own object.
    if (!textObject) {
        if (textObjectField != nullptr) {
            textObject = engine::Ref<TazzleText>(textObjectField);
        } else {
            textObject = engine::Ref<TazzleText>(GetObject().GetComponent<TazzleText>());
        }
    }
    // Takes over the text that the text object already shows. When SetMenuText caused the build,
    // it goes on to put its own source in place of these lines.
    SetMenuText(textObject ? textObject->Text() : std::string(), nullptr, false, false);
}

// Restarts the entry delay: input is held again until DELAY_INPUT has passed, unless the noDelay
// field is set.
void TextMenu::UpdateCreationTime() {
    creationTime = GetTime().Now();
}

// True once the menu may take input. The bound is inclusive, so input opens at exactly
// creationTime + DELAY_INPUT.
bool TextMenu::NoDelay() const {
    return noDelay || GetTime().Now() - creationTime >= DELAY_INPUT;
}

bool TextMenu::Paused() const {
    return Installed<MenuDirector>::Get().Paused();
}

// ---- Text ------------------------------------------------------------------------------------------------

void TextMenu::SetMenuText(const std::string& source, std::function<void(const std::string&)> callback,
                           bool newIgnoreTags, bool clearAnyway) {
    if (tags.empty()) {
        BuildTags();
    }
    InputManager::Instance().ReplaceSelectWithTap = false;
    ignoreTags = newIgnoreTags;
    OnSelection = std::move(callback);
    if (source.empty()) {
        // UpdateMenu returns at once when there are no items, so an empty source alone leaves the
        // text object showing its old text.
        menuItems.clear();
        maxIndex = 0;
        if (OnCleared) {
            OnCleared();
        }
    } else {
        textOptions = source;
        BuildLines(source);
    }
    // For an empty source this builds one blank line instead of none, which gives UpdateMenu
    // something to draw, and the old text goes.
    if (clearAnyway) {
        textOptions.clear();
        BuildLines(source);
    }
    if (!NoDelay()) {
        // The routine that is already waiting draws the lines it finds when its wait ends, the new
        // ones included, so no second one is needed.
        if (delayingSelection) {
            return;
        }
        // A wait started by SetInputEnabled leaves delayingSelection false and may still be
        // running here; it gives way to the new one.
        StopRoutine(delayRoutine);
        if (GetObject().ActiveInHierarchy()) {
            delayRoutine = StartRoutine(DelaySelection(true));
        }
    } else if (!menuItems.empty()) {
        UpdateMenu();
    }
}

void TextMenu::BuildLines(const std::string& source) {
    // "Play\nQuit" gives two items, "Play\n" gives two with the second one blank, and an empty
    // source gives one blank item, so the list is not empty after the split.
    menuItems.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = source.find('\n', start);
        TextMenuItem item;
        item.line = source.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        item.plaintext = item.line;
        menuItems.push_back(std::move(item));
        if (feed == std::string::npos) {
            break;
        }
        start = feed + 1;
    }
    // A second loop, because setupItem points into menuItems: the vector must have stopped growing
    // before a tag handler uses the pointer.
    for (TextMenuItem& item : menuItems) {
        setupItem = &item;
        // A copy, since PrintVariable rewrites item.line while the tags of that same line are
        // being run.
        const std::string line = item.line;
        RunTags(preProcess, line, false, &item);
    }
    // From here on the set-up handlers find no item and do nothing, even if one of them is reached
    // from another call.
    setupItem = nullptr;

    maxIndex = static_cast<std::int32_t>(menuItems.size());
    highlight = true;
    highlightedIndex = noInitialSelection ? -1 : 0;
    if ((DPad() || !noHighlightForMouse) && highlightedIndex != -1) {
        SkipLabelsDown();
    }
    // lastSelected keeps its value. If a line was chosen before, the next UpdateMenu sees a change
    // to -1: it calls OnUpdateMenu but runs no tags.
    selectedIndex = -1;
}

// With an item given, each tag text that is reported is also taken out of its plaintext. Action
// runs pass no item and so leave the lines alone.
void TextMenu::RunTags(TagTable& table, const std::string& text, bool cutAtBar, TextMenuItem* item) {
    RunMenuTagLine(table, text, *this, cutAtBar, !ignoreTags, [item](const std::string& tagText) {
        if (item != nullptr) {
            RemoveEveryCopy(item->plaintext, tagText);
        }
    });
}

// Returns false outside the list, so callers may step to -1 or to the line count and ask without a
// check of their own.
bool TextMenu::IsLabel(int index) const {
    return index >= 0 && index < static_cast<int>(menuItems.size()) &&
           menuItems[static_cast<std::size_t>(index)].label;
}

void TextMenu::SkipLabelsDown() {
    // Stops at the last line even if that is a label. With labels at 0 and 1 in a menu of four,
    // the highlight goes from 0 to 2; an index of -1 stays.
    const int last = static_cast<int>(menuItems.size()) - 1;
    while (highlightedIndex < last && IsLabel(highlightedIndex)) {
        ++highlightedIndex;
    }
}

std::string TextMenu::HighlightedText() const {
    if (highlightedIndex < 0 || highlightedIndex >= static_cast<int>(menuItems.size())) {
        return "";
    }
    // A line can stay highlighted while the menu has no input; to callers it then counts as none.
    if (!InputEnabled() && !HasEnabledLink()) {
        return "";
    }
    return menuItems[static_cast<std::size_t>(highlightedIndex)].plaintext;
}

std::string TextMenu::BuildColorTag(const std::string& text, engine::Color color) {
    auto part = [](float c) {
        // Cuts off the fraction: a channel of 0.5 becomes 127, so {1, 0.5, 0, 1} gives
        // "<color=255,127,0,255>".
        return std::to_string(static_cast<int>(c * 255.0f));
    };
    return "<color=" + part(color.r) + "," + part(color.g) + "," + part(color.b) + "," + part(color.a) + ">" +
           text + "</color>";
}

// ---- Drawing ---------------------------------------------------------------------------------------------

void TextMenu::UpdateMenu() {
    // The order below matters: first the new highlight, then the new choice with its tags, and
    // last the drawing, so that the text shows what the tags and callbacks left behind. Those may
    // also call back into this method or replace the lines.
    if (shouldDestroy || menuItems.empty()) {
        return;
    }
    const int count = static_cast<int>(menuItems.size());
    auto blank = [&](int i) {
        return Trimmed(menuItems[static_cast<std::size_t>(i)].line).empty();
    };

    if (highlightedIndex != lastHighlighted) {
        if (highlightedIndex != -1 && highlightedIndex < count && highlightedIndex >= 0) {
            if (OnHighlightIndex) {
                OnHighlightIndex(highlightedIndex);
            }
            if (highlightedIndex > lastHighlighted) {
                while (highlightedIndex < count - 1 && blank(highlightedIndex)) {
                    ++highlightedIndex;
                }
            } else {
                while (highlightedIndex > 0 && blank(highlightedIndex)) {
                    --highlightedIndex;
                }
            }
        } else if (highlightedIndex == -1 && OnHighlightIndex) {
            OnHighlightIndex(-1);
        }
        lastHighlighted = highlightedIndex;
    }

    if (selectedIndex != lastSelected) {
        if (OnUpdateMenu) {
            OnUpdateMenu();
        }
        // Good for one change: the next change of the choice uses the flag up, even when that
        // change only clears the selection.
        if (ignoreConfirmSound) {
            ignoreConfirmSound = false;
        } else if (!confirmSound.empty() && selectedIndex != -1) {
            PlayEffect(confirmSound);
        }
        // Stored before the tags run. A tag or callback that leads back into UpdateMenu would
        // otherwise take the same choice for a new one and run its tags again.
        lastSelected = selectedIndex;
        if (selectedIndex >= 0 && selectedIndex < maxIndex && selectedIndex < count) {
            // Copied: the line's tags and the owner may replace the whole text.
            const TextMenuItem chosen = menuItems[static_cast<std::size_t>(selectedIndex)];
            RunTags(tags, chosen.line, true, nullptr);
            if (OnSelection) {
                // The choice is forgotten at the end of the frame, so the same line can be chosen
                // again and will count as a change.
                if (chosen.reselectable) {
                    highlightedIndex = -1;
                    ClearSelection();
                }
                // Called through a copy, because the callback may call SetMenuText, which replaces
                // OnSelection while it is still running.
                const auto callback = OnSelection;
                callback(chosen.line);
            }
        }
    }
    // The tags or the callback may have emptied the menu. They may also have changed its length,
    // so the lines are counted anew below and `count` is not used for drawing.
    if (menuItems.empty()) {
        return;
    }

    std::string composed;
    const int lines = static_cast<int>(menuItems.size());
    for (int i = 0; i < lines; ++i) {
        const TextMenuItem& item = menuItems[static_cast<std::size_t>(i)];
        const std::string visible = VisibleText(item.line);
        std::string entry = item.noClick || item.label
                                ? prepend + visible
                                : "<click=" + std::to_string(i) + ">" + prepend + visible + "</click>";
        // The highlight colour wins on a line that is both highlighted and selected, and the
        // selected colour waits until the entry delay is over.
        if (i == highlightedIndex && highlight) {
            entry = BuildColorTag(entry, highlightColor);
        } else if (i == selectedIndex && NoDelay() && !noSelection) {
            entry = BuildColorTag(entry, selectedColor);
        }
        composed += entry;
        // Added after the colour tag has been closed, so a field does not take on the colour of
        // its line.
        if (item.field) {
            composed += item.field->Print();
        }
        if (i + 1 < lines) {
            composed += horizontal ? " " : "\n<split>";
        }
    }

    TazzleText* text = textObject.Get();
    if (text == nullptr) {
        return;
    }
    text->SetText(LanguageManager::Check(composed));

    // A redraw rebuilds the regions, so the callbacks are set again after each SetText. They hold
    // a Ref because the text object can be separate from the menu and outlive it.
    engine::Ref<TextMenu> self(this);
    for (const auto& region : text->textColliders) {
        if (!region) {
            continue;
        }
        const auto named = text->TextColliderDictionary.find(region->name);
        // A region that the dictionary holds under its own name is not treated as a menu line and
        // gets none of the callbacks below.
        if (named != text->TextColliderDictionary.end() && named->second == region) {
            continue;
        }
        CursorCollider* area = region->cursorCollider.Get();
        if (area == nullptr) {
            continue;
        }
        area->OnMouseEnter = [self](engine::Object& pointed) {
            if (self) {
                self->OnCCMouseEnter(pointed, true);
            }
        };
        area->OnMouseOver = [self](engine::Object& pointed) {
            if (self) {
                self->OnCCMouseOver(pointed);
            }
        };
        area->OnMouseExit = [self](engine::Object& pointed) {
            if (self) {
                self->OnCCMouseExit(pointed);
            }
        };
        area->OnMouseClick = [self](engine::Object& pointed) {
            if (self) {
                self->OnCCMouseClick(pointed);
            }
        };
    }
    for (const TextMenuItem& item : menuItems) {
        if (item.field) {
            item.field->EnableTextColliders(*text);
        }
    }
}

void TextMenu::RefreshRegions() {
    TazzleText* text = textObject.Get();
    if (text == nullptr) {
        return;
    }
    // Copied: a refresh may redraw the menu, which rebuilds the regions. The copy goes into storage
    // kept from call to call, so that the check every frame allocates nothing; a call made from
    // inside another (a redraw) copies into its own.
    thread_local std::vector<std::shared_ptr<TazzleText::TextCollider>> kept;
    thread_local bool keptInUse = false;
    std::vector<std::shared_ptr<TazzleText::TextCollider>> own;
    const bool outer = !keptInUse;
    std::vector<std::shared_ptr<TazzleText::TextCollider>>& regions = outer ? kept : own;
    regions.assign(text->textColliders.begin(), text->textColliders.end());
    keptInUse = true;
    for (const auto& region : regions) {
        if (CursorCollider* area = region ? region->cursorCollider.Get() : nullptr) {
            area->Refresh();
        }
    }
    if (outer) {
        // Lets go of the regions but keeps the storage, so replaced regions are not held until the
        // next frame.
        regions.clear();
        keptInUse = false;
    }
}

// ---- Menu ------------------------------------------------------------------------------------------------

void TextMenu::SetInputEnabled(bool value) {
    if (value) {
        // With both indices equal, UpdateMenu sees no new choice: getting the input back does not
        // run a line.
        selectedIndex = lastSelected;
        UpdateMenu();
    } else if (NoDelay()) {
        UpdateMenu();
    } else if (!delayingSelection && GetObject().ActiveInHierarchy()) {
        // Passing false leaves delayingSelection unset, so a SetMenuText that comes during the
        // wait replaces this routine instead of relying on it.
        delayRoutine = StartRoutine(DelaySelection(false));
    }
    Menu::SetInputEnabled(value);
}

// Asks for both BACK flags on top of the base's, because KeyInput answers them with onExit.
InputFlag TextMenu::InputFlags() const {
    return Menu::InputFlags() | InputFlag::BACK | InputFlag::BACK_NO_KB;
}

void TextMenu::HandleInput(const InputEvent& inputEvent) {
    if (!GetObject().ActiveInHierarchy() || !InputEnabled() || MenuManager::ActiveMenu() != this ||
        !NoDelay() || menuItems.empty()) {
        return;
    }
    // No line has the index -2, and it differs from the -1 of no highlight, so the first pass
    // cannot be taken for a repeat. The current highlight goes along as the line to fall back on.
    KeyInput(inputEvent, -2, highlightedIndex);
}

void TextMenu::KeyInput(const InputEvent& inputEvent, int repeatFrom, int entryHighlight) {
    // An onExit without a "<" holds no tag and is passed over. BACK does not end the handling: the
    // rest of the event is still worked through below.
    if ((inputEvent.HasFlag(InputFlag::BACK) || inputEvent.HasFlag(InputFlag::BACK_NO_KB)) &&
        onExit.find('<') != std::string::npos) {
        RunTags(tags, onExit, false, nullptr);
    }
    // The onExit tags may have emptied the menu, and the wrap below divides by maxIndex.
    if (maxIndex == 0) {
        return;
    }
    highlight = true;
    const int count = static_cast<int>(menuItems.size());
    // Only the menu's own axis moves the highlight. The other two directions are left to the
    // line's actions and to the menu links.
    const InputFlag back = horizontal ? InputFlag::LEFT : InputFlag::UP;
    const InputFlag forward = horizontal ? InputFlag::RIGHT : InputFlag::DOWN;

    int index = highlightedIndex;
    bool move = false;
    if (inputEvent.HasFlag(back)) {
        --index;
        // Labels are stepped over, which can take the index to -1 or to the line count; the wrap
        // or clamp brings it back into range.
        while (index >= 0 && IsLabel(index)) {
            --index;
        }
        move = true;
    }
    if (inputEvent.HasFlag(forward)) {
        ++index;
        while (index < count && IsLabel(index)) {
            ++index;
        }
        move = true;
    }
    // The remainder keeps the sign of the dividend, as the index arithmetic always has.
    const int target = wrap ? (index + maxIndex) % maxIndex : std::clamp(index, 0, maxIndex - 1);

    bool actionRan = false;
    // In a menu of four, a step back from 0 gives index -1 and target 3 with wrap, or 0 without; a
    // step forward from 3 gives index 4 and target 0 or 3. A target that differs from the index
    // thus marks the edge.
    if (target == index && move) {
        highlightedIndex = index;
    } else {
        // No step, or a wrap or a clamp: the line answers the event with its own actions.
        highlightedIndex = target;
        // An action may move the highlight or redraw the menu. Both values are put back after the
        // actions, so that UpdateMenu compares with the state before the event.
        const int rememberedHighlight = highlightedIndex;
        const int rememberedLast = lastHighlighted;
        if (target >= 0 && target < count) {
            // A copy, because an action may replace the whole text and with it the item whose
            // function is running.
            const TextMenuItem item = menuItems[static_cast<std::size_t>(target)];
            const std::pair<InputFlag, const std::function<void()>*> actions[] = {
                {InputFlag::RIGHT, &item.OnRight},
                {InputFlag::LEFT, &item.OnLeft},
                {InputFlag::UP, &item.OnUp},
                {InputFlag::DOWN, &item.OnDown},
                {InputFlag::SELECT, &item.OnSelect}};
            for (const auto& [flag, action] : actions) {
                if (inputEvent.HasFlag(flag) && *action) {
                    (*action)();
                    actionRan = true;
                }
            }
        }
        if (highlightedIndex != rememberedHighlight || lastHighlighted != rememberedLast) {
            if (OnHighlightIndex) {
                OnHighlightIndex(rememberedHighlight);
            }
        }
        highlightedIndex = rememberedHighlight;
        lastHighlighted = rememberedLast;
        // From here `move` means that a wrap reached another line. A clamp at the edge is no move,
        // and unless an action ran, the event goes on to the menu links.
        move = wrap && target != lastHighlighted;
        if (!move && !actionRan) {
            if (CheckMenuLinks(inputEvent) && noSelection) {
                highlightedIndex = -1;
                UpdateMenu();
                return;
            }
        }
    }

    if (IsLabel(highlightedIndex)) {
        if (repeatFrom != highlightedIndex) {
            // A wrap or clamp onto a label continues past it.
            KeyInput(inputEvent, highlightedIndex, entryHighlight);
            return;
        }
        // Stuck on a label at the edge of a menu without wrap: back to the line it came from.
        highlightedIndex = entryHighlight;
    }

    // With selectOnDpad a step under directional navigation also chooses the line, and UpdateMenu
    // plays confirmSound for that.
    if (move && !actionRan && !toggleSound.empty() && !selectOnDpad) {
        PlayEffect(toggleSound);
    }
    if (highlightedIndex >= 0 && highlightedIndex < count &&
        (inputEvent.HasFlag(InputFlag::SELECT) || (DPad() && selectOnDpad))) {
        selectedIndex = highlightedIndex;
        // UpdateMenu sees no change when the line is already the chosen one. Clearing the
        // selection at the end of the frame makes the next SELECT on it count.
        if (menuItems[static_cast<std::size_t>(highlightedIndex)].reselectable &&
            highlightedIndex == lastSelected) {
            ClearSelection();
        }
        // In such a menu a choice lasts for one frame: UpdateMenu below still runs it, and then it
        // is cleared.
        if (noSelection) {
            ClearSelection();
        }
    }
    UpdateMenu();
}

bool TextMenu::CheckMenuLinks(const InputEvent& inputEvent) {
    const bool moved = Menu::CheckMenuLinks(inputEvent);
    // The focus has gone to another menu, so this one gives up its highlight and tells its owner
    // at once; the redraw is left to the caller.
    if (moved) {
        highlightedIndex = -1;
        if (OnHighlightIndex) {
            OnHighlightIndex(-1);
        }
    }
    return moved;
}

void TextMenu::OnPush() {
    if (!menuItems.empty()) {
        // With both at -1, the line set below counts as new in UpdateMenu even if it is the one
        // that was highlighted before.
        lastHighlighted = highlightedIndex = -1;
        if (DPad() || !noHighlightForMouse) {
            highlightedIndex = lastSelected != -1 && reselectOnPush ? lastSelected : 0;
            UpdateMenu();
            lastHighlighted = highlightedIndex;
            if (OnHighlightIndex) {
                OnHighlightIndex(highlightedIndex);
            }
            if (DPad() && selectOnDpad) {
                // Setting both marks the line as selected without making it a new choice: a later
                // UpdateMenu neither runs its tags nor plays the confirm sound for it.
                selectedIndex = lastSelected = highlightedIndex;
                if (highlightedIndex >= 0 && highlightedIndex < static_cast<int>(menuItems.size()) &&
                    menuItems[static_cast<std::size_t>(highlightedIndex)].reselectable) {
                    ClearSelection();
                }
                if (noSelection) {
                    ClearSelection();
                }
            }
        }
    }
    Menu::OnPush();
}

void TextMenu::OnPop() {
    if (!shouldDestroy && !IsDestroyed()) {
        // Because both are set, UpdateMenu sees no change of highlight and does not call
        // OnHighlightIndex; the highlighter is therefore switched off directly.
        lastHighlighted = highlightedIndex = -1;
        if (auto* highlighter = GetObject().GetComponent<TextMenuHighlighter>()) {
            highlighter->DisableAll();
        }
        UpdateMenu();
    }
    Menu::OnPop();
}

// ---- Pointer ---------------------------------------------------------------------------------------------

bool TextMenu::PointerOpen() const {
    // alwaysMouseEnabled opens the menu to the pointer without focus or link, but DisableOnPause
    // still closes it during a pause.
    if (!InputEnabled() && !HasEnabledLink() && !alwaysMouseEnabled) {
        return false;
    }
    return !(DisableOnPause && Paused());
}

void TextMenu::OnCCMouseEnter(const engine::Object& pointed, bool playSound) {
    OnLineMouseEnter(LineOf(pointed), playSound);
}

void TextMenu::OnLineMouseEnter(int line, bool playSound) {
    if (!PointerOpen() || !NoDelay() || LeavesPointerToTop(*this)) {
        return;
    }
    if (!InputEnabled()) {
        // Forgetting the last line makes entering that same line count as a change, and so the
        // menu gets its input enabled below.
        lastHighlighted = -1;
    }
    highlightedIndex = line;
    if (highlightedIndex != lastHighlighted) {
        if (playSound) {
            PlayEffect(toggleSound);
        }
        // Enabling the input also redraws, and UpdateMenu then records the highlighted line, so
        // that an over event on it finds nothing new.
        SetInputEnabled(true);
    }
    if (OnHighlightIndex) {
        OnHighlightIndex(highlightedIndex);
    }
}

void TextMenu::OnCCMouseOver(const engine::Object& pointed) {
    OnLineMouseOver(LineOf(pointed));
}

void TextMenu::OnLineMouseOver(int line) {
    // The entry delay holds hovering too: a pointer resting on a line while it runs highlights
    // nothing, and the first check after it ends takes the line.
    if (!PointerOpen() || !NoDelay() || LeavesPointerToTop(*this)) {
        return;
    }
    highlightedIndex = line;
    // Unlike entering, hovering plays no sound; the owner still hears of a new line through
    // UpdateMenu.
    if (highlightedIndex != lastHighlighted) {
        SetInputEnabled(true);
    }
}

void TextMenu::OnCCMouseExit(const engine::Object&) {
    // Leaving does not ask whether the top menu covers this one, so a line highlighted earlier can
    // still lose its highlight once a screen lies over it.
    if (!PointerOpen() || !NoDelay()) {
        return;
    }
    highlightedIndex = -1;
    if (HasEnabledLink()) {
        // A dominant menu keeps the focus when the pointer leaves it: the linked menus lose their
        // input and this one is pushed. Otherwise it gives up its own input and the linked menus
        // stay as they are.
        if (dominantLink) {
            for (const MenuLink& link : *linkages) {
                if (Menu* other = link.Target()) {
                    other->SetInputEnabled(false);
                }
            }
            MenuManager::PushMenu(this);
        } else {
            SetInputEnabled(false);
        }
    }
    UpdateMenu();
    if (OnHighlightIndex) {
        OnHighlightIndex(-1);
    }
}

void TextMenu::OnCCMouseClick(const engine::Object&) {
    // A menu that hovering enabled beside the top menu is still not the top: where the top menu lies
    // over it, the tap is the top menu's.
    if (!NoDelay() || (DisableOnPause && Paused()) || LeavesPointerToTop(*this)) {
        return;
    }
    // The chosen line's tags may load screens: no other input reaches the menus meanwhile.
    const bool wasBlocked = InputManager::Blocked();
    InputManager::SetBlocked(true);
    if (InputEnabled() || HasEnabledLink()) {
        // The click takes the line that hovering has highlighted and does not look at the pointed
        // object. With nothing highlighted this is -1, and no line runs.
        selectedIndex = highlightedIndex;
        if (selectedIndex >= 0 && selectedIndex < static_cast<int>(menuItems.size())) {
            if (menuItems[static_cast<std::size_t>(selectedIndex)].reselectable &&
                selectedIndex == lastSelected) {
                ClearSelection();
            }
            if (noSelection) {
                ClearSelection();
            }
        }
        UpdateMenu();
    }
    // Restores the former state instead of clearing it, so a block that was set before the click
    // stays in force.
    InputManager::SetBlocked(wasBlocked);
}

// ---- Routines --------------------------------------------------------------------------------------------

void TextMenu::ClearSelection() {
    // On an inactive object no routine is started, and the selection stays as it is.
    if (GetObject().ActiveInHierarchy()) {
        StartRoutine(ClearSelectedNextFrameRoutine());
    }
}

engine::Routine TextMenu::ClearSelectedNextFrameRoutine() {
    // Callers set selectedIndex and call UpdateMenu after asking for the clear. Waiting until the
    // end of the frame lets that call run the chosen line first.
    co_await engine::EndOfFrame();
    // selectedIndex and lastSelected change together, so the redraw takes this for no new choice
    // and OnUpdateMenu is not called.
    lastSelected = selectedIndex = highlightedIndex = -1;
    UpdateMenu();
}

engine::Routine TextMenu::DelaySelection(bool stopOtherDelays) {
    // True announces to SetMenuText that this wait will also serve a text set in the meantime.
    delayingSelection = stopOtherDelays;
    // The lines are drawn at once, but none is highlighted while the menu does not take input yet.
    highlightedIndex = -1;
    UpdateMenu();
    if (OnHighlightIndex) {
        OnHighlightIndex(-1);
    }
    co_await engine::Seconds(DELAY_INPUT);
    highlightedIndex = noInitialSelection ? -1 : 0;
    lastHighlighted = highlightedIndex;
    if (highlightedIndex != -1 && !menuItems.empty()) {
        SkipLabelsDown();
    }
    // Lets a pointer that rests on a line take the highlight before the owner is told of one
    // below.
    RefreshRegions();
    UpdateMenu();
    // Runs wait for this line to see a menu's lines as the player can first use them; the first
    // line's words (without its commands) tell one menu's text from the next.
    std::string firstLine = menuItems.empty() ? std::string() : VisibleText(menuItems.front().line);
    // Without a "<", find gives npos and min keeps the whole line; "Play<quit>" is cut to "Play".
    firstLine.resize(std::min(firstLine.size(), firstLine.find('<')));
    engine::Log("--- text menu " + GetObject().Name() + " takes input" + (firstLine.empty() ? "" : ": ") +
                firstLine);
    if (!DPad() && noHighlightForMouse) {
        // Cleared here too: a flag left set would make every later text within a delay wait for
        // a routine that no longer runs.
        delayingSelection = false;
        co_return;
    }
    if (!noInitialSelection && highlightedIndex == -1) {
        highlightedIndex = 0;
    }
    // Stored first, so the last UpdateMenu sees no change; the direct call below tells the owner,
    // even if the line is the same as before the delay.
    lastHighlighted = highlightedIndex;
    if (OnHighlightIndex) {
        OnHighlightIndex(highlightedIndex);
    }
    UpdateMenu();
    delayingSelection = false;
}

// ---- Tag handlers ----------------------------------------------------------------------------------------

void TextMenu::GoToMainMenu() {
    Installed<MenuDirector>::Get().FadeToMainMenu();
}

void TextMenu::UnPause() {
    Installed<MenuDirector>::Get().UnpauseGame();
}

// The slot comes from Memory, not from the tag's parameter, which is not looked at.
void TextMenu::LoadSaveFile(const TagCheckResult&) {
    engine::Log("--- LOAD FROM SLOT: " + std::to_string(Memory::SaveSlot()));
    Installed<MenuDirector>::Get().LoadGame(SaveSlotType::STANDARD, Memory::SaveSlot());
}

void TextMenu::LoadAuto() {
    Installed<MenuDirector>::Get().LoadGame(SaveSlotType::AUTO, 0);
}

// Takes effect at the end of the frame, after the UpdateMenu that is running this tag has
// finished.
void TextMenu::Deselect() {
    ClearSelection();
}

void TextMenu::Quit() {
    engine::Platform::Quit();
}

void TextMenu::AdvanceLanguage() {
    LanguageManager::AdvanceLanguage();
}

void TextMenu::Reselect() {
    if (setupItem != nullptr) {
        setupItem->reselectable = true;
    }
}

// A label is drawn without a click region, and the keys step over it.
void TextMenu::SetLabel(const TagCheckResult&) {
    if (setupItem != nullptr) {
        setupItem->label = true;
    }
}

// Unlike a label, such a line can still be reached and chosen with the keys; it only lacks the
// click region.
void TextMenu::NoClick() {
    if (setupItem != nullptr) {
        setupItem->noClick = true;
    }
}

void TextMenu::PrintVariable(const TagCheckResult& result) {
    if (setupItem == nullptr) {
        return;
    }
    const TagFieldResult fields = result.Fields();
    const std::string name = fields.Components.empty() ? std::string() : fields.Components.front();
    const std::string value = Utils::StripQuotes(Memory::Get(name, Memory::UNDEFINED_STRING).Text());
    // Every line built so far, the current one included, shows the value in place of the token.
    // The plain texts take it too, so that they stay free of the tags already stripped.
    const std::size_t current = static_cast<std::size_t>(setupItem - menuItems.data());
    for (std::size_t i = 0; i <= current && i < menuItems.size(); ++i) {
        ReplaceFirstIn(menuItems[i].line, result.TagString, value);
        ReplaceFirstIn(menuItems[i].plaintext, result.TagString, value);
    }
}

} // namespace game
