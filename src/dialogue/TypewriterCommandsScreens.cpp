// The printer's command handlers that hand the stage to other screens: the text-entry keyboard, the
// set's custom text menu and selection style, the music and sound tuners and the door shutters.
#include "src/dialogue/Typewriter.h"

#include "src/dialogue/detail/CommandParams.h"
#include "src/flow/DoorWidget.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/MusicTuner.h"
#include "src/state/Memory.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Utils.h"
#include "src/input/InputManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace game {

using commands::TagName;

namespace {

// Opens other screens from dialogue tags and, for the keyboard, brings the player back to the rest
// of the page afterwards. Handlers reach shared screens through SceneManager, while the keyboard
// and tuners can be instantiated from templates. A missing template or component is logged and the
// dialogue carries on. The keyboard handler cuts the page at its tag, blocks input and pausing,
// and leaves a one-time completion handler to undo this and queue the remaining text. The menu,
// selection and door handlers only act on what the scene director already holds.
constexpr const char* KEYBOARD_TEMPLATE = "Menus/BetterKeyboard";

// The layout words of the keyboard tags, the first one present winning.
constexpr std::string_view LAYOUT_PRECEDENCE[] = {"pronouns", "mobileENRomaji", "mobileJPRomaji",
                                                  "mobileJP", "mobileEN",       "savesEN",
                                                  "savesJP",  "japanese",       "onlyRomaji"};

// Falls back to a zero offset when there is no GUI, so callers can add the result without a check.
engine::Vector2 GuiOffset() {
    const GUIObjects* gui = SceneManager::Instance().guiObjects.Get();
    return gui ? gui->offset : engine::Vector2{};
}

std::shared_ptr<const engine::Template> LoadTemplate(const TagCheckResult& result, const std::string& path) {
    // With no resource system the result is the same as for a missing template: a warning and a
    // null pointer, which callers must test before instantiating.
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    auto source = resources != nullptr ? resources->Load<engine::Template>(path) : nullptr;
    if (!source) {
        engine::LogWarning("--- " + TagName(result) + ": no template at \"" + path +
                           "\"; the screen does not open and the dialogue goes on");
    }
    return source;
}

// The scene director's keyboard, or, when the GUI carries none, one made from the keyboard template
// under the GUI root (else beside the printer) and kept by the director.
BetterKeyboardMenu* KeyboardFor(const TagCheckResult& result, Typewriter& printer) {
    SceneManager& director = SceneManager::Instance();
    if (BetterKeyboardMenu* keyboard = director.JPKeyboard.Get()) {
        return keyboard;
    }
    const auto source = LoadTemplate(result, KEYBOARD_TEMPLATE);
    if (!source) {
        return nullptr;
    }
    GUIObjects* gui = director.guiObjects.Get();
    engine::Object* parent = gui ? &gui->GetObject() : printer.GetObject().Parent();
    engine::Object* copy = printer.GetScene().Instantiate(*source, parent);
    auto* keyboard = copy->GetComponentInChildren<BetterKeyboardMenu>(true);
    // A copy without the component is destroyed, so a failed attempt leaves no stray object in the
    // scene.
    if (keyboard == nullptr) {
        engine::LogWarning("--- " + TagName(result) + ": the template \"" + std::string(KEYBOARD_TEMPLATE) +
                           "\" has no BetterKeyboardMenu; the dialogue goes on");
        printer.GetScene().Destroy(copy);
        return nullptr;
    }
    // Stored only once the component is known to exist. Later tags then reuse this keyboard
    // through the early return above instead of instantiating another.
    director.JPKeyboard = keyboard;
    return keyboard;
}

// The tuner from its template, placed beside the printer and pushed; nothing (logged) without one.
void OpenTuner(Typewriter& printer, const TagCheckResult& result, bool effects) {
    const TagFieldResult fields = result.Fields();
    const auto source = LoadTemplate(result, effects ? "Menus/SFXTuner" : "Menus/MusicTuner");
    if (!source) {
        return;
    }
    engine::Object* copy = printer.GetScene().Instantiate(*source);
    auto* tuner = copy->GetComponent<MusicTuner>();
    if (tuner == nullptr) {
        engine::LogWarning("--- " + TagName(result) +
                           ": the tuner template has no MusicTuner; the dialogue goes on");
        printer.GetScene().Destroy(copy);
        return;
    }
    // Pausing waits until the tuner has been found; done earlier, a bad template would leave the
    // game paused with no menu to close.
    SceneManager::Instance().Paused = true;
    copy->SetParent(printer.GetObject().Parent(), true);
    const engine::Vector2 offset = GuiOffset();
    if (effects) {
        copy->SetPosition(copy->Position() + engine::Vector3{offset.x, offset.y, 0});
    } else {
        // The music tuner sits one unit further right than the sound tuner. Its local position is
        // then snapped to whole numbers and raised by 10, in that order, so the 10 is added to an
        // already whole value.
        copy->SetPosition(copy->Position() + engine::Vector3{offset.x + 1, offset.y, 0});
        copy->SetLocalPosition(Utils::SnapToInt(copy->LocalPosition()) + engine::Vector3{0, 10, 0});
    }
    if (fields.HasComponent("test")) {
        tuner->playAll = true;
    }
    // The mode and the test flag are set before the push, so they are in place when the menu
    // manager receives the tuner.
    tuner->sfx = effects;
    MenuManager::PushMenu(tuner);
}

} // namespace

// ---- The text-entry keyboard --------------------------------------------------------------------

void Typewriter::JPKeyboard(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    BetterKeyboardMenu* keyboard = KeyboardFor(result, *this);
    if (keyboard == nullptr) {
        return;
    }
    if (keyboard->KeyboardIsActive) {
        // The open entry's handler would hear this one's completion too.
        engine::LogWarning("--- " + TagName(result) + ": a keyboard is open already; the tag does nothing");
        return;
    }
    // Placed after the early exits, because only the completion handler below lifts this block
    // again.
    Memory::Set("$block_pause", true);

    // The rest of the page waits for the entry. Run without printing, the tag is not on the page.
    std::string rest;
    const auto tagEnd = static_cast<std::size_t>(std::max(writerIndex, 0));
    const std::size_t tagLength = result.TagString.size();
    // Checks that the text ending at the writer's position really is this tag. For a tag filling
    // indexes 3 to 6, tagEnd is 6 and the length 4, so the comparison starts at 3 and the rest
    // begins at 7. The second condition keeps the unsigned subtraction from wrapping when the tag
    // is longer than the text before it.
    if (tagEnd < text.size() && tagEnd + 1 >= tagLength &&
        text.compare(tagEnd + 1 - tagLength, tagLength, result.TagString) == 0) {
        rest = text.substr(tagEnd + 1);
        text.resize(tagEnd);
    }
    // The remainder has to be copied out before this call, which hands the printer an empty text.
    SetText("", 0, true);

    // Stays empty when there is no usable variable name; the entry is then discarded, but the page
    // still resumes.
    std::optional<std::string> output;
    if (fields.Has("output")) {
        output = fields.Text("output");
        if (output->empty()) {
            engine::LogWarning("--- " + TagName(result) +
                               ": output names no variable; the entry is not stored");
            output.reset();
        }
    }
    // The handler needs its own subscription id, which exists only after Subscribe returns. The
    // shared number is captured first and filled in afterwards.
    const auto subscription = std::make_shared<std::uint64_t>(0);
    // The printer may be gone by the time the entry is finished, so the handler holds a Ref and
    // tests it before use.
    const engine::Ref<Typewriter> self(this);
    *subscription = BetterKeyboardMenu::KeyboardCompleted.Subscribe(
        [self, subscription, output, rest](const std::string& entry) {
            // Off the event first: one completion, one answer.
            BetterKeyboardMenu::KeyboardCompleted.Unsubscribe(*subscription);
            // Input and pausing are released before the printer is looked up, so they come back
            // even if it no longer exists.
            InputManager::SetBlocked(false);
            Memory::Set("$block_pause", false);
            if (output) {
                const std::string trimmed(engine::TrimWhiteSpace(entry));
                // The length counts code points after trimming, not bytes: three kana give 3
                // although they take nine bytes in UTF-8, and " abc " also gives 3.
                Memory::Set(*output + "_length", static_cast<int>(engine::CountCodePoints(trimmed)));
                Memory::Set(*output, trimmed);
            }
            // Restores what the tag held back, allows skipping again and queues the saved
            // remainder. The remainder may be empty, when the tag ended the page or was run
            // without printing.
            if (Typewriter* printer = self.Get()) {
                printer->takeInput = true;
                printer->talk = false;
                printer->NoSkip = false;
                printer->QueueTyping(rest, 0, false, false, false, false, false, false);
            }
        });

    std::string initialText;
    // A value starting with a dollar sign is read as a variable; anything else is used literally.
    // Surrounding quotes are stripped in either case.
    if (fields.Has("entry")) {
        const std::string entry = fields.Text("entry");
        initialText = Utils::StripQuotes(entry.starts_with('$') ? commands::VariableText(entry) : entry);
    }
    // Blocking comes after the completion handler is subscribed and before the keyboard is
    // created, so the release is already arranged when the block begins.
    InputManager::SetBlocked(true);
    takeInput = false;

    // The array order decides, not the order in the tag: japanese with mobileJP gives mobileJP.
    // With none of the words the layout is english.
    std::string layout = "english";
    for (std::string_view word : LAYOUT_PRECEDENCE) {
        if (fields.HasComponent(word)) {
            layout = std::string(word);
            break;
        }
    }
    keyboard->Create(fields.Int("maxLength", 10), fields.Text("prompt", "Text: "), layout,
                     layout == "pronouns", initialText);
}

// ---- The set's text menu and selection style ----------------------------------------------------

void Typewriter::SetMenuText(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    std::string lines;
    // Items are read from item0 upwards until the first gap, so item0, item1 and item3 give two
    // lines and item3 is ignored.
    for (int index = 0;; ++index) {
        const std::string key = "item" + std::to_string(index);
        if (!fields.Has(key)) {
            break;
        }
        // Square brackets and bars stand for the tags an item carries inside this tag.
        std::string item = fields.Text(key);
        std::replace(item.begin(), item.end(), '[', '<');
        std::replace(item.begin(), item.end(), ']', '>');
        std::replace(item.begin(), item.end(), '|', '=');
        lines += (index > 0 ? "\n" : "") + item;
    }
    // With no item text the handler leaves both the remembered menu tag and the shown menu as they
    // were.
    if (lines.empty()) {
        return;
    }
    // Loading a save runs the tag again.
    Memory::Set("currTextMenu", result.TagString);
    SceneManager::Instance().SetMenuText(lines);
}

void Typewriter::SelectionMenu(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    SceneManager& director = SceneManager::Instance();
    if (fields.Has("color")) {
        director.SetHighlightColor(commands::ParseColor(fields.Text("color")));
    }
    // Color needs no set menu, so a tag with color alone ends here, before the lookup that could
    // log a warning.
    if (!fields.Has("confirm") && !fields.Has("toggle")) {
        return;
    }
    SetMenu* menu = director.setMenu.Get();
    if (menu == nullptr) {
        engine::LogWarning("--- " + TagName(result) + ": there is no set menu for its sounds");
        return;
    }
    // Each sound is replaced only if its key is present, so a tag can change one and keep the
    // other.
    if (fields.Has("confirm")) {
        menu->confirmSound = fields.Text("confirm");
    }
    if (fields.Has("toggle")) {
        menu->toggleSound = fields.Text("toggle");
    }
}

// ---- Tuners and doors ---------------------------------------------------------------------------

void Typewriter::MusicTunerTag(const TagCheckResult& result) {
    OpenTuner(*this, result, false);
}

void Typewriter::SFXTuner(const TagCheckResult& result) {
    OpenTuner(*this, result, true);
}

void Typewriter::Doors(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    GUIObjects* gui = SceneManager::Instance().guiObjects.Get();
    // A missing GUI ends the tag silently, whereas a GUI without doors is logged below.
    if (gui == nullptr) {
        return;
    }
    if (gui->doors == nullptr) {
        engine::LogWarning("--- " + TagName(result) + ": the GUI has no doors");
        return;
    }
    const bool immediate = fields.HasComponent("immediate");
    // Both words may appear in one tag; the doors are then told to open first and close second,
    // with the same immediate setting.
    if (fields.HasComponent("open")) {
        gui->doors->Open(immediate);
    }
    if (fields.HasComponent("close")) {
        gui->doors->Close(immediate);
    }
}

} // namespace game
