// The scene director: the stage under the main camera (the scene root, the GUI layout of the
// language and hand, the painted set), the set load, the registries of the set's objects, the
// overlay fade, and the routines of acts, cards, cutscenes, pause, save and load. It is a template
// component: the scene places it on the object "SceneManager" with its timings and switches.
#pragma once

#include "src/state/Manager.h"
#include "src/state/SaveSlotType.h"

#include "engine/core/Color.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GUIObjects;
class MapMazeWidget;
class MazeGenerator;
class GlyphWidget;
class ScreenShaker;
class InputEvent;
class InventoryPopup;
class ProfileBox;
class Sidebar;
class Typewriter;
class InventoryMenu;
class SetMenu;
class SetTag;
class BetterKeyboardMenu;
class KeyboardMenu;
class TextMenu;
class MouseFollow;
class TazzleSprite;
class PanelMenu;

class SceneManager : public Manager {
public:
    static constexpr std::string_view ObjectName = "SceneManager";
    static SceneManager& Instance() { return GetInstance<SceneManager>(); }
    // The template type "SceneManager" with its scene-set fields, and its by-name operations.
    static void Register();
    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }

    // Installs the director's side of the lower folders' interfaces (LowerLayerLinks.cpp and
    // ScreenLayerLinks.cpp) and starts InitWhenReady.
    void Init() override;
    // Finds the stage: waits until the main camera's object has a child (the scene root), then
    // takes the overlay "OverlayRoot/TransitionOverlay" under the camera and "flipGUI".
    engine::Routine InitWhenReady();

    // ---- Scene-set values (seconds; the scene's "SceneManager" object gives them) --------------------
    // The overlay fade of an ordinary set load, and of one that follows a title card.
    float TransitionsFadeTime = 0.5f;
    float TitleCardFadeTime = 0.5f;
    // The time cards' fade and reading time, and the wait before the main menu shows.
    float TimeCardFadeTime = 0.5f;
    float TimeCardReadTime = 2.0f;
    float WaitBeforeMenuTime = 1.0f;
    // The on-screen pointer follower; none in a scene without one.
    engine::Ref<MouseFollow> cursor;

    // A title or time card plays; the act advance runs. A set load waits until both are clear.
    bool playingTransition = false;
    bool advancingAct = false;

    // The game is paused: set by the pause routines and by the slot load.
    bool Paused = false;
    // The game's data version, copied at start-up from the start-up component.
    int VersionValue = 0;
    // Expo-demo mode, copied at start-up from the start-up component.
    bool ExpoDemo = false;
    // The panic flag of the setup scripts: "Setup/panic" runs too.
    bool Panic = false;
    // The GUI root that each set load places in the scene root; none before the first set load.
    engine::Ref<GUIObjects> guiObjects;
    // Dialogue text is word-wrapped (scene value).
    bool WordwrapEnabled = false;
    // The loaded GUI's portrait box; none while no GUI is loaded.
    engine::Ref<ProfileBox> profileBox;
    // The loaded GUI's sidebar; none while no GUI is loaded.
    engine::Ref<Sidebar> sidebar;
    // The tunnel minimap and the maze generator: made by the first `maze` tag that needs them, then kept.
    engine::Ref<MapMazeWidget> mazeMap;
    std::shared_ptr<MazeGenerator> mg;

    // Runs the default options: "Setup/default" (passage "setup", or the act's name when act is not -1)
    // unless update; then, when act is -1, "Setup/var", "Setup/animations", "Setup/sounds",
    // "Setup/speech", "Setup/text", "Setup/objects" (and "Setup/panic") and stores `VersionValue`
    // under "version".
    engine::Routine LoadDefaultOptions(int act, bool update);
    // Runs "Setup/speech", "Setup/text", "Setup/objects", "Setup/var" (and "Setup/panic"), reloads the
    // drinks table and runs "Setup/languageswitch".
    engine::Routine LoadSetupVariables();
    // Runs "Setup/date", passage "date".
    engine::Routine LoadDate();
    // Loads one setup script, "Dialogs/" + language + "/" + dialogFileName ("Setup/..."), runs one of
    // its passages against the variable store and executes the resulting text's tags without printing. A missing file or passage is skipped; a
    // script that does not parse is logged with its file and passage. With keepTopLevelSets (the
    // platform script loader's form) the variables of the passage's top-level <<set>> macros are
    // added to the variables a new game keeps.
    engine::Routine LoadAndParse(std::string dialogFileName, std::string passage, bool keepTopLevelSets = false);

    // What a set load was asked to do; the set-load routine works from it.
    struct SetLoadRequest {
        std::string set;
        bool fromTitleCard = false;
        bool clearLocals = false;
        engine::Vector3 scroll;
        std::string setupPath;
        std::string setupNode;
        std::string additionalSetup;
        bool skipFadeOut = false;
    };
    // Starts a set load: clears the dialogue box (when a GUI is loaded), unregisters every menu,
    // clears the set-locals when asked, sets "scrollSet" false and "started_game" true, then starts
    // LoadSetRoutine. A set or GUI template that does not exist is refused here with a logged error
    // naming the set and the file: the stage stays as it is and input is released.
    void LoadSet(std::string set, bool fromTitleCard, bool clearLocals, std::function<void()> onTransition,
                 std::function<void()> onComplete, float x = 0, float y = 0, std::string setupPath = {},
                 std::string setupNode = {}, std::string additionalSetup = {}, bool skipFadeOut = false);
    // The set load itself, step by step (waits for the cards and the act advance, blocks input,
    // covers, clears the stage, loads the GUI and the set, registers, runs the setup script,
    // settles, writes the working state, reveals, releases). The title card and the story modes start
    // it directly, without LoadSet's first part.
    engine::Routine LoadSetRoutine(std::string set, bool titleCardFade, bool clearLocals,
                                   std::function<void()> onTransition, std::function<void()> onComplete,
                                   float x, float y, std::string setupPath, std::string setupNode,
                                   std::string additionalSetup, bool skipFadeOut);
    // The last set load asked for; empty before the first.
    const std::optional<SetLoadRequest>& LastSetLoad() const { return lastSetLoad; }
    // Makes an instance of the object template at path (backslashes read as "/") under the scene
    // root, named as the template, at the scene root's place, on whole units; leaves it in
    // _loadedGo (none when the template cannot be loaded, which is logged).
    engine::Routine LoadObjectToSceneRoot(std::string path);
    // Empties the stage: the sound service's routines and channels, the scripted animations, and
    // every child of the scene root.
    void ClearSceneRootObjects();
    // Fades the full-screen overlay to covered (fadeIn false) or clear over transitionTime seconds:
    // the first frame of a fade out is clear and of a fade in covered; 0 or less sets the end at once.
    engine::Routine FadeOverlay(float transitionTime, bool fadeIn);
    // The GUI pieces of a layout's root component: guiObjects, the text menu, the portrait box,
    // the keyboard, the sidebar, the item pop-up and the inventory. Every set load takes them from
    // the layout it loaded; a hand-made scene (a demo) hands its own layout over with this.
    void TakeGuiPieces(GUIObjects* gui);
    // The set's setup script: "Dialogs/" + language + "/" + set + "/setup", as LoadSetRoutine reads it.
    static std::string SetupScriptPath(const std::string& set);
    // The GUI layout for the language and hand.
    static std::string GuiLayoutPath(bool japanese, bool flipped);

    // Runs the text's tags without printing, through a typewriter on the director's object (added on
    // first use).
    void ParseString(const std::string& toParse);

    // The names of every scene object active in the hierarchy, in tree order.
    std::vector<std::string> GetActiveObjects() const;

    // The scene root (the first child of the main camera's object; every set, GUI and screen goes
    // under it) and the current set's root. Taken from the scene when not set.
    engine::Ref<engine::Object> rootObject;
    engine::Ref<engine::Object> _setRoot;
    // Made on this object by the first GetScreenShaker.
    engine::Ref<ScreenShaker> screenShaker;
    // The screen shaker, set up on the scene root and the set root at every call.
    ScreenShaker* GetScreenShaker();
    // Whether a pause may be opened now (SceneManagerPause.cpp): false when asked a second time in a
    // frame, without a loaded GUI, while "$block_pause" is true, while the inventory is visible, while
    // the pause menu is on top, while the set menu is on top under d-pad control for an event that is
    // not a pure PAUSE, and while a keyboard is open; then true over the set menu, the dialogue menu,
    // the in-game text menu, a glyph or chase screen or no menu at all, false over any other menu.
    // No event (nullptr) counts as not a pure PAUSE.
    bool GameplayMenuActive(const InputEvent* inputEvent);
    bool GameplayMenuActive(const InputEvent& inputEvent) { return GameplayMenuActive(&inputEvent); }

    // The input manager's hook for events that arrive while input is blocked. While a cutscene plays
    // and cutscene input is not blocked, a BACK, PAUSE, TAP or SELECT shows the quit prompt for a
    // 3-second window; one that comes while the prompt runs, after its first 0.2 s, marks the
    // cutscene to be ended. Anything else does nothing.
    void SendInput(const InputEvent& inputEvent);
    // True while a cutscene dialogue runs; the cutscene routine sets it.
    bool PlayingCutscene() const { return playingCutscene; }
    void SetPlayingCutscene(bool value) { playingCutscene = value; }
    // While set, input during a cutscene does not start quitting it.
    bool cutsceneInputBlock = false;
    // A cutscene's finish action is already under way.
    bool cutsceneSkipping = false;
    // The block the printer is printing now may not be skipped; the printer sets it for each block.
    bool noSkipPauseBlock = false;
    // Seconds left of the cutscene quit prompt; 0 while it is hidden.
    float CutsceneQuitTimeLeft() const { return quitCutscene ? quitCutsceneTimer : 0.0f; }

    // ==== Cutscenes and pause (SceneManagerCutscene.cpp, SceneManagerInput.cpp, SceneManagerPause.cpp) ====
    // The quit prompt is up; the time left on it (3 s while it is down); a second press confirmed
    // the skip, which the cutscene routine reads and clears.
    bool quitCutscene = false;
    float quitCutsceneTimer = 3.0f;
    bool _killCutscene = false;
    // Runs the cutscene "Cutscenes/" + cutscenePath and then the callback. The cutscene replaces the
    // stage and leaves it, with input blocked, for the callback to replace; without a callback the
    // game goes back to the main menu, so that a cutscene never leaves the player stuck.
    engine::Routine LaunchCutsceneRoutine(std::string cutscenePath, std::function<void()> callback);
    // The cutscene itself: covers, empties the stage, loads the reference, its pieces (hidden) and
    // the cutscene GUI, runs the dialogue file's "setup" passage, reveals, then plays the file's
    // "Root" as dialogue until it ends or is skipped. A skip stops the printing at once.
    engine::Routine RunCutscene(std::string cutscenePath);
    // The quit prompt's countdown: shown ("quitCutscene"), counted down on game time until it runs
    // out or the skip is confirmed, hidden and reset to 3 s.
    engine::Routine QuitCutscene();
    // A cutscene routine runs (from the first step to the callback); a set load whose setup script
    // started one leaves the stage to it.
    bool CutsceneRunning() const { return cutsceneRoutines > 0; }

    // The open pause menu; none (also once destroyed) while the game is not paused.
    engine::Ref<PanelMenu> PauseMenu;
    // The GUI doors were already closed when the pause began: the unpause leaves them closed.
    bool _doorsClosedOnPause = false;
    // The frame of the last GameplayMenuActive; a second question in the same frame is refused.
    std::int64_t _lastFrameRequestPause = -1;
    // By name: nothing while "$block_pause" is true; else unpauses when paused, pauses otherwise.
    void PauseButton();
    // Pausing: the dialogue menu hidden, input blocked, the voice paused, the doors closed (unless
    // they were), the pause menu loaded behind them, the doors opened, the menu run; input comes
    // back when the menu has opened. Without a GUI layout the doors and the offset are skipped.
    engine::Routine PauseRoutine();
    // Unpausing: input blocked, the doors closed, the pause menu popped and destroyed, the doors
    // reopened after 0.5 s (unless they were closed when the pause began), the voice resumed, the
    // dialogue menu shown, input released, `Paused` cleared.
    engine::Routine UnPauseRoutine();
    // A pause or unpause routine runs; another request waits for nothing and is dropped.
    bool PauseTransitionRunning() const { return pauseTransition; }
    // ==== end of the cutscenes and pause block ==========================================================
    // ---- Requests of the menus (SceneManagerRequests.cpp) ----------------------------------------------
    // The loaded GUI's item pop-up; none while no GUI is loaded.
    engine::Ref<InventoryPopup> inventoryPopup;

    // A dialogue request: the file, the node (empty means "Root"), text put before the node, and
    // whether the dialogue menu is pushed, the current node is left unrecorded, rollover is on.
    struct DialogRequest {
        std::string file;
        std::string node;
        std::string prepend;
        bool pushMenu = true;
        bool noUpdate = false;
        bool rollover = false;
    };
    // Hands a dialogue request to the dialogue manager.
    void LoadDialog(std::string dialogFileName, std::string node = {}, std::string prepend = {},
                    bool pushMenu = true, bool noUpdate = false, bool rollover = false);
    // The last dialogue request; empty before the first.
    const std::optional<DialogRequest>& LastDialogRequest() const { return lastDialogRequest; }
    // How many dialogue requests were made in this run.
    int DialogRequestCount() const { return dialogRequestCount; }
    // Switches the set menu to an action's objects; false while the set has none for it.
    bool SetMenuMode(const std::string& tag, bool fromInventory, bool push, bool useInteractionMenu);
    // Starts the pause routine unless a pause menu is open or a pause or unpause is under way.
    // UnpauseGame starts the unpause routine when a pause menu is open, else only clears `Paused`.
    void PauseGame();
    void UnpauseGame();
    // Loads the saved game of that slot type and number, then calls finalizeCall when given.
    void LoadGame(SaveSlotType slotType, int saveSlot, std::function<void()> finalizeCall);

    // ---- Requests of the printer's commands (SceneManagerCommands.cpp) -------------------------------
    // The least of each request: the state it changes and a log line; the screens behind the cards,
    // cutscenes, menus and the set menu arrive with the game flow.
    // The next cutscene starts with input unblocked, and clears this.
    bool gameOver = false;
    // Starts LaunchCutsceneRoutine: the cutscene "Cutscenes/" + path, then callback.
    void LaunchCutscene(const std::string& cutscenePath, std::function<void()> callback);
    // Skips the credits into EX mode.
    void StartCreditsEXSkip();
    // Saves the slot of that type ("Slot" + saveSlot for STANDARD, a negative slot meaning the current
    // "saveSlot"), then calls finalizeCall when given.
    void SaveGame(SaveSlotType slotType, const std::string& saveDescriptiveName,
                  std::function<void()> finalizeCall, int saveSlot);

    // ---- The EX screen's warp buttons (SceneManagerWarp.cpp) -------------------------------------------
    // The EX screen's button opens the warp map (scene value).
    bool EXWarp = false;
    // The EX screen's achievements button: the warp when EXWarpOpen(); always logged.
    void CallAchievements();
    // The flag the end of the story stores (the Epilogue, before the credits): kept in the settings
    // like an unlock, so every later launch and new game finds it.
    static constexpr std::string_view STORY_FINISHED = "$achPersist_storyFinished";
    // The EX warp opens: the scene allows it (EXWarp), or the story was finished once.
    bool EXWarpOpen() const;

    using engine::Component::GetObject;
    // ---- The set's registries (SceneManagerRegistries.cpp) ------------------------------------------
    using ObjectList = std::vector<engine::Ref<engine::Object>>;
    // Object name -> the objects of that name under the set root (inactive ones included), in walk order.
    std::map<std::string, ObjectList, std::less<>> objectList;
    // Every sprite under the set root, in walk order.
    std::vector<engine::Ref<TazzleSprite>> spriteList;
    // Action key -> the active set objects that answer it; "ALL_ACTIONS": the verb targets.
    std::map<std::string, ObjectList, std::less<>> actionLists;
    // The last comma list of the set's active objects.
    std::string LastActiveObjectString;

    // Empties the three registries.
    void ClearSetLists();
    // Registers the objects under root (conditions checked, automatic actions started), then hands
    // the sprites and the names to the animation and sound services. fromMenu prepares a preview
    // copy instead: activeObjects decide what is active, everything below root is renamed with
    // "(PREVIEW_FROM_MENU)" and nothing is registered.
    void BuildSetLists(engine::Object* root, bool fromMenu, std::vector<std::string>* activeObjects);
    void BuildSetListsRecurse(engine::Object* obj, bool fromMenu,
                              const std::vector<std::string>* activeObjects);
    // ClearSetLists, BuildSetLists of the set root, then the set menu reloads. A hand-made scene
    // without a loaded set (a demo) has every top-level object but the GUI and the services walked.
    void RebuildSetLists(bool fromScroll);
    void RefreshSetMenu(bool fromScroll) { RebuildSetLists(fromScroll); }
    // The objects registered under that name, in registry order; empty for none.
    std::vector<engine::Object*> GetObject(std::string_view name);
    // The sprite of each object registered under that name (nullptr where it has none); none for a
    // name that is not registered.
    std::optional<std::vector<TazzleSprite*>> GetSpriteObject(std::string_view name);
    // The set objects registered for an action key, in registry order; empty for none.
    std::vector<engine::Object*> GetObjectsForAction(const std::string& action);
    // Each registered object of that name whose parent is active: onlySelf switches just the
    // object, else SetObjectRecurse; noChildren then switches its direct children off; refresh
    // rebuilds the registries after each object. A name that is not registered changes nothing.
    void SetObjectActive(const std::string& objectName, bool active, bool refresh, bool noChildren,
                         bool onlySelf);
    // Switches root's children (depth first), then root, then its hit areas (box and pointer collider).
    static void SetObjectRecurse(engine::Object& root, bool active);
    // The set's active objects as one comma list (the set root first); kept in LastActiveObjectString
    // and "LAST_ACTIVE_OBJECT_STRING". Without a set, the last list.
    std::string GetActiveObjectString();
    std::string RecurseGetActiveObjectString(const engine::Object& obj, bool first) const;

    // Moves the set root by (x, y): at once, or over `time` seconds after the scrolls queued before.
    // Input is blocked while a scroll runs.
    void ScrollScene(engine::Vector3 scroll, bool instant, float time);

    // ---- The set's objects and the set menu (SceneManagerSet.cpp) ---------------------------------------
    // The set menu, none before its first use.
    engine::Ref<SetMenu> setMenu;
    // The inventory of the loaded GUI (else the process-wide one); none without either.
    engine::Ref<InventoryMenu> inventoryMenu;
    // The GUI is mirrored left and right.
    bool flipGUI = false;
    // The set menu made by SetMenuMode captions the pointed object.
    bool setMenuRollover = true;
    // The set root's last load: the object LoadObjectToSceneRoot made.
    engine::Ref<engine::Object> _loadedGo;
    // The full-screen overlay that the fades tint.
    engine::Ref<TazzleSprite> _transitionOverlay;

    // The loaded GUI's arrow set objects; empty without a GUI. Assigning is refused with a logged error.
    std::vector<SetTag*> Arrows() const;
    void SetArrows(const std::string& value);
    // The set menu with no action, pushed.
    void PushSetMenu();
    void SetHighlightColor(engine::Color color);
    // Opens the inventory for the set object (its confirm sound "text", toggle sound "toggle").
    void LoadInventoryWithSetTag(SetTag* setTag);
    // Hands direction bits to the GUI's navigation arrows.
    void CheckNavigationForInput(const InputEvent& inputEvent);
    // The second form of SetMenuMode: the set menu (made under the scene root when there is none)
    // with that highlight colour and info switch, built for the action key.
    bool SetMenuMode(const std::string& tag, engine::Color color, bool showInfo, bool push,
                     bool useInteractionMenu);
    // Opens the inventory with no set object (by name from the text menu's line).
    void LoadInventory();
    // The text menu's lines: the map (when "$show_vyn"), the items and the pause; "currTextMenu"
    // emptied; the set menu's verbs reset.
    void SetDefaultMenuText();
    // Appends one line to the in-game text menu's lines (or sets it when there are none).
    void AddMenuItem(const std::string& text);

    // ---- Screens opened from the story (SceneManagerScreens.cpp) ----------------------------------------
    // The loaded GUI's kana and roman keyboard; none until a GUI brings one or a keyboard tag loads it.
    engine::Ref<BetterKeyboardMenu> JPKeyboard;
    // A keyboard is open: no pause opens meanwhile.
    bool KeyboardActive = false;
    // The loaded GUI's grid keyboard; none while no GUI with one is loaded.
    engine::Ref<KeyboardMenu> keyboard;
    // The loaded GUI's in-game text menu; none while no GUI with one is loaded.
    engine::Ref<TextMenu> _mainMenu;
    // At the end of the frame the in-game text menu shows these lines ("\n" between), with no
    // selection callback; logged and dropped while there is no text menu.
    void SetMenuText(const std::string& text);
    // ---- The story's start, the warp and the scroll arrows (SceneManagerStory.cpp, SceneManagerScroll.cpp)
    // The act, kept in "$chapter" (0 while undefined).
    static int Act();
    static void SetAct(int act);
    // Cleared when a story starts; set again when a main-menu screen loads.
    bool inMainMenu = false;
    // Starts a new story: blocks input, clears the store (the settings and protected variables stay),
    // reads the default options and the date, and loads "SunsetApartment" behind the prologue's
    // title card and the time card "20_sunset_night". The set load releases input.
    void NewGame();
    // The chapter select: records the warp, reads the defaults when no act is set yet and the date,
    // then opens the overworld map with the music "TitleScreen".
    void LoadWarp();
    // The target of the set objects' setScrollValues tag: shows the GUI's navigation arrows whose
    // amount is not 0 (each scrolling the set by it), then rebuilds the registries and the set menu.
    void SetScrolling(float left, float right, float up, float down);
    // Records the scroll position ("scrollSet", "currX", "currY" and their "$" twins) unless
    // "scrollMemoryLocked" is true.
    void SetScrollMemory();
    // Runs "scrollComplete" at once on the registered objects inside the set menu's active region.
    void CheckScrollComplete();
    // Runs "setScrolling" at the end of the frame on the registered objects inside that region.
    void CheckScrollValues();

    // ---- The mini-games (SceneManagerGames.cpp) -------------------------------------------------------
    // The scene's active glyph puzzle, looked up in the whole scene on every call; none without one.
    GlyphWidget* gw() const;

    // ---- The tabbed main and pause menu (PanelMenu.h) -------------------------------------------------
    // An options page of the tabbed menu is open; every panel change of the menu clears it.
    bool inOptions = false;


    // ==== Start-up, the splash, the main-menu transitions, acts and cards ==============================
    // (SceneManagerActs.cpp, SceneManagerSplash.cpp; the start-up component is Startup.h. The stage
    // changes go through the set load's FadeOverlay, LoadObjectToSceneRoot and ClearSceneRootObjects.)
    // Copied from the start-up component: the quit tab of the exhibition build and the version text;
    // the warp entry and the Japanese panels are off at start-up.
    bool ExpoDemoQuitTab = false;
    std::string VersionString;
    bool WarpEnabled = false;
    bool JPBuild = false;

    // The exhibition and the TRELL starts' options: "Setup/default" (the act's passage, "MAX" for act
    // -1) unless update, the setup files, then "Setup/expodemo" or "Setup/TRELL", and "version".
    engine::Routine LoadExpoDemoOptions(int act, bool update);
    engine::Routine LoadTRELLOptions(int act, bool update);

    // The act advance: waits for the cards, counts "$chapter" up (never past 8, "Endless"), reads the
    // new act's defaults and decides "$ach_ironman".
    void AdvanceAct();
    engine::Routine AdvanceActRoutine();
    // The act's title card (with music when one is named, the jingle then only timing the card), then
    // the set load; acts 0 and 8 chain their time card before the set shows.
    void LoadTitleCardThenSet(const std::string& set, const std::string& music, float musicVolume);
    // titleCard none: the current act's name.
    engine::Routine LoadTitleCardThenSetRoutine(std::string set, std::optional<std::string> music, float musicVolume,
                                                std::optional<std::string> titleCard);
    // The date-and-weather card whose animation is named timeCard; it leaves the screen covered for
    // the set load that follows. An empty name does nothing.
    void ShowTimeCard(const std::string& timeCard);
    engine::Routine ShowTimeCardRoutine(std::string timeCard);
    // The time card that last took the stage (it may still be showing), or empty before the first.
    const std::string& LastTimeCard() const { return lastTimeCard; }

    // The logo with its sound, then the title screen.
    void SplashIntro();
    engine::Routine SplashIntroRoutine();
    // Stops the music and fades to the title screen ("StartMenu"/"JPStartMenu").
    void FadeToStartScreen();
    // Fades out, loads "Menus/" + menu (see LoadMainMenu) and fades in; unblock releases input at the
    // end, clear empties the stage first, titlescreen fades in four times as slowly.
    void FadeToMainMenu(const std::string& menu, bool playTheme, bool unblock, bool clear, bool titlescreen);
    engine::Routine FadeToMainMenuRoutine(std::string menu, bool playTheme, bool unblock, bool clear,
                                          bool titlescreen);
    // By name: the tabbed main menu from the game.
    void LetsGoToMainMenu();
    // By name: a fade out and a fade in of the same length started together.
    void FadeOutAndInForMainMenu();
    // Marks the main menu up, shows the pointer and loads the screen without a fade; an empty menu is
    // "MainMenu" ("JPMainMenu" in Japanese). From the game (not from the title screen) the working
    // state is written first when it changed; a store left locked with "$block_unlock" rolls back.
    void LoadMainMenu(std::string menu, bool playTheme, bool clear, bool fromTitlescreen);
    engine::Routine LoadMainMenuRoutine(std::string menu, bool playTheme, bool clear, bool fromTitlescreen);
    // Stops the sound, fades out, empties the stage, fades in and starts the splash again.
    void FadeToSplashIntro();
    engine::Routine FadeToSplashIntroRoutine();
    // ==== end of the start-up block ======================================================================

    // ==== The overworld map and the story modes (SceneManagerMap.cpp, SceneManagerModes.cpp) ===========
    // "Menus/JPOverworldMap" in Japanese, else "Menus/OverworldMap".
    static std::string MapTemplatePath();
    // Blocks input and opens the overworld map behind the overlay; nothing in the exhibition build.
    void LoadMap();
    engine::Routine LoadMapRoutine();
    // Clears the store and starts the warp beside a fresh read of the default options.
    void SetupWarp();
    // By name: the EX start (fast-forward to "Endless") and the TRELL story start.
    void StartEX();
    engine::Routine ExRoutine();
    void NewTRELL();
    engine::Routine TRELLRoutine();
    // A fresh story begun at `act` as if every act before it had been played with the defaults: the
    // new game's options, each act's advance up to it, then its title card, `set` and `timeCard`.
    void StartAtAct(int act, std::string set, std::string timeCard);
    engine::Routine StartAtActRoutine(int act, std::string set, std::string timeCard);
    // The exhibition build's start: its options, the cutscene "opening", then the set "Genus".
    engine::Routine ExpoDemoRoutine();
    // ==== end of the map and story-mode block ===========================================================
    // ==== New game, continue, save and load, and the application's events (SceneManagerSaves.cpp) =====
    // By name: the language set to English or Japanese, then a new story (the exhibition start in
    // expo-demo mode); unlike NewGame they leave inMainMenu as it is.
    void ENNewGame();
    void JPNewGame();
    // By name: the language set to English or Japanese, then back to the splash and the title screen.
    void ENRestart();
    void JPRestart();
    // Also by name: a new story while none was ever started ("started_game" false), else the most
    // recent standard save. Without any save the log says so and the game stays where it is.
    void Continue();
    // By name: a standard save in the current slot with an empty display name; a load of that slot.
    void VitaSaveGame();
    void VitaLoadGame();
    // The slot load that LoadGame starts beside its fade out: steps the store's load routine once at
    // each frame's end. A slot that is missing or that the store refuses leaves the game where it
    // was: the refusal is logged with the slot's name, the screen fades back in and input returns.
    // So does a slot without a set to go to. finalizeCall runs only for a slot that was loaded.
    engine::Routine LoadGameRoutine(SaveSlotType slotType, int saveSlot, std::function<void()> finalizeCall);
    // The fade out of the last slot load; a refused load waits for it before fading back in.
    engine::RoutineHandle slotLoadFade;
    // After a refused slot load: the fade out's end, the fade in, the pause over, input back.
    engine::Routine RevealAfterSlotLoad();
    // The set a slot load resumes, at the saved scroll with the saved dialogue node and extra tags. It
    // is asked for once the slot load's fade out has covered the screen: that set load does not fade
    // out itself, and the player must not see the stage cleared.
    void LoadSetOfSlot(std::string set, std::function<void()> onComplete, float x, float y,
                       std::string setupPath, std::string setupNode, std::string additionalSetup);
    // Focus, and the system's pause and resume: the run-in-background switch follows the setting
    // "runInBackground"; without it the game's time stops in the background. A pause (or resume)
    // also writes the working state when it changed, unless a cutscene or a card plays.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    // ==== end of the save and load block =================================================================

protected:
    // A scene's "SceneManager" object loaded after the service started hands its scene-set values
    // to the running director and removes its own copy.
    void Awake() override;
    // Quitting writes the working state, forced, after rolling a locked store back; not while a
    // cutscene or a card plays.
    void OnApplicationQuit() override;

private:
    // Steps 20-21 of a set load: the set's setup script.
    engine::Routine RunSetupScript(std::string set, bool clearLocals, std::string setupPath,
                                   std::string setupNode, std::string additionalSetup);
    // Asks for a setup dialogue node directly from the dialogue manager.
    void RequestSetupNode(const std::string& file, const std::string& node, bool clearLocals);
    // Step 14: the set menu's region, sounds and links to the text menu.
    void WireSetMenu();
    // Takes the scene root, the overlay and the hand from the main camera when the stage is not taken
    // yet and the camera has its scene root: a screen change asked for in the scene's first frame
    // comes before InitWhenReady has looked.
    void TakeStageIfReady();
    engine::Routine CreditsEXSkip();

    std::optional<SetLoadRequest> lastSetLoad;
    engine::Ref<Typewriter> parser;
    bool playingCutscene = false;
    int cutsceneRoutines = 0;
    int cutsceneStarts = 0;
    bool pauseTransition = false;
    std::optional<DialogRequest> lastDialogRequest;
    int dialogRequestCount = 0;
    std::string lastTimeCard;
    engine::Routine LoadStartModeOptions(int act, bool update, std::string modeScript);
    engine::Routine ScrollRoutine();
    // After each scroll: the position recorded, the registries and set menu rebuilt, the view checks.
    void FinishScroll(bool fromScroll);
    engine::Routine SaveGameRoutine(std::string name, std::string displayName, int slot,
                                    std::function<void()> finalizeCall);
    std::deque<std::pair<engine::Vector3, float>> scrollQueue;
    bool scrolling = false;

    engine::Routine NewGameRoutine();
    // A cleared store with the new game's options and today's date: where every fresh story begins.
    engine::Routine FreshStoryRoutine();
    engine::Routine LoadWarpRoutine();
};

} // namespace game
