#include "engine/input/SdlGamepads.h"

#include "engine/input/InputCollector.h"
#include "engine/platform/Log.h"

#include <SDL.h>

#include <string>

namespace engine {

SdlGamepads::SdlGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        LogWarning(std::string("--- gamepads are not read: ") + SDL_GetError());
        return;
    }
    started_ = true;
    // Pads already plugged in also arrive as SDL_CONTROLLERDEVICEADDED events on the first pump.
}

SdlGamepads::~SdlGamepads() {
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlGamepads::HandleSdlEvent(const SDL_Event& event, InputCollector& input) {
    if (!started_) {
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // The added event carries the device index; every later event the instance id.
        const int index = event.cdevice.which;
        SDL_GameController* pad = SDL_GameControllerOpen(index);
        if (pad == nullptr) {
            LogWarning(std::string("--- gamepad ") + std::to_string(index) +
                       " cannot be opened: " + SDL_GetError());
            return;
        }
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (!pads_.emplace(id, pad).second) {
            SDL_GameControllerClose(pad); // already open: SDL counts opens, so close the extra one
            return;
        }
        const char* name = SDL_GameControllerName(pad);
        Log(std::string("--- gamepad connected: ") + (name ? name : "unnamed"));
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto found = pads_.find(event.cdevice.which);
        if (found == pads_.end()) {
            return;
        }
        SDL_GameControllerClose(found->second);
        pads_.erase(found);
        input.ReleasePadButtons();
        Log("--- gamepad disconnected");
    }
}

} // namespace engine
