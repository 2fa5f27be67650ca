// The jukebox screen: lists a fixed set of tracks, shows the selected one's name between two
// clickable arrows, and plays or stops it with a spinning-disk picture. Only tracks the player has
// unlocked can be selected. The same component serves the music tuner ("Menus/MusicTuner") and the
// sound-effect tuner ("Menus/SFXTuner", `sfx` set).
//
// While it is open the game is paused and the variable store locked; closing it plays the music of
// before again, unlocks the store, unpauses and destroys the tuner's object. The opener sets `sfx`
// and `playAll` before the tuner's first frame, when its start step runs.
#pragma once

#include "src/ui/Menu.h"

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class CursorCollider;
class SpriteHighlight;
class TazzleSprite;
class TazzleText;

class MusicTuner : public Menu {
public:
    // One entry of the list, set in the template.
    struct track {
        // The sound or music name played; a track without one is never unlocked.
        std::string clip;
        // What the display shows.
        std::string name;
        bool alwaysAvailable = false;
        float volume = 1;

        static void DescribeFields(engine::RecordTable<track>& table);
    };

    // Template fields.
    TazzleText* display = nullptr;
    TazzleText* arrows = nullptr;
    // Turns (its "play" animation) while a track plays.
    TazzleSprite* disk = nullptr;
    // The panel: a tap outside it closes the tuner.
    CursorCollider* backing = nullptr;
    std::vector<track> tracks;

    // Set by the opener.
    bool sfx = false;
    bool playAll = false;

    // State.
    std::string startTrack;
    float startVolume = 0;
    int trackIndex = -1;
    // Indexes into tracks; -1 for none.
    int activeTrack = -1;
    int playingTrack = -1;
    int trackChannel = -1;
    bool overPrev = false;
    bool overNext = false;
    // Outlines the disk in white while the pointer is over it; made on the first hover.
    engine::Ref<SpriteHighlight> diskHighlight;

    MusicTuner();

    // Whether the track can be selected: always available, every track allowed, or its "music_" +
    // clip variable reads true.
    bool Available(const track& entry) const;
    // Steps the selection by val until an available track is reached (one pass over the list at
    // most), then redraws. Selecting does not play.
    void UpdateTrack(int val);
    // Plays the selected track, or stops it when it is the one playing.
    void SelectTrack();
    void UpdateDisplay();
    // "sound tuner" or "music tuner", for the lines it logs ("--- sound tuner shows 77.31", "... plays
    // Numbers7731", "... closed"), which end-to-end runs wait on.
    const char* Kind() const { return sfx ? "sound tuner" : "music tuner"; }
    void UpdateArrows();
    // Closes the tuner: the music of before plays again, the store is unlocked, the game unpaused.
    void Complete();
    bool Started() const { return started; }

    InputFlag InputFlags() const override;
    void HandleInput(const InputEvent& inputEvent) override;

    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    void PauseDisk();
    // Outlines the disk (on), or clears the outline.
    void HighlightDisk(bool on);
    void TurnDisk();
    void BindArrows();

    bool started = false;
    bool completed = false;
    bool arrowsDirty = false;
};

} // namespace game
