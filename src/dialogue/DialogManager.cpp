/*
 * Takes a dialogue from a file and node name to a prepared page. LoadDialog and LoadNode each
 * place a pointer on the wanted passage of the current tale and then meet in showCurrentDialog,
 * which prepares the text and passes it to the presentation side. The tale and its pointer are
 * shared state: the pointer is dropped before the tale is replaced or refreshed. File texts come
 * from a cache keyed by full resource path, and failures on the way to a page end in EndOnFailure.
 */
#include "src/dialogue/DialogManager.h"

#include "src/dialogue/DialogBoxView.h"
#include "src/dialogue/DialogPageFit.h"
#include "src/dialogue/DialogWordWrap.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/detail/PrintText.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/state/Installed.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/Tale.h"
#include "src/ui/SetMenu.h"

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Utf8.h"

#include <stdexcept>

namespace game {
namespace {

// Names a request for the log; a missing node reads as the root one, so file "intro" without a
// node gives: dialogue "intro" node "Root".
std::string Describe(const std::string& file, const std::optional<std::string>& node) {
    return "dialogue \"" + file + "\" node \"" + node.value_or(std::string(DialogManager::ROOT_NODE)) + "\"";
}

} // namespace

DialogManager::DialogManager() : boxView(std::make_unique<DialogBoxView>(*this)) {}
// Defined here because the header only forward-declares the types its unique_ptr members delete,
// and deleting them needs the full types.
DialogManager::~DialogManager() {
    // The set menu holds a plain pointer to this service's view, which dies with the service. The
    // comparison leaves the pointer alone when it names another view.
    if (SetMenu::dialogTypewriter == boxView.get()) {
        SetMenu::dialogTypewriter = nullptr;
    }
}

std::string DialogManager::DialogPath(std::string_view dialogFileName) {
    return LanguageManager::DialogFolder() + std::string(dialogFileName);
}

// A failed load is not cached, so the next request for the same path tries again. The shared
// pointer keeps a text usable for its holder even if ClearAssetCache runs meanwhile.
std::shared_ptr<const engine::TextAsset> DialogManager::GetDialogAsset(const std::string& resourcePath) {
    if (const auto cached = _loadedAssets.find(resourcePath); cached != _loadedAssets.end()) {
        return cached->second;
    }
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    if (resources == nullptr) {
        return nullptr;
    }
    // The resources refuse a path that would leave the content root, and say so in the log.
    auto asset = resources->Load<engine::TextAsset>(resourcePath);
    if (asset) {
        _loadedAssets.emplace(resourcePath, asset);
    }
    return asset;
}

void DialogManager::ClearAssetCache() {
    _loadedAssets.clear();
}

void DialogManager::PreLoadTextAsset(const std::string& path) {
    StartRoutine(PreLoadRoutine(DialogPath(path)));
}

// The path is taken by value because the routine outlives the call: PreLoadTextAsset passes a
// temporary that is gone by the time the load finishes.
engine::Routine DialogManager::PreLoadRoutine(std::string resourcePath) {
    if (_loadedAssets.contains(resourcePath)) {
        co_return;
    }
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    if (resources == nullptr) {
        co_return;
    }
    auto request = resources->LoadAsync<engine::TextAsset>(resourcePath);
    while (!request.IsDone()) {
        co_await engine::NextFrame();
    }
    if (auto asset = request.Get()) {
        // If GetDialogAsset cached the same path while this routine waited, emplace keeps that
        // entry and this result is dropped.
        _loadedAssets.emplace(resourcePath, std::move(asset));
    }
}

// Parses into a tale of its own, so the dialogue being shown is not disturbed; the file's text
// does stay in the cache. A file that fails to parse counts as not having the node.
bool DialogManager::CheckDialog(const std::string& dialogFileName, const std::optional<std::string>& node) {
    const auto asset = GetDialogAsset(DialogPath(dialogFileName));
    if (!asset) {
        return false;
    }
    try {
        const auto tale = Tale::ParseTaleFile(asset->text, DialogPath(dialogFileName));
        return tale->HasPassage(node.value_or(std::string(ROOT_NODE)));
    } catch (const std::exception&) {
        return false;
    }
}

void DialogManager::LoadDialog(const std::string& dialogFileName, const std::optional<std::string>& node,
                               bool clearLocals, const std::optional<std::string>& prepend, bool pushMenu,
                               bool noUpdate, bool rollover) {
    const std::string n = node.value_or(std::string(ROOT_NODE));
    if (!noUpdate) {
        Memory::Set("currDialog", dialogFileName);
        Memory::Set("currNode", n);
    }
    // These are set even with noUpdate, which holds back only the two store variables. _currNode
    // keeps nullopt for a request without a node, while the store gets "Root".
    _currDialog = dialogFileName;
    _currNode = node;
    if (clearLocals) {
        Memory::ClearDialogLocals();
    }
    const std::string path = DialogPath(dialogFileName);
    const auto asset = GetDialogAsset(path);
    if (!asset || asset->text.empty()) {
        EndOnFailure("--- " + Describe(dialogFileName, node) + ": no dialogue file at \"" + path + "\"");
        return;
    }
    try {
        // The old pointer was created by the old tale, so it goes first. If parsing throws, the
        // handler drops the old tale too, and LoadNode then finds no file loaded instead of
        // continuing in the previous one.
        _currentTalePointer.reset();
        _currentTale = Tale::ParseTaleFile(asset->text, path);
    } catch (const std::exception& error) {
        _currentTale.reset();
        EndOnFailure("--- " + Describe(dialogFileName, node) + ": " + error.what());
        return;
    }
    if (!_currentTale->HasPassage(n)) {
        EndOnFailure("--- " + Describe(dialogFileName, node) + ": the file \"" + path + "\" has no node \"" +
                     n + "\"");
        return;
    }
    _currentTalePointer = std::make_unique<TalePointer>(_currentTale->CreatePointer(n));
    showCurrentDialog(prepend, rollover, pushMenu);
}

// Stays in the loaded tale and reads no file. The menu is not pushed from here, as the last
// argument to showCurrentDialog is false.
void DialogManager::LoadNode(const std::string& node, bool dirty) {
    Memory::Set("currNode", node);
    _currNode = node;
    if (!_currentTale) {
        EndOnFailure("--- " + Describe(_currDialog, node) + ": no dialogue file is loaded");
        return;
    }
    if (!_currentTale->HasPassage(node)) {
        // Left as it is, the player would face an empty box with no way on: end the dialogue.
        EndOnFailure("--- " + Describe(_currDialog, node) + ": the file \"" + _currentTale->FileName() +
                     "\" has no node \"" + node + "\"");
        return;
    }
    if (dirty) {
        // Refresh renews the passages, so a pointer into the former ones must not live through it;
        // a new one is made below.
        _currentTalePointer.reset();
        _currentTale->Refresh();
    }
    _currentTalePointer = std::make_unique<TalePointer>(_currentTale->CreatePointer(node));
    showCurrentDialog(std::nullopt, false, false);
}

const Passage* DialogManager::CurrentPassage() const {
    return _currentTalePointer ? &_currentTalePointer->GetCurrentPassage() : nullptr;
}

std::string DialogManager::CurrentPassageName() const {
    return _currentTalePointer ? _currentTalePointer->GetCurrentPassage().Name : std::string();
}

// Each call runs the node's logic again, so calling it twice for one page repeats its store writes
// and counter steps. Without a current passage it returns an empty page that asks for no menu.
DialogManager::PreparedNode DialogManager::PrepareCurrentNode() {
    PreparedNode prepared;
    if (!_currentTalePointer) {
        return prepared;
    }
    std::string text = _currentTalePointer->GetCurrentPassage().RunLogic();
    // The blocks are resolved before the wrap: the wrap turns line feeds into blanks, which would
    // take the "scene" and "dialog" lines out of the blocks, and it must measure the option that is
    // shown, not all of them.
    ParseCycleString(text);
    ParseSequenceString(text);
    ParseRandomString(text);
    if (Installed<DialogueDirector>::Get().WordwrapEnabled() && WrapsForTypewriter()) {
        // The blanks the Japanese punctuation gets are measured with the line they stand in.
        if (LanguageManager::IsJapanese()) {
            text = printtext::SpaceJapanesePunctuation(text);
        }
        text = FormatTextForWrap(text, 0, 1);
        // A page that wrapped into more lines than the box shows goes on on a page of its own.
        text = DialogPageFit::Fit(text);
    }
    // The choices are cut off last, so the tests below see only the text left for printing.
    // "<cutscene>" counts anywhere in that text, while "<endMenu>" counts only at its start, after
    // optional white space.
    _hasMenu = ParseMenuFromDialog(text);
    prepared.choices = _menuOptions;
    prepared.noSkip = text.find("<cutscene>") != std::string::npos;
    const std::string_view trimmed = engine::TrimStartWhiteSpace(text);
    prepared.pushMenu = !trimmed.starts_with("<endMenu>");
    prepared.text = std::move(text);
    return prepared;
}

void DialogManager::showCurrentDialog(const std::optional<std::string>& prepend, bool rollover,
                                      bool pushMenu) {
    PreparedNode prepared;
    try {
        // Script errors from the node's logic surface here and end the dialogue before anything of
        // this page is presented.
        prepared = PrepareCurrentNode();
    } catch (const std::exception& error) {
        EndOnFailure("--- " + Describe(_currDialog, _currNode) + ": " + error.what());
        return;
    }
    _lastShown = prepared;
    // The menu is pushed only if both the caller and the node allow it: a node starting with
    // "<endMenu>" overrules a caller passing true, and a caller passing false overrules the node.
    Present(_lastShown, prepend.value_or(std::string()), rollover, pushMenu && prepared.pushMenu);
    _showingDialog = true;
}

// A font given through SetWrapFont takes precedence over the typewriter's. MeasuringWidths makes
// the same choice for the blank's width, so font and blank width come from the same source.
std::shared_ptr<const TazzleSpriteSheet> DialogManager::MeasuringFont() const {
    if (wrapFont) {
        return wrapFont;
    }
    return TypewriterFont();
}

DialogManager::GlyphWidthFunction
DialogManager::MeasuringWidths(const std::shared_ptr<const TazzleSpriteSheet>& font) const {
    // Fonts carry no glyph for a blank: the text draws it at its own space width.
    const int spaceWidth = wrapFont ? wrapSpaceWidth : TypewriterSpaceWidth();
    // The function holds its own share of the font, so it stays valid after the caller lets go.
    // With a space width of 4, a blank lacking a glyph measures 4, while another character lacking
    // one measures 0.
    return [font, spaceWidth](char32_t character) {
        const int width = font->GetWidthOfChar(character);
        return width == 0 && character == U' ' ? spaceWidth : width;
    };
}

std::string DialogManager::FormatTextForWrap(const std::string& source, int lineWidth, int kerning) const {
    const auto font = MeasuringFont();
    if (!font) {
        return source;
    }
    const GlyphWidth width = MeasuringWidths(font);
    // The width test looks at the width as asked for, so the dialogue's own request (0) wraps every
    // text of 30 printable characters or more at the director's 240 pixels.
    const int fallback = Installed<DialogueDirector>::Get().WordwrapEnabled() ? WRAP_WIDTH : 0;
    return DialogWordWrap::Wrap(source, lineWidth, kerning, width, fallback);
}

int DialogManager::PrintableTextLength(std::string_view source) {
    return DialogWordWrap::PrintableTextLength(source);
}

int DialogManager::PrintableTextPixels(std::string_view source, int kerning) const {
    const auto font = MeasuringFont();
    // Without a font the result is 0, the same as for an empty text, so 0 does not prove that
    // there is nothing to print.
    if (!font) {
        return 0;
    }
    return DialogWordWrap::PrintableTextPixels(source, kerning, MeasuringWidths(font));
}

// Empties the store's names but leaves _currDialog, _currNode and the loaded tale alone. The
// choices are cleared before EndPresentation because that runs the finish callback, which should
// not find choices of the failed dialogue.
void DialogManager::EndOnFailure(const std::string& message) {
    engine::LogError(message);
    Memory::Set("currDialog", std::string());
    Memory::Set("currNode", std::string());
    _hasMenu = false;
    _menuOptions.clear();
    EndPresentation();
    _showingDialog = false;
}

} // namespace game
