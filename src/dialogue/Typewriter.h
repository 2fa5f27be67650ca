// The printer: prints text letter by letter into a pixel text, pauses at punctuation, plays talk
// blips and the speaker's talk animation, waits for the reader at holds, lets the reader skip, and
// runs the markup tags of the text as it reaches them (its tag table, TypewriterTags.cpp).
//
// Every dialogue line, cutscene line, rollover caption and setup script passes through a printer.
// Callers hand it pages with SetText (a new page) or AddText (more of the current page); requests
// print strictly one after another through its queue. ParseBlock runs the tags of a text without
// printing anything. ClearText stops everything at once.
//
// Timing: TimePerCharacter (0.05 s) is divided by 1.1 x the "textSpeed" setting (0.3 x in
// Japanese); a no-skip page takes 0.75 x the base time whatever the speed. Commas, colons,
// semicolons and dashes pause 12 characters' time, full stops and question and exclamation marks
// 22 (1.5 and 2.5 in Japanese).
#pragma once

#include "src/state/Tag.h"
#include "src/input/InputHandler.h"

#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class TagCheckResult;
class TazzleText;

class Typewriter : public InputHandler {
public:
    // One print request, as QueueTyping builds it.
    struct TypeCall {
        std::string NewText;
        // Seconds before printing.
        float Delay = 0;
        // Appends to the current page instead of starting a new one.
        bool AddLine = false;
        // No per-character time.
        bool Immediate = false;
        bool Rollover = false;
        bool Portrait = true;
        // The text object wraps at 240 pixels.
        bool Auto = false;
        float TimePerCharacter = 0;
        engine::Vector3 TextOffset;
        engine::Ref<TazzleText> TextObject;
        bool CenterX = false;
        bool CenterY = false;
        bool ScrollUp = false;
        bool NoSkip = false;
        // Waits for the reader before printing.
        bool Hold = false;
    };

    // The dialogue manager's side of a page's and a dialogue's end. The dialogue manager sets these
    // once; a printer calls them from its `end`, `endDialog` and `endMenu` tags. Empty ones do nothing.
    struct DialogCalls {
        // The `end` tag: the page is typed; the manager clears the printer and shows the choices.
        std::function<void()> finishedTyping;
        // The dialogue ends; preserve keeps "currDialog" and "currNode"; popMenu pops the dialogue menu.
        std::function<void(bool preserve, bool popMenu)> finishedDialog;
        // Reloads the set menu after a dialogue, when there is one.
        std::function<void()> reloadSetMenu;
        // The `gotoDialog` tag without a path: the node of the current dialogue file; dirty skips the
        // cache.
        std::function<void(const std::string& node, bool dirty)> loadNode;
        // The `preloadFile` tag: reads a dialogue file into the cache in the background.
        std::function<void(const std::string& file)> preloadFile;
    };
    static DialogCalls& DialogManagerCalls();

    static constexpr float SKIP_DELAY = 0.25f;
    static constexpr float BUTTON_DELAY = 0.5f;
    static constexpr float SPEED_MOD = 1.1f;
    static constexpr float TEXT_SPEED_MIN = 0.5f;
    static constexpr float TEXT_SPEED_DEFAULT = 2.0f;
    static constexpr float TEXT_SPEED_MAX = 3.5f;
    static constexpr float SCREENSHAKE_MIN = 0.0f;
    static constexpr float SCREENSHAKE_MAX = 1.0f;
    static constexpr float SCREENSHAKE_DEFAULT = 1.0f;
    static constexpr float DEFAULT_TIME_PER_CHARACTER = 0.05f;
    // Glyphs that follow the text while a hold waits for the reader.
    static constexpr std::string_view HOLD_BLINK = "Ω≈Ç≈";
    // Wrap width of an auto page, in pixels.
    static constexpr int AUTO_WRAP_WIDTH = 240;

    // True while the reader holds SKIP; shared by every printer.
    static bool isSkipping;

    // Fields; those marked "scene" are set by scene templates only.
    bool AutowrapText = false; // scene: the dialogue manager wraps for it
    // Scene: the text printed into (nothing queues without it) and an optional second one. Both
    // belong to the printer's GUI and live as long as the printer.
    TazzleText* portraitTextObject = nullptr;
    TazzleText* rolloverTextObject = nullptr;
    engine::Vector3 portraitTextOffset; // zero: the object's world position at creation
    engine::Vector3 rolloverTextOffset;
    std::string text;             // the page being printed, tags included
    std::int32_t writerIndex = 0; // byte index in text of the next character
    bool typing = false;
    bool holding = false;
    bool takeInput = true;
    bool centerX = false;  // scene
    bool centerY = false;  // scene
    bool scrollUp = false; // scene
    bool isRollover = false;
    bool isPortrait = false;
    bool goToSet = false; // skip requested; also ends a hold
    bool lockLowercase = false;
    bool lockUppercase = false;
    bool nextCharCap = false;
    bool talk = false;
    std::string talkAnim = "talk";
    std::string stopAnim = "stop";
    std::string VOstop_name;
    bool VOcommenced = false;
    bool interruptSkip = false;
    bool staticTalk = false;
    bool tempTalkAnim = false;
    bool alwaysTalk = false;
    bool ignoreNextSet = false;
    bool decorative = false; // scene: takes no input
    std::string textSound = "text";
    bool noCharacterDelay = false; // scene
    float startButtonTime = 0;
    std::string waitAnim;
    std::function<void()> onFinishCallback;
    std::int32_t waitAudio = -1;
    TagTable tags;
    bool NoSkip = false;
    float startSkipTime = -1000;
    float TimePerCharacter = DEFAULT_TIME_PER_CHARACTER;
    bool callbackDialogManagerOnFinish = false;
    bool runningQueue = false;
    std::deque<TypeCall> typeQueue;

    Typewriter();

    // Settings read and written through the variable store.
    static float TextSpeed();              // "textSpeed", 2 when undefined
    static void SetTextSpeed(float value); // clamped to 0.5..3.5
    static bool TextAdvance();             // "textAdvance", false when undefined
    static void SetTextAdvance(bool value);
    static float ScreenShake();              // "screenShake", 1 when undefined
    static void SetScreenShake(float value); // clamped to 0..1

    // A new page after `delay` seconds; nothing on an inactive or destroyed printer.
    void SetText(const std::string& newText, float delay = 0, bool immediate = false, bool autoWrap = false,
                 bool rollover = false, bool isNoSkip = false, bool hold = false);
    // The rollover object's text when there is one, else the portrait object's.
    std::string Text() const;
    // More of the current page.
    void AddText(const std::string& newText, float delay = 0);
    void QueueTyping(const std::string& newText, float delay, bool addLine, bool immediate, bool rollover,
                     bool autoWrap, bool noSkip, bool hold);
    // Punctuation pause: the rest of the page is queued again after `delay` seconds.
    void Delay(float delay);
    // The reader's skip press.
    void PrintRemainingText();
    bool HasSkipDelay() const;
    bool HasButtonDelay() const;
    // Stops every routine of the printer, empties the queue and both text objects.
    void ClearText(bool ignoreSetText = false);
    // Runs every tag of the text in order; nothing is drawn and no time passes.
    void ParseBlock(const std::string& newText);
    bool CanDisplayRollover() const;
    // Typing or holding.
    bool Active() const { return typing || holding; }
    void RaisePortraitBox() {}

    // The printer's tag table: built once, when the printer is created without one.
    void BuildTags();

    // InputHandler: SELECT | PAUSE | TAP | SKIP.
    InputFlag InputFlags() const override;
    void HandleInput(const InputEvent& inputEvent) override;

    // Tag handlers of printing itself, called by name through the dispatcher's Typewriter table.
    void AddTextTag(const TagCheckResult& result);
    void SetTextTag(const TagCheckResult& result);
    void EnableTalk(const TagCheckResult& result);
    void DisableTalk();
    void Cap(const TagCheckResult& result);
    void Upper(const TagCheckResult& result);
    void UpperStop();
    void Lower(const TagCheckResult& result);
    void LowerStop();
    void End(const TagCheckResult& result);
    void EndDialog(const TagCheckResult& result);
    void EndMenu(const TagCheckResult& result);
    void Callback(const TagCheckResult& result);
    void EnableTalkBits(const TagCheckResult& result);
    void DisableTalkBits(const TagCheckResult& result);
    void EnableVODelay(const TagCheckResult& result);
    void DisableVODelay(const TagCheckResult& result);

    // Command handlers of the tags that change the game (TypewriterCommands*.cpp), called by name
    // through the dispatcher's Typewriter table.
    void SetVariable(const TagCheckResult& result);
    void PrintVariable(const TagCheckResult& result);
    void RemoveQuotes(const TagCheckResult& result);
    void AddQuotes(const TagCheckResult& result);
    void LockState(const TagCheckResult& result);
    void UnlockState(const TagCheckResult& result);
    void ResetLockedMemory(const TagCheckResult& result);
    void PlaySound(const TagCheckResult& result);
    void StopSound(const TagCheckResult& result);
    void PlayMusic(const TagCheckResult& result);
    void StopMusic(const TagCheckResult& result);
    void PlayVO(const TagCheckResult& result);
    void StopVO(const TagCheckResult& result);
    void EnableVO(const TagCheckResult& result);
    void DisableVO(const TagCheckResult& result);
    void SetColor(const TagCheckResult& result);
    void PlayAnimation(const TagCheckResult& result);
    void StopAnimation(const TagCheckResult& result);
    void Move(const TagCheckResult& result);
    void Shake(const TagCheckResult& result);
    void ShowObject(const TagCheckResult& result);
    void HideObject(const TagCheckResult& result);
    void RefreshSetMenu(const TagCheckResult& result);
    void Scroll(const TagCheckResult& result);
    // The `profileBox` tag (the handler name "ProfileBox").
    void ProfileBoxTag(const TagCheckResult& result);
    void GoToNodeOrDialog(const TagCheckResult& result);
    void LoadSet(const TagCheckResult& result);
    void AdvanceAct(const TagCheckResult& result);
    void GoToMainMenu(const TagCheckResult& result);
    void GoToSplashIntro(const TagCheckResult& result);
    // inputBlock: input cannot end the cutscene (false from the tag, true from `gameOver`).
    void RunCutscene(const TagCheckResult& result, bool inputBlock);
    void GameOver(const TagCheckResult& result);
    void PreloadFile(const TagCheckResult& result);
    void SendMessageToTarget(const TagCheckResult& result);
    void Quit(const TagCheckResult& result);
    void Save(const TagCheckResult& result);
    void SaveAuto(const TagCheckResult& result);
    void BlockInput(const TagCheckResult& result);
    void UnblockInput(const TagCheckResult& result);
    void ReportAch(const TagCheckResult& result);
    void RichPresence(const TagCheckResult&) {}
    void Rumble(const TagCheckResult&) {}
    // The tags that open screens (keyboards, tuners, tunnels, chases, glyphs, the shooting grid,
    // drinks, doors) have their handlers with those screens, which bind them into this table
    // (src/dialogue/PrinterTagBinding.h).
    // Binds the command handlers above to the dispatcher's Typewriter table.
    static void BindCommandHandlers();

    static void Register();
    // Puts the shared skip state and the dialogue manager's calls back (tests start clean).
    static void ResetForTests();

protected:
    void Awake() override;

private:
    engine::Routine RunTypeQueue();
    engine::Routine Type(TypeCall call);
    engine::Routine EndTypingHelper();
    engine::Routine HoldNudge();
    engine::Routine EndDialogNextFrame(bool preserve);

    // Runs the tag that starts at writerIndex, if the table knows it; false when the "<" is a letter.
    bool RunTagAt(std::size_t& index, std::string_view page);
    // Scaled game time now, in seconds.
    float Now() const;
    bool SkipHeld() const { return isSkipping; }

    // Counts ClearText calls: a printing routine that sees it change has been cleared under it.
    std::uint32_t clearCount = 0;

    // Pages (not rollover captions) this printer has started, for the lines it logs: an end-to-end
    // run waits on "--- printer NAME prints page N", "skips page N", "holds after page N" and
    // "cleared page N".
    int pagesStarted = 0;
    void LogPage(std::string_view what) const;
};

} // namespace game
