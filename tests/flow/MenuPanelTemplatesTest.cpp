// The pages of the tabbed menu as the game ships them: each template builds with its page type and
// the parts it names, keeps to the panel area, draws only language-sheet keys that every language
// translates, and names rows its sheets have. The pause menu and each of its pages, in each language,
// fit the part of the screen the paused set fills. The options page writes each change to the settings
// file at once, and a page built after a relaunch shows the settings as they were left.
#include "src/flow/ContinuePanel.h"
#include "src/flow/Game.h"
#include "src/flow/MainMenuPanel.h"
#include "src/flow/MainMenuPanelSwitch.h"
#include "src/flow/NewGamePanel.h"
#include "src/flow/OptionsPanel.h"
#include "src/flow/PanelTab.h"
#include "src/flow/QuitPanel.h"
#include "src/flow/VitaSavePanel.h"
#include "src/input/BoxCollider2D.h"
#include "src/menus/LoadMenu.h"
#include "src/menus/MapMarker.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/Utils.h"
#include "src/ui/TextMenu.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::LanguageManager;
using game::LocalizationCode;
using game::Memory;

// Runs on the built content named by the environment, with sprite sheets and templates as the game
// loads them. It swaps the process-wide current Resources for its own and puts the old one back
// when the case ends.
class MenuPanelTemplatesTest : public testsupport::StateFixture {
protected:
    MenuPanelTemplatesTest() {
        const char* contentDir = std::getenv("VYN_TEST_CONTENT");
        if (contentDir == nullptr) {
            ADD_FAILURE() << "VYN_TEST_CONTENT names the built content folder";
            // Returning here leaves builtContent null. The destructor tests for that, so it does
            // not replace the current Resources when nothing was swapped.
            return;
        }
        // The component types have to be registered before the first Build, because a template
        // names its components by type.
        engine::RegisterRenderTypes();
        game::RegisterComponents();
        builtContent = std::make_unique<engine::Resources>(contentDir);
        // Kept before the swap so that the destructor can restore it; it may be null when no
        // Resources was current.
        previous = engine::Resources::CurrentOrNull();
        engine::Resources::SetCurrent(builtContent.get());
    }
    ~MenuPanelTemplatesTest() override {
        // The language is shared static state, and a case that stops at a failed ASSERT may leave
        // it on JP or ES.
        LanguageManager::SetLocalization(LocalizationCode::EN);
        if (builtContent) {
            // Members are destroyed after this body runs, so the shared pointer is moved away
            // while builtContent is still alive and never points at a dead object.
            engine::Resources::SetCurrent(previous);
        }
    }

    // Loads a template, places a copy in the scene and runs one frame so that its components
    // start. On a load error it records a failure and returns null. The copy stays in the scene
    // until the caller destroys it or the fixture ends.
    engine::Object* Build(const std::string& path) {
        auto loaded = builtContent->TryLoad<engine::Template>(path);
        if (!loaded) {
            ADD_FAILURE() << path << ": " << loaded.Error();
            return nullptr;
        }
        engine::Object* made = frames.Scene().Instantiate(*loaded.Value());
        frames.Step();
        return made;
    }

    std::unique_ptr<engine::Resources> builtContent;
    engine::Resources* previous = nullptr;
    // Declared last and so destroyed first: the scene and its objects go before the content they
    // were built from.
    testsupport::ServiceFrames frames;
};

// Visits the object before its children, depth first. The visit runs while the child lists are
// being iterated, so it should not add or remove children.
void Walk(engine::Object& object, const std::function<void(engine::Object&)>& visit) {
    visit(object);
    for (engine::Object* child : object.Children()) {
        Walk(*child, visit);
    }
}

// The text with its tags, its hidden parts (after a "|" on each line) and its "@KEY@" keys taken out:
// what would be drawn without the language sheet.
std::string Untranslated(const std::string& text, std::vector<std::string>& keys) {
    // Collects what would be drawn as it stands. For "@LOAD@\n@DELETE@ OK|x" the result is "OK"
    // with two keys collected: the space is ignored and the x is hidden.
    std::string left;
    bool inTag = false;
    bool hidden = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            // Only a newline ends a hidden part. As this state is tested before the tag
            // characters, a "<" after the "|" does not open a tag that would run on into the next
            // line.
            hidden = false;
        } else if (hidden) {
            continue;
        } else if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            inTag = false;
        } else if (inTag) {
            continue;
        } else if (c == '|') {
            hidden = true;
        } else if (c == '@') {
            const std::size_t end = text.find('@', i + 1);
            if (end == std::string::npos) {
                // An "@" with no partner is no key, so it counts as drawn text and makes the
                // caller's check fail.
                left += c;
                continue;
            }
            // The key keeps both of its "@" signs, the form ReplaceKey is given: for "@LOAD@" at
            // 0, end is 5 and six characters are taken.
            keys.push_back(text.substr(i, end - i + 1));
            // Moves to the closing "@"; the loop's own step then passes it, so it is not taken as
            // the start of another key.
            i = end;
        } else if (c != ' ') {
            left += c;
        }
    }
    return left;
}

// The text draws nothing but language-sheet keys, and every language translates each.
void ExpectKeysOnly(const std::string& path, const std::string& text) {
    std::vector<std::string> keys;
    // This call also fills keys, so it has to come before the loops that look each key up.
    EXPECT_EQ(Untranslated(text, keys), "") << path << ": " << text;
    for (const LocalizationCode language :
         {LocalizationCode::EN, LocalizationCode::JP, LocalizationCode::ES}) {
        LanguageManager::SetLocalization(language);
        for (const std::string& key : keys) {
            // A key that comes back unchanged is taken as having no translation in that language.
            EXPECT_NE(LanguageManager::ReplaceKey(key), key) << path << ": " << key;
        }
    }
    // Puts English back, because the language is shared and the callers go on with other pages.
    LanguageManager::SetLocalization(LocalizationCode::EN);
}

// Every sprite of the template's source names a row of its sheet and an animation that row has; every
// text is keys only.
void ExpectRowsExist(const std::string& path) {
    std::ifstream in(std::filesystem::path(VYN_SOURCE_CONTENT) / (path + ".json"));
    // The last argument turns exceptions off. A missing or broken file gives a discarded value,
    // which is not an object, so the next check fails with the path instead of a throw.
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object()) << path;
    // A std::function is used because the visit calls itself for each child. An ASSERT inside it
    // leaves only the call for that one object, skipping the rest of that object and its children.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& object) {
        // A missing list counts as an empty one, so objects without components or children need no
        // special case.
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "TazzleText") {
                ExpectKeysOnly(path, component.value("text", ""));
            }
            if (component.value("type", "") != "TazzleSprite") {
                continue;
            }
            auto sheet = engine::Resources::Current().Load<game::TazzleSpriteSheet>(
                component.value("spriteSheet", ""));
            ASSERT_NE(sheet, nullptr) << path;
            const std::string rowName = component.value("row", "");
            // The loaded sheet is const while the row lookup is not, hence the cast.
            game::TazzleRow* row =
                std::const_pointer_cast<game::TazzleSpriteSheet>(sheet)->GetRowByName(rowName);
            // The name is compared as well as the pointer, so a lookup that answered with some
            // other row would also fail.
            ASSERT_TRUE(row != nullptr && row->name == rowName) << path << ": no row " << rowName;
            const std::string animation = component.value("defaultAnimation", "");
            // An empty defaultAnimation is allowed; only a name that is written has to exist in
            // the row.
            EXPECT_TRUE(animation.empty() || row->GetAnimationByName(animation) != nullptr)
                << path << ": " << animation;
        }
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
            visit(child);
        }
    };
    visit(file);
}

// File names below Menus/Panels. Each one is also expected as the name of the template's root
// object, so a new page must match in both places.
const char* const kPages[] = {"NewGamePanel",      "ContinuePanel", "ContinuePanelPause",  "OptionsPanel",
                              "OptionsPanelPause", "MainMenuPanel", "MainMenuPanelSwitch", "VitaSavePanel",
                              "QuitPanel",         "QuitPanelPause"};

TEST_F(MenuPanelTemplatesTest, EveryPageBuildsInsideThePanelAreaWithKeysAndArtThatExist) {
    for (const char* name : kPages) {
        const std::string path = std::string("Menus/Panels/") + name;
        engine::Object* page = Build(path);
        ASSERT_NE(page, nullptr) << path;
        EXPECT_EQ(page->Name(), std::string(name) + "(Clone)");
        const auto* panel = page->GetComponent<game::Panel>();
        ASSERT_NE(panel, nullptr) << path;
        EXPECT_TRUE(panel->canExit) << path;
        engine::Object* markers = page->FindChild("Markers");
        Walk(*page, [&](engine::Object& object) {
            // The map markers and everything below them are left out of the position check. Pages
            // without a Markers child are checked in full.
            if (markers != nullptr && (&object == markers || object.IsChildOf(*markers))) {
                return;
            }
            auto* sprite = object.GetComponent<game::TazzleSprite>();
            if (sprite == nullptr && object.GetComponent<game::TazzleText>() == nullptr) {
                return;
            }
            // What draws keeps to the panel area, its frame and texts before the panel root.
            const engine::Vector3 at = object.Position() - page->Position();
            // Only the object's origin is tested here, relative to the page; its drawn width is
            // measured by the pause menu test. The limits themselves are allowed, so x may be
            // exactly 0 or 224.
            EXPECT_TRUE(at.x >= 0 && at.x <= 224 && at.y >= 0 && at.y <= 160)
                << path << ": " << object.Name();
            // Depth is relative to the page too, and a smaller z lies further to the front.
            EXPECT_TRUE(at.z <= -1 && at.z >= -9) << path << ": " << object.Name();
            if (sprite != nullptr) {
                EXPECT_NE(sprite->spriteSheet, nullptr) << path << ": " << object.Name();
            }
        });
        ExpectRowsExist(path);
        frames.Scene().Destroy(page);
        // The frame lets the destruction take effect before the next page is built.
        frames.Step();
    }
}

// A tab's label is drawn inside its tab in each language the menu is shown in: the labels grow to the
// left from the tab's right edge, so a long one ran out over the tab's frame and off the screen.
TEST_F(MenuPanelTemplatesTest, EveryTabLabelFitsInsideItsTabInEachLanguage) {
    // English and Spanish share one template, while Japanese has menus of its own, so each path
    // carries the languages it is shown in.
    struct MenuCase {
        const char* path;
        std::vector<LocalizationCode> languages;
    };
    const MenuCase menus[] = {
        {"Menus/MainMenu", {LocalizationCode::EN, LocalizationCode::ES}},
        {"Menus/PauseMenu", {LocalizationCode::EN, LocalizationCode::ES}},
        {"Menus/JPMainMenu", {LocalizationCode::JP}},
        {"Menus/JPPauseMenu", {LocalizationCode::JP}},
    };
    // The frame of a tab is two units wide on each side.
    constexpr float kFrame = 2;
    for (const MenuCase& menu : menus) {
        for (const LocalizationCode language : menu.languages) {
            // Set before Build, so that the menu starts up in the language under test.
            LanguageManager::SetLocalization(language);
            engine::Object* root = Build(menu.path);
            ASSERT_NE(root, nullptr) << menu.path;
            // Counted so that the case cannot pass by finding no tabs; each menu must have five
            // with a label.
            int tabs = 0;
            Walk(*root, [&](engine::Object& object) {
                auto* tab = object.GetComponent<game::PanelTab>();
                if (tab == nullptr || tab->text == nullptr) {
                    return;
                }
                ++tabs;
                // Writes the label for the current language, so that the mesh measured below
                // belongs to this text.
                tab->SetText();
                const auto* box = object.GetComponent<game::BoxCollider2D>();
                ASSERT_NE(box, nullptr) << menu.path << ": " << object.Name();
                const float tabLeft = object.Position().x + kFrame;
                // The box collider's width is taken as the width of the tab. A tab at 10 with a
                // box of 80 has its inner edges at 12 and 88.
                const float tabRight = object.Position().x + box->size.x - kFrame;
                const engine::Object& label = tab->text->GetObject();
                ASSERT_NE(tab->text->GetMesh(), nullptr) << menu.path << ": " << object.Name();
                const engine::Rect drawn = tab->text->GetMesh()->Bounds();
                // The mesh bounds are in the label's own units, so they are scaled and then moved
                // by its position. A label at 60 with bounds from -40, a width of 40 and scale 1
                // runs from 20 to 60.
                const float left = label.Position().x + drawn.x * label.LossyScale().x;
                const float right = left + drawn.width * label.LossyScale().x;
                const std::string line = LanguageManager::Check(tab->label);
                EXPECT_GE(left, tabLeft) << menu.path << ": \"" << line << "\" runs " << tabLeft - left
                                         << " units past the tab's left edge";
                // The frame width is added back here, so on the right the text may reach the tab's
                // outer edge, while on the left it must stay inside the frame.
                EXPECT_LE(right, tabRight + kFrame) << menu.path << ": \"" << line << "\"";
            });
            EXPECT_EQ(tabs, 5) << menu.path;
            frames.Scene().Destroy(root);
            frames.Step();
        }
    }
}

// ---- The pause menu over a set ------------------------------------------------------------------------

// The GUI layouts move the pause menu with the set, 32 units right or left or not at all, so it must
// lie within 128 units of the screen's centre to stay on the 320-unit screen.
constexpr float kPauseHalfWidth = 128;
// A page's frame is four units wide; what it shows keeps inside it.
constexpr float kPageFrame = 4;

// The horizontal span an object draws over, in the units of its page: a text by its laid-out mesh, a
// sprite by its size; none when it draws nothing.
std::optional<std::pair<float, float>> DrawnSpan(engine::Object& object, const engine::Object& page) {
    // Taking off the page's position makes the span independent of where the page was placed, so
    // it can be compared with the frame's width directly.
    const float x = object.Position().x - page.Position().x;
    const float scale = object.LossyScale().x;
    // Text is looked for first, so an object with both a text and a sprite is measured by its
    // text.
    if (auto* text = object.GetComponent<game::TazzleText>()) {
        if (text->GetMesh() == nullptr || text->GetMesh()->Bounds().width <= 0) {
            return std::nullopt;
        }
        const engine::Rect drawn = text->GetMesh()->Bounds();
        return std::make_pair(x + drawn.x * scale, x + (drawn.x + drawn.width) * scale);
    }
    if (auto* sprite = object.GetComponent<game::TazzleSprite>()) {
        // A sprite is taken to extend to the right from its position: at x 10 with a width of 32
        // and scale 2 it covers 10 to 74.
        return std::make_pair(x, x + sprite->pixelSizeX * scale);
    }
    return std::nullopt;
}

// Turns on parts that start hidden, so that those are measured as well as what the page shows at
// first.
void ShowEverything(engine::Object& object) {
    Walk(object, [](engine::Object& part) { part.SetActive(true); });
}

TEST_F(MenuPanelTemplatesTest, ThePauseMenuAndEachOfItsPagesFitTheSetsPartOfTheScreenInEachLanguage) {
    struct MenuCase {
        const char* path;
        LocalizationCode language;
    };
    for (const MenuCase& menu : {MenuCase{"Menus/PauseMenu", LocalizationCode::EN},
                                 MenuCase{"Menus/PauseMenu", LocalizationCode::ES},
                                 MenuCase{"Menus/JPPauseMenu", LocalizationCode::JP}}) {
        LanguageManager::SetLocalization(menu.language);
        const std::string where = std::string(menu.path) + " in " + LanguageManager::LocalizationString();
        engine::Object* root = Build(menu.path);
        ASSERT_NE(root, nullptr) << where;
        engine::Object* panelRoot = root->FindChild("PanelRoot");
        ASSERT_NE(panelRoot, nullptr) << where;

        // The pages are taken from the tabs themselves, so the second half measures exactly the
        // pages this menu opens, in its own language variant.
        std::vector<std::string> pages;
        Walk(*root, [&](engine::Object& object) {
            auto* tab = object.GetComponent<game::PanelTab>();
            const auto* box = object.GetComponent<game::BoxCollider2D>();
            if (tab == nullptr || box == nullptr) {
                return;
            }
            // Where the tab ends up once it has slid in.
            const float left = object.Position().x - root->Position().x + tab->deployOffset;
            // Tabs stand on the left of the menu, so only their left edge is checked here; the
            // right limit is checked below with the page frame.
            EXPECT_GE(left, -kPauseHalfWidth) << where << ": " << object.Name();
            pages.push_back(tab->panel.Path());
        });
        EXPECT_EQ(pages.size(), 5U) << where;

        for (const std::string& path : pages) {
            engine::Object* page = Build(path);
            ASSERT_NE(page, nullptr) << path;
            // Has to come before the frames below, so that parts just shown are laid out when they
            // are measured.
            ShowEverything(*page);
            // The load page with the longest lines it shows: a full name and the longest act's name,
            // over the three commands of a running game.
            if (auto* load = page->GetComponent<game::LoadMenu>()) {
                std::string chapter;
                for (int act = 0; act <= 8; ++act) {
                    const std::string name = game::Utils::SaveFileActName(act);
                    // Only a strictly longer name replaces the one held, so the result is the
                    // longest of acts 0 to 8 in bytes, and the first of them on a tie.
                    chapter = name.size() > chapter.size() ? name : chapter;
                }
                std::string name;
                if (menu.language == LocalizationCode::JP) {
                    for (int i = 0; i < game::LoadMenu::CHARACTERS_IN_SAVE_UI_JP; ++i) {
                        // Appended one at a time because this character takes several bytes in
                        // UTF-8, so the fill by a single char used for the other languages would
                        // not work.
                        name += "\u30ED";
                    }
                } else {
                    // A row of the wide letter W makes a demanding name at the full permitted
                    // length.
                    name.assign(game::LoadMenu::CHARACTERS_IN_SAVE_UI, 'W');
                }
                load->slotDisplay.nameLabel->SetText(name);
                load->slotDisplay.chapterLabel->SetText(chapter);
                load->bottomMenu->SetMenuText("@LOAD@\n@DELETE@\n@SAVE@");
            }
            // Gives the replaced texts and the newly shown parts time to be laid out before their
            // meshes are read.
            frames.Step(2);

            const float frameRight = page->FindChild("Frame")->GetComponent<game::TazzleSprite>()->pixelSizeX;
            // The page hangs at PanelRoot, so its right edge is that offset plus the frame's
            // width. A root 96 to the left of the menu's origin with a frame of 224 would end at
            // exactly 128 and just fit.
            EXPECT_LE(panelRoot->Position().x - root->Position().x + frameRight, kPauseHalfWidth) << path;
            // Stays 0 on a page that draws nothing named "Bottom".
            float commandsRight = 0;
            Walk(*page, [&](engine::Object& object) {
                // The frame is the limit itself and so is not measured against it. The markers,
                // and anything below a MapMarker, are left out as well.
                if (object.Name() == "Frame" || object.Name() == "Markers" ||
                    object.GetComponentInParent<game::MapMarker>() != nullptr) {
                    return;
                }
                const auto span = DrawnSpan(object, *page);
                if (!span) {
                    return;
                }
                const std::string shown = object.GetComponent<game::TazzleText>()
                                              ? object.GetComponent<game::TazzleText>()->Text()
                                              : "";
                EXPECT_GE(span->first, kPageFrame)
                    << where << ", " << path << ": " << object.Name() << " \"" << shown << "\"";
                // Both sides keep the frame's four units free: with a frame 224 wide, a span must
                // lie between 4 and 220.
                EXPECT_LE(span->second, frameRight - kPageFrame)
                    << where << ", " << path << ": " << object.Name() << " \"" << shown << "\" runs "
                    << span->second - (frameRight - kPageFrame) << " units past the frame";
                // The right end of the command lines is remembered during the walk and compared
                // with the miniature's window once the page has been measured.
                if (object.Name() == "Bottom") {
                    commandsRight = span->second;
                }
            });
            // The load page's commands keep clear of the save's miniature beside them.
            if (engine::Object* window = page->FindChild("Standard")
                                             ? page->FindChild("Standard")->FindChild("Window")
                                             : nullptr) {
                EXPECT_LT(commandsRight, window->Position().x - page->Position().x) << where;
            }
            frames.Scene().Destroy(page);
            frames.Step();
        }
        frames.Scene().Destroy(root);
        frames.Step();
    }
}

TEST_F(MenuPanelTemplatesTest, EveryPageNamesThePartsItsTypeUses) {
    auto* newGame = Build("Menus/Panels/NewGamePanel")->GetComponent<game::NewGamePanel>();
    ASSERT_NE(newGame, nullptr);
    EXPECT_NE(newGame->newGameSprite, nullptr);
    EXPECT_NE(newGame->newGameWarning, nullptr);
    EXPECT_NE(newGame->languageSelector, nullptr);
    EXPECT_NE(newGame->languageMenu, nullptr);
    // The EXPECT lines above report each missing part; this one stops the case because the sprite
    // is used next.
    ASSERT_NE(newGame->newGameSprite, nullptr);
    // The animation names come from the page's own fields, so this checks that the names in the
    // template and those on the sheet agree.
    EXPECT_TRUE(newGame->newGameSprite->HasAnimation(newGame->newGameSpriteAnimStart));
    EXPECT_TRUE(newGame->newGameSprite->HasAnimation(newGame->newGameSpriteAnimLoop));
    for (const char* path : {"Menus/Panels/ContinuePanel", "Menus/Panels/ContinuePanelPause"}) {
        auto* page = Build(path)->GetComponent<game::ContinuePanel>();
        ASSERT_NE(page, nullptr) << path;
        // The expected value follows from the file name: "ContinuePanelPause" ends with "Pause"
        // and must be in-game, "ContinuePanel" must not.
        EXPECT_EQ(page->inGame, std::string(path).ends_with("Pause")) << path;
        ASSERT_NE(page->markerRoot, nullptr) << path;
        EXPECT_FALSE(page->markerRoot->Children().empty()) << path;
    }
    auto* options = Build("Menus/Panels/OptionsPanel")->GetComponent<game::OptionsPanel>();
    ASSERT_NE(options, nullptr);
    for (const game::TextMenu* menu :
         {options->topMenu, options->soundMenu, options->textMenu, options->controlsMenu}) {
        EXPECT_NE(menu, nullptr);
    }
    auto* warning = Build("Menus/Panels/MainMenuPanelSwitch")->GetComponent<game::MainMenuPanelSwitch>();
    ASSERT_NE(warning, nullptr);
    EXPECT_NE(warning->mainMenuWarning, nullptr);
    // The warning exists in two forms, each with its own menu, and one template has to name all
    // four parts.
    EXPECT_NE(warning->JPmainMenuWarning, nullptr);
    EXPECT_NE(warning->warningMenu, nullptr);
    EXPECT_NE(warning->JPwarningMenu, nullptr);
    auto* save = Build("Menus/Panels/VitaSavePanel")->GetComponent<game::VitaSavePanel>();
    ASSERT_NE(save, nullptr);
    EXPECT_NE(save->frameL, nullptr);
    EXPECT_NE(save->frameR, nullptr);
    EXPECT_NE(save->pauseTextMenu, nullptr);
    EXPECT_NE(save->mainTextMenu, nullptr);
    auto* quit = Build("Menus/Panels/QuitPanel")->GetComponent<game::QuitPanel>();
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(quit->quitSprite, nullptr);
    EXPECT_TRUE(quit->quitSprite->HasAnimation("WARP"));
    // The menu is held as a more general type; the cast gives null both when no menu is named and
    // when it is not a TextMenu.
    EXPECT_NE(dynamic_cast<game::TextMenu*>(quit->menu), nullptr);
}

TEST_F(MenuPanelTemplatesTest, TheNewGamePictureOpensOnceThenKeepsItsLoop) {
    auto* page = Build("Menus/Panels/NewGamePanel")->GetComponent<game::NewGamePanel>();
    ASSERT_NE(page, nullptr);
    page->Run();
    game::TazzleSprite* picture = page->newGameSprite;
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isPlaying());
    EXPECT_NE(picture->lastAnimation, page->newGameSpriteAnimLoop) << "the opening plays first";
    // The limit of 600 frames makes a picture that never reaches its loop fail at the check below
    // instead of hanging the test.
    for (int i = 0; i < 600 && picture->lastAnimation != page->newGameSpriteAnimLoop; ++i) {
        frames.Step();
    }
    EXPECT_EQ(picture->lastAnimation, page->newGameSpriteAnimLoop);
    // Runs well past the switch, so an animation that plays once and stops would be noticed.
    frames.Step(120);
    EXPECT_TRUE(picture->isPlaying()) << "the loop goes on";
}

TEST_F(MenuPanelTemplatesTest, ThePausePageShowsTheCurrentSetsMiniatureInsideItsWindow) {
    // Stored before Run, since the page picks the miniature by the current set.
    Memory::Set("currentSet", "SunsetApartment");
    auto* page = Build("Menus/Panels/ContinuePanelPause")->GetComponent<game::ContinuePanel>();
    ASSERT_NE(page, nullptr);
    page->Run();
    engine::Object* miniature = page->_sceneDisplay.Get();
    ASSERT_NE(miniature, nullptr);
    // The miniature must hang below the page so that it moves and goes away with it.
    EXPECT_EQ(miniature->Parent(), &page->GetObject());
    EXPECT_TRUE(miniature->ActiveInHierarchy());
    // Drawn before the page's frame.
    EXPECT_LT(miniature->Position().z - page->GetObject().Position().z, -1.0f);
}

// The line of the options page's sound page that holds the voice level.
game::TextMenu::TextMenuItem* VoiceLevelLine(game::OptionsPanel& options) {
    for (auto& item : options.soundMenu->menuItems) {
        // The line is found by the variable in its tag, not by its position or its words, so
        // reordering or translating the page does not matter. The pointer returned goes into
        // menuItems and holds only while that list is left as it is.
        if (item.line.find("variable=voVolume") != std::string::npos) {
            return &item;
        }
    }
    return nullptr;
}

TEST_F(MenuPanelTemplatesTest, OptionsChangedOnThePageAreInTheSettingsFileAtOnceAndShownAfterARelaunch) {
    engine::Object* page = Build("Menus/Panels/OptionsPanel");
    auto* options = page->GetComponent<game::OptionsPanel>();
    ASSERT_NE(options, nullptr);
    options->Run();
    frames.Step();
    game::TextMenu::TextMenuItem* line = VoiceLevelLine(*options);
    ASSERT_NE(line, nullptr);
    // OnLeft is a callable that may be empty, so it is tested before being called.
    ASSERT_TRUE(line->OnLeft);
    EXPECT_EQ(Memory::Get("voVolume", "").Text(), "1");
    // Two presses are made so that the value moves clearly away from the default: together they
    // take it from 1 to 0.8.
    line->OnLeft();
    line->OnLeft();
    EXPECT_EQ(Memory::Get("voVolume", "").Text(), "0.8");
    ASSERT_TRUE(data.Has("Core_Memory.cfg")) << "written at once";
    // The first page is taken down before the state is reset, so the page read later cannot be
    // showing anything it kept.
    frames.Scene().Destroy(page);
    frames.Step();

    // A relaunch: the store and the settings start empty and read the file.
    testsupport::ResetGameState();
    // Back at the default of 1, which proves that the reset cleared the change. The 0.8 seen after
    // RestoreConfiguration can then only come from the file.
    EXPECT_EQ(Memory::Get("voVolume", "").Text(), "1");
    Memory::RestoreConfiguration();
    EXPECT_EQ(Memory::Get("voVolume", "").Text(), "0.8");
    auto* again = Build("Menus/Panels/OptionsPanel")->GetComponent<game::OptionsPanel>();
    ASSERT_NE(again, nullptr);
    again->Run();
    frames.Step(2);
    const game::TazzleText* shown = again->soundMenu->textObject.Get();
    ASSERT_NE(shown, nullptr);
    // The text object holds all lines of the sound page, so the level is searched for inside it
    // instead of being compared with the whole.
    EXPECT_NE(shown->Text().find("0.8"), std::string::npos) << shown->Text();
}

} // namespace
