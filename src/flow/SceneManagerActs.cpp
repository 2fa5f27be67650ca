// Acts, title cards and time cards. The act is "$chapter"; advancing it reads the new act's defaults.
// A title card is a full-screen template named after the act, shown with its jingle before the next
// set loads; a time card is the date-and-weather animation played between two sets. Two flags keep
// them apart: a card holds `playingTransition`, the act advance holds `advancingAct`; the cards wait
// for both, the act advance for the first, and the set load for both before it changes the stage.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/flow/TitleCard.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/Utils.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

#include <vector>

namespace game {

namespace {

// The act that the last act counts as: "Endless". The act advance never goes past it.
constexpr int kLastAct = 8;
constexpr std::string_view kMaxActName = "MAX";

int ChapterNumber() {
    return InvariantNumber::ParseInt(Memory::Get("$chapter", 0).Text()).value_or(0);
}

// Hides the shown children of root and returns them, so that only they are shown again: a finished
// puzzle screen or a set object the story hid must stay hidden after the card.
std::vector<engine::Ref<engine::Object>> HideShownChildren(engine::Object* root) {
    std::vector<engine::Ref<engine::Object>> hidden;
    if (root == nullptr) {
        return hidden;
    }
    for (engine::Object* child : root->Children()) {
        if (child->ActiveSelf()) {
            child->SetActive(false);
            hidden.emplace_back(child);
        }
    }
    return hidden;
}

void ShowAgain(const std::vector<engine::Ref<engine::Object>>& hidden) {
    for (const auto& ref : hidden) {
        if (engine::Object* object = ref.Get(); object != nullptr && !object->IsDestroyed()) {
            object->SetActive(true);
        }
    }
}

} // namespace

void SceneManager::AdvanceAct() {
    StartRoutine(AdvanceActRoutine());
}

engine::Routine SceneManager::AdvanceActRoutine() {
    while (playingTransition) {
        co_await engine::EndOfFrame();
    }
    advancingAct = true;
    int act = Act() + 1;
    if (Utils::ActNameFromInt(act) == kMaxActName) {
        act = kLastAct;
    }
    SetAct(act);
    engine::Log("--- advance to act " + Utils::ActNameFromInt(act));
    engine::Routine defaults = LoadDefaultOptions(act, false);
    co_await std::move(defaults);
    advancingAct = false;
    const bool ironmanFailed =
        InvariantNumber::ToLower(Memory::Get("$achPersist_ironman_failed", false).Text()) ==
        Memory::BOOLEAN_TRUE;
    Memory::Set("$ach_ironman", act >= 7 && !ironmanFailed);
}

void SceneManager::LoadTitleCardThenSet(const std::string& set, const std::string& music, float musicVolume) {
    StartRoutine(LoadTitleCardThenSetRoutine(
        set, music.empty() ? std::nullopt : std::optional<std::string>(music), musicVolume, std::nullopt));
}

engine::Routine SceneManager::LoadTitleCardThenSetRoutine(std::string set, std::optional<std::string> music,
                                                          float musicVolume,
                                                          std::optional<std::string> titleCard) {
    while (playingTransition) {
        co_await engine::EndOfFrame();
    }
    playingTransition = true;
    InputManager::SetBlocked(true);
    // An act advance asked for in the same breath finishes first, so the card shows the new act.
    while (advancingAct) {
        co_await engine::EndOfFrame();
    }
    Memory::Set("lastSet", Memory::Get("currentSet", Memory::UNDEFINED_STRING).Text());
    Memory::Set("currentSet", set);
    for (const char* emptied : {"currProfile", "currMusic", "currNode", "currDialog"}) {
        Memory::Set(emptied, Memory::EMPTY_VALUE_STRING);
    }
    const std::string card = titleCard.value_or(Utils::ActNameFromInt(Act()));
    engine::Log("--- title card " + card + ", then set " + set);

    engine::Routine cover = FadeOverlay(TitleCardFadeTime * 4, false);
    co_await std::move(cover);
    AudioManager& audio = AudioManager::Instance();
    audio.FadeOutAllAudio(1);
    audio.playMusic("", 1, 1, false, false, false, false, false);
    co_await engine::Seconds(1.5);

    ClearSceneRootObjects();
    engine::Routine load = LoadObjectToSceneRoot("TitleCards/" + card);
    co_await std::move(load);
    engine::Ref<engine::Object> cardObject = _loadedGo;
    // A template without a TitleCard component is timed by its jingle alone.
    engine::Ref<TitleCard> cardComponent(cardObject ? cardObject->GetComponent<TitleCard>() : nullptr);
    if (engine::Object* loaded = cardObject.Get()) {
        // Tags and animations reach the card's objects through the registries until the set loads.
        BuildSetLists(loaded, false, nullptr);
    }
    co_await engine::Seconds(WaitBeforeMenuTime);

    std::string jingle = "Transition Jingle";
    float jingleDelay = 0;
    if (const TitleCard* component = cardComponent.Get(); component && !component->clip.empty()) {
        jingle = component->clip;
        jingleDelay = component->clipDelay;
    }
    // With music of its own the card's jingle plays silently: it only times the card.
    const int jingleChannel = audio.PlaySound(jingle, music ? 0.0f : 1.0f, false, 0, jingleDelay);
    if (music) {
        audio.playMusic(*music, musicVolume, 1, false, false, false, true, true);
    }
    engine::Routine reveal = FadeOverlay(TitleCardFadeTime * 4, true);
    co_await std::move(reveal);
    engine::Log("--- title card " + card + " shown");
    if (setMenu) {
        setMenu->activeRegion = {};
    }
    while (jingleChannel >= 0 && audio.clipIsPlaying(jingleChannel)) {
        co_await engine::NextFrame();
    }
    while (cardComponent && !cardComponent->Finished()) {
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(WaitBeforeMenuTime);

    // The set load itself, without LoadSet's first part: it finds the stage still held and waits for
    // it (and for a chained time card, which takes the stage in this same step).
    StartRoutine(LoadSetRoutine(set, false, true, {}, {}, 0, 0, {}, {}, {}, true));
    playingTransition = false;
    if (Act() == 0) {
        engine::Routine timeCard = ShowTimeCardRoutine("20_sunset_night");
        co_await std::move(timeCard);
    } else if (Act() == kLastAct) {
        engine::Routine timeCard = ShowTimeCardRoutine("christmasday");
        co_await std::move(timeCard);
    }
}

void SceneManager::ShowTimeCard(const std::string& timeCard) {
    StartRoutine(ShowTimeCardRoutine(timeCard));
}

engine::Routine SceneManager::ShowTimeCardRoutine(std::string timeCard) {
    if (timeCard.empty()) {
        co_return;
    }
    while (playingTransition) {
        co_await engine::EndOfFrame();
    }
    playingTransition = true;
    InputManager::SetBlocked(true);
    lastTimeCard = timeCard;
    engine::Log("--- time card " + timeCard);
    while (advancingAct) {
        co_await engine::EndOfFrame();
    }
    engine::Routine cover = FadeOverlay(TimeCardFadeTime, false);
    co_await std::move(cover);
    const int chapter = ChapterNumber();
    AudioManager& audio = AudioManager::Instance();
    // The chapter-6 story runs its own sound over the card.
    if (chapter != 6) {
        audio.FadeOutAllAudio(TimeCardFadeTime);
    }
    // The stage stays loaded but hidden under the card.
    const std::vector<engine::Ref<engine::Object>> hidden = HideShownChildren(rootObject.Get());

    const bool japanese = LanguageManager::IsJapanese();
    engine::Log("LANGUAGE: " + std::string(LocalizationName(LanguageManager::Localization())));
    engine::Routine load = LoadObjectToSceneRoot(japanese ? "TitleCards/dateTimeJP" : "TitleCards/dateTime");
    co_await std::move(load);
    engine::Ref<engine::Object> card = _loadedGo;
    engine::Ref<TazzleSprite> sprite(card ? card->GetComponentInChildren<TazzleSprite>() : nullptr);
    if (engine::Object* loaded = card.Get()) {
        BuildSetLists(loaded, false, nullptr);
    }
    co_await engine::Seconds(TimeCardFadeTime);

    if (_transitionOverlay) {
        _transitionOverlay->SetTintColor({0, 0, 0, 0});
    }
    if (chapter < 6 || chapter >= 8) {
        audio.PlaySound("WeatherCards", 1);
    }
    engine::Routine reveal = FadeOverlay(TimeCardFadeTime, true);
    co_await std::move(reveal);
    engine::Log("--- time card " + timeCard + " shown");
    if (sprite) {
        sprite->PlayNamedAnimation(timeCard);
        while (sprite && sprite->isPlaying()) {
            co_await engine::NextFrame();
        }
    }
    co_await engine::Seconds(TimeCardReadTime);
    engine::Routine coverAgain = FadeOverlay(TimeCardFadeTime, false);
    co_await std::move(coverAgain);

    if (engine::Object* loaded = card.Get()) {
        GetScene().DestroyImmediate(loaded);
    }
    ShowAgain(hidden);
    InputManager::SetBlocked(false);
    playingTransition = false;
    engine::Log("--- time card " + timeCard + " done");
}

} // namespace game
