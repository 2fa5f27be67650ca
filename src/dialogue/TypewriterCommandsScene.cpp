// The printer's command handlers for the set's objects, scrolling and the portrait box.
#include "src/dialogue/ProfileBox.h"
#include "src/dialogue/Typewriter.h"

#include "src/dialogue/CommandParams.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/detail/PrintText.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Utils.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace game {

using commands::InsideContent;
using commands::Require;

// ---- Set objects --------------------------------------------------------------------------------

void Typewriter::ShowObject(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    DialogueDirector& director = Installed<DialogueDirector>::Get();
    if (fields.Has("target")) {
        director.SetObjectActive(fields.Text("target"), true, false, fields.HasComponent("noChildren"),
                                 fields.HasComponent("self"));
    }
    // Refreshing after the visibility change lets the menu be rebuilt from the new state. It does
    // not depend on target, so a tag with refresh alone is valid.
    if (fields.HasComponent("refresh")) {
        director.RefreshSetMenu(false);
    }
}

void Typewriter::HideObject(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    DialogueDirector& director = Installed<DialogueDirector>::Get();
    if (fields.Has("target")) {
        // The last three options are fixed at false, so noChildren and self, which ShowObject
        // honours, have no effect when hiding.
        director.SetObjectActive(fields.Text("target"), false, false, false, false);
    }
    if (fields.HasComponent("refresh")) {
        director.RefreshSetMenu(false);
    }
}

void Typewriter::RefreshSetMenu(const TagCheckResult& result) {
    DialogueDirector& director = Installed<DialogueDirector>::Get();
    director.RefreshSetMenu(false);
    // The push follows the refresh, so the menu that is pushed is the refreshed one.
    if (result.Fields().HasComponent("push")) {
        director.PushSetMenu();
    }
}

void Typewriter::Scroll(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    DialogueDirector& director = Installed<DialogueDirector>::Get();
    if (fields.HasComponent("lock")) {
        Memory::Set("scrollMemoryLocked", true);
    } else if (fields.HasComponent("unlock")) {
        // The old value must be read before the flag is cleared, or it would read false every
        // time. The zero scroll then runs only when a lock was really lifted; unlocking twice
        // scrolls once.
        const bool wasLocked = printtext::SafeFlag("scrollMemoryLocked", false);
        Memory::Set("scrollMemoryLocked", false);
        if (wasLocked) {
            director.ScrollScene({}, true, 0);
        }
    }
    const float x = fields.Float("x", 0);
    const float y = fields.Float("y", 0);
    // A zero offset asks for no scroll, so a tag that just locks or unlocks stops here. With y 20
    // and no time, the scene scrolls by (0, 20) with time 1.
    if (x != 0 || y != 0) {
        director.ScrollScene({x, y, 0}, fields.HasComponent("instant"), fields.Float("time", 1));
    }
}

// ---- Portrait box -------------------------------------------------------------------------------

void Typewriter::ProfileBoxTag(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    ProfileBox* box = Installed<DialogueDirector>::Get().PortraitBox();
    if (!box) {
        engine::LogWarning("--- profileBox: no portrait box is loaded; the tag does nothing");
        return;
    }
    // The keys are applied from top to bottom, so one tag can combine several steps, such as
    // dropping the old idles here and setting new ones just below.
    if (fields.HasComponent("clearIdle")) {
        box->ClearIdle();
    }
    // Both keys are needed; with one alone the idles are left as they are, without a warning. The
    // range is 1 to 5 unless idleRange overrides it, so "2,6" gives min 2 and max 6.
    if (fields.Has("idleAnims") && fields.Has("idlePause")) {
        float min = 1;
        float max = 5;
        if (fields.Has("idleRange")) {
            // The count is checked before parsing because a single number would still yield a
            // range. The return drops every later key, but a clearIdle in the same tag has already
            // taken effect.
            if (Tag::SplitParameters(fields.Text("idleRange")).size() != 2) {
                engine::LogWarning(
                    "--- profileBox: idleRange needs two numbers; the rest of the tag is ignored");
                return;
            }
            const commands::Range range = commands::ParseRange(fields.Text("idleRange"));
            min = range.min;
            max = range.max;
        }
        box->SetIdles(commands::SplitTrimmed(fields.Text("idleAnims")), fields.Text("idlePause"), min, max);
    }
    if (fields.Has("target")) {
        box->SetTarget(Utils::StripQuotes(fields.Resolved("target")));
    }
    // This sets the wait directly; an anim key further down may replace it when the printer is
    // talking.
    if (fields.Has("waitAnim")) {
        waitAnim = fields.Text("waitAnim");
    }
    if (fields.HasComponent("idle")) {
        box->Idle();
    }
    if (fields.HasComponent("show")) {
        box->Show(nullptr);
    }
    if (fields.Has("name")) {
        const std::string name = fields.Resolved("name");
        // A refused name ends the tag, so later keys such as sprite, anim and color are skipped,
        // while the idles and target set above stay.
        if (!InsideContent(result, ProfileBox::TEMPLATE_FOLDER, name)) {
            return;
        }
        // Each newly named portrait starts from the "lines" pattern. A pattern key in the same tag
        // is applied further down and so overrides it.
        box->SetPattern("lines");
        box->Show(name);
    }
    if (fields.Has("sprite")) {
        // The target is emptied before the sprite is set, so a target key in the same tag does not
        // survive a sprite key.
        box->SetTarget("");
        box->SetSprite(fields.Text("sprite"));
    }
    // While goToSet is true the animation is skipped altogether, and with it the wait that could
    // hold the printing.
    if (fields.Has("anim") && !goToSet) {
        const std::string anim = fields.Text("anim");
        if (anim.find(',') != std::string::npos) {
            box->PlayAnimations(commands::SplitTrimmed(anim));
        } else {
            box->PlayAnimation(anim);
        }
        // Only a talking printer is affected. The talk word marks the animation as a temporary
        // talk animation and printing goes on; without it, printing is held.
        if (talk || alwaysTalk) {
            if (fields.HasComponent("talk")) {
                tempTalkAnim = true;
            } else {
                // Printing waits here for the animation to end.
                waitAnim = anim;
                std::erase(waitAnim, ',');
                Delay(0);
            }
        }
    }
    if (fields.HasComponent("stop")) {
        box->Stop();
    }
    if (fields.HasComponent("hide")) {
        box->Hide();
    }
    if (fields.Has("pattern")) {
        box->SetPattern(fields.Text("pattern"));
    }
    // When goToSet is true, color changes are applied with time 0, whatever colorTime says.
    const float colorTime = goToSet ? 0 : fields.Float("colorTime", 0);
    if (fields.Has("color")) {
        const engine::Color color = commands::ParseColor(fields.Resolved("color"));
        // The highlight is read only together with color; on its own it changes nothing.
        if (fields.Has("highlight")) {
            box->SetColors(color, commands::ParseColor(fields.Resolved("highlight")), colorTime);
        } else {
            box->SetColor(color, colorTime);
        }
    }
    if (fields.Has("spriteColor")) {
        box->SetSpriteColor(commands::ParseColor(fields.Text("spriteColor")), colorTime);
    }
}

} // namespace game
