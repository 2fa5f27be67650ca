/*
 * Shows a portrait inside a two-sprite frame and drives its animations and colours. Show makes the
 * portrait from a template and SetTarget borrows one from the scene; later calls reach either
 * through the `sprite` reference and pass over a missing one. A non-empty `target` marks the
 * borrowed case, which decides whether Hide and Show may destroy the object. `show` gates new
 * animations, while `playIdles` and `currAnimation` are how PlayAnimation and the idle loop tell
 * each other who is in control. Frame colours go through SetColors, which ends a running frame
 * fade before it starts another.
 */
#include "src/dialogue/ProfileBox.h"

#include "src/render/AnimationManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Memory.h"
#include "src/ui/SpriteHighlight.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Linear in all four channels, alpha included; t is not clamped, so callers keep it between 0 and
// 1.
engine::Color Blend(engine::Color from, engine::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

void Tint(TazzleSprite& sprite, engine::Color color) {
    sprite.tintColor = color;
    sprite.vertexColorsAreDirty = true;
    sprite.refreshMesh();
}

} // namespace

void ProfileBox::Start() {
    // Without a start sprite neither the start colour nor the showcase is applied.
    if (startSprite.empty()) {
        return;
    }
    Show(startSprite);
    // Comes after Show so that the outline Show adds to the portrait takes the light colour too.
    SetColor(startColor, 0);
    if (!demoAnimations.empty()) {
        StartRoutine(ShowcaseLoop());
    }
}

// Finds the frame sprites by child position, so the order of the first two children matters.
// References already bound are kept, and an empty one is tried again on the next call.
void ProfileBox::BindFrameSprites() {
    engine::Object& box = GetObject();
    if (!lines && box.ChildCount() > 0) {
        lines = box.Child(0)->GetComponent<TazzleSprite>();
    }
    if (!lightLines && box.ChildCount() > 1) {
        lightLines = box.Child(1)->GetComponent<TazzleSprite>();
    }
}

// Destroys whatever `sprite` refers to, without asking who owns it; callers must let go of a
// borrowed scene sprite first.
void ProfileBox::DestroyPortrait() {
    if (TazzleSprite* portrait = sprite.Get()) {
        GetScene().Destroy(&portrait->GetObject());
    }
    sprite = nullptr;
}

// With a target and no name, the box opens with its children hidden, since the scene sprite serves
// as the portrait. With neither, only the frame sprites are bound and the visibility stays as it
// was.
void ProfileBox::Show(const std::string* name) {
    engine::Object& box = GetObject();
    if (!target.empty()) {
        if (!name) {
            box.SetActive(true);
            for (engine::Object* child : box.Children()) {
                child->SetActive(false);
            }
            show = true;
            return;
        }
        // The scene sprite stays where it is; the box makes its own portrait again.
        target.clear();
        // Must be emptied before DestroyPortrait runs below, which would otherwise destroy the
        // scene's own object.
        sprite = nullptr;
    }
    BindFrameSprites();
    if (!name) {
        return;
    }

    // The old portrait goes before the new template is looked up, so a missing template leaves an
    // open box with no portrait.
    DestroyPortrait();
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    const std::string path = std::string(TEMPLATE_FOLDER) + *name;
    std::shared_ptr<const engine::Template> source =
        resources ? resources->Load<engine::Template>(path) : nullptr;
    if (!source) {
        engine::LogWarning("--- no portrait template " + path);
    } else if (engine::Object* portrait = GetScene().Instantiate(*source, &box)) {
        // The suffix is the mark by which SetTarget later knows a portrait the box made and may
        // destroy.
        portrait->SetName(portrait->Name() + std::string(PORTRAIT_SUFFIX));
        const engine::Vector3 local = portrait->LocalPosition();
        portrait->SetLocalPosition({local.x, local.y, 0});
        sprite = portrait->GetComponent<TazzleSprite>();
        if (TazzleSprite* made = sprite.Get()) {
            made->ZLayer = PORTRAIT_Z_LAYER;
            highlight = portrait->AddComponent<SpriteHighlight>();
            // The outline component is added either way; the flag only decides whether it is
            // switched on at once.
            if (highlightSprite) {
                highlight->Highlight(made, {1, 1, 1, 1}, 0);
            }
        }
    }

    box.SetActive(true);
    for (engine::Object* child : box.Children()) {
        child->SetActive(true);
    }
    show = true;
}

void ProfileBox::Hide(bool) {
    if (!show) {
        return;
    }
    if (target.empty()) {
        DestroyPortrait();
        // An empty list also ends an idle loop that is still running, at its next turn.
        idleAnimations.clear();
        GetObject().SetActive(false);
        if (TazzleSprite* frame = lines.Get()) {
            frame->GetObject().SetActive(false);
        }
    } else {
        // A borrowed sprite is only let go, never destroyed.
        target.clear();
        sprite = nullptr;
    }
    show = false;
    Memory::Set("currProfile", "");
}

void ProfileBox::SetTarget(const std::string& name) {
    if (!name.empty()) {
        // Set before the sprite is looked up, so Show and Hide treat the portrait as borrowed from
        // here on.
        target = name;
        if (TazzleSprite* portrait = sprite.Get()) {
            // A scene sprite used as the portrait is never the box's to destroy.
            if (portrait->GetObject().Name().find(PORTRAIT_SUFFIX) != std::string::npos) {
                GetScene().Destroy(&portrait->GetObject());
            }
        }
        // The portrait is the animation service's sprite of that name; its random scripted
        // animations would otherwise keep changing the face while it speaks.
        AnimationManager& animations = AnimationManager::Instance();
        sprite = animations.GetSprite(name);
        animations.StopRepeat(name);
        return;
    }
    if (!target.empty()) {
        if (TazzleSprite* portrait = sprite.Get(); portrait && portrait->GetObject().Name() == target) {
            sprite = nullptr;
        }
        target.clear();
    }
}

void ProfileBox::SetSprite(const std::string& rowName) {
    if (TazzleSprite* portrait = sprite.Get()) {
        portrait->SetSprite(rowName);
    }
}

void ProfileBox::SetPattern(const std::string& animation) {
    // Binds here as well, because a pattern may be set before the first Show.
    BindFrameSprites();
    if (TazzleSprite* pattern = lightLines.Get()) {
        pattern->PlayNamedAnimation(animation, true);
    }
}

// Does nothing while the box is hidden. A name the portrait lacks stops the current animation and
// clears currAnimation, so CurrentAnimation then gives an empty string.
void ProfileBox::PlayAnimation(const std::string& name, bool fromIdle) {
    if (!show) {
        return;
    }
    // A call from outside the idle loop passes false, which the loop reads as a sign to end. It is
    // set before the name is checked, so even an unknown animation takes control from the loop.
    playIdles = fromIdle;
    TazzleSprite* portrait = sprite.Get();
    if (portrait && portrait->HasAnimation(name)) {
        portrait->PlayNamedAnimation(name, true);
        currAnimation = name;
        return;
    }
    currAnimation.clear();
    if (portrait) {
        portrait->StopAnimation();
    }
}

void ProfileBox::PlayAnimations(const std::vector<std::string>& names) {
    TazzleSprite* portrait = sprite.Get();
    if (!show || !portrait) {
        return;
    }
    portrait->PlayNamedAnimations(names);
    currAnimation.clear();
    for (const std::string& name : names) {
        // The names {"blink", "smile"} are remembered as "blinksmile", so a sequence is compared
        // as one joined string.
        currAnimation += name;
    }
}

// Leaves currAnimation alone; CurrentAnimation hides it while nothing plays.
void ProfileBox::Stop() {
    if (TazzleSprite* portrait = sprite.Get()) {
        portrait->StopAnimation();
    }
}

void ProfileBox::Resume() {
    if (TazzleSprite* portrait = sprite.Get()) {
        // Only turns the play flag back on; no animation is chosen and currAnimation stays as it
        // was.
        portrait->playAnimation = true;
    }
}

bool ProfileBox::IsPlaying() const {
    const TazzleSprite* portrait = sprite.Get();
    return portrait && portrait->isPlaying();
}

std::string ProfileBox::CurrentAnimation() const {
    return IsPlaying() ? currAnimation : std::string();
}

// ---- Idle loop ----------------------------------------------------------------------------------

void ProfileBox::SetIdles(std::vector<std::string> names, std::string pauseAnimation, float min, float max) {
    // Clears the old idles and stops the portrait before the new values go in. The loop itself
    // does not start until Idle is called.
    ClearIdle();
    idleAnimations = std::move(names);
    idlePause = std::move(pauseAnimation);
    idleMin = min;
    idleMax = max;
}

void ProfileBox::ClearIdle() {
    idleAnimations.clear();
    playIdles = false;
    idlePause.clear();
    currAnimation.clear();
    Stop();
}

void ProfileBox::Idle() {
    if (!show || idleAnimations.empty()) {
        return;
    }
    // The earlier routine is stopped first, so that one idle loop at most runs through this
    // handle.
    StopRoutine(idleRoutine);
    idleRoutine = StartRoutine(IdleLoop());
}

// Plays a random idle, then the pause animation for a random time, and repeats until the list is
// empty, another animation takes over or killOtherIdles is set.
engine::Routine ProfileBox::IdleLoop() {
    killOtherIdles = true;
    // Waits for control to be given up: PlayAnimation from outside the loop and ClearIdle both
    // reset playIdles.
    while (playIdles) {
        co_await engine::NextFrame();
    }
    // Checked again because the list can be emptied during the wait above.
    if (idleAnimations.empty()) {
        co_return;
    }
    killOtherIdles = false;
    playIdles = true;
    engine::Random& random = engine::Random::Shared();
    while (!idleAnimations.empty()) {
        const auto count = static_cast<int>(idleAnimations.size());
        // With 3 idles and a random value of 0.7, 4.2 is cut to 4 and 4 % 3 picks index 1. The
        // modulo also keeps a value of exactly 1 in range: 6 % 3 is 0.
        const int index = static_cast<int>(random.Value() * static_cast<float>(count) * 2) % count;
        // A copy, because SetIdles or ClearIdle may change the list while the loop waits.
        const std::string name = idleAnimations[static_cast<std::size_t>(index)];
        PlayAnimation(name, true);
        // Ends when the animation finishes, when another replaces it, or at once when the portrait
        // does not have it.
        while (CurrentAnimation() == name) {
            co_await engine::NextFrame();
        }
        if (!playIdles || killOtherIdles) {
            co_return;
        }
        PlayAnimation(idlePause, true);
        // With idleMin 1, idleMax 5 and a random value of 0.5 the pause lasts 3 seconds.
        co_await engine::Seconds(idleMin + random.Value() * (idleMax - idleMin));
        // Tested a second time because an outside animation may have started during the pause;
        // going on would replace it with an idle.
        if (!playIdles || killOtherIdles) {
            co_return;
        }
    }
}

// ---- Colours ------------------------------------------------------------------------------------

engine::Color ProfileBox::LineColor() const {
    const TazzleSprite* frame = lines.Get();
    // Gives a default colour while no frame is bound; SetColors binds first, so a fade starts from
    // the real tint.
    return frame ? frame->tintColor : engine::Color{};
}

void ProfileBox::SetLineColor(engine::Color color) {
    if (TazzleSprite* frame = lines.Get()) {
        Tint(*frame, color);
    }
}

engine::Color ProfileBox::LightColor() const {
    const TazzleSprite* pattern = lightLines.Get();
    return pattern ? pattern->tintColor : engine::Color{};
}

void ProfileBox::SetLightColor(engine::Color color) {
    if (TazzleSprite* pattern = lightLines.Get()) {
        Tint(*pattern, color);
    }
    // The portrait's outline follows the light pattern, also on each step of a fade.
    if (SpriteHighlight* outline = highlight.Get()) {
        outline->SetTintColor(color);
    }
}

engine::Color ProfileBox::ShiftTint(engine::Color color) {
    const float high = std::max({color.r, color.g, color.b});
    const float low = std::min({color.r, color.g, color.b});
    // Also guards the divisions below: a high of 0 would break the saturation, and equal channels
    // would make it 0 and break the scale.
    if (high <= 0 || high == low) {
        return color; // grey: no saturation to lower
    }
    // Hue and value stay; only the distance of each channel from the value shrinks.
    const float saturation = (high - low) / high;
    const float shifted = saturation * 0.2f;
    const float scale = shifted / saturation;
    // For (1, 0.5, 0) the scale is 0.2, so the channels become 1, 0.9 and 0.8; alpha is passed
    // through.
    const auto channel = [&](float c) {
        return high - (high - c) * scale;
    };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

// The frame keeps the colours a stopped fade had reached. Handles of finished fades stay in the
// list until this clears it.
void ProfileBox::StopColorRoutines() {
    for (const engine::RoutineHandle& fade : colorRoutines) {
        StopRoutine(fade);
    }
    colorRoutines.clear();
}

void ProfileBox::SetColor(engine::Color color, float time) {
    SetColors(color, ShiftTint(color), time);
}

void ProfileBox::SetColors(engine::Color lineColor, engine::Color lightColor, float time) {
    // Stopped even for an immediate change, since a running fade would overwrite the new colours
    // on its next step.
    StopColorRoutines();
    BindFrameSprites();
    if (time <= 0) {
        SetLineColor(lineColor);
        SetLightColor(lightColor);
        return;
    }
    colorRoutines.push_back(StartRoutine(FadeFrame(lineColor, lightColor, time)));
}

void ProfileBox::SetSpriteColor(engine::Color color, float time) {
    TazzleSprite* portrait = sprite.Get();
    if (!portrait) {
        return;
    }
    if (time <= 0) {
        Tint(*portrait, color);
        return;
    }
    StartRoutine(FadeSprite(color, time));
}

engine::Routine ProfileBox::FadeFrame(engine::Color lineGoal, engine::Color lightGoal, float time) {
    // The starting colours are read once; blending from the current tint on each step would bend
    // the fade.
    const engine::Color lineStart = LineColor();
    const engine::Color lightStart = LightColor();
    float elapsed = 0;
    while (elapsed < time) {
        // Capped at the full time so t ends at 1: with 0.5 seconds and steps of 0.2, t runs 0.4,
        // 0.8, 1.
        elapsed = std::min(elapsed + GetTime().Delta(), time);
        const float t = elapsed / time;
        SetLineColor(Blend(lineStart, lineGoal, t));
        SetLightColor(Blend(lightStart, lightGoal, t));
        co_await engine::EndOfFrame();
    }
    // Sets the exact goal, free of rounding from the blend.
    SetLineColor(lineGoal);
    SetLightColor(lightGoal);
}

engine::Routine ProfileBox::FadeSprite(engine::Color goal, float time) {
    const TazzleSprite* portrait = sprite.Get();
    if (!portrait) {
        co_return;
    }
    const engine::Color start = portrait->tintColor;
    float elapsed = 0;
    while (elapsed < time) {
        elapsed = std::min(elapsed + GetTime().Delta(), time);
        // Looked up on each step because the portrait can be destroyed or replaced meanwhile; a
        // replacement takes over the rest of the fade.
        if (TazzleSprite* current = sprite.Get()) {
            Tint(*current, Blend(start, goal, elapsed / time));
        }
        co_await engine::EndOfFrame();
    }
    if (TazzleSprite* current = sprite.Get()) {
        Tint(*current, goal);
    }
}

// ---- Showcase -----------------------------------------------------------------------------------

engine::Routine ProfileBox::ShowcaseLoop() {
    engine::Random& random = engine::Random::Shared();
    while (!demoAnimations.empty()) {
        // Played as a non-idle animation, so it also takes control from a running idle loop.
        PlayAnimation(demoAnimations[random.Pick(demoAnimations.size())]);
        float elapsed = 0;
        while (IsPlaying()) {
            elapsed += GetTime().Delta();
            co_await engine::EndOfFrame();
            const TazzleSprite* portrait = sprite.Get();
            // A looping animation would not end by itself, so it is cut once it has run longer
            // than loopDuration; others play to their end.
            if (elapsed > loopDuration && portrait &&
                portrait->animationMode == TazzleSprite::AnimationMode::Loop) {
                break;
            }
        }
        PlayAnimation(demoStop);
        // With waitForDemo 4 and a random value of 0.25 the wait is 2 seconds. The added second
        // keeps the loop from spinning when nothing can be played.
        co_await engine::Seconds(random.Value() * waitForDemo + 1);
    }
}

// Ties data names to the fields that can be set from outside; run-time state such as `show`,
// `playIdles` and the sprite references is left out.
void ProfileBox::Register() {
    engine::RegisterComponent<ProfileBox>("ProfileBox")
        .Field("startSprite", &ProfileBox::startSprite)
        .Field("startColor", &ProfileBox::startColor)
        .Field("target", &ProfileBox::target)
        .Field("idleAnimations", &ProfileBox::idleAnimations)
        .Field("idlePause", &ProfileBox::idlePause)
        .Field("idleMin", &ProfileBox::idleMin)
        .Field("idleMax", &ProfileBox::idleMax)
        .Field("demoAnimations", &ProfileBox::demoAnimations)
        .Field("demoStop", &ProfileBox::demoStop)
        .Field("waitForDemo", &ProfileBox::waitForDemo)
        .Field("loopDuration", &ProfileBox::loopDuration)
        .Field("highlightSprite", &ProfileBox::highlightSprite);
}

} // namespace game
