// The portrait box of the dialogue GUI: the speaking character's animated portrait, made from the
// template "ProfileImages/" + name or borrowed from a sprite that stands in the scene (a target),
// framed by two sprites (the lines and the light pattern) whose colours can be set or faded. It can
// run an idle loop of random idle animations with random pauses, or a showcase loop of animations.
//
// The box object needs at least two children: the first carries the lines sprite, the second the
// light-pattern sprite. The printer starts, stops and watches the portrait's animations while it
// types; the `profileBox` tags drive the rest.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace game {

class SpriteHighlight;
class TazzleSprite;

class ProfileBox : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE_FOLDER = "ProfileImages/";
    // Appended to the name of a portrait object the box made (and may destroy).
    static constexpr std::string_view PORTRAIT_SUFFIX = "_PROFILE_BOX";
    static constexpr int PORTRAIT_Z_LAYER = -5;

    // The portrait: a copy made from a template, or the target's sprite.
    engine::Ref<TazzleSprite> sprite;
    // The outline added to a portrait made from a template.
    engine::Ref<SpriteHighlight> highlight;
    // The frame lines (first child) and the light pattern (second child), bound on first use.
    engine::Ref<TazzleSprite> lines;
    engine::Ref<TazzleSprite> lightLines;
    // Scene values.
    std::string startSprite;
    engine::Color startColor{1, 1, 1, 1};
    std::vector<std::string> demoAnimations;
    std::string demoStop;
    float waitForDemo = 0;
    float loopDuration = 0;
    bool highlightSprite = false;

    // Name of a scene sprite used as the portrait; empty for none.
    std::string target;
    bool show = false;
    // The last animation came from the idle loop; the loop is active.
    bool playIdles = false;
    // The animation last started (a sequence's names joined without separator).
    std::string currAnimation;
    std::vector<std::string> idleAnimations;
    std::string idlePause;
    float idleMin = 1;
    float idleMax = 5;
    // Asks a running idle loop to end.
    bool killOtherIdles = false;

    // Shows the portrait `name` (a new copy of its template); without a name shows the box as it is.
    void Show(const std::string* name);
    void Show(const std::string& name) { Show(&name); }
    void Hide(bool unused = false);
    // Uses the animation service's sprite of that name as the portrait and ends its random scripted
    // animations; an empty name drops the target.
    void SetTarget(const std::string& name);
    void SetSprite(const std::string& rowName);
    void SetPattern(const std::string& animation);
    void PlayAnimation(const std::string& name, bool fromIdle = false);
    void PlayAnimations(const std::vector<std::string>& names);
    void Stop();
    void Resume();
    bool IsPlaying() const;
    // currAnimation while the portrait's animation runs, else "".
    std::string CurrentAnimation() const;

    void SetIdles(std::vector<std::string> names, std::string pauseAnimation, float min, float max);
    void ClearIdle();
    void Idle();

    // Lines to color and the light pattern to ShiftTint(color); faded over `time` seconds when above 0.
    void SetColor(engine::Color color, float time);
    void SetColors(engine::Color lineColor, engine::Color lightColor, float time);
    void SetSpriteColor(engine::Color color, float time);
    // The colour with its HSV saturation x 0.2.
    static engine::Color ShiftTint(engine::Color color);
    void StopColorRoutines();

    engine::Color LineColor() const;
    void SetLineColor(engine::Color color);
    engine::Color LightColor() const;
    void SetLightColor(engine::Color color);

    static void Register();

protected:
    void Start() override;

private:
    void BindFrameSprites();
    void DestroyPortrait();
    engine::Routine IdleLoop();
    engine::Routine ShowcaseLoop();
    engine::Routine FadeFrame(engine::Color lineGoal, engine::Color lightGoal, float time);
    engine::Routine FadeSprite(engine::Color goal, float time);

    engine::RoutineHandle idleRoutine;
    std::vector<engine::RoutineHandle> colorRoutines;
};

} // namespace game
