// The line fields of the text menu: the pre-processing tags that attach them ("field", "toggle",
// "slider", "leftRight", "upDown", "select"), what they draw, and what a click or a key does to
// their variable.
#include "src/ui/TextMenuFields.h"

#include "src/input/InputManager.h"
#include "src/render/TazzleText.h"
#include "src/state/ArgumentError.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/Tag.h"
#include "src/state/TagCheckResult.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace game {
namespace {

// Loops of a step past a range end give up after this many turns; the clamp that follows keeps the
// value in range, so a huge stored value cannot stall the menu.
constexpr int MAX_WRAPS = 64;

// The variable as a number; a text that is no number is logged and gives nothing, so that the
// step stores nothing.
std::optional<float> ReadNumber(const std::string& variable, std::string_view tagName) {
    try {
        return Memory::Get(variable, Memory::UNDEFINED_STRING).ToFloat();
    } catch (const ArgumentError& error) {
        engine::LogWarning("--- " + std::string(tagName) + ": " + error.what());
        return std::nullopt;
    }
}

// The variable as a truth value (an undefined one is false), as ReadNumber.
std::optional<bool> ReadTruth(const std::string& variable, std::string_view tagName) {
    try {
        return Memory::Get(variable, false).ToBool();
    } catch (const ArgumentError& error) {
        engine::LogWarning("--- " + std::string(tagName) + ": " + error.what());
        return std::nullopt;
    }
}

// Whether the tag has every required key with a value; the first missing one is logged.
bool HasKeys(const TagFieldResult& fields, std::string_view tagName,
             std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        if (!fields.Has(key) || fields.Text(key).empty()) {
            engine::LogWarning("--- text menu: <" + std::string(tagName) + "> needs " + std::string(key) +
                               "=...; the line gets no " + std::string(tagName));
            return false;
        }
    }
    return true;
}

// "min,max" of a range key; nothing (logged) without a comma.
std::optional<std::pair<float, float>> ReadRange(const TagFieldResult& fields, std::string_view tagName) {
    const std::vector<std::string> parts = Tag::SplitParameters(fields.Text("range"));
    if (parts.size() != 2) {
        engine::LogWarning("--- text menu: <" + std::string(tagName) +
                           "> needs range=min,max, not range=" + fields.Text("range"));
        return std::nullopt;
    }
    return std::pair{InvariantNumber::ParseFloat(parts[0]).value_or(0.0f),
                     InvariantNumber::ParseFloat(parts[1]).value_or(0.0f)};
}

// The settings of a leftRight or upDown line, kept by its callbacks.
struct StepSettings {
    std::string variable;
    float increment = 0;
    bool loop = false;
    float max = 0;
    float min = 0;
    int rounding = 1;
    std::string updateTarget;
};

// Both edges are in the range: a stored value never leaves it.
float Clamped(float value, const StepSettings& step) {
    return std::clamp(value, step.min, step.max);
}

// Each region of a field stands for the field's line: pointing at it highlights that line.
void WireHover(CursorCollider& area, const engine::Ref<TextMenu>& menu, int line, bool playSound) {
    area.OnMouseEnter = [menu, line, playSound](engine::Object&) {
        if (TextMenu* parent = menu.Get()) {
            parent->OnLineMouseEnter(line, playSound);
        }
    };
    area.OnMouseOver = [menu, line](engine::Object&) {
        if (TextMenu* parent = menu.Get()) {
            parent->OnLineMouseOver(line);
        }
    };
    area.OnMouseExit = [menu](engine::Object& pointed) {
        if (TextMenu* parent = menu.Get()) {
            parent->OnCCMouseExit(pointed);
        }
    };
}

// While alive, input is blocked; on its end (also when the routine holding it is stopped with its
// menu) the block is as it was before.
class InputBlock {
public:
    InputBlock() : wasBlocked(InputManager::Blocked()) { InputManager::SetBlocked(true); }
    ~InputBlock() { InputManager::SetBlocked(wasBlocked); }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

private:
    bool wasBlocked;
};


// Stores a field's new value and logs it, so runs can wait for the menu to show the change.
template <typename Value>
void StoreField(const std::string& variable, Value value) {
    Memory::Set(variable, value);
    engine::Log("--- menu field " + variable + ": " + Memory::Get(variable, Memory::UNDEFINED_STRING).ToString());
}

} // namespace

// ---- Fields ----------------------------------------------------------------------------------------------

TextMenu::Field::Field(std::string variable, std::string target, int padding, TextMenu* parentMenu, int line)
    : variable(std::move(variable)), target(std::move(target)), padding(padding), parentMenu(parentMenu),
      line(line) {}

std::string TextMenu::Field::Print() {
    return Memory::Get(variable, Memory::UNDEFINED_STRING).Text();
}

std::string TextMenu::Toggle::Print() {
    bool on = false;
    try {
        on = Memory::Get(variable, false).ToBool();
    } catch (const ArgumentError& error) {
        // Drawn as off; said once, since the menu redraws often.
        if (!reportedBadValue) {
            engine::LogWarning(std::string("--- toggle: ") + error.what());
            reportedBadValue = true;
        }
    }
    return "<click=" + RegionName() + ",dict>" + std::string(on ? ON_GLYPH : OFF_GLYPH) + "</click>";
}

void TextMenu::Toggle::EnableTextColliders(TazzleText& textObject) {
    const auto found = textObject.TextColliderDictionary.find(RegionName());
    CursorCollider* area = found != textObject.TextColliderDictionary.end() && found->second
                               ? found->second->cursorCollider.Get()
                               : nullptr;
    if (area == nullptr) {
        return;
    }
    WireHover(*area, parentMenu, line, true);
    area->OnMouseClick = [menu = parentMenu, variable = variable, target = target](engine::Object&) {
        if (TextMenu* parent = menu.Get()) {
            parent->ClickToggle(variable, target);
        }
    };
}

TextMenu::Slider::Slider(float increment, float min, int segments, std::string segmentString,
                         std::string selected, bool invisible, bool radio, std::string closeColor,
                         std::string openColor, bool checkMemory)
    : min(min), increment(increment), segments(segments), invisible(invisible), radio(radio),
      segmentString(std::move(segmentString)), selected(std::move(selected)),
      openColorString(std::move(openColor)), closeColorString(std::move(closeColor)),
      checkMemory(checkMemory) {}

std::string TextMenu::Slider::Print() {
    if (segments < 0) {
        return "";
    }
    float value = 0;
    try {
        value = Memory::Get(variable, Memory::UNDEFINED_STRING).ToFloat();
    } catch (const ArgumentError& error) {
        if (!reportedBadValue) {
            engine::LogWarning(std::string("--- slider: ") + error.what());
            reportedBadValue = true;
        }
    }
    const int savedGames = checkMemory ? Memory::NumberOfSavedGames() : 0;
    // A stored segment value is read back through its text: equal within a sliver of a step.
    const float sameWithin = std::abs(increment) * 1e-4f;
    bool closed = false;
    std::string bar;
    for (int i = 0; i < RegionCount(); ++i) {
        const float segmentValue = ValueOf(i);
        if (radio && std::abs(value - segmentValue) <= sameWithin) {
            // Only a colour this bar opened is closed here: the text before the bar keeps its own.
            if (closed) {
                bar += "</color>";
            }
            closed = false;
        } else if (!closed && (radio || value < segmentValue - 0.1f * increment)) {
            bar += "<color=" + closeColorString + ">";
            closed = true;
        }
        std::string segmentText = segmentString;
        if (checkMemory && i < savedGames) {
            segmentText = selected;
        }
        const bool mark = i == 0 && invisible;
        if (mark) {
            bar += value != min ? "<color=255,0,0>" : "<color=0,0,0,0>";
        }
        const std::string region = "<click=" + RegionName(i) + ",dict>";
        if (closed || openColorString.empty()) {
            bar += region + segmentText + "</click>";
        } else {
            bar += "<color=" + openColorString + ">" + region + (checkMemory ? segmentText : selected) +
                   "</click></color>";
        }
        if (mark) {
            bar += "</color>";
        }
    }
    if (closed) {
        bar += "</color>";
    }
    return bar;
}

void TextMenu::Slider::EnableTextColliders(TazzleText& textObject) {
    for (int i = 0; i < RegionCount(); ++i) {
        const auto found = textObject.TextColliderDictionary.find(RegionName(i));
        CursorCollider* area = found != textObject.TextColliderDictionary.end() && found->second
                                   ? found->second->cursorCollider.Get()
                                   : nullptr;
        if (area == nullptr) {
            // The segments before it are wired; said once, since the menu redraws often.
            if (!reportedMissingRegion) {
                engine::LogWarning("--- slider: the text has no region " + RegionName(i));
                reportedMissingRegion = true;
            }
            continue;
        }
        if (padding != 0) {
            for (const auto& box : area->Colliders) {
                if (box) {
                    box->size.x += static_cast<float>(padding);
                }
            }
        }
        WireHover(*area, parentMenu, line, false);
        area->OnMouseClick = [menu = parentMenu, variable = variable, target = target,
                              value = ValueOf(i)](engine::Object&) {
            if (TextMenu* parent = menu.Get()) {
                parent->ClickSlider(variable, target, value);
            }
        };
    }
}

// ---- Clicks and notes -------------------------------------------------------------------------------------

void TextMenu::ClickToggle(const std::string& variable, const std::string& target) {
    // The gates of a line click: the entry delay, and a pause when the menu ignores it.
    if (!GetObject().ActiveInHierarchy() || !NoDelay() || (DisableOnPause && Paused())) {
        return;
    }
    const std::optional<bool> on = ReadTruth(variable, "toggle");
    if (!on) {
        return;
    }
    StoreField(variable, !*on);
    NotifyTarget(target);
    UpdateMenu();
    PlayEffect(confirmSound);
}

void TextMenu::ClickSlider(const std::string& variable, const std::string& target, float value) {
    if (!GetObject().ActiveInHierarchy() || !NoDelay() || (DisableOnPause && Paused())) {
        return;
    }
    StartRoutine(SliderClickRoutine(variable, target, value));
}

engine::Routine TextMenu::SliderClickRoutine(std::string variable, std::string target, float value) {
    // The menu cannot be stepped while the target rebuilds.
    const InputBlock block;
    StoreField(variable, value);
    if (!target.empty()) {
        NotifyTarget(target);
        co_await engine::Seconds(Slider::PAUSE_BEFORE_INPUT);
    }
    UpdateMenu();
    PlayEffect(confirmSound);
}

void TextMenu::NotifyTarget(const std::string& target) {
    if (target.empty()) {
        return;
    }
    engine::Object* object = GetScene().Find(target);
    if (object == nullptr) {
        engine::LogWarning("--- text menu: no scene object named " + target + " to tell UpdateVariables");
        return;
    }
    engine::SendMessage(*object, "UpdateVariables");
}

// ---- Pre-processing tags ----------------------------------------------------------------------------------

int TextMenu::SetupLine() const {
    return setupItem != nullptr ? static_cast<int>(setupItem - menuItems.data()) : 0;
}

namespace {

// A field of kind F on the tag's variable, target and padding; none (logged) without a variable.
template <class F>
std::shared_ptr<TextMenu::Field> MakeField(const TagCheckResult& result, std::string_view tagName,
                                           TextMenu& menu, int line) {
    const TagFieldResult fields = result.Fields();
    if (!HasKeys(fields, tagName, {"variable"})) {
        return nullptr;
    }
    return std::make_shared<F>(fields.Text("variable"), fields.Text("updateTarget"), fields.Int("padding", 0),
                               &menu, line);
}

} // namespace

void TextMenu::AddField(const TagCheckResult& result) {
    if (auto field = setupItem != nullptr ? MakeField<Field>(result, "field", *this, SetupLine()) : nullptr) {
        setupItem->field = std::move(field);
    }
}

void TextMenu::AddToggle(const TagCheckResult& result) {
    if (auto field =
            setupItem != nullptr ? MakeField<Toggle>(result, "toggle", *this, SetupLine()) : nullptr) {
        setupItem->field = std::move(field);
    }
}

void TextMenu::AddSlider(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (setupItem == nullptr ||
        !HasKeys(fields, "slider", {"variable", "increment", "min", "segments", "string"})) {
        return;
    }
    const std::string segment = fields.Text("string");
    auto slider = std::make_shared<Slider>(
        fields.Float("increment", 0), fields.Float("min", 0), fields.Int("segments", 0), segment,
        fields.Text("selected", segment), !fields.HasComponent("noInvisible"), fields.HasComponent("radio"),
        fields.Text("closeColor", "128,128,128"), fields.Text("openColor", ""),
        fields.HasComponent("checkMemory"));
    slider->variable = fields.Text("variable");
    slider->target = fields.Text("updateTarget");
    slider->padding = fields.Int("padding", 0);
    slider->parentMenu = engine::Ref<TextMenu>(this);
    slider->line = SetupLine();
    setupItem->field = std::move(slider);
}

namespace {

// The settings of a leftRight or upDown tag; nothing (logged) when a required key is missing or the
// range would make a looping step run on without end.
std::optional<StepSettings> ReadStep(const TagFieldResult& fields, std::string_view tagName, bool upDown) {
    if (!HasKeys(fields, tagName, {"variable", "range", "increment"})) {
        return std::nullopt;
    }
    const auto range = ReadRange(fields, tagName);
    if (!range) {
        return std::nullopt;
    }
    StepSettings step;
    step.variable = fields.Text("variable");
    step.increment = fields.Float("increment", 0);
    step.loop = fields.HasComponent("loop");
    step.min = range->first;
    step.max = range->second;
    step.updateTarget = fields.Text("updateTarget");
    // Up-down wraps by the range's width and snaps to the increment: both must be more than nothing.
    const bool refused = upDown ? !(step.max > step.min) || step.increment == 0 : step.min > step.max;
    if (refused) {
        engine::LogWarning("--- text menu: <" + std::string(tagName) + "> on " + step.variable +
                           (upDown
                                ? " needs a range whose max lies above its min and an increment other than 0"
                                : " needs a range whose min is not above its max") +
                           "; the line gets no " + std::string(tagName));
        return std::nullopt;
    }
    if (!upDown) {
        step.rounding = fields.Int("rounding", 1);
        if (step.rounding < 1) {
            engine::LogWarning("--- text menu: <leftRight> on " + step.variable + ": rounding=" +
                               fields.Text("rounding") + " is no whole number above 0; using 1");
            step.rounding = 1;
        }
    }
    return step;
}

} // namespace

void TextMenu::LeftRight(const TagCheckResult& result) {
    if (setupItem == nullptr) {
        return;
    }
    const std::optional<StepSettings> read = ReadStep(result.Fields(), "leftRight", false);
    if (!read) {
        return;
    }
    const StepSettings step = *read;
    const engine::Ref<TextMenu> menu(this);
    // Stores the stepped value on the rounding's grid, inside the range, and tells the target.
    auto store = [menu, step](float stepped, bool sound) {
        TextMenu* self = menu.Get();
        if (self == nullptr) {
            return;
        }
        if (sound) {
            PlayEffect(self->confirmSound);
        }
        const float rounding = static_cast<float>(step.rounding);
        const float snapped = std::trunc((stepped + 0.1f * step.increment) * rounding) / rounding;
        StoreField(step.variable, Clamped(snapped, step));
        self->NotifyTarget(step.updateTarget);
    };
    setupItem->OnRight = [step, store] {
        const std::optional<float> value = ReadNumber(step.variable, "leftRight");
        if (!value) {
            return;
        }
        float stepped = *value + step.increment;
        bool sound = true;
        if (step.loop) {
            if (stepped > step.max) {
                stepped = step.min;
            }
        } else if (stepped > step.max) {
            stepped = step.max;
            sound = false;
        } else if (stepped < step.min) {
            stepped = step.min;
            sound = false;
        }
        store(stepped, sound);
    };
    setupItem->OnLeft = [step, store] {
        const std::optional<float> value = ReadNumber(step.variable, "leftRight");
        if (!value) {
            return;
        }
        float stepped = *value - step.increment;
        bool sound = true;
        if (step.loop) {
            if (stepped < step.min) {
                stepped = step.max;
            }
        } else {
            if (stepped > step.max) {
                stepped = step.max;
            }
            if (stepped < step.min) {
                stepped = step.min;
                sound = false;
            }
        }
        store(stepped, sound);
    };
}

void TextMenu::UpDown(const TagCheckResult& result) {
    if (setupItem == nullptr) {
        return;
    }
    const std::optional<StepSettings> read = ReadStep(result.Fields(), "upDown", true);
    if (!read) {
        return;
    }
    const StepSettings step = *read;
    const engine::Ref<TextMenu> menu(this);
    // Snaps the stepped value down to the increment's grid, inside the range; silent.
    auto store = [menu, step](float stepped) {
        TextMenu* self = menu.Get();
        if (self == nullptr) {
            return;
        }
        const float snapped = step.increment * std::trunc(stepped / step.increment);
        StoreField(step.variable, Clamped(snapped, step));
        self->NotifyTarget(step.updateTarget);
    };
    const float width = step.max - step.min;
    setupItem->OnUp = [step, store, width] {
        const std::optional<float> value = ReadNumber(step.variable, "upDown");
        if (!value) {
            return;
        }
        float stepped = *value + step.increment;
        for (int turn = 0; step.loop && stepped > step.max && turn < MAX_WRAPS; ++turn) {
            stepped -= width;
        }
        store(stepped);
    };
    setupItem->OnDown = [step, store, width] {
        const std::optional<float> value = ReadNumber(step.variable, "upDown");
        if (!value) {
            return;
        }
        float stepped = *value - step.increment;
        for (int turn = 0; step.loop && stepped < step.min && turn < MAX_WRAPS; ++turn) {
            stepped += width;
        }
        store(stepped);
    };
}

void TextMenu::Select(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (setupItem == nullptr || !HasKeys(fields, "select", {"variable"})) {
        return;
    }
    const std::string variable = fields.Text("variable");
    const std::string target = fields.Text("updateTarget");
    const engine::Ref<TextMenu> menu(this);
    // No sound and no redraw of its own: the menu redraws after every handled key.
    setupItem->OnSelect = [menu, variable, target] {
        TextMenu* self = menu.Get();
        const std::optional<bool> on = ReadTruth(variable, "select");
        if (self == nullptr || !on) {
            return;
        }
        StoreField(variable, !*on);
        self->NotifyTarget(target);
    };
}

void TextMenu::BindFieldHandlers() {
    constexpr FixedTable table = FixedTable::TextMenu;
    HandlerDispatch::Bind(table, "LeftRight", &TextMenu::LeftRight);
    HandlerDispatch::Bind(table, "Select", &TextMenu::Select);
    HandlerDispatch::Bind(table, "UpDown", &TextMenu::UpDown);
    HandlerDispatch::Bind(table, "AddField", &TextMenu::AddField);
    HandlerDispatch::Bind(table, "AddToggle", &TextMenu::AddToggle);
    HandlerDispatch::Bind(table, "AddSlider", &TextMenu::AddSlider);
}

} // namespace game
