// The scripted animation service: scripts animate the current set's sprites by object name (play now,
// after the current animation, for a time, at random intervals, each with an optional sound effect),
// tint them at once or fade them to a colour, and stop all of it again.
#pragma once

#include "src/render/TazzleSprite.h"
#include "src/state/Manager.h"
#include "src/state/TagFieldResult.h"

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Reached through Instance(). Every operation acts on all managed sprites whose object has exactly
// the given name. The routines belong to the service and are resumed at the end of each frame on the
// scaled frame time; Clear() ends them where they are.
class AnimationManager : public Manager {
public:
    static constexpr std::string_view ObjectName = "AnimationManager";
    // What NewAnimation and PlayAnimation take for "keep the animation's own mode".
    static constexpr int OwnMode = -1;

    static AnimationManager& Instance() { return GetInstance<AnimationManager>(); }
    // The bound service, or nullptr when none was made yet (for callers that must not make one).
    static AnimationManager* InstanceOrNull() { return GetInstanceOrNull<AnimationManager>(); }

    void Init() override;

    // The mode that a "playAnim" tag's bare words ask for: the first of "loop", "reverseLoop",
    // "pingPong", "once", "reverse" that the tag holds, in that order, else OwnMode.
    static int ModeFromWords(const TagFieldResult& fields);

    // The managed sprites: a copy of the current set's sprite list, replaced at every set load.
    std::vector<engine::Ref<TazzleSprite>> sprites;
    // Names whose random repeats run; a name may be listed several times.
    std::vector<std::string> repeatingSprites;

    // Replaces the managed list by a copy of the given sprites, in order.
    void SetSprites(const std::vector<TazzleSprite*>& incomingSprites);
    // Ends every routine of the service, forgets the repeats and empties the managed list.
    void Clear();
    // The managed sprites that still exist and whose object is named exactly `name`, in list order.
    std::vector<TazzleSprite*> FindSpritesWithName(std::string_view name) const;
    // The first of those, or nullptr.
    TazzleSprite* GetSprite(std::string_view target) const;

    // Starts one way of playing, chosen in this order: add (after the target's current animation),
    // random (repeats every randomMin..randomMax seconds; sync plays all sprites together), a
    // duration of 0 (at once), else for `duration` seconds. `mode` is a TazzleAnimationMode value or
    // OwnMode; only the immediate way uses it.
    void NewAnimation(const std::string& target, const std::string& name, float duration, bool random,
                      float randomMin, float randomMax, const std::string& audioClip, int mode, bool sync,
                      bool add);
    // Every sprite of the target plays the named animation from its start; a mode other than OwnMode
    // then replaces the animation's own.
    void PlayAnimation(std::string_view target, const std::string& anim, int mode);
    // Every managed sprite whose current row has the animation plays it.
    void PlayAnimationOnAllObjects(const std::string& anim);
    // Ends every repeat of the name at its next frame step, however many were started.
    void StopRepeat(std::string_view target);
    // StopRepeat, then stops the frame animation of every sprite of the target on its current frame.
    void StopAnimation(std::string_view target);
    // A duration of 0 tints at once; any other fades from each sprite's current tint (a negative
    // duration sets the colour in the fade's first step).
    void SetColor(std::string_view target, engine::Color color, float duration);

    // The routines behind NewAnimation and SetColor (started on the service by them).
    engine::Routine DelayNewAnimation(std::string target, std::string name, float duration, bool random,
                                      float randomMin, float randomMax, std::string audioClip, int mode,
                                      bool sync);
    engine::Routine CapAnimationLength(std::string target, std::string name, std::string audioClip,
                                       float duration);
    engine::Routine RepeatAnimation(std::string target, std::string name, float randomMin, float randomMax,
                                    std::string audioClip, bool sync);
    engine::Routine RepeatAnimationForSprite(engine::Ref<TazzleSprite> sprite, std::string name,
                                             float randomMin, float randomMax, std::string audioClip);
    engine::Routine SetToColor(std::string target, engine::Color color, float duration);

private:
    // Plays an effect once at volume 1 through the sound service; the channel, or -1.
    static int PlayClip(const std::string& audioClip);
    bool IsRepeating(std::string_view name) const;
    static float RandomInterval(float randomMin, float randomMax);

};

} // namespace game
