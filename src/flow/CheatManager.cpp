/*
 * Matches the keys that go down in a frame against three stored sequences and runs an effect when
 * a sequence's last key arrives. Update drops frames without keys or with an open keyboard and
 * feeds the other keys to KeyDown, which follows one sequence at a time: _listeningForCode says
 * which, and positions holds the index of the key expected next. Complete then applies the effect.
 */
#include "src/flow/CheatManager.h"

#include "src/audio/AudioManager.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"

#include "engine/input/InputState.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

namespace {

// Valid as an index only for the three real codes: None gives 3, one past the end of sequences and
// positions, so KeyDown deals with None before it indexes.
std::size_t IndexOf(CheatManager::CodeType code) {
    return static_cast<std::size_t>(code);
}

} // namespace

const std::vector<const char*>& CheatManager::SequenceNames(CodeType code) {
    // Letters only: no key of a code is one the menus act on, so typing a code in a menu does nothing else.
    static const std::vector<const char*> warp{"W", "A", "R", "P", "T", "O", "V", "Y", "N", "S"};
    static const std::vector<const char*> companion{"F", "R", "I", "E", "N", "D"};
    static const std::vector<const char*> panic{"P", "A", "N", "I", "C", "B", "U", "T", "T", "N"};
    static const std::vector<const char*> none;
    switch (code) {
    case CodeType::Warp:
        return warp;
    case CodeType::Companion:
        return companion;
    case CodeType::Panic:
        return panic;
    default:
        return none;
    }
}

CheatManager::CheatManager() {
    for (CodeType code : {CodeType::Warp, CodeType::Companion, CodeType::Panic}) {
        for (const char* name : SequenceNames(code)) {
            // A name that has no key still takes its place as 0, so each sequence keeps its length
            // and KeyDown can read front().
            sequences[IndexOf(code)].push_back(engine::KeyFromName(name).value_or(0));
        }
    }
}

void CheatManager::Update() {
    const engine::InputState& input = InputManager::State();
    if (input.keysDown.empty()) {
        return;
    }
    // Letters typed into a keyboard are the player's text, not a code.
    if (SceneManager::Instance().KeyboardActive) {
        return;
    }
    for (const engine::Key key : input.keysDown) {
        KeyDown(key);
    }
}

// W selects the warp and sets its position to 1; A then matches sequence[1], and so on until S
// matches sequence[9] and the position reaches 10, the size. A wrong key drops the code and is
// used up: after W, W a third W is needed to begin again.
void CheatManager::KeyDown(engine::Key key) {
    if (_listeningForCode == CodeType::None) {
        const auto starts = [&](CodeType code) {
            return sequences[IndexOf(code)].front() == key;
        };
        if (starts(CodeType::Warp)) {
            _listeningForCode = CodeType::Warp;
        } else if (starts(CodeType::Companion) &&
                   InvariantNumber::ToLower(Memory::Get("$companion_met", false).Text()) ==
                       Memory::BOOLEAN_TRUE) {
            _listeningForCode = CodeType::Companion;
        } else if (starts(CodeType::Panic)) {
            _listeningForCode = CodeType::Panic;
        } else {
            return;
        }
        positions[IndexOf(_listeningForCode)] = 1;
        return;
    }
    const std::size_t index = IndexOf(_listeningForCode);
    const std::vector<engine::Key>& sequence = sequences[index];
    int& position = positions[index];
    const bool inMainMenu = SceneManager::Instance().inMainMenu;
    // The first P is accepted anywhere, but each later panic key needs the main menu; elsewhere
    // the key after P drops the code.
    const bool allowed = _listeningForCode != CodeType::Panic || inMainMenu;
    if (allowed && position < static_cast<int>(sequence.size()) &&
        sequence[static_cast<std::size_t>(position)] == key) {
        ++position;
        if (position == static_cast<int>(sequence.size())) {
            // Only the position is reset: the code stays selected, so its first key can start it
            // again, while a different key merely returns to None.
            position = 0;
            Complete(_listeningForCode);
        }
        return;
    }
    position = 0;
    _listeningForCode = CodeType::None;
}

void CheatManager::Complete(CodeType code) {
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->PlaySound("Success", 1);
    }
    SceneManager& director = SceneManager::Instance();
    switch (code) {
    case CodeType::Warp:
        engine::Log("--- code: warp");
        director.SetupWarp();
        break;
    case CodeType::Companion:
        engine::Log("--- code: companion unlocked");
        Memory::Set("$companion_unlocked", true);
        break;
    case CodeType::Panic:
        director.Panic = !director.Panic;
        engine::Log(std::string("--- code: panic mode ") + (director.Panic ? "on" : "off"));
        break;
    case CodeType::None:
        break;
    }
}

void CheatManager::Register() {
    engine::RegisterComponent<CheatManager>("CheatManager");
}

} // namespace game
