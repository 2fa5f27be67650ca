// The printer's tags that hand the stage to the game menus: the text-entry keyboard, the music and
// sound tuners, and the inventory tags. A shown item change makes the rest of the page unskippable,
// so the reader sees the pop-up.
#include "src/menus/MenuPrinterTags.h"

#include "src/dialogue/CommandParams.h"
#include "src/dialogue/Typewriter.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/menus/KanaKeyboardSource.h"
#include "src/menus/MusicTuner.h"
#include "src/menus/ScreenDirector.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Utils.h"
#include "src/input/InputManager.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace game {

using commands::TagName;

namespace {

// The layout words of the keyboard tags, the first one present winning.
constexpr std::string_view LAYOUT_PRECEDENCE[] = {"pronouns", "mobileENRomaji", "mobileJPRomaji",
                                                  "mobileJP", "mobileEN",       "savesEN",
                                                  "savesJP",  "japanese",       "onlyRomaji"};

ScreenDirector& Director() {
    return Installed<ScreenDirector>::Get();
}

std::shared_ptr<const engine::Template> LoadTemplate(const TagCheckResult& result, const std::string& path) {
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    auto source = resources != nullptr ? resources->Load<engine::Template>(path) : nullptr;
    if (!source) {
        engine::LogWarning("--- " + TagName(result) + ": no template at \"" + path +
                           "\"; the screen does not open and the dialogue goes on");
    }
    return source;
}

// The scene director's keyboard, or one loaded from its template (beside the printer without a GUI).
BetterKeyboardMenu* KeyboardFor(const TagCheckResult& result, Typewriter& printer) {
    return KanaKeyboard(printer.GetScene(), printer.GetObject().Parent(), TagName(result));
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
    // Tested before the game is paused, because MusicTuner::Complete is what ends the pause and a
    // copy without the component could never reach it.
    if (tuner == nullptr) {
        engine::LogWarning("--- " + TagName(result) +
                           ": the tuner template has no MusicTuner; the dialogue goes on");
        printer.GetScene().Destroy(copy);
        return;
    }
    ScreenDirector& director = Director();
    // Paired with SetPaused(false) in MusicTuner::Complete. No return lies between here and
    // PushMenu, so the pause is not left without a tuner to end it.
    director.SetPaused(true);
    copy->SetParent(printer.GetObject().Parent(), true);
    const engine::Vector2 offset = director.GuiOffset();
    if (effects) {
        copy->SetPosition(copy->Position() + engine::Vector3{offset.x, offset.y, 0});
    } else {
        // The music tuner sits one unit further right than the sound tuner. Its local position is
        // snapped after the shift, since the GUI offset may hold fractions, and the 10 units in y
        // are added after the snap, so a whole y stays whole.
        copy->SetPosition(copy->Position() + engine::Vector3{offset.x + 1, offset.y, 0});
        copy->SetLocalPosition(Utils::SnapToInt(copy->LocalPosition()) + engine::Vector3{0, 10, 0});
    }
    // playAll is only ever raised here, so a template that already sets it keeps it, while sfx is
    // overwritten in both cases. This must precede the tuner's Start, whose first UpdateTrack asks
    // Available, which reads playAll.
    if (fields.HasComponent("test")) {
        tuner->playAll = true;
    }
    tuner->sfx = effects;
    MenuManager::PushMenu(tuner);
}

// ---- The text-entry keyboard --------------------------------------------------------------------

void OpenKeyboard(Typewriter& printer, const TagCheckResult& result) {
    // The tag works in two halves: this function cuts the page at the tag, blocks input and opens
    // the keyboard; the KeyboardCompleted handler stores the entry, lifts the block and types the
    // rest. Both early returns come before printer or input is changed.
    const TagFieldResult fields = result.Fields();
    BetterKeyboardMenu* keyboard = KeyboardFor(result, printer);
    if (keyboard == nullptr) {
        return;
    }
    if (keyboard->KeyboardIsActive) {
        // The open entry's handler would hear this one's completion too.
        engine::LogWarning("--- " + TagName(result) + ": a keyboard is open already; the tag does nothing");
        return;
    }
    Memory::Set("$block_pause", true);

    // The rest of the page waits for the entry. Run without printing, the tag is not on the page.
    std::string rest;
    std::string& text = printer.text;
    // writerIndex is taken as the index of the tag's last character; a negative one counts as 0.
    // With writerIndex 17 and a TagString of 12 characters, the comparison covers indexes 6 to 17
    // and rest begins at 18. The size tests come first so that the unsigned subtraction cannot
    // wrap.
    const auto tagEnd = static_cast<std::size_t>(std::max(printer.writerIndex, 0));
    const std::size_t tagLength = result.TagString.size();
    if (tagEnd < text.size() && tagEnd + 1 >= tagLength &&
        text.compare(tagEnd + 1 - tagLength, tagLength, result.TagString) == 0) {
        rest = text.substr(tagEnd + 1);
        text.resize(tagEnd);
    }
    printer.SetText("", 0, true);

    std::optional<std::string> output;
    if (fields.Has("output")) {
        output = fields.Text("output");
        // An empty name would put the entry into variables named "" and "_length". With output
        // reset the handler skips both writes but still resumes the page.
        if (output->empty()) {
            engine::LogWarning("--- " + TagName(result) +
                               ": output names no variable; the entry is not stored");
            output.reset();
        }
    }
    // The id is known only once Subscribe returns, yet the handler needs it to unsubscribe, so
    // both share it through this pointer. The printer is held by a Ref because it may be gone when
    // the entry completes; the entry is then still stored and input released, and only the typing
    // is dropped.
    const auto subscription = std::make_shared<std::uint64_t>(0);
    const engine::Ref<Typewriter> self(&printer);
    *subscription = BetterKeyboardMenu::KeyboardCompleted.Subscribe(
        [self, subscription, output, rest](const std::string& entry) {
            // Off the event first: one completion, one answer.
            BetterKeyboardMenu::KeyboardCompleted.Unsubscribe(*subscription);
            InputManager::SetBlocked(false);
            Memory::Set("$block_pause", false);
            if (output) {
                const std::string trimmed(engine::TrimWhiteSpace(entry));
                // The length is taken after trimming and in code points, not bytes: " Zoé " is
                // stored as "Zoé" with length 3, though its UTF-8 form has 4 bytes when the é is a
                // single code point.
                Memory::Set(*output + "_length", static_cast<int>(engine::CountCodePoints(trimmed)));
                Memory::Set(*output, trimmed);
            }
            if (Typewriter* waiting = self.Get()) {
                waiting->takeInput = true;
                waiting->talk = false;
                waiting->NoSkip = false;
                waiting->QueueTyping(rest, 0, false, false, false, false, false, false);
            }
        });

    std::string initialText;
    // A value starting with $ is replaced by that variable's text. Quotes are stripped after the
    // lookup, so text that comes from a variable loses them too.
    if (fields.Has("entry")) {
        const std::string entry = fields.Text("entry");
        initialText = Utils::StripQuotes(entry.starts_with('$') ? commands::VariableText(entry) : entry);
    }
    InputManager::SetBlocked(true);
    printer.takeInput = false;

    std::string layout = "english";
    // The order of the list decides, not the order in the tag: with both japanese and mobileJP
    // present, mobileJP wins because it stands earlier. When no listed word is present, "english"
    // stays.
    for (std::string_view word : LAYOUT_PRECEDENCE) {
        if (fields.HasComponent(word)) {
            layout = std::string(word);
            break;
        }
    }
    keyboard->Create(fields.Int("maxLength", 10), fields.Text("prompt", "Text: "), layout,
                     layout == "pronouns", initialText);
}

// ---- Tuners -------------------------------------------------------------------------------------

void OpenMusicTuner(Typewriter& printer, const TagCheckResult& result) {
    OpenTuner(printer, result, false);
}

void OpenSoundTuner(Typewriter& printer, const TagCheckResult& result) {
    OpenTuner(printer, result, true);
}

// ---- Inventory ----------------------------------------------------------------------------------

// The tag's fields when its required keys are there (else logged, and none); unless the tag is
// silent the page becomes no-skip.
std::optional<TagFieldResult> ItemTagFields(const TagCheckResult& result,
                                            std::initializer_list<std::string_view> keys, bool& noSkip) {
    // noSkip is the printer's own flag, passed by reference. It is raised only after the required
    // keys are found, so an incomplete tag leaves the page skippable as before, and it is never
    // lowered here, so a silent tag keeps what an earlier tag raised.
    TagFieldResult fields = result.Fields();
    if (!commands::Require(result, fields, keys)) {
        return std::nullopt;
    }
    if (!fields.HasComponent("silent")) {
        noSkip = true;
    }
    return fields;
}

// The `clip` key, when it names a sound under the content root; a refused name is logged and the
// pop-up's own sound plays, so the item still changes.
std::string ClipOf(const TagCheckResult& result, const TagFieldResult& fields) {
    const std::string clip = fields.Text("clip");
    if (clip.empty()) {
        return clip;
    }
    // The prefix serves the check alone: the caller gets clip as the tag wrote it, neither
    // prefixed nor normalised. The early return above lets a missing clip through without a
    // warning.
    const auto path = engine::NormaliseResourcePath("Audio/SFX/" + clip);
    if (!path) {
        engine::LogWarning("--- " + commands::TagName(result) + ": the sound \"" + clip + "\" is refused (" +
                           path.Error() + "); the pop-up's own sound plays");
        return {};
    }
    return clip;
}

void AddInventory(Typewriter& printer, const TagCheckResult& result) {
    if (const auto fields = ItemTagFields(result, {"id"}, printer.NoSkip)) {
        InventoryPopup::AddItemThroughGui(fields->Text("id"), InventoryPopup::MessageOf(*fields),
                                          ClipOf(result, *fields), fields->HasComponent("silent"));
    }
}

void RemoveInventory(Typewriter& printer, const TagCheckResult& result) {
    if (const auto fields = ItemTagFields(result, {"id"}, printer.NoSkip)) {
        InventoryPopup::RemoveItemThroughGui(fields->Text("id"), InventoryPopup::MessageOf(*fields),
                                             ClipOf(result, *fields), fields->HasComponent("silent"));
    }
}

// Both ids are required up front, so a tag that names just one cannot take the old item without
// giving the new one.
void ReplaceInventory(Typewriter& printer, const TagCheckResult& result) {
    if (const auto fields = ItemTagFields(result, {"old", "new"}, printer.NoSkip)) {
        InventoryPopup::ReplaceItemThroughGui(fields->Text("old"), fields->Text("new"),
                                              InventoryPopup::MessageOf(*fields), ClipOf(result, *fields),
                                              fields->HasComponent("silent"));
    }
}

// JPKeyboard serves every layout, English included. The two tuner handlers differ only in the flag
// they pass to OpenTuner.
constexpr PrinterTagBinding Bindings[] = {
    {"JPKeyboard", &OpenKeyboard},         {"MusicTuner", &OpenMusicTuner},
    {"SFXTuner", &OpenSoundTuner},         {"AddInventory", &AddInventory},
    {"RemoveInventory", &RemoveInventory}, {"ReplaceInventory", &ReplaceInventory},
};

} // namespace

std::span<const PrinterTagBinding> MenuPrinterTags() {
    return Bindings;
}

bool BindMenuPrinterTags() {
    return BindPrinterTags(Bindings);
}

} // namespace game
