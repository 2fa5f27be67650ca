/*
 * Runs a puzzle in which the player switches on the glyphs that make up a shown symbol, against a
 * countdown. BuildSetMenu lays out the glyph copies as menu items and StartGlyphDisplay reveals
 * them; Continue then opens each attempt by choosing a symbol and turning input on.
 * TriggerSelected counts the glyphs that are on and, once there are enough, turns input off and
 * hands over to ShowResults, which leads to Victory, an outcome callback or straight back to
 * Continue. A glyph's number is its index in `glyphs`, and `pattern` holds the numbers of the
 * current symbol. `finished` and `timerRunning` are how the routines stop one another.
 */
#include "src/minigames/GlyphWidget.h"

#include "src/minigames/detail/GridInput.h"
#include "src/minigames/detail/ScreenItems.h"

#include "src/audio/AudioManager.h"
#include "src/menus/ScreenDirector.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

// The tints a symbol takes for a quarter of a second after an attempt is judged; kWrong also marks
// the end of the time.
constexpr engine::Color kRight{0, 1, 0, 1};
constexpr engine::Color kWrong{1, 0, 0, 1};

// Accepts null because callers pass references that may have lost their sprite.
void Tint(TazzleSprite* sprite, engine::Color color) {
    if (sprite != nullptr) {
        sprite->SetTintColor(color);
    }
}

// The sprite of a copy of the glyph template: on its root, else on the first child that has one.
TazzleSprite* SpriteOf(engine::Object& copy) {
    if (auto* sprite = copy.GetComponent<TazzleSprite>()) {
        return sprite;
    }
    return copy.GetComponentInChildren<TazzleSprite>(true);
}

// The cell index is the glyph's number, so a choice and a target made with the same number look
// alike.
void ShowCell(TazzleSprite* sprite, int index) {
    if (sprite == nullptr) {
        return;
    }
    sprite->selectCell(index);
    sprite->meshIsDirty = true;
    sprite->refreshMesh();
}

} // namespace

// ---- Glyph ----------------------------------------------------------------------------------------------

void Glyph::Highlight() {
    // The tint of a glyph that is not selected. HighlightSelection is its counterpart for the
    // selected one, and both depend on whether the glyph is on.
    Tint(sprite.Get(), isActive ? activeColor : inactiveColor);
}

void Glyph::HighlightSelection() {
    Tint(sprite.Get(), isActive ? activeHighlightColor : inactiveHighlightColor);
}

void Glyph::ToggleSelection() {
    // A locked glyph can be switched on but not off: with lockActive set the result is true
    // whatever isActive was.
    isActive = !isActive || lockActive;
    Highlight();
}

// ---- The widget ------------------------------------------------------------------------------------------

void GlyphWidget::Register() {
    // The quoted names are the keys by which a template sets these fields, so renaming one here
    // means changing the templates that use it.
    engine::RegisterComponent<GlyphWidget>("GlyphWidget")
        .Extends("SetMenu")
        .Field("patternLength", &GlyphWidget::patternLength)
        .Field("numGlyphs", &GlyphWidget::numGlyphs)
        .Field("activeColor", &GlyphWidget::activeColor)
        .Field("inactiveColor", &GlyphWidget::inactiveColor)
        .Field("activeHighlightColor", &GlyphWidget::activeHighlightColor)
        .Field("inactiveHighlightColor", &GlyphWidget::inactiveHighlightColor)
        .Field("appear", &GlyphWidget::appear)
        .Field("disappear", &GlyphWidget::disappear)
        .Field("success", &GlyphWidget::success)
        .Field("fail", &GlyphWidget::fail)
        .Field("select", &GlyphWidget::select)
        .Field("toggle", &GlyphWidget::toggle)
        .Field("spacing", &GlyphWidget::spacing)
        .Field("lockCorrect", &GlyphWidget::lockCorrect)
        .Field("numSuccessesRemainingVariable", &GlyphWidget::numSuccessesRemainingVariable)
        .Field("timerLabel", &GlyphWidget::timerLabel)
        .Field("glyphSource", &GlyphWidget::glyphSource)
        .Field("totalTime", &GlyphWidget::totalTime)
        .Field("totalSuccesses", &GlyphWidget::totalSuccesses);
}

void GlyphWidget::Setup() {
    GetObject().SetActive(true);
    BuildSetMenu("", true);
    UpdateSuccessesRemainingVariable();
}

bool GlyphWidget::BuildSetMenu(const std::string&, bool) {
    // Looked up before anything is changed: without a template the widget keeps its former glyphs
    // and reports false.
    const std::shared_ptr<const engine::Template> source = GlyphTemplate();
    if (!source) {
        engine::LogWarning("--- glyph: no glyph template " + glyphSource + "; the puzzle is not built");
        return false;
    }
    // A row needs at least one glyph, and a target needs that many distinct glyphs: drawing it from
    // fewer would never end. More glyphs than the two rows hold would only be built off screen.
    if (numGlyphs > MAX_GLYPHS) {
        engine::LogWarning("--- glyph: " + std::to_string(numGlyphs) +
                           " glyphs asked for; the screen shows " + std::to_string(MAX_GLYPHS));
    }
    numGlyphs = std::clamp(numGlyphs, 0, MAX_GLYPHS);
    // Ten glyphs make rows of five. The minimum of 1 keeps the divisions by glyphsPerRow valid
    // when there are no glyphs or just one.
    glyphsPerRow = std::max(numGlyphs / 2, 1);
    // Comes after numGlyphs is clamped, as that is its upper limit; SetupGlyphTargets relies on it
    // to finish its draw.
    patternLength = std::clamp(patternLength, 0, numGlyphs);
    // -1 is no glyph's number, so nothing counts as correct until a symbol has been chosen.
    pattern.assign(static_cast<std::size_t>(patternLength), -1);
    ClearGlyphs();
    SetupGlyphChoices(*source);
    SetupSetMenus();
    // Kept so that ClearGlyphs can stop the reveal if the menu is built again while it runs.
    glyphDisplay = StartRoutine(StartGlyphDisplay());
    return true;
}

void GlyphWidget::ClearGlyphs() {
    // The reveal is stopped first, or it would go on to show the glyphs of the next build and
    // start the puzzle a second time.
    StopRoutine(glyphDisplay);
    for (std::vector<engine::Ref<TazzleSprite>>* list : {&glyphChoices, &glyphTargets}) {
        for (const auto& ref : *list) {
            if (TazzleSprite* sprite = ref.Get()) {
                GetScene().Destroy(&sprite->GetObject());
            }
        }
        list->clear();
    }
    // The maps, `selected` and `lastHighlighted` hold plain pointers to items that `menuItems`
    // owns, so they are emptied before the items are freed.
    glyphs.clear();
    setMenuItemFromGlpyh.clear();
    glyphFromSetMenuItem.clear();
    selected = nullptr;
    lastHighlighted = nullptr;
    menuItems.clear();
}

void GlyphWidget::SetupGlyphChoices(const engine::Template& source) {
    const std::size_t first = glyphs.size();
    for (int i = 0; i < numGlyphs; ++i) {
        engine::Object* copy = GetScene().Instantiate(source, &GetObject());
        TazzleSprite* sprite = SpriteOf(*copy);
        ShowCell(sprite, i);
        Tint(sprite, inactiveColor);
        const int column = i % glyphsPerRow;
        const int row = i / glyphsPerRow;
        // Rows shorter than five are centred: with four per row and a spacing of 20, column 0 is
        // shifted by half a step to x = 20 * 0.5 + 2 = 12. Row 0 lies at y = 23 and row 1 at y =
        // 3.
        copy->SetLocalPosition({static_cast<float>(spacing) * (column + (5 - glyphsPerRow) * 0.5f) + 2,
                                static_cast<float>(23 - spacing * row), 0});
        // Stays hidden until StartGlyphDisplay reaches it.
        copy->SetActive(false);
        glyphChoices.emplace_back(sprite);
    }
    // The pointer callback below captures this reference instead of `this` and tests it before
    // use, so that it does nothing once the widget is gone.
    const engine::Ref<GlyphWidget> self(this);
    for (std::size_t i = first; i < glyphChoices.size(); ++i) {
        TazzleSprite* sprite = glyphChoices[i].Get();
        if (sprite == nullptr) {
            continue;
        }
        engine::Object& object = sprite->GetObject();
        auto* glyph = object.AddComponent<Glyph>();
        glyph->sprite = sprite;
        glyph->activeColor = activeColor;
        glyph->inactiveColor = inactiveColor;
        glyph->activeHighlightColor = activeHighlightColor;
        glyph->inactiveHighlightColor = inactiveHighlightColor;
        glyphs.emplace_back(glyph);
        auto item = std::make_unique<SetMenuItem>(&object);
        // One map leads from glyph to item and the other back; GlyphOf uses the second to find the
        // glyph behind the selected item.
        setMenuItemFromGlpyh[glyph] = item.get();
        glyphFromSetMenuItem[item.get()] = glyph;

        CursorCollider& area = minigames::EnsureHitArea(object, static_cast<float>(sprite->pixelSizeX),
                                                        static_cast<float>(sprite->pixelSizeY));
        // Leaving the selected glyph takes its selection tint off.
        minigames::BindPointer(*this, area, [self](engine::Object& o) {
            if (SetMenuItem* before = self ? self->Selected() : nullptr; before && before->Item() == &o) {
                if (Glyph* left = self->GlyphOf(before)) {
                    left->Highlight();
                }
            }
        });
        menuItems.push_back(std::move(item));
    }
}

// Links each item to its neighbours by glyph number. With two rows of five, item 7 gets up 2, left
// 6 and right 8 but no down, and item 4 has no right because it ends its row. There is no wrapping
// round at the edges.
void GlyphWidget::SetupSetMenus() {
    const auto p = static_cast<std::size_t>(glyphsPerRow);
    const std::size_t count = menuItems.size();
    for (std::size_t i = 0; i < count; ++i) {
        SetMenuItem& item = *menuItems[i];
        item.up = i >= p ? menuItems[i - p].get() : nullptr;
        item.down = i < p && i + p < count ? menuItems[i + p].get() : nullptr;
        item.left = i % p != 0 ? menuItems[i - 1].get() : nullptr;
        item.right = (i + 1) % p != 0 && i + 1 < count ? menuItems[i + 1].get() : nullptr;
    }
    // Sorting comes last, since the links above are worked out from the unsorted positions. The
    // links point to the items themselves, so they survive the move, and judging goes by `glyphs`,
    // whose order does not change.
    std::stable_sort(menuItems.begin(), menuItems.end(),
                     [](const auto& a, const auto& b) { return SetMenuSorter()(a.get(), b.get()); });
}

engine::Routine GlyphWidget::StartGlyphDisplay() {
    PlayClip(appear);
    // By index, not by iterator: the list may be rebuilt while this routine waits.
    for (std::size_t i = 0; i < glyphChoices.size(); ++i) {
        if (TazzleSprite* sprite = glyphChoices[i].Get()) {
            sprite->GetObject().SetActive(true);
        }
        // One glyph every tenth of a second, so ten glyphs take about a second to appear.
        co_await engine::Seconds(0.1);
    }
    // When Fire reports false the widget puts itself on the menu stack; otherwise the next step is
    // left to the onStart callback.
    if (!minigames::Fire(onStart)) {
        MenuManager::PushMenuNextFrame(this);
    }
}

// Opens an attempt, the first as well as each later one. It clears what the last attempt left on,
// chooses the symbol, and only then accepts input.
void GlyphWidget::Continue() {
    for (const auto& ref : glyphs) {
        Glyph* glyph = ref.Get();
        if (glyph == nullptr) {
            continue;
        }
        // Without lockCorrect the locks are dropped first, so the next step turns every glyph off.
        // With it, the glyphs that NumGlyphsCorrect locked stay on and the others go off.
        if (!lockCorrect) {
            glyph->lockActive = false;
        }
        glyph->isActive = glyph->isActive && glyph->lockActive;
        glyph->Highlight();
    }
    SetupGlyphTargets();
    takeInput = true;
    MenuManager::PushMenuNextFrame(this);
    // The countdown covers all attempts together: a later call finds it running and does not start
    // a second one.
    if (!timerRunning) {
        timerRunning = true;
        StartRoutine(CountdownTimer());
    }
}

void GlyphWidget::SetupGlyphTargets() {
    if (!symbols.empty()) {
        // Indexed by successes, so a wrong answer brings the same symbol again. The list wraps
        // round: with four symbols, the attempt after the fourth success shows the first one
        // again.
        pattern = symbols[static_cast<std::size_t>(numSuccesses) % symbols.size()];
        // A fixed symbol sets its own length, which is also the number of glyphs the player must
        // switch on. SetSymbols keeps the former length for later.
        patternLength = static_cast<int>(pattern.size());
    } else {
        pattern.assign(static_cast<std::size_t>(patternLength), -1);
    }
    if (symbols.empty() && numGlyphs > 0) {
        engine::Random& random = engine::Random::Shared();
        int taken = 0;
        // Goes round the glyph numbers, taking each unused one with a chance of one in five, until
        // the symbol is full. With ten glyphs the walk runs 1, 2, ... 9, 0, 1 and so on. It can
        // end only because patternLength is at most numGlyphs.
        for (int step = 1; taken < patternLength; ++step) {
            const int number = step % numGlyphs;
            // The search also passes over the -1 entries of places not filled yet. A number
            // already in the symbol is skipped without drawing a random value.
            if (std::find(pattern.begin(), pattern.end(), number) == pattern.end() && random.Value() < 0.2f) {
                pattern[static_cast<std::size_t>(taken++)] = number;
            }
        }
    }
    // The symbol may be drawn by chance: the log names its glyphs (numbered along the rows from the top
    // left), so a scripted run can answer it as a player who sees it does.
    engine::Log("--- glyph: a new symbol, " + std::to_string(totalSuccesses - numSuccesses) + " to go");
    for (int number : pattern) {
        engine::Log("--- glyph: the symbol holds glyph " + std::to_string(number));
    }
    // The former symbol's copies go before new ones are made, or both symbols would lie over each
    // other.
    for (const auto& target : glyphTargets) {
        if (TazzleSprite* sprite = target.Get()) {
            GetScene().Destroy(&sprite->GetObject());
        }
    }
    glyphTargets.clear();
    const std::shared_ptr<const engine::Template> source = GlyphTemplate();
    if (!source) {
        return;
    }
    for (int number : pattern) {
        engine::Object* copy = GetScene().Instantiate(*source, &GetObject());
        TazzleSprite* sprite = SpriteOf(*copy);
        ShowCell(sprite, number);
        // Clears the result tint as well, as the new copies start in the resting colour.
        Tint(sprite, inactiveColor);
        // Every target glyph sits at one place, so that together they read as one symbol.
        copy->SetLocalPosition({static_cast<float>(spacing / 4 + 6 * spacing), 15, -5});
        // The target is only looked at.
        if (auto* area = copy->GetComponent<CursorCollider>()) {
            GetScene().Destroy(area);
        }
        copy->SetActive(true);
        glyphTargets.emplace_back(sprite);
    }
}

// Hides the puzzle without destroying it: the glyph copies remain until the next BuildSetMenu
// clears them.
void GlyphWidget::Finish() {
    for (const auto& target : glyphTargets) {
        if (TazzleSprite* sprite = target.Get()) {
            sprite->GetObject().SetActive(false);
        }
    }
    GetObject().SetActive(false);
    // The outcome's dialogue usually stands above the widget by now: out of the stack wherever it
    // lies, or it would take the input back from the set when that dialogue ends.
    MenuManager::RemoveMenu(this);
}

void GlyphWidget::SetSymbols(std::vector<std::vector<int>> fixed) {
    // SetupGlyphTargets overwrites patternLength with each fixed symbol's size, so the length for
    // drawn symbols is put aside here; -1 means none is kept. With a length of 4, a fixed symbol
    // of one glyph sets it to 1, and an empty list brings back 4. A second fixed list in a row
    // leaves the kept value alone.
    if (!fixed.empty() && drawnPatternLength < 0) {
        drawnPatternLength = patternLength;
    } else if (fixed.empty() && drawnPatternLength >= 0) {
        patternLength = drawnPatternLength;
        drawnPatternLength = -1;
    }
    // Takes effect when the next symbol is chosen; the one on screen stays as it is.
    symbols = std::move(fixed);
}

void GlyphWidget::UpdateSuccessesRemainingVariable() {
    Memory::Set(numSuccessesRemainingVariable, std::to_string(totalSuccesses - numSuccesses));
}

// Counts the glyphs that are on and belong to the symbol. With the symbol 0 and 5 and glyphs 0 and
// 3 on, the result is 1, and `shouldLock` locks glyph 0 alone. Glyphs wrongly on are not reported.
int GlyphWidget::NumGlyphsCorrect(bool shouldLock) {
    int correct = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        Glyph* glyph = glyphs[i].Get();
        if (glyph == nullptr || !glyph->isActive ||
            std::find(pattern.begin(), pattern.end(), static_cast<int>(i)) == pattern.end()) {
            continue;
        }
        ++correct;
        if (shouldLock) {
            glyph->lockActive = true;
        }
    }
    return correct;
}

// Gives null when there are no resources or no such template, which both callers test for.
std::shared_ptr<const engine::Template> GlyphWidget::GlyphTemplate() const {
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    return resources != nullptr && resources->Exists<engine::Template>(glyphSource)
               ? resources->Load<engine::Template>(glyphSource)
               : nullptr;
}

// A null item is in no entry of the map, so callers may pass `selected` or `lastHighlighted`
// without testing them first.
Glyph* GlyphWidget::GlyphOf(const SetMenuItem* item) const {
    const auto found = glyphFromSetMenuItem.find(item);
    return found == glyphFromSetMenuItem.end() ? nullptr : found->second;
}

void GlyphWidget::HandleInput(const InputEvent& inputEvent) {
    minigames::GridInput(*this, inputEvent, [this] {
        // The starting selection is the first item in sorted order, or the last one when the
        // screen is flipped.
        selected =
            Installed<ScreenDirector>::Get().GuiFlipped() ? menuItems.back().get() : menuItems.front().get();
    });
}

void GlyphWidget::HighlightSelection(bool) {
    // The old glyph is restored before the new one is tinted. The other way round, selecting the
    // same glyph again would wipe out its highlight.
    if (Glyph* previous = GlyphOf(lastHighlighted)) {
        previous->Highlight();
    }
    if (Glyph* current = GlyphOf(selected)) {
        current->HighlightSelection();
        PlayClip(select);
        lastHighlighted = selected;
    } else {
        lastHighlighted = nullptr;
    }
}

void GlyphWidget::TriggerSelected() {
    Glyph* glyph = GlyphOf(selected);
    if (!takeInput || finished || glyph == nullptr) {
        return;
    }
    // Remembered because a locked glyph stays on when toggled; only a real change of state may
    // move the count.
    const bool wasOn = glyph->isActive;
    glyph->ToggleSelection();
    if (!wasOn && glyph->isActive) {
        ++numGlyphsSelected;
    } else if (wasOn && !glyph->isActive) {
        --numGlyphsSelected;
    }
    PlayClip(toggle);
    glyph->Highlight();
    // The toggle left the glyph in its plain tint, so with the pad in use the selection tint is
    // put back on top.
    if (dpad) {
        glyph->HighlightSelection();
    }
    // The count includes wrong glyphs: an attempt is judged as soon as enough glyphs are on,
    // whichever they are.
    if (numGlyphsSelected >= patternLength) {
        // Judged once: no toggle counts until the next attempt.
        takeInput = false;
        StartRoutine(ShowResults());
    }
}

void GlyphWidget::TintTargets(engine::Color color) {
    for (const auto& target : glyphTargets) {
        Tint(target.Get(), color);
    }
}

engine::Routine GlyphWidget::ShowResults() {
    // From here the count holds only the correct glyphs, which are locked by the same call. With
    // three of four right it becomes 3, and under lockCorrect one more glyph is enough to have the
    // next attempt judged.
    numGlyphsSelected = NumGlyphsCorrect(true);
    const bool right = numGlyphsSelected == patternLength;
    if (right) {
        ++numSuccesses;
        UpdateSuccessesRemainingVariable();
    }
    PlayClip(right ? success : fail);
    TintTargets(right ? kRight : kWrong);
    co_await engine::Seconds(0.25);
    TintTargets(inactiveColor);
    // Continue will turn every glyph off in this case, so the count has to start from zero to
    // match.
    if (!lockCorrect) {
        numGlyphsSelected = 0;
    }
    // The last success goes to Victory and does not fire onCorrect. In the other cases a false
    // from Fire starts the next attempt here; otherwise input stays off until Continue is called.
    if (right && numSuccesses >= totalSuccesses) {
        StartRoutine(Victory());
    } else if (!minigames::Fire(right ? onCorrect : onIncorrect)) {
        Continue();
    }
}

// Counts down once a second. With a totalTime of 3 the label shows 3, 2, 1 and 0, and the wait
// after the 0 brings on TimeFailure.
engine::Routine GlyphWidget::CountdownTimer() {
    timeLeft = totalTime;
    if (timerLabel != nullptr) {
        timerLabel->SetText(std::to_string(timeLeft));
    }
    while (true) {
        co_await engine::Seconds(1);
        // Tested after each wait, because Victory may have ended the puzzle in the meantime; the
        // countdown then leaves without reporting a failure.
        if (!timerRunning || finished) {
            co_return;
        }
        if (timeLeft <= 0) {
            timerRunning = false;
            StartRoutine(TimeFailure());
            if (timerLabel != nullptr) {
                timerLabel->SetText("0");
            }
            co_return;
        }
        --timeLeft;
        if (timerLabel != nullptr) {
            timerLabel->SetText(std::to_string(timeLeft));
        }
    }
}

engine::Routine GlyphWidget::TimeFailure() {
    // Set before the wait, so that no toggle is accepted while the symbol shows the wrong tint.
    finished = true;
    timerRunning = false;
    takeInput = false;
    // Called for its locking; the count it returns is not needed.
    NumGlyphsCorrect(true);
    PlayClip(fail);
    TintTargets(kWrong);
    co_await engine::Seconds(0.25);
    TintTargets(inactiveColor);
    minigames::Fire(onTimeFail);
}

engine::Routine GlyphWidget::Victory() {
    // Both flags are set before the callback runs: together they end the countdown at its next
    // tick and make TriggerSelected ignore further presses.
    finished = true;
    timerRunning = false;
    minigames::Fire(onSuccess);
    PlayClip(disappear);
    // By index from the end: a later setup may rebuild the list while this waits.
    for (std::size_t i = glyphChoices.size(); i-- > 0;) {
        // The size is tested again on each pass, since the list may have become shorter during the
        // last wait.
        if (TazzleSprite* sprite = i < glyphChoices.size() ? glyphChoices[i].Get() : nullptr) {
            sprite->GetObject().SetActive(false);
        }
        co_await engine::Seconds(0.1);
    }
    // The solved symbol blinks, half a second lit and a quarter at rest, for as long as `finished`
    // stays true. TintTargets reads the list afresh each time and passes over sprites that are
    // gone.
    while (finished) {
        TintTargets(activeColor);
        co_await engine::Seconds(0.5);
        TintTargets(inactiveColor);
        co_await engine::Seconds(0.25);
    }
}

void GlyphWidget::PlayClip(const std::string& clip) const {
    // An empty clip name means no sound for that event.
    if (!clip.empty()) {
        AudioManager::Instance().PlaySound(clip, 1);
    }
}

// Searches root by root and gives the first widget found, or null when the scene has none.
GlyphWidget* GlyphWidget::InScene(const engine::Scene& scene) {
    for (const engine::Object* root : scene.Roots()) {
        if (GlyphWidget* widget = root->GetComponentInChildren<GlyphWidget>()) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace game
