// Utils::InvokeToTarget: turns a handler name from a tag row or a menu object into a call.
#include "src/state/HandlerDispatch.h"
#include "src/state/Utils.h"

#include "engine/platform/Log.h"

#include <array>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace game {
namespace {

// A name's position here is its case number, from "AddColor" as 0 to "Split" as 8. The declared
// size must match the list: a larger one would add empty names at the end.
constexpr std::array<std::string_view, 9> TazzleTextNames = {
    "AddColor",        "PopColor",         "AddTextCollider",
    "EndTextCollider", "SetLightbarColor", "RevertLightbarColor",
    "AddKerning",      "PopKerning",       "Split",
};

constexpr std::array<std::string_view, 17> TextMenuNames = {
    "GoToMainMenu",    "UnPause",   "LoadSaveFile", "LoadAuto", "Deselect",      "Quit",
    "AdvanceLanguage", "LeftRight", "Select",       "Reselect", "UpDown",        "AddField",
    "AddToggle",       "AddSlider", "SetLabel",     "NoClick",  "PrintVariable",
};

constexpr std::array<std::string_view, 17> SetTagNames = {
    "LoadDialog",
    "SetVariable",
    "LoadSet",
    "Continue",
    "NewGame",
    "ShowObject",
    "HideObject",
    "RefreshSetMenu",
    "Scroll",
    "SetScrollValues",
    "AdvanceAct",
    "PlayMusic",
    "SendMessageToTarget",
    "CheckVariableForTags",
    "ProfileBox",
    "PlayAnimation",
    "Warp",
};

// Case numbers are local to a table: "LoadSet" is 29 here but 2 in SetTagNames, so a number means
// something only together with its table.
constexpr std::array<std::string_view, 82> TypewriterNames = {
    "AddTextTag",
    "SetVariable",
    "SetTextTag",
    "SetColor",
    "SendMessageToTarget",
    "ProfileBox",
    "PlayAnimation",
    "StopAnimation",
    "PlaySound",
    "StopSound",
    "PlayMusic",
    "StopMusic",
    "PlayVO",
    "StopVO",
    "EnableVO",
    "DisableVO",
    "EnableVODelay",
    "DisableVODelay",
    "EnableTalkBits",
    "DisableTalkBits",
    "EnableBleepBloops",
    "DisableBleepBloops",
    "End",
    "ShowObject",
    "HideObject",
    "RefreshSetMenu",
    "EndDialog",
    "EndMenu",
    "GoToNodeOrDialog",
    "LoadSet",
    "PrintVariable",
    "EnableTalk",
    "DisableTalk",
    "GoToMainMenu",
    "GoToSplashIntro",
    "SelectionMenu",
    "SetMenuText",
    "Scroll",
    "Keyboard",
    "JPKeyboard",
    "AdvanceAct",
    "PopulateDrinks",
    "AddInventory",
    "RemoveInventory",
    "ReplaceInventory",
    "Move",
    "ChasePuzzle",
    "MaintenancePuzzle",
    "Maze",
    "Glyph",
    "SetDrink",
    "DrinkDrink",
    "AddDrink",
    "CycleDrinks",
    "Shake",
    "Rumble",
    "Cap",
    "Upper",
    "UpperStop",
    "Lower",
    "LowerStop",
    "LockState",
    "UnlockState",
    "ResetLockedMemory",
    "MusicTuner",
    "SFXTuner",
    "ZapGrid",
    "Callback",
    "AddTarget",
    "PreloadFile",
    "Doors",
    "RunCutscene",
    "RemoveQuotes",
    "AddQuotes",
    "GameOver",
    "RichPresence",
    "Quit",
    "ReportAch",
    "BlockInput",
    "UnblockInput",
    "Save",
    "SaveAuto",
};

// Typewriter names that run another operation of the class.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> TypewriterAliases = {{
    {"Keyboard", "JPKeyboard"},
    {"EnableBleepBloops", "EnableTalkBits"},
    {"DisableBleepBloops", "DisableTalkBits"},
}};

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// One fixed table: the names in case order, the name look-up, the class bound to it and its handlers.
struct FixedTableState {
    // A view, not a copy; the arrays it is built from are constants that last for the whole run,
    // as do the literals used as keys in cases.
    std::span<const std::string_view> names;
    std::unordered_map<std::string_view, int, NameHash, std::equal_to<>> cases;
    std::vector<int> target; // case number whose operation a case runs (itself, or an alias target)
    // Empty until the first successful BindHandler; from then on the table belongs to that one
    // class.
    std::optional<std::type_index> type;
    // Indexed by case number; an empty entry means that nothing is bound there.
    std::vector<HandlerDispatch::Handler> handlers;

    explicit FixedTableState(std::span<const std::string_view> list) : names(list) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // A name listed twice would keep its first number, while target still gets an entry
            // for each position, so the indexes stay aligned.
            cases.emplace(names[i], static_cast<int>(i));
            target.push_back(static_cast<int>(i));
        }
        // Bound hands out pointers into this vector, so its size must not change after
        // construction.
        handlers.resize(names.size());
    }
};

FixedTableState MakeState(FixedTable table) {
    switch (table) {
    case FixedTable::TazzleText:
        return FixedTableState(TazzleTextNames);
    case FixedTable::TextMenu:
        return FixedTableState(TextMenuNames);
    case FixedTable::SetTag:
        return FixedTableState(SetTagNames);
    case FixedTable::Typewriter:
        break;
    }
    FixedTableState state(TypewriterNames);
    for (const auto& [alias, runs] : TypewriterAliases) {
        // Redirects an alias to the case it runs: "Keyboard" is case 38 and its target becomes 39,
        // "JPKeyboard". Both names must be in TypewriterNames or at() raises. Bound follows one
        // step only, so an alias must not point at another alias.
        state.target[static_cast<std::size_t>(state.cases.at(alias))] = state.cases.at(runs);
    }
    return state;
}

// The four tables, each built the first time it is used and kept for the run.
FixedTableState& State(FixedTable table) {
    // The first call builds all four tables, whichever is asked for. As function-local statics
    // they are ready even when a static initialiser in another source file makes that call.
    static FixedTableState tazzleText = MakeState(FixedTable::TazzleText);
    static FixedTableState textMenu = MakeState(FixedTable::TextMenu);
    static FixedTableState setTag = MakeState(FixedTable::SetTag);
    static FixedTableState typewriter = MakeState(FixedTable::Typewriter);
    switch (table) {
    case FixedTable::TazzleText:
        return tazzleText;
    case FixedTable::TextMenu:
        return textMenu;
    case FixedTable::SetTag:
        return setTag;
    case FixedTable::Typewriter:
        break;
    }
    return typewriter;
}

// TableOf and ResetBindingsForTests walk this list, so a table left out would never be matched to
// a target or reset.
constexpr std::array<FixedTable, 4> AllTables = {FixedTable::TazzleText, FixedTable::TextMenu,
                                                 FixedTable::SetTag, FixedTable::Typewriter};

// The registry call now running: its target and the tag result it may collect. A null target means
// there is none.
struct InFlight {
    const engine::Component* target = nullptr;
    const TagCheckResult* result = nullptr;
};

InFlight& CurrentInFlight() {
    static InFlight inFlight;
    return inFlight;
}

} // namespace

std::span<const std::string_view> HandlerDispatch::Names(FixedTable table) {
    return State(table).names;
}

// Gives the name's own number even for an alias, so "Keyboard" answers 38; the redirect to 39
// happens in Bound.
std::optional<int> HandlerDispatch::CaseOf(FixedTable table, std::string_view name) {
    const FixedTableState& state = State(table);
    const auto found = state.cases.find(name);
    if (found == state.cases.end()) {
        return std::nullopt;
    }
    return found->second;
}

// All checks come before the first write, so a refused binding leaves the table as it was. Binding
// the same name again for the same class replaces its handler.
bool HandlerDispatch::BindHandler(FixedTable table, std::type_index type, std::string_view name,
                                  Handler handler) {
    FixedTableState& state = State(table);
    const auto found = state.cases.find(name);
    if (found == state.cases.end()) {
        engine::LogError("--- handler " + std::string(name) + " is not a name of its fixed table");
        return false;
    }
    const auto index = static_cast<std::size_t>(found->second);
    // An alias has a target other than itself (38 against 39 for "Keyboard"). A handler stored in
    // its own slot would never be reached, so only the name it runs can be bound.
    if (state.target[index] != found->second) {
        engine::LogError("--- handler " + std::string(name) + " runs another operation and cannot be bound");
        return false;
    }
    // TableOf identifies a table by a single type, so a second class cannot share it.
    if (state.type && *state.type != type) {
        engine::LogError("--- handler " + std::string(name) + " bound for a second class on one fixed table");
        return false;
    }
    state.type = type;
    state.handlers[index] = std::move(handler);
    return true;
}

// Compares exact types, so a class derived from a bound one does not count as its table's owner.
// Before its first binding a class has no table, and its names go to the registry. Had a class
// bound handlers in two tables, the first in AllTables would win.
std::optional<FixedTable> HandlerDispatch::TableOf(const engine::Component& target) {
    const std::type_index type(typeid(target));
    for (FixedTable table : AllTables) {
        const FixedTableState& state = State(table);
        if (state.type && *state.type == type) {
            return table;
        }
    }
    return std::nullopt;
}

const HandlerDispatch::Handler* HandlerDispatch::Bound(FixedTable table, int caseNumber) {
    FixedTableState& state = State(table);
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (caseNumber < 0 || static_cast<std::size_t>(caseNumber) >= state.target.size()) {
        return nullptr;
    }
    // Goes through target so that an alias finds the handler of the operation it runs.
    const HandlerDispatch::Handler& handler =
        state.handlers[static_cast<std::size_t>(state.target[caseNumber])];
    return handler ? &handler : nullptr;
}

void HandlerDispatch::ResetBindingsForTests() {
    for (FixedTable table : AllTables) {
        FixedTableState& state = State(table);
        // Forgetting the type as well as the handlers lets another class bind to the table; names,
        // case numbers and alias targets stay.
        state.type.reset();
        for (Handler& handler : state.handlers) {
            handler = nullptr;
        }
    }
}

namespace detail {

// Hands over the result once: a match clears the slot, so a second call during the same operation
// gets null. A call for another target leaves the slot untouched for its owner.
const TagCheckResult* TakeTagResultInFlight(const engine::Component& target) {
    InFlight& inFlight = CurrentInFlight();
    if (inFlight.target != &target) {
        return nullptr;
    }
    const TagCheckResult* result = inFlight.result;
    inFlight = InFlight{};
    return result;
}

// The initialisers save the slot before the body overwrites it, so dispatches can nest.
TagResultScope::TagResultScope(const engine::Component& target, const TagCheckResult* result)
    : previousTarget(CurrentInFlight().target), previousResult(CurrentInFlight().result) {
    CurrentInFlight() = InFlight{&target, result};
}

TagResultScope::~TagResultScope() {
    // Runs also when the operation raises. If an operation on A dispatches to B, A's entry returns
    // once B is done; if A had already taken its result, the cleared slot returns instead.
    CurrentInFlight() = InFlight{previousTarget, previousResult};
}

} // namespace detail

// Tries the fixed table of the target's class first, then the class's registry. The return value
// does not tell whether anything ran: apart from an empty name, which gives null, it is the
// caller's own tag result.
const TagCheckResult* Utils::InvokeToTarget(std::string_view name, engine::Component& target,
                                            const InvokeArguments& arguments, BindingFlags flags) {
    if (name.empty()) {
        return nullptr;
    }
    const TagCheckResult* tagResult = arguments.tagResult;

    // The four busiest owners: a name of their table runs its bound handler, or nothing until the
    // class has bound it. Their handlers are public and reachable from nowhere else.
    if (const std::optional<FixedTable> table = HandlerDispatch::TableOf(target)) {
        // A name outside the fixed table falls through to the registry, but one inside it ends
        // here even when unbound.
        if (const std::optional<int> caseNumber = HandlerDispatch::CaseOf(*table, name)) {
            if (const HandlerDispatch::Handler* handler = HandlerDispatch::Bound(*table, *caseNumber)) {
                (*handler)(target, tagResult);
            }
            return tagResult;
        }
    }

    // Every other name: an operation of the class's registry with the visibility the caller asks for.
    // Tag tables ask for non-public operations, so no public operation is ever reachable from tag text.
    const engine::MessageTable* registry = target.GetMessageTable();
    // Any flags value other than exactly Public selects the non-public operations.
    const engine::Visibility visibility =
        flags == BindingFlags::Public ? engine::Visibility::Public : engine::Visibility::NonPublic;
    // A target without a registry is treated like one whose registry lacks the name.
    const engine::MessageTable::Operation* operation = registry ? registry->Find(name, visibility) : nullptr;
    if (!operation) {
        return tagResult;
    }
    std::optional<std::string> text = arguments.text;
    // Text given by the caller wins over the tag's own; with neither, the operation receives an
    // empty optional.
    if (!text && tagResult) {
        text = tagResult->TagString;
    }
    // Operations get only the text as an argument, so the tag result waits in the slot for
    // TakeTagResultInFlight. The scope has to be a named local to last through the call below.
    detail::TagResultScope scope(target, tagResult);
    (*operation)(target, text);
    return tagResult;
}

} // namespace game
