// A scene director for the printer's and the dialogue's tests: it records every request with its
// arguments and, when given the director that was installed before it, passes each on to it. Tests
// of the dialogue folder install it alone (there is no director below the flow folder), and then it
// answers from the few fields below: the set objects are the objects of that name below `setRoot`,
// and showing or hiding one switches those objects. The director's own tests install it over the
// real one to see what their set objects and screens ask for.
//
//   RecordingDialogueDirector recorder{game::Installed<game::DialogueDirector>::GetOrNull()};
//   game::ScopedInstall<game::DialogueDirector> installed{&recorder};
#pragma once

#include "src/dialogue/DialogueDirector.h"
#include "src/state/Installed.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace dialoguetest {

struct RecordedSetLoad {
    std::string set;
    bool fromTitleCard = true;
    bool clearLocals = false;
    float x = 0;
    float y = 0;
    std::string setupPath;
    std::string setupNode;
    std::string additionalSetup;
    bool skipFadeOut = false;
};

struct RecordedDialogLoad {
    std::string file;
    std::string node;
    std::string prepend;
    bool pushMenu = true;
    bool noUpdate = true;
    bool rollover = true;
};

class RecordingDialogueDirector final : public game::DialogueDirector {
public:
    explicit RecordingDialogueDirector(game::DialogueDirector* inner = nullptr) : inner(inner) {}

    std::vector<RecordedSetLoad> setLoads;
    std::vector<RecordedDialogLoad> dialogLoads;
    // The other requests in order, each as its name and its arguments: "ShowTimeCard Dawn".
    std::vector<std::string> requests;
    // What a director without an inner one answers.
    bool paused = false;
    bool wordwrap = false;
    bool expoDemo = false;
    bool gameplayMenuActive = false;
    engine::Object* setRoot = nullptr;
    game::ProfileBox* portraitBox = nullptr;
    game::ScreenShaker* shaker = nullptr;
    // What a dialogue request does beside being recorded, without an inner director (a dialogue
    // test hands it to the dialogue manager, as the director does).
    std::function<void(const RecordedDialogLoad&)> onLoadDialog;

    // The requests whose text starts with `prefix`.
    std::vector<std::string> Requests(const std::string& prefix) const {
        std::vector<std::string> found;
        std::copy_if(requests.begin(), requests.end(), std::back_inserter(found),
                     [&](const std::string& request) { return request.starts_with(prefix); });
        return found;
    }
    // How many dialogue loads asked for this file and node.
    int DialogLoads(const std::string& file, const std::string& node) const {
        return static_cast<int>(std::count_if(dialogLoads.begin(), dialogLoads.end(), [&](const auto& load) {
            return load.file == file && load.node == node;
        }));
    }

    bool Paused() const override { return inner ? inner->Paused() : paused; }
    bool WordwrapEnabled() const override { return inner ? inner->WordwrapEnabled() : wordwrap; }
    bool ExpoDemo() const override { return inner ? inner->ExpoDemo() : expoDemo; }
    game::ProfileBox* PortraitBox() override { return inner ? inner->PortraitBox() : portraitBox; }

    void LoadDialog(const std::string& file, const std::string& node, const std::string& prepend,
                    bool pushMenu, bool noUpdate, bool rollover) override {
        dialogLoads.push_back({file, node, prepend, pushMenu, noUpdate, rollover});
        if (inner) {
            inner->LoadDialog(file, node, prepend, pushMenu, noUpdate, rollover);
        } else if (onLoadDialog) {
            onLoadDialog(dialogLoads.back());
        }
    }
    void LoadSet(const std::string& set, bool fromTitleCard, bool clearLocals, float x, float y,
                 const std::string& setupPath, const std::string& setupNode,
                 const std::string& additionalSetup, bool skipFadeOut) override {
        setLoads.push_back(
            {set, fromTitleCard, clearLocals, x, y, setupPath, setupNode, additionalSetup, skipFadeOut});
        if (inner) {
            inner->LoadSet(set, fromTitleCard, clearLocals, x, y, setupPath, setupNode, additionalSetup,
                           skipFadeOut);
        }
    }
    void ParseString(const std::string& text) override {
        Record("ParseString", text);
        if (inner) {
            inner->ParseString(text);
        }
    }

    std::vector<engine::Object*> SetObjects(std::string_view name) override {
        if (inner) {
            return inner->SetObjects(name);
        }
        std::vector<engine::Object*> found;
        if (setRoot != nullptr) {
            FindNamed(*setRoot, name, found);
        }
        return found;
    }
    void SetObjectActive(const std::string& objectName, bool active, bool refresh, bool noChildren,
                         bool onlySelf) override {
        Record("SetObjectActive", objectName, active, refresh, noChildren, onlySelf);
        if (inner) {
            inner->SetObjectActive(objectName, active, refresh, noChildren, onlySelf);
            return;
        }
        for (engine::Object* object : SetObjects(objectName)) {
            object->SetActive(active);
        }
    }
    void RefreshSetMenu(bool fromScroll) override {
        Record("RefreshSetMenu", fromScroll);
        if (inner) {
            inner->RefreshSetMenu(fromScroll);
        }
    }
    void PushSetMenu() override {
        Record("PushSetMenu");
        if (inner) {
            inner->PushSetMenu();
        }
    }
    void ScrollScene(engine::Vector3 scroll, bool instant, float time) override {
        Record("ScrollScene", scroll.x, scroll.y, instant, time);
        if (inner) {
            inner->ScrollScene(scroll, instant, time);
        }
    }
    game::ScreenShaker* GetScreenShaker() override { return inner ? inner->GetScreenShaker() : shaker; }

    void AdvanceAct() override {
        Record("AdvanceAct");
        if (inner) {
            inner->AdvanceAct();
        }
    }
    void LoadTitleCardThenSet(const std::string& set, const std::string& music, float musicVolume) override {
        Record("LoadTitleCardThenSet", set, music, musicVolume);
        if (inner) {
            inner->LoadTitleCardThenSet(set, music, musicVolume);
        }
    }
    void ShowTimeCard(const std::string& timeCard) override {
        Record("ShowTimeCard", timeCard);
        if (inner) {
            inner->ShowTimeCard(timeCard);
        }
    }
    void FadeToMainMenu(const std::string& menu, bool playTheme, bool unblock, bool clear,
                        bool titlescreen) override {
        Record("FadeToMainMenu", menu, playTheme, unblock, clear, titlescreen);
        if (inner) {
            inner->FadeToMainMenu(menu, playTheme, unblock, clear, titlescreen);
        }
    }
    void FadeToSplashIntro() override {
        Record("FadeToSplashIntro");
        if (inner) {
            inner->FadeToSplashIntro();
        }
    }
    void SetCutsceneInputBlock(bool block) override {
        Record("SetCutsceneInputBlock", block);
        if (inner) {
            inner->SetCutsceneInputBlock(block);
        }
    }
    void SetNoSkipPauseBlock(bool noSkip) override {
        Record("SetNoSkipPauseBlock", noSkip);
        if (inner) {
            inner->SetNoSkipPauseBlock(noSkip);
        }
    }
    void LaunchCutscene(const std::string& path, std::function<void()> callback) override {
        Record("LaunchCutscene", path);
        if (inner) {
            inner->LaunchCutscene(path, std::move(callback));
        } else {
            cutsceneCallback = std::move(callback);
        }
    }
    void FinishCutscene(bool toEx) override {
        Record("FinishCutscene", toEx);
        if (inner) {
            inner->FinishCutscene(toEx);
        }
    }
    void SetGameOver() override {
        Record("SetGameOver");
        if (inner) {
            inner->SetGameOver();
        }
    }
    void SaveGame(game::SaveSlotType slotType, const std::string& saveDescriptiveName,
                  int saveSlot) override {
        Record("SaveGame", static_cast<int>(slotType), saveDescriptiveName, saveSlot);
        if (inner) {
            inner->SaveGame(slotType, saveDescriptiveName, saveSlot);
        }
    }
    bool GameplayMenuActive(const game::InputEvent& inputEvent) override {
        return inner ? inner->GameplayMenuActive(inputEvent) : gameplayMenuActive;
    }
    void PauseGame() override {
        Record("PauseGame");
        if (inner) {
            inner->PauseGame();
        } else {
            paused = true;
        }
    }
    void CloseRingOrInventory() override {
        Record("CloseRingOrInventory");
        if (inner) {
            inner->CloseRingOrInventory();
        }
    }

    // The callback of the last cutscene launched without an inner director; the test runs it as the
    // cutscene's end.
    std::function<void()> cutsceneCallback;

private:
    static void FindNamed(engine::Object& object, std::string_view name,
                          std::vector<engine::Object*>& found) {
        for (engine::Object* child : object.Children()) {
            if (child->Name() == name) {
                found.push_back(child);
            }
            FindNamed(*child, name, found);
        }
    }

    template <class... Args>
    void Record(const std::string& name, const Args&... args) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << std::boolalpha << args), ...);
        requests.push_back(line.str());
    }

    game::DialogueDirector* inner;
};

} // namespace dialoguetest
