// The load panel of the tabbed main and pause menu: a one-line slot selector, the chosen slot's save
// name, chapter and date, and the commands load, delete (after a warning) and, while a game runs,
// save (after an overwrite warning, naming the save on the kana and roman keyboard). A running game
// with fewer than four saves offers one empty slot after the last save.
//
// Nothing of a slot is cached: the panel is rebuilt from the slot files on every run, trigger, slot
// change, finished save, answered warning and cancelled keyboard. The standard slot files are kept
// free of gaps (Memory::DefragmentSaveFiles), so place i of the listing is the file "Slot" + i.
#pragma once

#include "src/ui/Panel.h"

#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Object;
template <class S>
class RecordTable;
} // namespace engine

namespace game {

class SaveDisplayInfo;
class TazzleSprite;
class TazzleText;
class TextMenu;
struct SaveDate;

class LoadMenu : public Panel {
public:
    // The longest save name that can be typed, outside Japanese and in Japanese.
    static constexpr int CHARACTERS_IN_SAVE_UI = 16;
    static constexpr int CHARACTERS_IN_SAVE_UI_JP = 10;
    // How much nearer than the panel the keyboard is drawn while it names a save: the panel draws
    // between 1 and 9 nearer than its parent, and the keyboard's backing lies 1 behind its keys.
    static constexpr float KEYBOARD_NEARER = 12;

    // What the chosen slot shows.
    struct SlotDisplay {
        engine::Ref<TazzleText> nameLabel;
        engine::Ref<TazzleText> chapterLabel;
        engine::Ref<TazzleText> dateLabel;
        // The set miniature's parent.
        engine::Object* setDisplay = nullptr;

        static void DescribeFields(engine::RecordTable<SlotDisplay>& table);
    };

    engine::Ref<TextMenu> topMenu;
    engine::Ref<TextMenu> bottomMenu;
    engine::Ref<TextMenu> warningMenu;
    engine::Object* standard = nullptr;
    engine::Object* warning = nullptr;
    engine::Object* overwrite = nullptr;
    engine::Object* deleteWarning = nullptr;
    // "spin" for an empty slot, "spinok" while saving.
    engine::Ref<TazzleSprite> loadingSprite;
    SlotDisplay slotDisplay;
    engine::Object* markerRoot = nullptr;
    engine::Vector3 displayOffset;
    // Set while a save the panel started is written: a rebuild then leaves input blocked.
    bool IsSaving = false;

    void Run() override;
    void Trigger() override;
    // Rebuilds the selector, the commands and the slot display from the slot files.
    void Create();
    // Sent by name by the selector whenever it changes "saveSlot".
    void UpdateVariables();
    // Sent by name 0.1 s after each rebuild: the tabbed menu may let the player leave again.
    void CanExit();
    void RunSaveWarning(const std::string& prompt, const std::string& entry, int slot,
                        const std::string& existingName);
    void RunDeleteWarning(int slot);
    void RunSaveKeyboard(const std::string& prompt, const std::string& entry, int slot,
                         const std::string& existingName);

    // "3.9.19 | 14:05": month, day, two-digit year, 24-hour time, only the minutes padded.
    static std::string DateLabel(const SaveDate& date);
    // The act of a chapter text: 0 for "Prologue", 7 "Epilogue", 8 "Endless", else its first number;
    // none when it holds none of them.
    static std::optional<int> ActOfChapter(const std::string& chapter);
    // The display name a save gets: trimmed, with "!" added while a save of that name exists and
    // the name is not longer than the limit.
    static std::string UniqueSaveName(const std::string& text, int limit);

    static void Register();
    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }

private:
    void OnCommand(const std::string& line);
    void SetDateText(const std::string& text);
    void ShowSlot(const SaveDisplayInfo* info);
    bool GameRunning() const;
    void PushTopMenu();
    int count = 0;
};

} // namespace game
