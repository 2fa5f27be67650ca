// Loading dialogue files and nodes: the cache, the resume variables, the choices and what happens
// when a file or a node is missing.
#include "tests/dialogue/DialogFixture.h"

#include "src/flow/SceneManager.h"
#include "src/state/LanguageManager.h"

#include "engine/render/Camera.h"

#include "src/input/InputManager.h"

#include <gtest/gtest.h>

namespace {

using game::DialogManager;
using game::LocalizationCode;
using game::Memory;

// Sends dialogue requests through the director, or straight to the dialogue manager, and checks
// what comes out: the text, the choices, the current passage and the resume variables currDialog
// and currNode in Memory. The tests write their files first, because a load reads them from the
// temporary content folder. Failed requests must clear the screen and the resume point. The
// manager keeps loaded files in a cache, filled by loads and preloads and emptied by
// ClearAssetCache or a set load.
class DialogManagerTest : public dialoguetest::DialogFixture {};

// Root offers the three forms of a choice: text and node, text and node with a third part, and a
// bare name that serves as both. $calls and $answered show whether a node's logic ran.
const char* const kPhone =
    ":: Root\n"
    "<<set $calls = $calls + 1>>The phone rings.\n"
    "<menu>\n[[Answer it.|Answer]]\n[[Let it ring.|Ignore|ignored]]\n[[Hangup]]\n</menu>\n"
    ":: Answer\n<<set $answered = true>>Hello?<endDialog>\n"
    ":: Ignore\nIt stops.<end>\n"
    ":: Hangup\nClick.<end>\n";

TEST_F(DialogManagerTest, ANodeRunsItsLogicAndOffersItsChoices) {
    WriteDialog("Phone", kPhone);
    director().LoadDialog("Phone", "Root");
    EXPECT_TRUE(manager().Showing());
    EXPECT_TRUE(manager().HasMenu());
    EXPECT_TRUE(manager().LastShown().text.starts_with("The phone rings.")) << manager().LastShown().text;
    // Options are kept as whole lines, bars included; the node is taken out of the line when a
    // choice is made.
    EXPECT_EQ(manager().MenuOptions(),
              (std::vector<std::string>{"Answer it.|Answer", "Let it ring.|Ignore|ignored", "Hangup"}));
    // $calls starts undefined and counts as zero, so "1" also proves that the logic ran exactly
    // once for this load.
    EXPECT_EQ(Memory::Get("$calls", "").Text(), "1");
    EXPECT_EQ(Memory::Get("currDialog", "").Text(), "Phone");
    EXPECT_EQ(Memory::Get("currNode", "").Text(), "Root");
}

TEST_F(DialogManagerTest, AChoiceLoadsTheNodeItNames) {
    struct Case {
        std::string line;
        std::string node;
        std::string text;
    };
    WriteDialog("Phone", kPhone);
    for (const Case& c : {Case{"Answer it.|Answer", "Answer", "Hello?<endDialog>"},
                          Case{"Let it ring.|Ignore|ignored", "Ignore", "It stops.<end>"},
                          Case{"Hangup", "Hangup", "Click.<end>"}}) {
        // Each round goes back to the root, since the nodes chosen below have no menu of their
        // own.
        director().LoadDialog("Phone");
        manager().dialogMenuOptionChosen(c.line);
        EXPECT_EQ(manager().CurrentPassageName(), c.node) << c.line;
        EXPECT_EQ(Memory::Get("currNode", "").Text(), c.node) << c.line;
        // Only the beginning is compared, because the passage's closing line feed follows. Tags
        // such as <end> are still in the text at this point.
        EXPECT_EQ(manager().LastShown().text.substr(0, c.text.size()), c.text) << c.line;
        EXPECT_FALSE(manager().HasMenu()) << c.line;
    }
    // Set by the first round alone, in the logic of Answer, and kept through the later loads.
    EXPECT_EQ(Memory::Get("$answered", "").Text(), "true");
}

// A line without a bar is its own node. Parts after a second bar are ignored, so "a|b|c" gives
// "b", and a bar with nothing behind it gives an empty node.
TEST_F(DialogManagerTest, ChoiceNodeTakesThePartAfterTheFirstBar) {
    EXPECT_EQ(DialogManager::ChoiceNode("Shown|Node"), "Node");
    EXPECT_EQ(DialogManager::ChoiceNode("Node"), "Node");
    EXPECT_EQ(DialogManager::ChoiceNode("a|b|c"), "b");
    EXPECT_EQ(DialogManager::ChoiceNode("a|"), "");
}

TEST_F(DialogManagerTest, TheMenuBlockIsCutOffTheText) {
    struct Case {
        std::string text;
        bool hasMenu;
        std::string cut;
        std::vector<std::string> options;
    };
    for (const Case& c :
         {Case{"Hello<menu>[[A|x]][[B]]</menu>", true, "Hello", {"A|x", "B"}},
          Case{"<menu>[[A]]</menu>", true, "", {"A"}},
          // Links after the block still count.
          Case{"Hi<menu>[[A]]</menu> [[B]]", true, "Hi", {"A", "B"}},
          // An unclosed block offers nothing, but the text is still cut.
          Case{"Hi<menu>[[A]]", false, "Hi", {}}, Case{"No menu [[A]]", false, "No menu [[A]]", {}}}) {
        // ParseMenuFromDialog shortens its argument in place, so it gets a copy and the case's
        // text stays intact for the messages.
        std::string text = c.text;
        EXPECT_EQ(manager().ParseMenuFromDialog(text), c.hasMenu) << c.text;
        EXPECT_EQ(text, c.cut) << c.text;
        // Options from the previous call must not linger: the unclosed block expects an empty list
        // right after a case that left A and B.
        EXPECT_EQ(manager().MenuOptions(), c.options) << c.text;
    }
}

TEST_F(DialogManagerTest, JapaneseTextAndChoicesGetOneBlankAfterPunctuation) {
    game::LanguageManager::SetLocalization(LocalizationCode::JP);
    WriteDialog("Neighbor", ":: Root\nはい。いいえ、 そう！<menu>[[聞く。|Ask]]</menu>\n", "jp");
    director().LoadDialog("Neighbor");
    // A blank is added after "。" and "！", even at the end of the text, while the one already
    // behind "、" is not doubled.
    EXPECT_EQ(manager().LastShown().text, "はい。 いいえ、 そう！ ");
    // In a choice the blank lands before the bar, so the node name "Ask" is unchanged.
    EXPECT_EQ(manager().MenuOptions(), (std::vector<std::string>{"聞く。 |Ask"}));
}

TEST_F(DialogManagerTest, FilesComeFromTheLanguageFolderAndStayCachedUntilCleared) {
    WriteDialog("Hello", ":: Root\nHello.\n", "en");
    WriteDialog("Hello", ":: Root\nHola.\n", "es");
    EXPECT_EQ(Visit("Hello"), "Hello.");
    game::LanguageManager::SetLocalization(LocalizationCode::ES);
    EXPECT_EQ(Visit("Hello"), "Hola.");
    // Each language's file has its own entry; switching the language does not drop the English
    // one.
    EXPECT_EQ(manager().CachedFileCount(), 2u);
    // The cache holds the file's text: a changed file is seen only after the cache is emptied.
    WriteDialog("Hello", ":: Root\nBuenas.\n", "es");
    // With the resource cache emptied, the old "Hola." can come only from the manager's own copy
    // of the text.
    content.Resources().ClearCache();
    EXPECT_EQ(Visit("Hello"), "Hola.");
    manager().ClearAssetCache();
    EXPECT_EQ(Visit("Hello"), "Buenas.");
}

TEST_F(DialogManagerTest, NoUpdateLeavesTheResumeVariables) {
    WriteDialog("Phone", kPhone);
    director().LoadDialog("Phone", "Answer");
    // The last argument is noUpdate: the passage Ignore is shown, but currNode goes on naming
    // Answer.
    director().LoadDialog("Phone", "Ignore", {}, true, true);
    EXPECT_EQ(Memory::Get("currNode", "").Text(), "Answer");
    EXPECT_EQ(manager().CurrentPassageName(), "Ignore");
    // The first argument decides the fate of the resume variables: true keeps them, false empties
    // them.
    manager().finishedDialog(true, true);
    EXPECT_EQ(Memory::Get("currNode", "").Text(), "Answer");
    manager().finishedDialog(false, true);
    EXPECT_EQ(Memory::Get("currNode", "").Text(), "");
    EXPECT_EQ(Memory::Get("currDialog", "").Text(), "");
    EXPECT_FALSE(manager().Showing());
}

TEST_F(DialogManagerTest, EndMenuAndCutsceneSwitchesAreRead) {
    WriteDialog("Scene", ":: Root\n  <endMenu>Bye.\n:: Cut\n<cutscene>Watch.\n:: Plain\nHi.\n");
    director().LoadDialog("Scene");
    // The switch is found despite the blanks before it, and it turns pushMenu off for this node.
    EXPECT_FALSE(manager().LastShown().pushMenu);
    director().LoadDialog("Scene", "Cut");
    EXPECT_TRUE(manager().LastShown().noSkip);
    // Neither switch carries over to the next node: pushMenu is on again here, and noSkip is off
    // again for Plain.
    EXPECT_TRUE(manager().LastShown().pushMenu);
    director().LoadDialog("Scene", "Plain");
    EXPECT_FALSE(manager().LastShown().noSkip);
}

TEST_F(DialogManagerTest, CheckDialogAnswersWhetherTheNodeExists) {
    WriteDialog("Phone", kPhone);
    // Without a node name the answer turns on the file: "Phone" has a root to show, "Fax" does not
    // exist.
    EXPECT_TRUE(manager().CheckDialog("Phone", std::nullopt));
    EXPECT_TRUE(manager().CheckDialog("Phone", "Answer"));
    EXPECT_FALSE(manager().CheckDialog("Phone", "Voicemail"));
    EXPECT_FALSE(manager().CheckDialog("Fax", std::nullopt));
}

// Each way a dialogue request can fail is logged with the file and the node, and leaves nothing on
// screen and no resume point.
TEST_F(DialogManagerTest, AMissingFileOrNodeIsLoggedAndEndsTheDialogue) {
    struct Case {
        std::string name;
        std::string file;
        std::optional<std::string> node;
        std::string logged;
    };
    WriteDialog("Phone", kPhone);
    WriteDialog("Broken", ":: Root\n<<if $x eq 1>>never closed\n");
    WriteDialog("Empty", "");
    // The logged texts are the parts a message must contain. A request without a node is reported
    // under "Root", and an empty file is reported in the same way as a missing one.
    for (const Case& c :
         {Case{"missing file", "Fax", "Root",
               "dialogue \"Fax\" node \"Root\": no dialogue file at \"Dialogs/en/Fax\""},
          Case{"missing node", "Phone", "Voicemail",
               "dialogue \"Phone\" node \"Voicemail\": the file \"Dialogs/en/Phone\" has no node "
               "\"Voicemail\""},
          Case{"file that does not parse", "Broken", std::nullopt, "dialogue \"Broken\" node \"Root\""},
          Case{"empty file", "Empty", std::nullopt, "dialogue \"Empty\" node \"Root\": no dialogue file"},
          Case{"path that leaves the content root", "../../secret", std::nullopt,
               "dialogue \"../../secret\" node \"Root\": no dialogue file"}}) {
        // A working dialogue is put on screen first, so that the checks below prove the failed
        // request removed it and its choices.
        director().LoadDialog("Phone");
        ASSERT_TRUE(manager().Showing());
        // Cleared here so that the count of 1 belongs to the failing request alone.
        log.Clear();
        // An empty node name asks the director for the file's root.
        director().LoadDialog(c.file, c.node.value_or(""));
        EXPECT_EQ(log.Count(c.logged), 1) << c.name << "\n" << log.All();
        EXPECT_FALSE(manager().Showing()) << c.name;
        EXPECT_FALSE(manager().HasMenu()) << c.name;
        EXPECT_EQ(Memory::Get("currDialog", "").Text(), "") << c.name;
        EXPECT_EQ(Memory::Get("currNode", "").Text(), "") << c.name;
    }
}

TEST_F(DialogManagerTest, AChoiceNamingAMissingNodeEndsTheDialogue) {
    WriteDialog("Phone", kPhone);
    director().LoadDialog("Phone");
    // This line is not among the options offered; the manager takes the node from the line it is
    // given and fails only when looking it up.
    manager().dialogMenuOptionChosen("Call back.|Voicemail");
    EXPECT_EQ(log.Count("dialogue \"Phone\" node \"Voicemail\": the file \"Dialogs/en/Phone\" has no node"),
              1)
        << log.All();
    EXPECT_FALSE(manager().Showing());
    EXPECT_EQ(Memory::Get("currNode", "").Text(), "");
    // The file stays loaded: the next choice of a real node shows again.
    manager().LoadNode("Answer", false);
    EXPECT_TRUE(manager().Showing());
}

TEST_F(DialogManagerTest, ADirtyLoadReadsTheKeptTextAgain) {
    WriteDialog("Phone", kPhone);
    director().LoadDialog("Phone");
    // The second argument marks the load as dirty, which makes the manager parse the file's kept
    // text again before it looks up the node.
    manager().LoadNode("Hangup", true);
    EXPECT_EQ(manager().CurrentPassageName(), "Hangup");
    // LastShown keeps the passage's final line feed, which the fixture's Visit would have removed.
    EXPECT_EQ(manager().LastShown().text, "Click.<end>\n");
}

TEST_F(DialogManagerTest, ASetLoadEmptiesTheCache) {
    WriteDialog("Phone", kPhone);
    director().LoadDialog("Phone");
    EXPECT_EQ(manager().CachedFileCount(), 1u);
    // The smallest stage: a scene root under the camera, an empty layout and an empty set.
    engine::Object* camera = frames.Scene().CreateObject("Main Camera");
    camera->AddComponent<engine::Camera>();
    frames.Scene().CreateObject("SceneRoot", camera);
    content.Write("GUIs/DefaultGUILeft.json", R"({"name": "DefaultGUILeft"})");
    content.Write("Sets/Street.json", R"({"name": "Street"})");
    // No fade, so the load needs fewer frames.
    director().TransitionsFadeTime = 0;
    director().LoadSet("Street", false, true, {}, {});
    // Input stays blocked while the set loads, so its release marks the end. Pending reads are
    // finished before each step so that the step can use their results, and the limit of 100
    // frames keeps a stuck load from looping forever.
    for (int frame = 0; frame < 100 && game::InputManager::Blocked(); ++frame) {
        content.Resources().WaitForPending();
        frames.Step();
    }
    EXPECT_EQ(manager().CachedFileCount(), 0u);
}

TEST_F(DialogManagerTest, PreloadFillsTheCacheInTheBackground) {
    WriteDialog("Phone", kPhone);
    manager().PreLoadTextAsset("Phone");
    // The preload delivers its file in a later frame, so the loop steps until the entry appears,
    // for 60 frames at most.
    for (int frame = 0; frame < 60 && manager().CachedFileCount() == 0; ++frame) {
        content.Resources().WaitForPending();
        frames.Step();
    }
    EXPECT_EQ(manager().CachedFileCount(), 1u);
}

} // namespace
