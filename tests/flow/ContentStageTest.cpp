// The stage's content as the game ships it: every set of the story is a template that builds, with its
// art, on whole units, its objects pointable where they are drawn; each set has its setup script in every language, whose scripts name only objects
// of the set; every action of a set object is a set-object tag, opening dialogue nodes that exist and
// answering items that exist; and the four GUI layouts build with the same pieces, the Right ones
// mirroring the Left.
#include "src/flow/CardTitle.h"
#include "src/flow/Game.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/PanelMenu.h"
#include "src/flow/SetTag.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputEvent.h"
#include "src/menus/InventoryPopup.h"
#include "src/menus/KeyboardMenu.h"
#include "src/menus/LoadMenu.h"
#include "src/menus/SaveMenu.h"
#include "src/minigames/Target.h"
#include "src/minigames/TargetBehaviors.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/Tale.h"
#include "src/state/Utils.h"
#include "src/ui/TextMenu.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TestRegex.h"

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The story's painted sets (docs/demo-story.md), then the sets where the TRELL and the exhibition
// starts begin.
const char* const kSets[] = {"SunsetApartment", "BrineStreet", "LowLantern", "PumpStation", "SignalHouse",
                             "TRELL_Market", "Genus"};
// Sets of the demo screens, not of the story: they keep to their own rules (the practice range has
// no set objects to point at and no description, so nothing types over its grid).
const char* const kDemoSets[] = {"TargetRange"};
// These double as folder names under Dialogs/ and as the first part of the script cache key, so
// "en" leads to Dialogs/en/ and to keys such as "en/LowLantern/setup".
const char* const kLanguages[] = {"en", "jp", "es"};
// The names carry meaning for the checks below: a "JP" prefix sets the letter spacing a layout
// must have, and a "Right" suffix sets the side of the set its text menu must stand on.
const char* const kLayouts[] = {"DefaultGUILeft", "DefaultGUIRight", "JPGUILeft", "JPGUIRight"};

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no error, so a wrong path shows up later, for instance as a JSON parse exception.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source tree's content folder, fixed when the test is compiled. Scripts and raw template JSON
// are read from here, while built templates and sprite sheets come from the folder named by
// VYN_TEST_CONTENT.
fs::path SourceContent() {
    return fs::path(VYN_SOURCE_CONTENT);
}

// Visits the object first and then its children, depth first, inactive ones included as far as
// Children() lists them. A return inside a visitor, also the one hidden in an ASSERT, leaves that
// one object only: its children and the rest of the tree are still walked.
void Walk(engine::Object& object, const std::function<void(engine::Object&)>& visit) {
    visit(object);
    for (engine::Object* child : object.Children()) {
        Walk(*child, visit);
    }
}

// The root's own name is part of the result. Objects that share a name collapse into one entry, so
// the set tells which names exist and not how many objects bear them.
std::set<std::string> NamesUnder(engine::Object& root) {
    std::set<std::string> names;
    Walk(root, [&](engine::Object& object) { names.insert(object.Name()); });
    return names;
}

// Returns null when the file does not exist, which lets a caller report a missing script apart
// from a broken one, where the parser throws. The second argument given to the parser is the path
// relative to the content folder, not the full path on disk.
std::unique_ptr<game::Tale> ParseScript(const std::string& language, const std::string& file) {
    const fs::path path = SourceContent() / "Dialogs" / language / (file + ".txt");
    if (!fs::exists(path)) {
        return nullptr;
    }
    return game::Tale::ParseTaleFile(ReadAll(path), "Dialogs/" + language + "/" + file + ".txt");
}

// Builds templates from the built content into a scene of its own, with that content as the
// process-wide current Resources for the length of one test. The tests then compare the live
// objects with the source JSON and scripts.
class ContentStageTest : public testsupport::StateFixture {
protected:
    ContentStageTest() {
        const char* contentDir = std::getenv("VYN_TEST_CONTENT");
        if (contentDir == nullptr) {
            ADD_FAILURE() << "VYN_TEST_CONTENT names the built content folder";
            return;
        }
        // Template files refer to components by type name ("TazzleSprite", "PanelTab"), so the
        // types are registered before the first template is loaded.
        engine::RegisterRenderTypes();
        game::RegisterComponents();
        builtContent = std::make_unique<engine::Resources>(contentDir);
        // The current Resources must be remembered before the next line replaces it, or the
        // destructor would have nothing to put back.
        previous = engine::Resources::CurrentOrNull();
        engine::Resources::SetCurrent(builtContent.get());
    }
    ~ContentStageTest() override {
        // The swap happened only if builtContent was made. Putting the previous pointer back here,
        // before the members are destroyed, keeps the global from pointing at a Resources object
        // that is about to go.
        if (builtContent) {
            engine::Resources::SetCurrent(previous);
        }
    }

    // The template built into the scene, or null with the failure named.
    engine::Object* Build(const std::string& path) {
        // A load error becomes a failure that carries the path and the loader's message, then
        // null. Callers in a loop can therefore skip a null root without reporting it again, and
        // the remaining templates are still checked.
        auto loaded = builtContent->TryLoad<engine::Template>(path);
        if (!loaded) {
            ADD_FAILURE() << path << ": " << loaded.Error();
            return nullptr;
        }
        engine::Object* made = frames.Scene().Instantiate(*loaded.Value());
        // One frame runs before the object is handed over, so the tests look at components that
        // have been through a step and not at freshly instantiated ones.
        frames.Step();
        return made;
    }

    // Every sprite of a template file names a row of its sheet, and an animation that row has.
    void ExpectArtExists(const std::string& path) {
        // Works on the source JSON and not on the built object, since a name the sheet lacks is
        // still readable there as it was written. The sheets themselves come from the built
        // content.
        const nlohmann::json file = nlohmann::json::parse(ReadAll(SourceContent() / (path + ".json")));
        // A std::function, because the lambda has to call itself for the children. The second
        // parameter gathers the names on the way down: a root "A" with a child "B" is reported as
        // "/A/B", and an object without a name as "?".
        std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& object,
                                                                                    const std::string& where) {
            const std::string here = where + "/" + object.value("name", std::string("?"));
            for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
                if (component.value("type", "") != "TazzleSprite") {
                    continue;
                }
                const std::string sheetPath = component.value("spriteSheet", "");
                auto sheet = builtContent->Load<game::TazzleSpriteSheet>(sheetPath);
                if (!sheet) {
                    ADD_FAILURE() << path << ": " << here << ": no sprite sheet " << sheetPath;
                    continue;
                }
                const std::string rowName = component.value("row", "");
                // The sheet answers its first row for a name it lacks.
                game::TazzleRow* row = std::const_pointer_cast<game::TazzleSpriteSheet>(sheet)->GetRowByName(rowName);
                if (row == nullptr || row->name != rowName) {
                    ADD_FAILURE() << path << ": " << here << ": " << sheetPath << " has no row " << rowName;
                    continue;
                }
                // A sprite may leave out its default animation; the empty name passes. A name that
                // is given must be found in the row checked just above, not merely somewhere in
                // the sheet.
                const std::string animation = component.value("defaultAnimation", "");
                EXPECT_TRUE(animation.empty() || row->GetAnimationByName(animation) != nullptr)
                    << path << ": " << here << ": row " << rowName << " has no animation " << animation;
            }
            // An object without a "children" key yields an empty array, which is where the
            // recursion ends.
            for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
                visit(child, here);
            }
        };
        visit(file, "");
    }

    // The order of these members matters. They are destroyed from last to first, so the scene in
    // frames, with the objects built from the templates, goes before the Resources those templates
    // were loaded from.
    std::unique_ptr<engine::Resources> builtContent;
    engine::Resources* previous = nullptr;
    testsupport::ServiceFrames frames;
};

TEST_F(ContentStageTest, EverySetIsATemplateThatBuildsWithItsArtOnWholeUnits) {
    // File stems are compared as whole sets, so the check works both ways: a file in Sets/ that
    // neither list names fails, and so does a listed set without a file. The demo sets take part
    // in this comparison alone; the building below covers the story's sets.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(SourceContent() / "Sets")) {
        files.insert(entry.path().stem().string());
    }
    std::set<std::string> known(std::begin(kSets), std::end(kSets));
    known.insert(std::begin(kDemoSets), std::end(kDemoSets));
    EXPECT_EQ(files, known) << "content/Sets/ holds other sets than the story's and the demo screens'";
    for (const char* set : kSets) {
        const std::string path = std::string("Sets/") + set;
        engine::Object* root = Build(path);
        if (root == nullptr) {
            continue;
        }
        ExpectArtExists(path);
        int setObjects = 0;
        Walk(*root, [&](engine::Object& object) {
            // The position is the one relative to the parent, as written in the template, so a
            // parent's scale does not enter into it. Comparing with floor also holds left of and
            // below zero: -3 equals its floor, while -2.5 becomes -3 and fails. Depth is not
            // checked.
            const engine::Vector3 local = object.LocalPosition();
            EXPECT_TRUE(local.x == std::floor(local.x) && local.y == std::floor(local.y))
                << path << ": " << object.Name() << " is off the pixel grid at (" << local.x << ", " << local.y << ")";
            if (object.GetComponent<game::SetTag>() != nullptr) {
                ++setObjects;
            }
        });
        // A floor on the number of objects with a SetTag, so a set that builds but has lost its
        // interactive objects does not pass.
        EXPECT_GE(setObjects, 4) << path;
    }
}

// A hit area ignores its object's scale, so the sets, drawn at twice their art size, give their objects
// boxes in screen units: each must cover what the object draws, and a spot without a picture must lie
// on the backdrop.
TEST_F(ContentStageTest, EverySetObjectCanBePointedAtWhereItIsDrawn) {
    // Gives the rectangle an object's mesh covers in the scene, or nothing when it has no mesh.
    // The mesh bounds are scaled first and then moved: bounds from -40, 80 wide, at scale 2 on an
    // object at x = 10 start at 10 - 80 = -70 and are 160 wide. Rotation is not taken into
    // account.
    const auto drawn = [](engine::Object& object) -> std::optional<engine::Rect> {
        const auto* filter = object.GetComponent<engine::MeshFilter>();
        if (filter == nullptr || !filter->GetMesh()) {
            return std::nullopt;
        }
        const engine::Rect bounds = filter->GetMesh()->Bounds();
        const engine::Vector3 at = object.Position();
        const engine::Vector3 scale = object.LossyScale();
        return engine::Rect{at.x + bounds.x * scale.x, at.y + bounds.y * scale.y, bounds.width * scale.x,
                            bounds.height * scale.y};
    };
    for (const char* set : kSets) {
        engine::Object* root = Build(std::string("Sets/") + set);
        if (root == nullptr) {
            continue;
        }
        // Objects that start hidden are checked too. They are switched on and given a frame first,
        // because an object without a mesh would be taken below for a spot without a picture and
        // held to the looser rule.
        Walk(*root, [](engine::Object& object) { object.SetActive(true); });
        frames.Step();
        // The order of the children is part of the set's format here: the first one must be the
        // backdrop, as its rectangle is the limit for the spots without a picture.
        const std::optional<engine::Rect> backdrop = drawn(*root->Child(0));
        ASSERT_TRUE(backdrop) << set << ": its first child is the backdrop";
        Walk(*root, [&](engine::Object& object) {
            if (object.GetComponent<game::SetTag>() == nullptr) {
                return;
            }
            const std::string where = std::string("Sets/") + set + ": " + object.Name();
            const auto* area = object.GetComponent<game::CursorCollider>();
            ASSERT_TRUE(area != nullptr && !area->Colliders.empty()) << where << " has no hit area";
            // Just the first collider of the area is measured; further ones are not compared with
            // the picture.
            const engine::Rect box = game::CursorCollider::RectFromCollider(area->Colliders.front().Get());
            // With a picture the box must equal it, so a box that is too large fails as much as
            // one that is too small. Without one there is nothing to match, and lying inside the
            // backdrop on all four sides is enough.
            if (const std::optional<engine::Rect> picture = drawn(object)) {
                EXPECT_EQ(box, *picture) << where << ": the hit area is not where the object is drawn";
            } else {
                EXPECT_TRUE(box.x >= backdrop->x && box.y >= backdrop->y && box.XMax() <= backdrop->XMax() &&
                            box.YMax() <= backdrop->YMax())
                    << where << ": the spot lies off the backdrop";
            }
        });
    }
}

TEST_F(ContentStageTest, EverySetHasASetupScriptInEveryLanguageNamingOnlyItsObjects) {
    // The word boundary keeps a longer key that merely ends in "target" from matching. A target
    // given as a variable, such as target=$who, does not match either, since "$" is outside the
    // allowed characters; its value is known only at run time.
    static const engine::Regex target = testsupport::CompiledRegex(R"(\btarget=([A-Za-z0-9_]+))");
    // Captures the object and the animation together, for tags that write target first and name
    // second. The object's name is also seen by the pattern above, so this one serves for the
    // animation.
    static const engine::Regex animation =
        testsupport::CompiledRegex(R"(<playAnim target=([A-Za-z0-9_]+) name=([A-Za-z0-9_]+))");
    for (const char* set : kSets) {
        engine::Object* root = Build(std::string("Sets/") + set);
        if (root == nullptr) {
            continue;
        }
        // Taken once per set, since the set is shared by the languages and only the scripts
        // differ. It is the list that each script's targets are held against.
        const std::set<std::string> objects = NamesUnder(*root);
        // Everything shown, so that each sprite has taken its row.
        Walk(*root, [](engine::Object& object) { object.SetActive(true); });
        frames.Step();
        for (const char* language : kLanguages) {
            const std::string file = std::string(set) + "/setup";
            const std::string where = std::string("Dialogs/") + language + "/" + file + ".txt";
            std::unique_ptr<game::Tale> tale;
            // A parse error is turned into a failure with the parser's message, and the next
            // language is still tried. A missing file comes back as null instead, and the ASSERT
            // below then ends the whole test.
            try {
                tale = ParseScript(language, file);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
                continue;
            }
            ASSERT_NE(tale, nullptr) << where << " is missing";
            for (const char* passage : {"Root", "Setup", "Descriptive"}) {
                EXPECT_TRUE(tale->HasPassage(passage)) << where << " has no passage " << passage;
            }
            // The file is read again as plain text because the patterns run over the whole of it,
            // whatever passage or branch a tag stands in.
            const std::string text = ReadAll(SourceContent() / "Dialogs" / language / (file + ".txt"));
            for (const engine::RegexMatch& found : target.FindAll(text).value) {
                EXPECT_TRUE(objects.contains(std::string(found.Group(1))))
                    << where << " names " << found.Group(1) << ", which is no object of Sets/" << set;
            }
            // An animation played on a drawn object is one its row has.
            for (const engine::RegexMatch& found : animation.FindAll(text).value) {
                // The walk does not stop at the first match, since objects of a set can share a
                // name, as the drones of SignalHouse do. Each one with a sprite must have the
                // animation; a namesake without a sprite is passed over.
                Walk(*root, [&](engine::Object& object) {
                    auto* sprite = object.GetComponent<game::TazzleSprite>();
                    if (object.Name() == found.Group(1) && sprite != nullptr) {
                        EXPECT_TRUE(sprite->HasAnimation(std::string(found.Group(2))))
                            << where << ": " << found.Group(1) << " has no animation " << found.Group(2);
                    }
                });
            }
        }
    }
}

TEST_F(ContentStageTest, EveryActionOfASetObjectIsASetTagOpeningANodeThatExists) {
    // Matches the name right after "<", up to a space or ">". Closing tags such as "</if>" do not
    // match because of the slash, and a variable tag like "<$seen = 1>" gives "$seen", dollar sign
    // included.
    static const engine::Regex tagName = testsupport::CompiledRegex(R"(<([A-Za-z$][A-Za-z0-9_]*)[ >])");
    // The node is optional: "<loadDialog path=A/B>" matches with an empty second group, which is
    // read below as the node "Root".
    static const engine::Regex dialog = testsupport::CompiledRegex(R"(<loadDialog path=([^\s>]+)(?: node=([^\s>]+))?>)");
    // The item actions: the last column of each catalogue line.
    std::set<std::string> itemActions;
    std::istringstream catalogue(ReadAll(SourceContent() / "Dialogs/en/data/inventory.txt"));
    for (std::string line; std::getline(catalogue, line);) {
        // Everything after the last tab is the action, so a line "a, tab, b, tab, c" adds "c". A
        // line without a tab, such as a blank one, adds nothing.
        const std::size_t tab = line.find_last_of('\t');
        if (tab != std::string::npos) {
            itemActions.insert(line.substr(tab + 1));
        }
    }
    // Actions an object may list without any item in the catalogue answering to them. A name
    // outside this list has to be the action of an item.
    const std::set<std::string> verbs = {"look", "talk", "use", "item", "setScrolling", "scrollComplete", "automatic"};
    // Parsed scripts by "language/file", kept across the sets so that a script many objects open
    // is parsed once. A missing file is stored as null, so it is not looked for again but still
    // fails for each action that opens it.
    std::map<std::string, std::unique_ptr<game::Tale>> scripts;
    for (const char* set : kSets) {
        engine::Object* root = Build(std::string("Sets/") + set);
        if (root == nullptr) {
            continue;
        }
        Walk(*root, [&](engine::Object& object) {
            auto* tag = object.GetComponent<game::SetTag>();
            if (tag == nullptr) {
                return;
            }
            // The set-object tags (docs/set-menu.md); any other tag in an action would run nothing.
            static const std::set<std::string> known = {
                "loadDialog", "set",  "loadSet",  "continue",   "newGame",     "show",     "hide",
                "refresh",    "scroll", "setScrollValues", "advanceAct", "playMusic", "sendMessage",
                "$",          "profileBox", "playAnim", "warp"};
            const std::string where = std::string("Sets/") + set + ": " + object.Name();
            for (const auto& [action, lines] : tag->ActionList) {
                EXPECT_TRUE(verbs.contains(action) || itemActions.contains(action))
                    << where << ": \"" << action << "\" is no verb nor the action of an item";
                for (const std::string& line : lines) {
                    for (const engine::RegexMatch& found : tagName.FindAll(line).value) {
                        const std::string name(found.Group(1));
                        // Variable tags are folded to the single entry "$", so "$seen" and
                        // "$score" are both accepted; without this each variable's name would have
                        // to be listed.
                        EXPECT_TRUE(known.contains(name.starts_with('$') ? std::string("$") : name))
                            << where << ": <" << name << "> is no set-object tag";
                    }
                    for (const engine::RegexMatch& found : dialog.FindAll(line).value) {
                        const std::string file(found.Group(1));
                        const std::string node = found.Group(2).empty() ? "Root" : std::string(found.Group(2));
                        // The action line belongs to the set, which has no copy per language, so
                        // the one path and node it names must exist in the scripts of all three.
                        for (const char* language : kLanguages) {
                            const std::string key = std::string(language) + "/" + file;
                            if (!scripts.contains(key)) {
                                scripts[key] = ParseScript(language, file);
                            }
                            const game::Tale* tale = scripts[key].get();
                            EXPECT_TRUE(tale != nullptr && tale->HasPassage(node))
                                << where << ": " << language << "/" << file << " has no node " << node;
                        }
                    }
                }
            }
        });
    }
}

TEST_F(ContentStageTest, TheFourGuiLayoutsCarryTheSamePiecesAndTheRightOnesMirrorTheLeft) {
    std::map<std::string, std::set<std::string>> names;
    std::map<std::string, float> textMenuX;
    for (const char* layout : kLayouts) {
        const std::string path = std::string("GUIs/") + layout;
        engine::Object* root = Build(path);
        if (root == nullptr) {
            continue;
        }
        ExpectArtExists(path);
        // The component at the root holds the references to the layout's parts. The checks that
        // follow make sure each one was filled in from the template, as a reference that was not
        // would be null.
        auto* gui = root->GetComponent<game::GUIObjects>();
        ASSERT_NE(gui, nullptr) << path << " has no GUIObjects at its root";
        EXPECT_NE(gui->textMenu, nullptr) << path;
        EXPECT_NE(gui->dialogTypewriter, nullptr) << path;
        EXPECT_NE(gui->dialogMenu, nullptr) << path;
        EXPECT_NE(gui->profileBox, nullptr) << path;
        EXPECT_NE(gui->sidebar, nullptr) << path;
        EXPECT_NE(gui->doors, nullptr) << path;
        EXPECT_NE(gui->inventoryPopup, nullptr) << path;
        EXPECT_NE(gui->activeRegion.Get(), nullptr) << path;
        EXPECT_EQ(gui->arrows.size(), 4u) << path;
        // The four named directions are checked apart from the arrows list, whose size alone says
        // nothing about which direction each arrow is tied to. ActiveSelf asks for the arrow's own
        // switch, so a hidden parent cannot make a visible arrow pass.
        for (const engine::Ref<game::SetTag>* arrow :
             {&gui->navigation.left, &gui->navigation.right, &gui->navigation.up, &gui->navigation.down}) {
            ASSERT_NE(arrow->Get(), nullptr) << path << ": a navigation arrow is missing";
            EXPECT_FALSE((*arrow)->GetObject().ActiveSelf()) << path << ": an arrow shows before a set asks";
        }
        names[layout] = NamesUnder(*root);
        // The root is taken out so that the name of the layout itself does not count as a
        // difference between the pieces.
        names[layout].erase(root->Name());
        textMenuX[layout] = gui->textMenu->GetObject().Position().x;
        // Japanese sets its kana edge to edge; the other languages keep a pixel between letters.
        const bool japanese = std::string(layout).starts_with("JP");
        Walk(*root, [&](engine::Object& object) {
            if (auto* text = object.GetComponent<game::TazzleText>()) {
                EXPECT_EQ(text->textKerning, japanese ? 0 : 1) << path << ": " << object.Name();
            }
        });
    }
    // A layout that failed to build has no entry, and the lookup then creates an empty set, so it
    // fails here too unless the reference layout is missing as well.
    for (const char* layout : kLayouts) {
        EXPECT_EQ(names[layout], names["DefaultGUILeft"]) << layout << " has other pieces than DefaultGUILeft";
    }
    // Mirroring is judged by the side of x = 0 on which the text menu stands, not by equal
    // distances. The comparisons are strict, so a layout that was not built, whose entry reads 0,
    // fails on either side.
    EXPECT_LT(textMenuX["DefaultGUILeft"], 0);
    EXPECT_LT(textMenuX["JPGUILeft"], 0);
    EXPECT_GT(textMenuX["DefaultGUIRight"], 0);
    EXPECT_GT(textMenuX["JPGUIRight"], 0);
}

// ---- The grid keyboard and the slot menus --------------------------------------------------------

TEST_F(ContentStageTest, EveryGuiLayoutHasAGridKeyboardAndTheSlotMenuLayoutsBuildWhole) {
    for (const char* layout : kLayouts) {
        engine::Object* root = Build(std::string("GUIs/") + layout);
        // Unlike the tests above, a layout that does not build ends this one, so the slot menus
        // further down are reached only once all four layouts have their keyboard.
        ASSERT_NE(root, nullptr) << layout;
        const game::KeyboardMenu* keyboard = root->GetComponent<game::GUIObjects>()->keyboard;
        ASSERT_NE(keyboard, nullptr) << layout;
        EXPECT_NE(keyboard->textField.Get(), nullptr) << layout;
        EXPECT_NE(keyboard->spriteSheet, nullptr) << layout;
        EXPECT_NE(keyboard->panel, nullptr) << layout;
    }
    engine::Object* save = Build("Menus/SaveMenu");
    ASSERT_NE(save, nullptr);
    ExpectArtExists("Menus/SaveMenu");
    const auto* screen = save->GetComponent<game::SaveMenu>();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->menu.Get(), nullptr);
    EXPECT_NE(screen->saving, nullptr);

    // The main menu's load page and the pause menu's narrower copy of it.
    for (const char* path : {"Menus/LoadPanel", "Menus/LoadPanelPause"}) {
        engine::Object* load = Build(path);
        ASSERT_NE(load, nullptr) << path;
        ExpectArtExists(path);
        const auto* panel = load->GetComponent<game::LoadMenu>();
        ASSERT_NE(panel, nullptr) << path;
        // The pieces are grouped by pointer type so that each group can go through one loop: the
        // menus here, the plain objects next, and the labels one by one.
        for (const game::TextMenu* menu :
             {panel->topMenu.Get(), panel->bottomMenu.Get(), panel->warningMenu.Get()}) {
            EXPECT_NE(menu, nullptr) << path;
        }
        for (const engine::Object* piece : {panel->standard, panel->warning, panel->overwrite,
                                            panel->deleteWarning, panel->slotDisplay.setDisplay,
                                            panel->markerRoot}) {
            EXPECT_NE(piece, nullptr) << path;
        }
        EXPECT_NE(panel->loadingSprite.Get(), nullptr) << path;
        EXPECT_NE(panel->slotDisplay.nameLabel.Get(), nullptr) << path;
        EXPECT_NE(panel->slotDisplay.chapterLabel.Get(), nullptr) << path;
        EXPECT_NE(panel->slotDisplay.dateLabel.Get(), nullptr) << path;
    }
}

// The text menu's lines stand beside the set, not over it, in every language its layout serves: each
// line's drawn width from the menu's left edge ends by the set's edge (a Left layout) or starts past
// it (a Right one), within the two units that the kana's own blank edges may overhang.
TEST_F(ContentStageTest, TheTextMenusLinesStandBesideTheSetInEveryLanguage) {
    constexpr float kOverhang = 2.0f;
    // Each layout is paired with the languages it is measured in, because the width of a line
    // depends on the text and the font: the JP layouts are measured with Japanese lines, the
    // default ones with English and Spanish.
    const std::pair<const char*, std::vector<game::LocalizationCode>> layouts[] = {
        {"DefaultGUILeft", {game::LocalizationCode::EN, game::LocalizationCode::ES}},
        {"DefaultGUIRight", {game::LocalizationCode::EN, game::LocalizationCode::ES}},
        {"JPGUILeft", {game::LocalizationCode::JP}},
        {"JPGUIRight", {game::LocalizationCode::JP}},
    };
    for (const auto& [layout, languages] : layouts) {
        engine::Object* root = Build(std::string("GUIs/") + layout);
        if (root == nullptr) {
            continue;
        }
        auto* gui = root->GetComponent<game::GUIObjects>();
        ASSERT_NE(gui, nullptr) << layout;
        game::BoxCollider2D* region = gui->activeRegion.Get();
        game::TazzleText* menuText = gui->textMenu->textObject.Get();
        ASSERT_NE(region, nullptr) << layout;
        ASSERT_NE(menuText, nullptr) << layout;
        // The region's position plus its offset is its centre, so half the width is taken off to
        // get the left edge. A region centred on 60 and 200 wide runs from -40 to 160. The
        // object's scale is left out, as hit areas ignore it.
        const float setLeft = region->GetObject().Position().x + region->offset.x - region->size.x / 2;
        const float setRight = setLeft + region->size.x;
        const bool mirrored = std::string(layout).ends_with("Right");
        const float left = menuText->GetObject().Position().x;
        for (game::LocalizationCode language : languages) {
            // The language is global and must be set before Check is called, since the same key
            // gives a different line, and so a different width, in each one.
            game::LanguageManager::SetLocalization(language);
            for (const char* key : {"@MAP@", "@ITEMS@", "@MENU@"}) {
                const std::string line = game::LanguageManager::Check(key);
                menuText->SetText(line);
                ASSERT_NE(menuText->GetMesh(), nullptr) << layout;
                const float right = left + menuText->GetMesh()->Bounds().width;
                // The screen spans -160 to 160 in these units. The overhang is granted at a line's
                // right end alone: its left end must clear the set's edge, or the screen's,
                // exactly.
                if (mirrored) {
                    EXPECT_GE(left, setRight) << layout << ": \"" << line << "\" starts over the set";
                    EXPECT_LE(right, 160.0f + kOverhang) << layout << ": \"" << line << "\" runs off the screen";
                } else {
                    EXPECT_GE(left, -160.0f) << layout;
                    EXPECT_LE(right, setLeft + kOverhang)
                        << layout << ": \"" << line << "\" runs " << right - setLeft << " units into the set";
                }
            }
        }
    }
}

// Every act from the prologue to "Endless" has its title card, with its art; the chapters' and the
// epilogue's title lines come from the language sheet, so a card reads in the player's language.
TEST_F(ContentStageTest, EveryActHasATitleCardWhoseTitleIsInThePlayersLanguage) {
    for (int act = 0; act <= 8; ++act) {
        const std::string path = "TitleCards/" + game::Utils::ActNameFromInt(act);
        std::map<game::LocalizationCode, std::string> titles;
        for (game::LocalizationCode language :
             {game::LocalizationCode::EN, game::LocalizationCode::JP, game::LocalizationCode::ES}) {
            // Set before the card is built, so that the card takes its title in this language.
            // That is also why the card is built anew for each language instead of being reused.
            game::LanguageManager::SetLocalization(language);
            engine::Object* card = Build(path);
            if (card == nullptr) {
                // The same template would fail again for the other languages, so one failure is
                // enough. The titles then stay fewer than three and the comparison after the loop
                // is skipped.
                break;
            }
            game::CardTitle* title = nullptr;
            Walk(*card, [&](engine::Object& object) {
                if (auto* found = object.GetComponent<game::CardTitle>()) {
                    title = found;
                }
            });
            if (act == 8) {
                break; // the Endless card shows its date instead of a title
            }
            ASSERT_NE(title, nullptr) << path << " has no CardTitle";
            ASSERT_NE(title->text, nullptr) << path;
            // Check hands back the key itself when the sheet has no entry for it, so getting
            // something other than the key is the sign that a translation exists.
            EXPECT_NE(title->key, game::LanguageManager::Check(title->key)) << path << ": the sheet lacks " << title->key;
            titles[language] = title->text->Text();
        }
        ExpectArtExists(path);
        // Titles are compared only when all three were collected. Japanese and Spanish are each
        // held against English, which catches an English line left untranslated; they are not
        // compared with one another.
        if (act != 8 && titles.size() == 3) {
            EXPECT_FALSE(titles[game::LocalizationCode::EN].empty()) << path;
            EXPECT_NE(titles[game::LocalizationCode::JP], titles[game::LocalizationCode::EN]) << path;
            EXPECT_NE(titles[game::LocalizationCode::ES], titles[game::LocalizationCode::EN]) << path;
        }
    }
}

// The four tabbed menus: every tab names a panel and a label the sheet translates in each language, in
// the same order in both languages of a menu, and their art exists.
TEST_F(ContentStageTest, TheTabbedMenusLabelEveryTabWithASheetKeyAndAPanel) {
    const std::vector<std::pair<std::string, std::string>> menus = {{"Menus/MainMenu", "Menus/JPMainMenu"},
                                                                    {"Menus/PauseMenu", "Menus/JPPauseMenu"}};
    for (const auto& [english, japanese] : menus) {
        // Receives one list per menu of the pair, the English one first, so that front and back at
        // the end stand for the two languages.
        std::vector<std::vector<std::string>> labels;
        for (const std::string& path : {english, japanese}) {
            ExpectArtExists(path);
            const nlohmann::json file = nlohmann::json::parse(ReadAll(SourceContent() / (path + ".json")));
            std::vector<std::string> found;
            std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& object) {
                for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
                    if (component.value("type", "") == "PanelTab") {
                        // Labels are gathered in the order the walk meets the tabs, an object
                        // before its children, and that order is what the two menus are compared
                        // by. An absent label is kept as an empty string, so it still counts as a
                        // tab.
                        found.push_back(component.value("label", ""));
                        EXPECT_FALSE(component.value("panel", "").empty()) << path << ": " << found.back();
                    }
                }
                for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
                    visit(child);
                }
            };
            visit(file);
            EXPECT_EQ(found.size(), 5u) << path;
            for (const std::string& label : found) {
                // Each label is looked up in all three languages whichever menu it came from, with
                // the result differing from the key as the sign that the sheet has it.
                for (auto language : {game::LocalizationCode::EN, game::LocalizationCode::JP, game::LocalizationCode::ES}) {
                    game::LanguageManager::SetLocalization(language);
                    EXPECT_NE(game::LanguageManager::Check(label), label) << path << ": the sheet lacks " << label;
                }
            }
            // The loop above leaves the global language on Spanish, so it is put back to English
            // before the next menu is read.
            game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
            labels.push_back(found);
        }
        // Comparing the lists, not sets, makes the order count: the same five labels with two tabs
        // swapped would fail.
        EXPECT_EQ(labels.front(), labels.back()) << english;
    }
}

// The Signal House's drones share their names (the story shows and registers them by name), so each
// sits under a parent of its own and its template paths go through it: a path by the shared name
// alone would give every drone the first one's behaviours. Each drone shoots, and a heavy one shows
// its cracks once a hit has cost it one of its two hitpoints.
TEST_F(ContentStageTest, EachDroneOfTheSignalHouseRunsItsOwnBehavioursAndTheHeavyOnesCrack) {
    engine::Object* root = Build("Sets/SignalHouse");
    ASSERT_NE(root, nullptr);
    std::map<std::string, int> drones;
    Walk(*root, [&](engine::Object& object) {
        auto* target = object.GetComponent<game::Target>();
        if (target == nullptr) {
            return;
        }
        ++drones[object.Name()];
        const std::string where = object.Parent()->Name() + "/" + object.Name();
        // Compares addresses, not names, since another drone's behaviour would sit on an object of
        // the same name. A null reference fails as well.
        const auto onItself = [&](const game::TargetBehavior* behavior, const std::string& what) {
            EXPECT_TRUE(behavior != nullptr && &behavior->GetObject() == &object) << where << ": its " << what;
        };
        onItself(target->startingBehavior.Get(), "starting behaviour");
        EXPECT_EQ(target->sprite.Get(), object.GetComponent<game::TazzleSprite>()) << where;
        // Asking for the base type returns the drone's behaviours of each kind. The entries in a
        // behaviour's list must all be filled in, whereas the hit and death behaviours are
        // optional and are checked only when set.
        for (const game::TargetBehavior* behavior : object.GetComponents<game::TargetBehavior>()) {
            for (const auto& entry : behavior->behaviors) {
                onItself(entry.behavior.Get(), behavior->TypeName() + "'s next behaviour");
            }
            if (behavior->hitBehavior) {
                onItself(behavior->hitBehavior.Get(), behavior->TypeName() + "'s hit behaviour");
            }
            if (behavior->deathBehavior) {
                onItself(behavior->deathBehavior.Get(), behavior->TypeName() + "'s death behaviour");
            }
        }
        EXPECT_NE(object.GetComponent<game::TargetShoot>(), nullptr) << where << " never shoots";
        const bool heavy = object.Name() == "JammerDroneHeavy";
        EXPECT_EQ(target->hitpoints, heavy ? 2 : 1) << where;
        auto* hovering = object.GetComponent<game::TargetStatic>();
        ASSERT_NE(hovering, nullptr) << where;
        // Play is called here by hand, outside the target's own run, so the behaviour is given its
        // target first.
        hovering->parent = target;
        // Play's answer depends on hp: a heavy drone gives "idle" at 2 and "cracked" at 1, a light
        // one "idle" at both. The first pair spells out its type because a bare braced list gives
        // the loop nothing to deduce from.
        for (const auto& [hp, animation] : {std::pair<int, const char*>{2, "idle"}, {1, heavy ? "cracked" : "idle"}}) {
            hovering->hp = hp;
            EXPECT_EQ(hovering->Play(hovering->idle), animation) << where << " at " << hp << " hitpoints";
        }
    });
    // The checks above run only for targets the walk finds, so without this exact count a set that
    // had lost its drones, or renamed them, would pass.
    EXPECT_EQ(drones, (std::map<std::string, int>{{"JammerDrone", 2}, {"JammerDroneHeavy", 2}}));
}

} // namespace
