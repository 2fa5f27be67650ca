// The printer's queue, its per-character routine, skipping, holding, clearing and ParseBlock.
#include "src/dialogue/Typewriter.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/ProfileBox.h"
#include "src/dialogue/detail/PrintText.h"
#include "src/render/TazzleText.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Installed.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace game {

// Shared by all printers. While it is set, PrintRemainingText still skips but plays no textSound.
bool Typewriter::isSkipping = false;

namespace {

bool GamePaused() {
    return Installed<DialogueDirector>::Get().Paused();
}

// May be null, and may change during a wait, so Type asks for it again after waiting instead of
// keeping the pointer.
ProfileBox* PortraitBox() {
    return Installed<DialogueDirector>::Get().PortraitBox();
}

AudioManager& Audio() {
    return AudioManager::Instance();
}

// Uses InstanceOrNull, so stopping the sounds does not need an audio service to exist.
void StopTalkSounds() {
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->StopTalking();
    }
}

// Shows or hides a text without deactivating its object (the printer may share that object).
void ShowText(TazzleText& textObject, bool visible) {
    if (auto* renderer = textObject.GetObject().GetComponent<engine::MeshRenderer>()) {
        renderer->SetEnabled(visible);
    }
}

// The drawn half-extents of a text, in whole pixels.
int HalfWidth(const TazzleText& textObject) {
    // Zero without a mesh; fractions are cut, so a width of 101 gives 50.
    const auto& mesh = textObject.GetMesh();
    return mesh ? static_cast<int>(mesh->Bounds().width / 2) : 0;
}
int HalfHeight(const TazzleText& textObject) {
    const auto& mesh = textObject.GetMesh();
    return mesh ? static_cast<int>(mesh->Bounds().height / 2) : 0;
}

} // namespace

Typewriter::DialogCalls& Typewriter::DialogManagerCalls() {
    // Built on first use, so it does not depend on the order in which the program's static objects
    // are set up.
    static DialogCalls calls;
    return calls;
}

void Typewriter::ResetForTests() {
    isSkipping = false;
    DialogManagerCalls() = DialogCalls{};
}

// ---- Settings ---------------------------------------------------------------------------------

float Typewriter::TextSpeed() {
    return printtext::SafeFloat("textSpeed", TEXT_SPEED_DEFAULT);
}

void Typewriter::SetTextSpeed(float value) {
    // QueueTyping divides by this speed, so TEXT_SPEED_MIN must stay above zero.
    Memory::Set("textSpeed", std::clamp(value, TEXT_SPEED_MIN, TEXT_SPEED_MAX));
}

bool Typewriter::TextAdvance() {
    return printtext::SafeFlag("textAdvance", false);
}

void Typewriter::SetTextAdvance(bool value) {
    Memory::Set("textAdvance", value);
}

float Typewriter::ScreenShake() {
    return printtext::SafeFloat("screenShake", SCREENSHAKE_DEFAULT);
}

void Typewriter::SetScreenShake(float value) {
    Memory::Set("screenShake", std::clamp(value, SCREENSHAKE_MIN, SCREENSHAKE_MAX));
}

// ---- Creation -----------------------------------------------------------------------------------

void Typewriter::Awake() {
    // The tags must exist before the SetText below, because the request it queues looks them up
    // while printing.
    if (tags.empty()) {
        BuildTags();
    }
    if (rolloverTextObject) {
        // A zero offset counts as not set and is replaced by the object's own position. An offset
        // meant to be zero cannot be told apart from that.
        if (rolloverTextOffset == engine::Vector3{}) {
            rolloverTextOffset = rolloverTextObject->GetObject().Position();
        }
        rolloverTextObject->blinkStyle = TazzleText::BlinkStyle::cycle;
    }
    if (portraitTextObject) {
        if (portraitTextOffset == engine::Vector3{}) {
            portraitTextOffset = portraitTextObject->GetObject().Position();
        }
        portraitTextObject->blinkStyle = TazzleText::BlinkStyle::cycle;
        // Text already on the object is queued as a first page, so it is typed out like any other.
        SetText(portraitTextObject->Text());
    }
    InputHandler::Awake();
}

float Typewriter::Now() const {
    return static_cast<float>(GetTime().Now());
}

// ---- Requests -----------------------------------------------------------------------------------

void Typewriter::SetText(const std::string& newText, float delay, bool immediate, bool autoWrap,
                         bool rollover, bool isNoSkip, bool hold) {
    // A delay of 2 puts this time 2 seconds ahead, so HasButtonDelay stays true for those 2
    // seconds plus BUTTON_DELAY. It is set even when the request is dropped below.
    startButtonTime = Now() + delay;
    const engine::Object& object = GetObject();
    if (IsDestroyed() || object.IsDestroyed() || object.IsDestroyPending() || !object.ActiveInHierarchy()) {
        return;
    }
    QueueTyping(newText, delay, false, immediate, rollover, autoWrap, isNoSkip, hold);
}

std::string Typewriter::Text() const {
    if (rolloverTextObject) {
        return rolloverTextObject->Text();
    }
    return portraitTextObject ? portraitTextObject->Text() : std::string();
}

void Typewriter::AddText(const std::string& newText, float delay) {
    // Passes on the printer's current isRollover and NoSkip, because Type writes the request's
    // values back to them.
    QueueTyping(newText, delay, true, false, isRollover, false, NoSkip, false);
}

void Typewriter::QueueTyping(const std::string& newText, float delay, bool addLine, bool immediate,
                             bool rollover, bool autoWrap, bool noSkip, bool hold) {
    // Rollover requests are typed on this object too, so without it every request is dropped.
    if (!portraitTextObject) {
        return;
    }
    const bool japanese = LanguageManager::IsJapanese();
    std::string page = japanese ? printtext::SpaceJapanesePunctuation(newText) : newText;
    // Page text may hold a backslash followed by "n" as two characters; they become one line feed.
    page = printtext::ReplaceAll(page, "\\n", "\n");

    // A printer that keeps voice-over timing leaves its delays in plain seconds.
    const bool voDelay = printtext::SafeFlag("VODelay", false);
    const float speed = TextSpeed();
    // The delay is scaled when the flag and decorative are both set or both clear, and left alone
    // when they differ. Scaled, a no-skip delay of 2 seconds becomes 1.5 whatever the text speed;
    // otherwise doubling the speed halves the wait.
    if (voDelay == decorative) {
        delay = noSkip ? delay * 0.75f : delay / (speed * SPEED_MOD);
    }
    // Japanese divides by 0.3 in place of SPEED_MOD: 0.03 seconds per character at speed 1 gives
    // 0.1. A TimePerCharacter of 0 stays 0, which is how Delay makes the rest of a skipped page
    // print at once.
    const float factor = japanese ? 0.3f : SPEED_MOD;
    const float timePerCharacter = noSkip ? TimePerCharacter * 0.75f : TimePerCharacter / (factor * speed);

    // The request takes a copy of the current settings, so a tag that changes TimePerCharacter
    // affects requests queued later, not those already waiting.
    TypeCall call;
    call.NewText = std::move(page);
    call.Delay = delay;
    call.AddLine = addLine;
    call.Immediate = immediate;
    call.Rollover = rollover;
    call.Portrait = true;
    call.Auto = autoWrap;
    call.TimePerCharacter = timePerCharacter;
    call.TextOffset = portraitTextOffset;
    call.TextObject = portraitTextObject;
    call.CenterX = centerX;
    call.CenterY = centerY;
    call.ScrollUp = scrollUp;
    call.NoSkip = noSkip;
    call.Hold = hold;
    typeQueue.push_back(std::move(call));
    // One queue routine serves all requests; a second one could start two requests side by side.
    if (!runningQueue) {
        runningQueue = true;
        StartRoutine(RunTypeQueue());
    }
}

// Starts requests one at a time, each in its own Type routine, and waits while one is typing or
// holding. It ends once the queue is empty, which can be before the last request has finished, so
// runningQueue being false does not mean that printing is over.
engine::Routine Typewriter::RunTypeQueue() {
    while (!typeQueue.empty() && runningQueue) {
        while ((typing || holding || !takeInput) && runningQueue) {
            co_await engine::NextFrame();
        }
        if (runningQueue && !typeQueue.empty()) {
            TypeCall next = std::move(typeQueue.front());
            typeQueue.pop_front();
            StartRoutine(Type(std::move(next)));
        }
    }
    runningQueue = false;
}

// Cuts the page at the writer's position and queues the remainder as an appended request that
// starts after the delay. With "Hi. Bye" and writerIndex 3, text keeps "Hi." and " Bye" is queued.
// writerIndex counts bytes and can be left over from an earlier page, hence the clamp.
void Typewriter::Delay(float delay) {
    const auto at = static_cast<std::size_t>(
        std::clamp<std::int32_t>(writerIndex, 0, static_cast<std::int32_t>(text.size())));
    std::string rest = text.substr(at);
    text.resize(at);
    ignoreNextSet = false;
    bool noSkip = NoSkip;
    // A skip must also cover the remainder, so it is queued without delay or time per character.
    // TimePerCharacter then stays 0 until something sets it again, as ClearText does.
    if (goToSet && !NoSkip) {
        TimePerCharacter = 0;
        delay = 0;
        noSkip = false;
    }
    QueueTyping(rest, delay, true, false, isRollover, false, noSkip, false);
}

// ---- Printing one request -----------------------------------------------------------------------

engine::Routine Typewriter::Type(TypeCall call) {
    // ClearText raises clearCount. A tag handler can call it from inside this routine, so the
    // count is compared after tags as well as after waits.
    const std::uint32_t generation = clearCount;
    const auto cleared = [this, generation] {
        return clearCount != generation;
    };
    const float thisTPC = call.TimePerCharacter;
    const engine::Vector3 offset = call.TextOffset;
    engine::Ref<TazzleText> textRef = call.TextObject;
    int scrollUpOffset = 0;
    // After a wait: the printer was cleared under this request (the clearing reset everything), or
    // its text object went away, which ends the request as if it had printed.
    const auto gone = [&] {
        // After a clear the flags are left alone, since they may already belong to a newer
        // request. When only the text object is gone they must be released here, or RunTypeQueue
        // would wait forever.
        if (cleared()) {
            return true;
        }
        if (!textRef) {
            typing = false;
            holding = false;
            return true;
        }
        return false;
    };

    StopTalkSounds();
    while ((typing || holding || !takeInput) && !call.Immediate && !goToSet) {
        co_await engine::NextFrame();
    }
    if (!textRef) {
        co_return;
    }
    // A new page drops an old skip. An appended request keeps it, so that skipping a page also
    // covers the pieces Delay split off.
    if (!call.AddLine) {
        goToSet = false;
    }

    float delay = call.Delay;
    // A hold keeps the previous page up with a blinking mark until PrintRemainingText sets goToSet
    // or something clears holding. It takes the place of the request's delay, which becomes 0.
    if (call.Hold && !call.Immediate) {
        if (!goToSet && !VOcommenced) {
            StartRoutine(HoldNudge());
        }
        if (ProfileBox* box = PortraitBox()) {
            box->Idle();
        }
        delay = 0;
        goToSet = false;
        std::string shown = textRef->Text();
        if (printtext::HasNonBlank(shown)) {
            shown = printtext::TrimEndBlanksAndLineFeeds(shown);
        }
        textRef->blinkString = std::string(HOLD_BLINK);
        textRef->blinkRate = 0.2f;
        textRef->SetText(shown + " ");
        // PrintRemainingText does nothing while NoSkip is set, so a no-skip page before this one
        // would otherwise block the end of the hold.
        NoSkip = false;
        holding = true;
        LogPage("holds after page");
        while (!goToSet && holding) {
            ShowText(*textRef, !GamePaused());
            co_await engine::NextFrame();
            if (gone()) {
                co_return;
            }
        }
        ShowText(*textRef, true);
        holding = false;
        // The skip that ended the hold is used up here; left set, it would also print the coming
        // page at once. The button delay then starts anew from this moment.
        goToSet = false;
        startButtonTime = Now() + delay;
    }

    textRef->blinkString.clear();
    textRef->maxWidth = call.Auto ? AUTO_WRAP_WIDTH : 0;
    // Stays true until the routine's end, so RunTypeQueue does not start the next request,
    // including a remainder queued by Delay.
    typing = true;
    NoSkip = call.NoSkip;
    Installed<DialogueDirector>::Get().SetNoSkipPauseBlock(NoSkip);
    isRollover = call.Rollover;
    isPortrait = call.Portrait;

    if (!goToSet) {
        // A delay shorter than a frame (or none) still waits one frame; so does the first frame of
        // a scene, whose duration is still 0.
        const float frame = GetTime().Delta();
        if (delay < frame || delay <= 0) {
            co_await engine::Seconds(delay);
        } else {
            float waited = 0;
            // Waits frame by frame, so that a skip can cut the delay short.
            while (waited < delay && !goToSet) {
                co_await engine::NextFrame();
                waited += GetTime().Delta();
            }
        }
        if (gone()) {
            co_return;
        }
        // On a new page, a skip during the delay ends only the delay; the page is still typed out.
        if (!call.AddLine) {
            goToSet = false;
        }
    }

    // An appended request continues at the present writerIndex, while a new page starts again from
    // 0. Rollovers are not counted in pagesStarted.
    if (call.AddLine) {
        text += call.NewText;
    } else {
        text = call.NewText;
        writerIndex = 0;
        textRef->SetText("");
        if (!call.Rollover) {
            ++pagesStarted;
            LogPage("prints page");
        }
    }

    // What the text object shows. While a skip prints the rest at once the object is only rebuilt
    // before a wait and at the end, so a long page costs one layout instead of one per letter.
    std::string shown = textRef->Text();
    std::string lastText = shown;
    bool shownDirty = false;
    const auto flush = [&] {
        if (shownDirty && textRef) {
            textRef->SetText(shown);
            shownDirty = false;
        }
    };

    // A request with empty text prints nothing and serves as a plain wait. Delay queues one when
    // the pause falls at the very end of a page. The size is read anew each time because tag
    // handlers may shorten text.
    while (!call.NewText.empty() && static_cast<std::size_t>(writerIndex) < text.size()) {
        // Checked before each character, so a pause also stops a page that a skip is printing in
        // one go. The portrait box is fetched again afterwards, as it may have changed.
        if (GamePaused()) {
            flush();
            StopTalkSounds();
            ProfileBox* box = PortraitBox();
            if (box) {
                box->Stop();
            }
            ShowText(*textRef, false);
            while (GamePaused()) {
                co_await engine::NextFrame();
                if (gone()) {
                    co_return;
                }
            }
            ShowText(*textRef, true);
            if ((box = PortraitBox())) {
                box->Resume();
            }
        }

        if (text[static_cast<std::size_t>(writerIndex)] == '<') {
            std::size_t at = static_cast<std::size_t>(writerIndex);
            // When no tag is recognised here, the "<" is printed like any other character.
            if (RunTagAt(at, text)) {
                if (cleared()) {
                    co_return;
                }
                if (static_cast<std::size_t>(writerIndex) >= text.size()) {
                    break; // the handler cut the page here
                }
            }
        }

        const auto index = static_cast<std::size_t>(writerIndex);
        const engine::Utf8Decoded decoded = engine::DecodeUtf8(text, index);
        char32_t character = decoded.codePoint;
        // At least one byte, so that the loop always moves on, even over bytes that are not valid
        // UTF-8.
        const std::size_t length = std::max<std::size_t>(decoded.length, 1);
        // A ">" does not use up nextCharCap, so the capital goes to the character after a tag's
        // end. The capital is applied last and beats lockLowercase: with both set, "ABC" prints as
        // "Abc".
        if (character != U'>') {
            char32_t changed = character;
            if (lockUppercase) {
                changed = printtext::ToUpper(changed);
            } else if (lockLowercase) {
                changed = printtext::ToLower(changed);
            }
            if (nextCharCap) {
                nextCharCap = false;
                changed = printtext::ToUpper(changed);
            }
            if (changed != character && decoded.valid) {
                const std::string replacement = engine::EncodeUtf8(changed);
                // Only letters whose case partner has the same length are changed, so indexes hold.
                if (replacement.size() == length) {
                    // Changed in text itself, because shown is copied from it further down.
                    text.replace(index, length, replacement);
                    character = changed;
                }
            }
        }

        // The writer passes the character before the wait, but the character joins shown only
        // after it, so each one appears at the end of its own time.
        writerIndex += static_cast<std::int32_t>(length);
        if (thisTPC > 0 && !goToSet && !call.Immediate) {
            flush();
            co_await engine::Seconds(thisTPC);
            if (gone()) {
                co_return;
            }
        }

        const bool mayTalk = noCharacterDelay || call.Immediate || !printtext::IsQuietCharacter(character);

        // A tag can ask the page to wait for a portrait animation or a sound. The first wait also
        // ends when the box is gone or plays something else; -1 means that no sound is awaited.
        if (!goToSet) {
            while (!waitAnim.empty()) {
                ProfileBox* box = PortraitBox();
                if (!box || box->CurrentAnimation() != waitAnim || !box->IsPlaying()) {
                    break;
                }
                flush();
                co_await engine::NextFrame();
                if (gone()) {
                    co_return;
                }
            }
            waitAnim.clear();
            while (waitAudio != -1) {
                if (!Audio().clipIsPlaying(waitAudio)) {
                    break;
                }
                flush();
                co_await engine::NextFrame();
                if (gone()) {
                    co_return;
                }
            }
            waitAudio = -1;
        }

        // Compares the text before this character with the text one step earlier, ignoring blanks
        // at the ends. "Hi " after "Hi" counts as unchanged, so a space starts no talking.
        if ((talk || (alwaysTalk && !call.Immediate && thisTPC > 0)) &&
            engine::TrimWhiteSpace(shown) != engine::TrimWhiteSpace(lastText)) {
            ProfileBox* box = PortraitBox();
            if (box && !staticTalk && box->CurrentAnimation() != talkAnim) {
                if (!tempTalkAnim) {
                    // A skip prints within its frame: it does not wait for the portrait.
                    while (!goToSet && (box = PortraitBox()) && box->IsPlaying() && !box->playIdles) {
                        flush();
                        co_await engine::NextFrame();
                        if (gone()) {
                            co_return;
                        }
                    }
                    if (mayTalk && (box = PortraitBox())) {
                        box->PlayAnimation(talkAnim);
                    }
                } else if (!box->IsPlaying()) {
                    // A temporary animation keeps the portrait until it stops. Clearing the flag
                    // lets a following character start talkAnim.
                    tempTalkAnim = false;
                }
            }
            if (mayTalk) {
                Audio().Talk();
            }
        }

        // Must be saved before shown grows, or the talk test would compare equal texts.
        lastText = shown;
        shown.assign(text, 0, static_cast<std::size_t>(writerIndex));
        shownDirty = true;

        if (!goToSet && thisTPC != 0) {
            // The sizes come from the object's mesh, so the text is flushed before measuring. At a
            // line feed the scroll offset becomes twice the half height: a height of 41 gives 40.
            // Centering on y takes precedence over this offset.
            if (call.ScrollUp && character == U'\n') {
                flush();
                scrollUpOffset = 2 * HalfHeight(*textRef);
            }
            if (centerX || centerY || scrollUp) {
                flush();
                const float x = call.CenterX ? static_cast<float>(HalfWidth(*textRef)) : 0.0f;
                const float y = call.CenterY ? static_cast<float>(HalfHeight(*textRef))
                                             : static_cast<float>(scrollUpOffset);
                textRef->GetObject().SetLocalPosition(engine::Vector3{x, y, 0} + offset);
            }
        }

        if (!noCharacterDelay && !call.Immediate && !goToSet) {
            const float multiplier = printtext::PauseMultiplier(character, LanguageManager::IsJapanese());
            if (multiplier > 0) {
                flush();
                // The pause after punctuation grows with the typing time: 0.04 seconds and a
                // multiplier of 10 ask for 0.4, which QueueTyping may scale again. The remainder
                // is now a request of its own, so this one must stop here.
                Delay(thisTPC * multiplier);
                break;
            }
        }
    }
    flush();

    StopTalkSounds();
    if (!PortraitBox()) {
        typing = false;
        co_return;
    }
    // typing stays true for one more frame, then the portrait goes to stopAnim. A portrait that
    // has moved on from talkAnim is left as it is.
    co_await engine::NextFrame();
    if (cleared()) {
        co_return;
    }
    if (ProfileBox* box = PortraitBox(); box && !talkAnim.empty() && box->CurrentAnimation() == talkAnim) {
        box->PlayAnimation(stopAnim);
    }
    typing = false;
}

// A routine of its own, so that Type can watch for the end of the hold during the half second.
engine::Routine Typewriter::HoldNudge() {
    // The sound service plays at once; the nudge comes half a second into the hold.
    co_await engine::Seconds(0.5);
    Audio().PlaySound("back", 0.5f);
}

bool Typewriter::RunTagAt(std::size_t& index, std::string_view page) {
    TagCheckResult result;
    std::size_t at = index;
    if (!Tag::CheckTags(tags, at, page, result)) {
        return false;
    }
    index = at;
    // Set before the handler runs, because a handler that calls Delay cuts the page at
    // writerIndex.
    writerIndex = static_cast<std::int32_t>(at);
    if (result.CheckedTag && result.Response == TagResponse::VALID) {
        result.CheckedTag->Open(*this, result, BindingFlags::NonPublic);
    } else if (result.CheckedTag && result.Response == TagResponse::VALID_END) {
        result.CheckedTag->Close(*this, BindingFlags::NonPublic);
    }
    return true;
}

// ---- Skipping, clearing, parsing ----------------------------------------------------------------

void Typewriter::PrintRemainingText() {
    if (!ignoreNextSet && !NoSkip && (typing || printtext::HasNonBlank(text))) {
        if (typing && !goToSet && !isRollover) {
            LogPage("skips page");
        }
        goToSet = true;
        interruptSkip = true;
        const bool shownSomething = portraitTextObject && printtext::HasNonBlank(portraitTextObject->Text());
        if (portraitTextObject && !textSound.empty() && (typing || shownSomething) && !isSkipping) {
            Audio().PlaySound(textSound, 1.0f);
        }
    }
    // Cleared on every call, so after ClearText exactly one skip request is swallowed.
    ignoreNextSet = false;
}

bool Typewriter::HasSkipDelay() const {
    return Now() - startSkipTime < SKIP_DELAY;
}

bool Typewriter::HasButtonDelay() const {
    // Also true while startButtonTime lies in the future, since the difference is then negative.
    return Now() - startButtonTime < BUTTON_DELAY;
}

void Typewriter::LogPage(std::string_view what) const {
    engine::Log("--- printer " + GetObject().Name() + " " + std::string(what) + " " + std::to_string(pagesStarted));
}

void Typewriter::ClearText(bool /*ignoreSetText*/) {
    if (!text.empty() && !isRollover) {
        LogPage("cleared page");
    }
    // Raised for the Type routine that may be running this very call through a tag handler: it
    // sees the new count when the handler returns and leaves the state below alone.
    ++clearCount;
    StopAllRoutines();
    typeQueue.clear();
    runningQueue = false;
    typing = false;
    holding = false;
    goToSet = false;
    text.clear();
    if (portraitTextObject) {
        portraitTextObject->SetText("");
    }
    if (rolloverTextObject) {
        rolloverTextObject->SetText("");
    }
    // Undoes the 0 that Delay stores during a skip, so the next page is typed at normal speed.
    TimePerCharacter = DEFAULT_TIME_PER_CHARACTER;
    alwaysTalk = false;
    ignoreNextSet = true;
}

// Runs the tags of a text without printing it. It does not go through RunTagAt, which would move
// writerIndex and so disturb the page being typed.
void Typewriter::ParseBlock(const std::string& newText) {
    if (newText.empty()) {
        return;
    }
    // The tags may change the printer's page, never the text being walked.
    const std::string block = newText;
    std::size_t index = 0;
    while (index < block.size()) {
        if (block[index] == '<') {
            TagCheckResult result;
            std::size_t at = index;
            if (Tag::CheckTags(tags, at, block, result)) {
                index = at;
                if (result.CheckedTag && result.Response == TagResponse::VALID) {
                    result.CheckedTag->Open(*this, result, BindingFlags::NonPublic);
                } else if (result.CheckedTag && result.Response == TagResponse::VALID_END) {
                    result.CheckedTag->Close(*this, BindingFlags::NonPublic);
                }
            }
        }
        // Stepping by single bytes is enough: in UTF-8 no byte of a longer character equals "<".
        ++index;
    }
}

// A rollover may replace another one even while that is being typed, but a portrait page must be
// finished, with no hold and no queue routine running. Sidebar::SetRollover drops its text when
// this is false.
bool Typewriter::CanDisplayRollover() const {
    return (portraitTextObject && !typing && !holding && !runningQueue) || isRollover;
}

void Typewriter::Register() {
    engine::RegisterComponent<Typewriter>("Typewriter")
        .Field("AutowrapText", &Typewriter::AutowrapText)
        .Field("portraitTextObject", &Typewriter::portraitTextObject)
        .Field("rolloverTextObject", &Typewriter::rolloverTextObject)
        .Field("portraitTextOffset", &Typewriter::portraitTextOffset)
        .Field("rolloverTextOffset", &Typewriter::rolloverTextOffset)
        .Field("centerX", &Typewriter::centerX)
        .Field("centerY", &Typewriter::centerY)
        .Field("scrollUp", &Typewriter::scrollUp)
        .Field("decorative", &Typewriter::decorative)
        .Field("textSound", &Typewriter::textSound)
        .Field("noCharacterDelay", &Typewriter::noCharacterDelay)
        .Field("talkAnim", &Typewriter::talkAnim)
        .Field("stopAnim", &Typewriter::stopAnim);
}

} // namespace game
