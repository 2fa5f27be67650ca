// The slot save and slot load as routines, stepped once per frame by the scene director, which the
// store reaches through the StoreDirector it installs.
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/SaveFormat.h"
#include "src/state/StoreDirector.h"
#include "src/state/detail/MemoryFiles.h"

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/routine/Routine.h"

#include <exception>

namespace game {
namespace {

std::string RemoveAll(std::string text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
    return text;
}

// A saved game that holds a value of the wrong form must not stop the load half-way with input
// blocked: such a value counts as its default, with a log line.
template <class T, class Convert>
T ReadOr(std::string_view key, T fallback, Convert convert) {
    try {
        return convert(Memory::Get(key, Memory::UNDEFINED_STRING));
    } catch (const std::exception& error) {
        engine::LogWarning(std::string("--- ") + error.what());
        return fallback;
    }
}

std::string TextOr(std::string_view key, std::string_view fallback) {
    const ScriptValue value = Memory::Get(key, Memory::UNDEFINED_STRING);
    return Memory::IsUndefined(value) ? std::string(fallback) : value.Text();
}

// Runs a sub-routine to its end, one step at the end of each frame, without honouring its waits.
engine::Routine StepToEnd(engine::Routine routine) {
    while (routine.MoveNext()) {
        co_await engine::EndOfFrame();
    }
}

} // namespace

bool Memory::SaveGameNow(std::string_view name, std::string_view displayName) {
    if (!detail::SaveSlotState(name)) {
        return false;
    }
    // Without a scene (tools, tests of the store alone) the record lists no objects.
    std::vector<std::string> activeObjects;
    if (engine::Scene::CurrentOrNull() != nullptr) {
        activeObjects = Installed<StoreDirector>::Get().ActiveObjects();
    }
    return detail::SaveSlotDisplayInfo(name, displayName, std::move(activeObjects));
}

engine::Routine Memory::SaveGame(std::string name, std::string displayName, int /*slot*/) {
    const bool flushed = detail::SaveSlotState(name);
    co_await engine::NextFrame();
    if (flushed) {
        (void)detail::SaveSlotDisplayInfo(name, displayName, Installed<StoreDirector>::Get().ActiveObjects());
    }
}

engine::Routine Memory::LoadGame(SaveSlotType type, int slot, std::function<void()> finalizeCall,
                                 bool /*configurationOnly*/,
                                 std::function<void(const std::string&)> onRefused) {
    StoreDirector& director = Installed<StoreDirector>::Get();
    director.SetInputBlocked(true);
    co_await engine::Seconds(0.5);

    std::string error;
    if (detail::ReadSlotIntoStore(SaveFormat::GetNameForType(type, slot), error) ==
        detail::SlotReadOutcome::Refused) {
        // The current game goes on as it was.
        director.SetInputBlocked(false);
        if (onRefused) {
            onRefused(error);
        }
        co_return;
    }
    director.SetPaused(true);
    Set("$achPersist_ironman_failed", true);

    std::string dialog = TextOr("currDialog", "");
    if (dialog.starts_with("Dialogs/")) {
        dialog = RemoveAll(dialog, "Dialogs/");
    }
    if (dialog == "default") {
        dialog = "shared";
    }
    const bool scrollSet = ReadOr("scrollSet", false, [](const ScriptValue& v) { return v.ToBool(); });
    float x = 0;
    float y = 0;

    const int version = ReadOr("version", 0, [](const ScriptValue& v) { return v.ToInt(); });
    const bool changedLanguage =
        ReadOr("changedLanguage", false, [](const ScriptValue& v) { return v.ToBool(); });
    if (version < director.DataVersion() || changedLanguage) {
        Set("changedLanguage", BOOLEAN_FALSE);
        engine::Routine defaults = StepToEnd(director.LoadDefaultOptions(-1, true));
        co_await std::move(defaults);
    }
    engine::Routine date = StepToEnd(director.LoadDate());
    co_await std::move(date);
    engine::Routine setup = StepToEnd(director.LoadSetupVariables());
    co_await std::move(setup);

    if (scrollSet) {
        x = ReadOr("currX", 0.0f, [](const ScriptValue& v) { return v.ToFloat(); });
        y = ReadOr("currY", 0.0f, [](const ScriptValue& v) { return v.ToFloat(); });
    }
    const std::string node = TextOr("currNode", "");
    const std::string profile = TextOr("currProfile", "");
    const std::string music = TextOr("currMusic", "");
    const std::string textMenu = TextOr("currTextMenu", "");
    const float musicVolume =
        ReadOr("currMusicVolume", 1.0f, [](const ScriptValue& v) { return v.ToFloat(); });

    if (!IsUndefined("currentSet")) {
        // Run as tags after the set's own setup, so the saved music, portrait and text menu return.
        // The volume is written with a decimal point whatever the device's language.
        std::string setup = "<playMusic name=\"" + music +
                            "\" volume=" + InvariantNumber::FormatFloat(musicVolume) + " force>" + profile +
                            textMenu;
        director.LoadSavedSet(
            Get("currentSet", UNDEFINED_STRING).Text(),
            [] { Installed<StoreDirector>::Get().SetInputBlocked(false); }, x, y,
            RemoveAll(dialog, "Dialogs/"), node, std::move(setup));
    }
    if (finalizeCall) {
        finalizeCall();
    }
}

} // namespace game
