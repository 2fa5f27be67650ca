/*
 * Translates one SDL event at a time into calls on the InputCollector. Pointer and finger
 * positions are first turned into screen pixels with y upwards, and SDL's button numbers into the
 * engine's own, with unmapped ones dropped. Triggers arrive as axis values and become presses and
 * releases by comparing them with the state the collector already holds. Events about the
 * application itself are handed back to the caller as the return value instead.
 */
#include "engine/input/SdlInput.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

namespace engine {
namespace {

// Scales window units to pixels, which differ on a high-density display, and flips y. In an 800 by
// 600 window with 1600 by 1200 pixels, the point (100, 50) becomes (200, 1100). A window size of
// zero or less is taken as 1, so the division is never by zero.
Vector2 FromWindow(const InputScreen& s, int x, int y) {
    const float sx =
        static_cast<float>(s.pixelWidth) / static_cast<float>(s.windowWidth > 0 ? s.windowWidth : 1);
    const float sy =
        static_cast<float>(s.pixelHeight) / static_cast<float>(s.windowHeight > 0 ? s.windowHeight : 1);
    return {static_cast<float>(x) * sx, static_cast<float>(s.pixelHeight) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window from its top left, so no window size is
// needed: (0.25, 0.25) on 1600 by 1200 pixels becomes (400, 900).
Vector2 FromFinger(const InputScreen& s, float x, float y) {
    return {x * static_cast<float>(s.pixelWidth), (1.0f - y) * static_cast<float>(s.pixelHeight)};
}

// Extra mouse buttons, such as the side ones, have no MouseButton and give none, so their events
// change nothing.
std::optional<MouseButton> Button(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// The two triggers are missing here because SDL reports them as axes; ApplyTrigger handles those.
std::optional<PadButton> PadButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// A trigger is pressed past half its travel and let go below a quarter, so a finger resting near
// the middle does not press it on and off.
void ApplyTrigger(InputCollector& input, PadButton trigger, Sint16 value) {
    constexpr Sint16 kPress = 16384;
    constexpr Sint16 kRelease = 8192;
    // The held state comes from the collector, so no trigger state is kept here. With values
    // 16384, 10000, 8191 in turn, the first presses, the second changes nothing and the third
    // releases.
    const bool held = input.State().GetPadButton(trigger);
    if (!held && value >= kPress) {
        input.PressPadButton(trigger);
    } else if (held && value < kRelease) {
        input.ReleasePadButton(trigger);
    }
}

// SDL's finger id is 64 bits wide; the mask keeps the low 31, so the result fits an int and is not
// negative. Down, motion and up must all use this same mapping for a touch to keep its number.
int FingerId(SDL_FingerID id) {
    return static_cast<int>(id & 0x7fffffff);
}

} // namespace

// Answers an application event only for focus changes, background and foreground moves, and quit;
// input events answer none. Minimising and restoring a window answer none here either.
std::optional<ApplicationEvent> ApplySdlEvent(InputCollector& input, const SDL_Event& event,
                                              const InputScreen& screen) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        input.MoveMouse(FromWindow(screen, event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (auto button = Button(event.button.button)) {
            const Vector2 at = FromWindow(screen, event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.PressButton(*button, at);
            } else {
                input.ReleaseButton(*button, at);
            }
        }
        break;
    case SDL_FINGERDOWN:
        input.TouchDown(FingerId(event.tfinger.fingerId),
                        FromFinger(screen, event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        input.TouchMove(FingerId(event.tfinger.fingerId),
                        FromFinger(screen, event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        input.TouchUp(FingerId(event.tfinger.fingerId), FromFinger(screen, event.tfinger.x, event.tfinger.y));
        break;
    case SDL_KEYDOWN:
        // SDL's auto-repeat sends further key-down events while a key is held, and those are
        // passed on too.
        input.PressKey(event.key.keysym.sym);
        break;
    case SDL_KEYUP:
        input.ReleaseKey(event.key.keysym.sym);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto button = PadButtonOf(event.cbutton.button)) {
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                input.PressPadButton(*button);
            } else {
                input.ReleasePadButton(*button);
            }
        }
        break;
    // Stick movement arrives as the same event type on other axes and is ignored.
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
            ApplyTrigger(input, PadButton::LeftTrigger, event.caxis.value);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            ApplyTrigger(input, PadButton::RightTrigger, event.caxis.value);
        }
        break;
    case SDL_TEXTINPUT:
        input.TypeText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases made while another window has the focus may not arrive here, so what is
            // down is let go now rather than left held.
            input.ReleaseAll();
            return ApplicationEvent::FocusLost;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            return ApplicationEvent::FocusGained;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        return ApplicationEvent::Pause;
    case SDL_APP_DIDENTERFOREGROUND:
        return ApplicationEvent::Resume;
    case SDL_QUIT:
        return ApplicationEvent::Quit;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace engine
