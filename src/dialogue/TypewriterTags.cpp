// The printer's tag table and the handlers of the tags that steer printing itself: pages (add,
// setText), talking, letter case, the end of a page and of a dialogue, callbacks and voice timing.
#include "src/dialogue/Typewriter.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/ProfileBox.h"
#include "src/dialogue/detail/PrintText.h"
#include "src/render/TazzleText.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/TagCheckResult.h"

#include "engine/platform/Log.h"
#include "engine/routine/Routine.h"

#include <array>

namespace game {
namespace {

// One line of the tag table. onOpen and onClose hold handler names that must equal the names given
// to HandlerDispatch::Bind. onClose stands last with an empty default, so only the tags with a
// closing handler (talk, upper, lower) spell it out.
struct Row {
    std::string_view identifier;
    std::string_view onOpen;
    std::string_view form;
    std::string_view onClose = {};
};

constexpr std::string_view P = TagValidation::PARAMETERIZED;
constexpr std::string_view S = TagValidation::STANDARD;
constexpr std::string_view T = TagValidation::TOKEN;

// Every printer's table, in this order. Rows whose handlers belong to other parts of the game call
// nothing until those handlers are bound; "say" never had a handler.
constexpr std::array<Row, 82> TypewriterRows = {{
    {"add", "AddTextTag", P},
    {"addText", "AddTextTag", P},
    {"set", "SetVariable", P},
    {"setText", "SetTextTag", P},
    {"setColor", "SetColor", P},
    {"sendMessage", "SendMessageToTarget", P},
    {"profileBox", "ProfileBox", P},
    {"playAnim", "PlayAnimation", P},
    {"stopAnim", "StopAnimation", P},
    {"playSound", "PlaySound", P},
    {"stopSound", "StopSound", P},
    {"playMusic", "PlayMusic", P},
    {"stopMusic", "StopMusic", P},
    {"playVO", "PlayVO", P},
    {"stopVO", "StopVO", P},
    {"enableVO", "EnableVO", P},
    {"disableVO", "DisableVO", P},
    {"enableVODelay", "EnableVODelay", P},
    {"disableVODelay", "DisableVODelay", P},
    {"enableTalkBits", "EnableTalkBits", P},
    {"disableTalkBits", "DisableTalkBits", P},
    {"enableBleepBloops", "EnableTalkBits", P},
    {"disableBleepBloops", "DisableTalkBits", P},
    {"end", "End", S},
    {"show", "ShowObject", P},
    {"hide", "HideObject", P},
    {"refresh", "RefreshSetMenu", P},
    {"endDialog", "EndDialog", P},
    {"endMenu", "EndMenu", S},
    {"say", "Say", P},
    {"gotoDialog", "GoToNodeOrDialog", P},
    {"loadSet", "LoadSet", P},
    {"$", "PrintVariable", T},
    {"talk", "EnableTalk", P, "DisableTalk"},
    {"stopTalk", "DisableTalk", S},
    {"goToMainMenu", "GoToMainMenu", S},
    {"goToSplashIntro", "GoToSplashIntro", S},
    {"selectionMenu", "SelectionMenu", P},
    {"customTextMenu", "SetMenuText", P},
    {"scroll", "Scroll", P},
    {"keyboard", "JPKeyboard", P},
    {"jpKeyboard", "JPKeyboard", P},
    {"richPresence", "RichPresence", P},
    {"advanceAct", "AdvanceAct", P},
    {"populateDrinks", "PopulateDrinks", P},
    {"addInventory", "AddInventory", P},
    {"removeInventory", "RemoveInventory", P},
    {"replaceInventory", "ReplaceInventory", P},
    {"move", "Move", P},
    {"chasePuzzle", "ChasePuzzle", P},
    {"maintenancePuzzle", "MaintenancePuzzle", P},
    {"maze", "Maze", P},
    {"glyph", "Glyph", P},
    {"setDrink", "SetDrink", P},
    {"drinkDrink", "DrinkDrink", S},
    {"addDrink", "AddDrink", S},
    {"cycleDrinks", "CycleDrinks", P},
    {"shake", "Shake", P},
    {"rumble", "Rumble", P},
    {"cap", "Cap", S},
    {"upper", "Upper", S, "UpperStop"},
    {"lower", "Lower", S, "LowerStop"},
    {"lock", "LockState", S},
    {"unlock", "UnlockState", S},
    {"resetLockedMemory", "ResetLockedMemory", S},
    {"musicPlayer", "MusicTuner", P},
    {"sfxPlayer", "SFXTuner", P},
    {"zapGrid", "ZapGrid", P},
    {"callback", "Callback", S},
    {"addTarget", "AddTarget", P},
    {"preloadFile", "PreloadFile", P},
    {"doors", "Doors", P},
    {"runCutscene", "RunCutscene", P},
    {"removeQuotes", "RemoveQuotes", P},
    {"addQuotes", "AddQuotes", P},
    {"gameOver", "GameOver", P},
    {"quit", "Quit", S},
    {"reportAch", "ReportAch", S},
    {"blockInput", "BlockInput", S},
    {"unblockInput", "UnblockInput", S},
    {"save", "Save", P},
    {"auto-save", "SaveAuto", S},
}};

// The part of the page after the tag that ends at `tagEnd` (its ">"); the page keeps the tag.
std::string CutAfterTag(std::string& page, std::int32_t tagEnd) {
    // tagEnd is an index, so the cut lies one past it: on a 12-character page with tagEnd 6 the
    // cut is 7, the last 5 characters are returned and 7 stay. A negative tagEnd cuts at 0 and
    // returns the whole page; one beyond the end returns an empty string. Without the clamp substr
    // could throw.
    const auto cut = std::min(page.size(), static_cast<std::size_t>(std::max(tagEnd, -1) + 1));
    std::string rest = page.substr(cut);
    page.resize(cut);
    return rest;
}

// A number key as the printer reads it: the fallback when absent or when it does not parse.
float OptionalNumber(const TagFieldResult& fields, std::string_view key, float fallback) {
    if (!fields.Has(key)) {
        return fallback;
    }
    return InvariantNumber::ParseFloat(InvariantNumber::Trim(fields.Text(key))).value_or(fallback);
}

} // namespace

Typewriter::Typewriter() {
    // The bindings belong to the fixed table, not to one printer, so the static initializer makes
    // them once, when the first printer is constructed. A handler name changed here must also
    // change in the rows above.
    static const bool bound = [] {
        using W = Typewriter;
        constexpr FixedTable table = FixedTable::Typewriter;
        HandlerDispatch::Bind(table, "AddTextTag", &W::AddTextTag);
        HandlerDispatch::Bind(table, "SetTextTag", &W::SetTextTag);
        HandlerDispatch::Bind(table, "EnableTalk", &W::EnableTalk);
        HandlerDispatch::Bind(table, "DisableTalk", &W::DisableTalk);
        HandlerDispatch::Bind(table, "Cap", &W::Cap);
        HandlerDispatch::Bind(table, "Upper", &W::Upper);
        HandlerDispatch::Bind(table, "UpperStop", &W::UpperStop);
        HandlerDispatch::Bind(table, "Lower", &W::Lower);
        HandlerDispatch::Bind(table, "LowerStop", &W::LowerStop);
        HandlerDispatch::Bind(table, "End", &W::End);
        HandlerDispatch::Bind(table, "EndDialog", &W::EndDialog);
        HandlerDispatch::Bind(table, "EndMenu", &W::EndMenu);
        HandlerDispatch::Bind(table, "Callback", &W::Callback);
        HandlerDispatch::Bind(table, "EnableTalkBits", &W::EnableTalkBits);
        HandlerDispatch::Bind(table, "DisableTalkBits", &W::DisableTalkBits);
        HandlerDispatch::Bind(table, "EnableVODelay", &W::EnableVODelay);
        HandlerDispatch::Bind(table, "DisableVODelay", &W::DisableVODelay);
        BindCommandHandlers();
        return true;
    }();
    (void)bound;
}

void Typewriter::BuildTags() {
    // Clearing first means a second call rebuilds the table instead of doubling it.
    tags.clear();
    tags.reserve(TypewriterRows.size());
    for (const Row& row : TypewriterRows) {
        // The argument order differs from the row's: Tag takes the closing handler before the
        // form.
        tags.push_back(std::make_shared<Tag>(row.identifier, row.onOpen, row.onClose, row.form));
    }
}

// ---- Pages --------------------------------------------------------------------------------------

void Typewriter::AddTextTag(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    // The speed goes back to the default before the keys are read, so a speed set by an earlier
    // tag does not carry over. The default then serves as the fallback for timePerCharacter below.
    TimePerCharacter = DEFAULT_TIME_PER_CHARACTER;
    ignoreNextSet = false;
    talk = fields.HasComponent("talk");
    if (fields.Has("clips")) {
        AudioManager::Instance().SetTalkFolder(fields.Text("clips"));
    }
    float delay = 0;
    // While goToSet is on, the tag's delay is not read at all. This happens before continue can
    // clear the flag, so a continue tag drops its delay but keeps its typing speed: delay 2 and
    // timePerCharacter 0.1 become 0 and 0.1.
    if (!goToSet) {
        delay = OptionalNumber(fields, "delay", 0);
    }
    const bool hold = fields.HasComponent("hold");
    TimePerCharacter = OptionalNumber(fields, "timePerCharacter", TimePerCharacter);
    if (fields.HasComponent("continue")) {
        goToSet = false;
    }
    // Added text inherits NoSkip from the printer, so a page that cannot be skipped stays so.
    // setText differs: there only the tag's own noSkip counts.
    const bool noSkip = NoSkip || fields.HasComponent("noSkip");
    // Without continue, a pending goToSet makes the added text type with no delay and no time per
    // character. A NoSkip printer keeps its typing speed even then.
    if (goToSet && !NoSkip) {
        delay = 0;
        TimePerCharacter = 0;
    }
    // isSkipping is set by a SKIP press in HandleInput, so text reached while SKIP is held appears
    // at once.
    const bool immediate = fields.HasComponent("immediate") || isSkipping;
    // The current text now ends at this tag, and what followed it is queued as typing of its own.
    std::string rest = CutAfterTag(text, writerIndex);
    QueueTyping(rest, delay, true, immediate, isRollover, false, noSkip, hold);
}

// Turns the text after the tag into a new page. Speed and talk start from their defaults each
// time, so a setText without talk turns talk off even if the last page had it.
void Typewriter::SetTextTag(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    TimePerCharacter = DEFAULT_TIME_PER_CHARACTER;
    talk = false;
    bool hold = false;
    float delay = 0;
    // The two modes read different keys. With TextAdvance() false, hold is taken as written and
    // delay is ignored. With it true, hold needs both the interrupt key and a pending
    // interruptSkip, and delay counts.
    if (!TextAdvance()) {
        hold = fields.HasComponent("hold");
    } else {
        hold = interruptSkip && fields.HasComponent("interrupt");
        delay = OptionalNumber(fields, "delay", 0);
    }
    // Cleared after the check above has read it, so one interrupt affects one page only.
    interruptSkip = false;
    // noTalk also ends the lasting talk that the talk tag switched on. A tag with neither key
    // leaves alwaysTalk alone, so that talk runs on across pages.
    if (fields.HasComponent("talk")) {
        talk = true;
    } else if (fields.HasComponent("noTalk")) {
        talk = false;
        alwaysTalk = false;
    }
    if (fields.Has("talkFolder")) {
        AudioManager::Instance().SetTalkFolder(fields.Text("talkFolder"));
    }
    TimePerCharacter = OptionalNumber(fields, "timePerCharacter", TimePerCharacter);
    if (fields.HasComponent("continue")) {
        goToSet = false;
    }
    const bool noSkip = fields.HasComponent("noSkip");
    const bool autoWrap = fields.HasComponent("auto");
    const bool immediate = fields.HasComponent("immediate") || isSkipping;
    // The rest of the text is the new page; this request ends after the tag.
    std::string rest = CutAfterTag(text, writerIndex);
    SetText(rest, delay, immediate, autoWrap, false, noSkip, hold);
}

// ---- Talking ------------------------------------------------------------------------------------

void Typewriter::EnableTalk(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    // There may be no portrait box, so each use below checks it; the animation names are stored
    // either way.
    ProfileBox* box = Installed<DialogueDirector>::Get().PortraitBox();
    staticTalk = fields.HasComponent("static");
    if (fields.Has("anim")) {
        talkAnim = fields.Text("anim");
        if (box && box->IsPlaying()) {
            box->Stop();
        }
    }
    if (fields.Has("stop")) {
        stopAnim = fields.Text("stop");
        // When the page is already being skipped, the stop animation plays right away.
        if (goToSet && box) {
            box->PlayAnimation(stopAnim);
        }
    }
    // Once a voice line has begun, the talk folder becomes "none" whatever the tag's clips say.
    // Otherwise clips is used, or "default" without it.
    const bool voiceLine = AudioManager::VOEnabled() && VOcommenced;
    AudioManager::Instance().SetTalkFolder(voiceLine ? std::string("none") : fields.Text("clips", "default"));
    alwaysTalk = true;
}

// Serves both as the closing handler of talk and as the stopTalk tag, hence no tag result. The
// audio manager may not exist, so it is asked for without being required.
void Typewriter::DisableTalk() {
    alwaysTalk = false;
    talk = false;
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->StopTalking();
    }
}

// ---- Letter case --------------------------------------------------------------------------------

void Typewriter::Cap(const TagCheckResult&) {
    nextCharCap = true;
}

// Upper and lower exclude each other: opening one drops the other, and closing clears only its own
// flag. They do not nest: after a lower pair inside an upper pair both flags are off, and the
// outer upper does not resume.
void Typewriter::Upper(const TagCheckResult&) {
    lockUppercase = true;
    lockLowercase = false;
}

void Typewriter::UpperStop() {
    lockUppercase = false;
}

void Typewriter::Lower(const TagCheckResult&) {
    lockLowercase = true;
    lockUppercase = false;
}

void Typewriter::LowerStop() {
    lockLowercase = false;
}

// ---- Ends ---------------------------------------------------------------------------------------

void Typewriter::End(const TagCheckResult&) {
    // The flag says that the dialogue manager still waits for this page. Without it an end tag
    // does nothing.
    if (callbackDialogManagerOnFinish) {
        StartRoutine(EndTypingHelper());
    }
}

engine::Routine Typewriter::EndTypingHelper() {
    if (goToSet) {
        // The reader skipped this page: the choices wait for one more press.
        goToSet = false;
        // The loop ends only when code outside this routine sets goToSet again. The flag is
        // lowered first, since the skip that is already over would otherwise count as the new
        // press.
        while (!goToSet) {
            co_await engine::NextFrame();
        }
        goToSet = false;
        if (portraitTextObject) {
            portraitTextObject->blinkString.clear();
        }
    }
    // Lowered before the call, so that an end tag reached from inside finished() does not start a
    // second report.
    callbackDialogManagerOnFinish = false;
    if (const auto& finished = DialogManagerCalls().finishedTyping) {
        finished();
    }
}

void Typewriter::EndDialog(const TagCheckResult& result) {
    // The preserve key is read now and passed by value, because the routine goes on after this
    // tag's result may be gone.
    StartRoutine(EndDialogNextFrame(result.Fields().HasComponent("preserve")));
}

engine::Routine Typewriter::EndDialogNextFrame(bool preserve) {
    // Waiting for the end of the frame lets the tag's own call return before the dialogue is taken
    // down. The order after it matters: finish callback, dialogue manager, set menu, and the page
    // last.
    co_await engine::EndOfFrame();
    engine::Log("--- dialogue ended");
    VOcommenced = false;
    Memory::Set("VODelay", false);
    if (onFinishCallback) {
        // The callback is moved out and the member emptied before the call. It therefore runs
        // once, and a new callback that it installs is not wiped. The explicit nullptr is needed
        // because a moved-from std::function has an unspecified value.
        auto callback = std::move(onFinishCallback);
        onFinishCallback = nullptr;
        callback();
    }
    // A copy, so both calls come from the same set even if finishedDialog changes the printer's
    // bindings.
    const DialogCalls calls = DialogManagerCalls();
    if (calls.finishedDialog) {
        calls.finishedDialog(preserve, true);
    }
    if (calls.reloadSetMenu) {
        calls.reloadSetMenu();
    }
    // Clearing stops this routine too; nothing below touches the printer's page.
    ClearText();
    // An undefined $block_unlock, or one that is no truth value, counts as false and lets the
    // unlock go ahead.
    if (Memory::ShouldRestore() && !printtext::SafeFlag("$block_unlock", false)) {
        Memory::UnlockState();
    }
}

// Unlike endDialog, this reports at once with preserve off: no wait for the end of the frame, no
// finish callback and no clearing of the page.
void Typewriter::EndMenu(const TagCheckResult&) {
    if (const auto& finished = DialogManagerCalls().finishedDialog) {
        finished(false, true);
    }
}

// Runs the finish callback early. It is used up here, so a later endDialog finds none unless
// another has been set.
void Typewriter::Callback(const TagCheckResult&) {
    if (onFinishCallback) {
        auto callback = std::move(onFinishCallback);
        onFinishCallback = nullptr;
        callback();
    }
}

// ---- Voice timing -------------------------------------------------------------------------------

void Typewriter::EnableTalkBits(const TagCheckResult&) {
    // Talk sounds give way to voice through VOcommenced, so allowing them means marking the voice
    // as not begun. The folder in use does not change here; the next talk tag picks it by this
    // flag.
    VOcommenced = false;
}

// The reverse: with voice enabled, the next talk tag selects the folder "none".
void Typewriter::DisableTalkBits(const TagCheckResult&) {
    VOcommenced = true;
}

void Typewriter::EnableVODelay(const TagCheckResult&) {
    // Kept in Memory and not in the printer. endDialog sets it back to false, so the setting does
    // not outlast a dialogue that ends that way.
    Memory::Set("VODelay", true);
}

void Typewriter::DisableVODelay(const TagCheckResult&) {
    Memory::Set("VODelay", false);
}

} // namespace game
