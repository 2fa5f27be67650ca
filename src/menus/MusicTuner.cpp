/*
 * Steps through a list of tracks, shows the chosen one's name, and plays or stops it through the
 * music player or, with sfx set, on a sound channel. Start notes the current music, locks the
 * variable store and selects the first available track; Complete restores the music and unlocks
 * the store. Selection and playback are kept apart: keys and arrow clicks move activeTrack through
 * UpdateTrack, while SelectTrack compares it with playingTrack to choose between playing and
 * stopping. Update notices sounds that end by themselves and redraws the arrows after hovering.
 * The object destroys itself on closing, so its pointer callbacks hold Refs.
 */
#include "src/menus/MusicTuner.h"

#include "src/audio/AudioManager.h"
#include "src/menus/ScreenDirector.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SpriteHighlight.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

#include <cmath>
#include <string>

namespace game {

void MusicTuner::track::DescribeFields(engine::RecordTable<track>& table) {
    table.Field("clip", &track::clip)
        .Field("name", &track::name)
        .Field("alwaysAvailable", &track::alwaysAvailable)
        .Field("volume", &track::volume);
}

void MusicTuner::Register() {
    engine::RegisterComponent<MusicTuner>("MusicTuner")
        .Extends("Menu")
        .Field("display", &MusicTuner::display)
        .Field("arrows", &MusicTuner::arrows)
        .Field("disk", &MusicTuner::disk)
        .Field("backing", &MusicTuner::backing)
        .Field("tracks", &MusicTuner::tracks)
        .Field("sfx", &MusicTuner::sfx)
        .Field("playAll", &MusicTuner::playAll);
}

MusicTuner::MusicTuner() {
    ignoreConfirmSound = true;
    highlight = true;
}

InputFlag MusicTuner::InputFlags() const {
    return InputFlag::SELECT | InputFlag::UP | InputFlag::DOWN | InputFlag::LEFT | InputFlag::RIGHT |
           InputFlag::TAP | InputFlag::BACK | InputFlag::LEFT_SHOULDER | InputFlag::RIGHT_SHOULDER |
           InputFlag::BACK_NO_KB;
}

// ---- Start --------------------------------------------------------------------------------------

void MusicTuner::Start() {
    // Written before LockState, as the store stays locked from there until Complete. The current
    // music and its volume are read before StopMusic and before any track plays, so they describe
    // what was playing when the tuner opened.
    Memory::Set("$ach_playBack", true);
    InputManager::SetBlocked(false);
    Memory::LockState();
    startTrack = Memory::Get("currMusic", "").Text();
    startVolume = Memory::Get("currMusicVolume", 0).ToFloat();
    AudioManager::Instance().StopMusic();
    // trackIndex starts at -1, so a step of 1 examines track 0 first and the tuner opens on the
    // first available track.
    UpdateTrack(1);
    if (disk) {
        // Chooses the animation and then holds it still, since nothing plays yet; TurnDisk later
        // just lets it run.
        disk->PlayNamedAnimation("play");
        PauseDisk();
        engine::Object& diskObject = disk->GetObject();
        auto* area = diskObject.GetComponent<CursorCollider>();
        if (area == nullptr) {
            area = diskObject.AddComponent<CursorCollider>();
            if (auto* box = diskObject.GetComponent<BoxCollider2D>()) {
                area->Colliders.emplace_back(box);
            }
        }
        const engine::Ref<MusicTuner> self(this);
        area->OnMouseEnter = [self](engine::Object&) {
            if (self) {
                self->HighlightDisk(true);
            }
        };
        area->OnMouseOver = area->OnMouseEnter;
        area->OnMouseExit = [self](engine::Object&) {
            if (self) {
                self->HighlightDisk(false);
            }
        };
        area->OnMouseClick = [self](engine::Object&) {
            if (self && self->InputEnabled()) {
                self->SelectTrack();
            }
        };
    }
    UpdateArrows();
    // HandleInput ignores everything until this is set, so a key press cannot reach Complete
    // before LockState has run.
    started = true;
}

void MusicTuner::HighlightDisk(bool on) {
    if (disk == nullptr) {
        return;
    }
    if (!on) {
        if (diskHighlight) {
            diskHighlight->Clear();
        }
        return;
    }
    if (!diskHighlight) {
        diskHighlight = engine::Ref<SpriteHighlight>(GetObject().AddComponent<SpriteHighlight>());
    }
    diskHighlight->Highlight(disk, engine::Color{1, 1, 1, 1}, 0);
}

// ---- Selection ----------------------------------------------------------------------------------

bool MusicTuner::Available(const track& entry) const {
    // Decided first, so either flag admits even a track with an empty clip. For the others, the
    // empty test keeps the lookup from asking for a variable named by the bare prefix.
    if (entry.alwaysAvailable || playAll) {
        return true;
    }
    return !entry.clip.empty() && Memory::Get(std::string(Memory::MUSIC_PREFIX) + entry.clip, false).ToBool();
}

void MusicTuner::UpdateTrack(int val) {
    const int count = static_cast<int>(tracks.size());
    if (count == 0) {
        activeTrack = -1;
        UpdateDisplay();
        return;
    }
    int index = trackIndex;
    for (int visited = 0; visited < count; ++visited) {
        // Adding count before the second remainder keeps backward steps in range, because C++
        // gives a negative remainder for a negative operand. From track 0 of 5 with val -1, -1 % 5
        // is -1, and adding 5 gives 4, the last track. With steps of one, the current track is
        // visited last, so it is selected again when it alone is available.
        index = ((index + val) % count + count) % count;
        if (Available(tracks[static_cast<std::size_t>(index)])) {
            trackIndex = index;
            activeTrack = index;
            UpdateDisplay();
            engine::Log(std::string("--- ") + Kind() + " shows " + tracks[static_cast<std::size_t>(index)].name);
            return;
        }
    }
    // Nothing is unlocked: nothing is selected, and the display stays empty.
    activeTrack = -1;
    UpdateDisplay();
}

void MusicTuner::SelectTrack() {
    if (activeTrack < 0) {
        return;
    }
    const track& active = tracks[static_cast<std::size_t>(activeTrack)];
    AudioManager& audio = AudioManager::Instance();
    // In sound mode, choosing the same track stops it only while its channel still sounds; once it
    // has ended, the same choice plays it again. When another track is chosen, the old channel is
    // stopped first so that the two do not overlap.
    if (sfx) {
        if (activeTrack != playingTrack) {
            if (trackChannel >= 0) {
                audio.stopClipOnChannel(trackChannel);
                trackChannel = -1;
            }
        } else if (trackChannel >= 0 && audio.clipIsPlaying(trackChannel)) {
            audio.stopClipOnChannel(trackChannel);
            trackChannel = -1;
            PauseDisk();
            return;
        }
        playingTrack = activeTrack;
        trackChannel = audio.PlaySound(active.clip, active.volume);
        engine::Log(std::string("--- ") + Kind() + " plays " + active.clip);
        TurnDisk();
        return;
    }
    // Music mode keeps no channel, so playingTrack alone tells what plays. It goes back to -1 on
    // stopping, which lets the next choice of the same track start it anew.
    if (activeTrack == playingTrack) {
        audio.StopMusic();
        playingTrack = -1;
        PauseDisk();
        return;
    }
    audio.playMusic(active.clip, active.volume, 1, false, false, false, false, false);
    playingTrack = activeTrack;
    engine::Log(std::string("--- ") + Kind() + " plays " + active.clip);
    TurnDisk();
}

void MusicTuner::PauseDisk() {
    if (disk) {
        disk->playAnimation = false;
    }
}

void MusicTuner::TurnDisk() {
    if (disk) {
        disk->playAnimation = true;
    }
}

// ---- Drawing ------------------------------------------------------------------------------------

void MusicTuner::UpdateDisplay() {
    if (!display) {
        return;
    }
    display->SetText(activeTrack >= 0 ? tracks[static_cast<std::size_t>(activeTrack)].name : std::string());
    const auto& mesh = display->GetMesh();
    const float width = mesh ? mesh->Bounds().width : 0;
    // Centred on x = 2 on whole pixels.
    const bool odd = static_cast<long>(std::trunc(width)) % 2 != 0;
    engine::Object& object = display->GetObject();
    const engine::Vector3 p = object.LocalPosition();
    // The extra half for odd widths keeps the left edge whole: width 31 gives 2.5 - 15.5 = -13,
    // and width 30 gives 2 - 15 = -13. Without a mesh the width is 0 and x becomes 2.
    object.SetLocalPosition({(odd ? 2.5f : 2.0f) - width / 2, p.y, p.z});
}

void MusicTuner::UpdateArrows() {
    arrowsDirty = false;
    if (!arrows) {
        return;
    }
    const auto hovered = [](bool over, const std::string& arrow) {
        return over ? "<color=255,255,0>" + arrow + "</color>" : arrow;
    };
    // New text brings new click regions, so BindArrows has to follow each SetText or the arrows
    // lose their handlers. The link names prev and next are the keys it looks up.
    arrows->SetText(hovered(overPrev, "<click=prev,dict>ã</click>") + "       " +
                    hovered(overNext, "<click=next,dict>Á</click>"));
    BindArrows();
}

void MusicTuner::BindArrows() {
    const engine::Ref<MusicTuner> self(this);
    for (const auto& [name, arrowStep] : {std::pair{"prev", -1}, std::pair{"next", 1}}) {
        // A copy for the lambdas: clang 14, which builds the fuzz targets, cannot capture a structured
        // binding.
        const int step = arrowStep;
        const auto found = arrows->TextColliderDictionary.find(name);
        if (found == arrows->TextColliderDictionary.end() || !found->second->cursorCollider) {
            continue;
        }
        CursorCollider& area = *found->second->cursorCollider;
        const bool prev = step < 0;
        // The redraw waits for the next frame: it rebuilds the very regions calling back here.
        const auto hover = [self, prev](bool over) {
            return [self, prev, over](engine::Object&) {
                if (self) {
                    (prev ? self->overPrev : self->overNext) = over;
                    self->arrowsDirty = true;
                }
            };
        };
        area.OnMouseEnter = hover(true);
        area.OnMouseOver = hover(true);
        area.OnMouseExit = hover(false);
        area.OnMouseClick = [self, step](engine::Object&) {
            if (self && self->InputEnabled()) {
                self->UpdateTrack(step);
            }
        };
    }
}

void MusicTuner::Update() {
    // The sound ended by itself. playingTrack is kept, and with the channel cleared SelectTrack
    // replays that track instead of stopping it. In music mode trackChannel stays -1 and this does
    // nothing.
    if (trackChannel >= 0 && !AudioManager::Instance().clipIsPlaying(trackChannel)) {
        trackChannel = -1;
        PauseDisk();
    }
    if (arrowsDirty) {
        UpdateArrows();
    }
}

// ---- Input and closing --------------------------------------------------------------------------

void MusicTuner::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled() || !started || completed) {
        return;
    }
    const engine::Vector3 pointer{inputEvent.MousePosition.x, inputEvent.MousePosition.y, 0};
    // Without a backing no tap counts as on the panel, so a tap anywhere closes the tuner unless
    // the event also carries SELECT, which makes it a choice.
    const bool overPanel = backing != nullptr && backing->Contains(pointer);
    if (Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::BACK_NO_KB)) ||
        (inputEvent.HasFlag(InputFlag::TAP) && !inputEvent.HasFlag(InputFlag::SELECT) && !overPanel)) {
        Complete();
        return;
    }
    if (Any(inputEvent.Flags & (InputFlag::LEFT | InputFlag::LEFT_SHOULDER))) {
        UpdateTrack(-1);
    } else if (Any(inputEvent.Flags & (InputFlag::RIGHT | InputFlag::RIGHT_SHOULDER))) {
        UpdateTrack(1);
    }
    // Not an else branch: an event that carries both a step and SELECT steps first, so the choice
    // applies to the newly shown track.
    if (inputEvent.HasFlag(InputFlag::SELECT)) {
        SelectTrack();
    }
}

void MusicTuner::Complete() {
    // Keeps a second call from popping another menu and unlocking the store twice.
    if (completed) {
        return;
    }
    completed = true;
    engine::Log(std::string("--- ") + Kind() + " closed");
    MenuManager::PopMenu();
    AudioManager& audio = AudioManager::Instance();
    if (startTrack.empty()) {
        // Nothing played before the tuner opened: nothing plays after it.
        audio.StopMusic();
    } else {
        audio.playMusic(startTrack, startVolume, 1, false, false, false, false, false);
    }
    Memory::UnlockState();
    Installed<ScreenDirector>::Get().SetPaused(false);
    // Comes last because the steps above still use the tuner's members. By now OpenTuner's
    // PushMenu and SetPaused and Start's LockState have all been undone.
    GetScene().Destroy(&GetObject());
}

} // namespace game
