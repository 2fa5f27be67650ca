// A particle effect reduced to what the game needs of one: its lifetime. It plays for `duration`
// seconds of scaled time from each activation (on without end while `loop` is set), and answers
// whether it, with the effects on its children, is still alive, so that a pooled effect can go back
// to its pool once spent. It draws nothing.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    float duration = 1;
    bool loop = false;

    // Whether this effect still plays (its object active, a loop, or less than `duration` seconds
    // since it was last activated); with `withChildren`, also whether an effect on an active
    // descendant does.
    bool IsAlive(bool withChildren = true) const;
    // Starts the effect again from its beginning.
    void Play() { elapsed_ = 0; }
    float Elapsed() const { return elapsed_; }

    static void Register();

protected:
    void OnEnable() override { Play(); }
    void Update() override;

private:
    bool AliveSelf() const;

    float elapsed_ = 0;
};

} // namespace engine
