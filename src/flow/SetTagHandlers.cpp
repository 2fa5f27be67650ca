// The set objects' tag handlers: what each tag of an action line asks of the scene director, the
// variable store, the music, the sprite animations and the portrait box.
#include "src/flow/SetTag.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/CommandParams.h"
#include "src/dialogue/ProfileBox.h"
#include "src/dialogue/SetLoadTag.h"
#include "src/flow/SceneManager.h"
#include "src/render/AnimationManager.h"
#include "src/state/Memory.h"
#include "src/state/Tag.h"
#include "src/state/TagMessage.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace game {

using commands::InsideContent;
using commands::Require;

namespace {

// A "$" value stands for that variable's text without its enclosing quotes.
std::string ResolvedUnquoted(const TagFieldResult& fields, std::string_view key) {
    // Quotes are stripped only from a variable's text. A variable holding "red" in quotes gives
    // the bare word red, while a value written directly in the tag comes back exactly as the tag
    // fields give it.
    const std::string value = fields.Text(key);
    return value.starts_with('$') ? Utils::StripQuotes(commands::VariableText(value)) : value;
}

// The show and hide tags: the set objects named by "target" and, with the word "refresh", a rebuilt
// set menu, which then offers or drops them.
void SwitchObjects(const TagFieldResult& fields, bool active) {
    SceneManager& director = SceneManager::Instance();
    // The target and the word "refresh" are independent, so a tag with only "refresh" just
    // rebuilds the menu. The switch goes first so that the rebuild sees the object's new state.
    if (fields.Has("target")) {
        director.SetObjectActive(fields.Text("target"), active, false, false, false);
    }
    if (fields.HasComponent("refresh")) {
        director.RefreshSetMenu(false);
    }
}

} // namespace

void SetTag::LoadDialog(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"path"})) {
        return;
    }
    SceneManager::Instance().LoadDialog(fields.Text("path"), fields.Text("node"), "", true, false, false);
}

void SetTag::SetVariable(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    // Every key of the tag is stored under its own name, in the order of Keys. A "$" value is
    // replaced by the variable's text as it stands at that moment, and no quotes are stripped
    // here, unlike in ResolvedUnquoted.
    for (const std::string& key : fields.Keys) {
        const std::string value = fields.Text(key);
        Memory::Set(key, value.starts_with('$') ? commands::VariableText(value) : value);
    }
}

void SetTag::LoadSet(const TagCheckResult& result) {
    LoadSetFromTag(result);
}

void SetTag::Continue() {
    // The default makes a variable that was never set come back as UNDEFINED_STRING, so the test
    // below has to cover both that text and an empty one.
    const std::string set = Memory::Get("currentSet", Memory::UNDEFINED_STRING).Text();
    // A store cleared since the last set load has no set to go back to: that is a new story too.
    if (set.empty() || set == Memory::UNDEFINED_STRING) {
        SceneManager::Instance().NewGame();
        return;
    }
    SceneManager::Instance().LoadSet(set, false, true, {}, {});
}

void SetTag::NewGame() {
    SceneManager::Instance().NewGame();
}

void SetTag::ShowObject(const TagCheckResult& result) {
    SwitchObjects(result.Fields(), true);
}

void SetTag::HideObject(const TagCheckResult& result) {
    SwitchObjects(result.Fields(), false);
}

void SetTag::RefreshSetMenu(const TagCheckResult&) {
    SceneManager::Instance().RefreshSetMenu(false);
}

void SetTag::Scroll(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    // An axis the tag leaves out is passed as 0, so x=200 alone asks for 200, 0, 0. The final 1 is
    // the duration in seconds.
    SceneManager::Instance().ScrollScene({fields.Float("x", 0), fields.Float("y", 0), 0}, false, 1);
}

void SetTag::SetScrollValues(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    // All four sides are passed each time: left=300 alone sends 300, 0, 0, 0, so a tag has to
    // repeat the sides it means to keep.
    SceneManager::Instance().SetScrolling(fields.Float("left", 0), fields.Float("right", 0),
                                          fields.Float("up", 0), fields.Float("down", 0));
}

void SetTag::AdvanceAct(const TagCheckResult&) {
    SceneManager& director = SceneManager::Instance();
    director.AdvanceAct();
    director.LoadWarp();
}

void SetTag::PlayMusic(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    const std::string name = fields.Text("name");
    // Both checks come before any effect: a missing name, or one that InsideContent rejects for
    // the music folder, leaves the playing track and the two recorded variables as they were.
    if (!Require(result, fields, {"name"}) || !InsideContent(result, "Audio/Music/", name)) {
        return;
    }
    const float volume = fields.Float("volume", 1);
    AudioManager::Instance().playMusic(name, volume, 1, false, false, false, false, false);
    // Recorded even while the music is blocked, so that a save resumes with it.
    Memory::Set("currMusic", name);
    Memory::Set("currMusicVolume", volume);
}

void SetTag::SendMessageToTarget(const TagCheckResult& result) {
    SendTagMessage(GetScene(), result.Fields());
}

void SetTag::CheckVariableForTags(const TagCheckResult& result) {
    constexpr int kMostNested = 8;
    // The token is "<$name>": the variable's name is the text between the brackets.
    const std::string& token = result.TagString;
    // The shortest usable token is four characters: two brackets, the "$" and one letter. For the
    // variable $clue the token has seven characters, and taking five from index 1 gives the name
    // with its "$" still in front.
    if (token.size() < 4) {
        return;
    }
    const std::string name = token.substr(1, token.size() - 2);
    const std::string text = Memory::Get(name, "").Text();
    if (text.empty()) {
        return;
    }
    // The count belongs to this object and covers only calls that are still open. A variable whose
    // text names itself runs eight levels deep; the ninth call finds the count at 8, warns and
    // returns, and the outer levels then finish their lines.
    if (variableDepth >= kMostNested) {
        engine::LogWarning("--- " + name +
                           ": variables run inside one another too deeply; the rest is skipped");
        return;
    }
    // Takes the count down again on every way out of the method, an exception included. The
    // pre-increment yields the member itself, so the reference is bound to variableDepth and not
    // to a temporary.
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{++variableDepth};
    CheckLineAgainstTags(Utils::StripQuotes(text));
}

void SetTag::ProfileBox(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    // The namespace is spelled out because inside this class the plain name ProfileBox means this
    // method. The parts of the tag below run in the fixed order of the code, whatever order the
    // tag writes them in: a tag with both hide and name shows the named box first and then hides
    // it.
    game::ProfileBox* box = SceneManager::Instance().profileBox.Get();
    if (box == nullptr) {
        engine::LogWarning("--- profileBox: no portrait box is loaded; the tag does nothing");
        return;
    }
    if (fields.HasComponent("clearIdle")) {
        box->ClearIdle();
    }
    // Idle animations need both idleAnims and idlePause; with one missing, idleRange is ignored
    // too. Without idleRange the range is 1 to 5.
    if (fields.Has("idleAnims") && fields.Has("idlePause")) {
        commands::Range range{1, 5};
        if (fields.Has("idleRange")) {
            // Counted before parsing, so that ParseRange only sees two parts. A wrong count ends
            // the whole tag, though a clearIdle in the same tag has already taken effect.
            if (Tag::SplitParameters(fields.Text("idleRange")).size() != 2) {
                engine::LogWarning(
                    "--- profileBox: idleRange needs two numbers; the rest of the tag is ignored");
                return;
            }
            range = commands::ParseRange(fields.Text("idleRange"));
        }
        box->SetIdles(commands::SplitTrimmed(fields.Text("idleAnims")), fields.Text("idlePause"), range.min,
                      range.max);
    }
    if (fields.Has("target")) {
        box->SetTarget(fields.Text("target"));
    }
    if (fields.HasComponent("show")) {
        box->Show(nullptr);
    }
    if (fields.Has("name")) {
        const std::string name = ResolvedUnquoted(fields, "name");
        if (InsideContent(result, game::ProfileBox::TEMPLATE_FOLDER, name)) {
            // Set before the box is shown. A pattern given in the same tag still wins, because it
            // is applied further down.
            box->SetPattern("lines");
            box->Show(name);
        }
    }
    if (fields.Has("sprite")) {
        // Clears the target first, including one set a few steps earlier by the same tag.
        box->SetTarget("");
        box->SetSprite(fields.Text("sprite"));
    }
    if (fields.Has("anim")) {
        const std::string anim = fields.Text("anim");
        // A comma makes it a sequence: "blink, talk" is split and trimmed into blink and talk,
        // while plain "blink" plays as a single animation.
        if (anim.find(',') != std::string::npos) {
            box->PlayAnimations(commands::SplitTrimmed(anim));
        } else {
            box->PlayAnimation(anim, false);
        }
    }
    if (fields.HasComponent("stop")) {
        box->Stop();
    }
    if (fields.HasComponent("hide")) {
        box->Hide(false);
    }
    if (fields.Has("pattern")) {
        box->SetPattern(fields.Text("pattern"));
    }
    // One time serves color, highlight and spriteColor, with 0 as the default. A highlight is read
    // only together with color; alone it changes nothing.
    const float colorTime = fields.Float("colorTime", 0);
    if (fields.Has("color")) {
        const engine::Color line = commands::ParseColor(ResolvedUnquoted(fields, "color"));
        if (fields.Has("highlight")) {
            box->SetColors(line, commands::ParseColor(ResolvedUnquoted(fields, "highlight")), colorTime);
        } else {
            box->SetColor(line, colorTime);
        }
    }
    if (fields.Has("spriteColor")) {
        box->SetSpriteColor(commands::ParseColor(fields.Text("spriteColor")), colorTime);
    }
    if (fields.HasComponent("idle")) {
        box->Idle();
    }
}

void SetTag::PlayAnimation(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"target", "name"})) {
        return;
    }
    const std::string audioClip = fields.Text("audioClip");
    // The sound is optional, so an empty name skips the folder check. A name that fails the check
    // stops the animation as well, not just the sound.
    if (!audioClip.empty() && !InsideContent(result, "Audio/SFX/", audioClip)) {
        return;
    }
    const bool random = fields.Has("random");
    // Without "random" a default range is passed along, next to the false flag that says there is
    // none.
    const commands::Range range = random ? commands::ParseRange(fields.Text("random")) : commands::Range{};
    AnimationManager::Instance().NewAnimation(fields.Text("target"), fields.Text("name"),
                                              fields.Float("duration", 0), random, range.min, range.max,
                                              audioClip, AnimationManager::ModeFromWords(fields),
                                              fields.HasComponent("sync"), fields.HasComponent("add"));
}

void SetTag::Warp(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"ch"})) {
        return;
    }
    const int chapter = fields.Int("ch", 0);
    // Only the acts that have default options can be warped to; anything else would wrap around.
    if (chapter < 0 || Utils::ActNameFromInt(chapter) == "MAX") {
        engine::LogWarning("--- warp: there is no chapter " + fields.Text("ch") + "; the tag does nothing");
        return;
    }
    // Only a warp back to an earlier act clears the store; a warp to the current act or a later
    // one keeps the variables.
    if (chapter < SceneManager::Act()) {
        Memory::ClearAll(false);
    }
    // Set after the clear, so that the clear cannot remove it.
    Memory::Set("$use_warp", true);
    StartRoutine(WarpRoutine(chapter));
}

engine::Routine SetTag::WarpRoutine(int chapter) {
    SceneManager& director = SceneManager::Instance();
    // This first load runs for every warp, even when the chapter is the current act and the loop
    // below has no steps.
    engine::Routine defaults = director.LoadDefaultOptions(-1, false);
    co_await std::move(defaults);
    // From the act the story is in up to the chapter, reading each act's default options on the way.
    while (SceneManager::Act() < chapter) {
        // From act 1 to chapter 3 the loop sets act 2 and loads its defaults, then does the same
        // for act 3 and ends. The act is set before its defaults load, and each load is awaited,
        // so a later act's options are read after those of the acts before it.
        const int act = SceneManager::Act() + 1;
        SceneManager::SetAct(act);
        engine::Routine step = director.LoadDefaultOptions(act, false);
        co_await std::move(step);
    }
    // Reached only once all the awaited loads are done, so the map opens on the complete set of
    // defaults.
    director.LoadWarp();
}

} // namespace game
