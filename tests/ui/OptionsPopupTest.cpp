// The options pop-up of the built content, opened from a text-menu line as the options menu opens
// it: pushed over the menu at the end of the frame, closed only by a tap after its first second.
#include "tests/ui/MenuFixture.h"

#include "src/input/InputEvent.h"
#include "src/ui/MenuManager.h"
#include "src/ui/Popup.h"
#include "src/ui/TextMenu.h"

#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using game::InputFlag;
using game::MenuManager;
using menutest::Names;

// Runs the whole path from a text-menu line to an open pop-up on the content folder named by an
// environment variable. The fixture puts its own Resources in place of the current ones and gives
// the earlier ones back at the end. The test then selects the line, lets a frame pass for the
// push, and taps the pop-up once too early and once late enough.
class OptionsPopupTest : public menutest::MenuFixture {
protected:
    OptionsPopupTest() {
        const char* contentDir = std::getenv("VYN_TEST_CONTENT");
        if (contentDir == nullptr) {
            ADD_FAILURE() << "VYN_TEST_CONTENT names the built content folder";
            return;
        }
        game::Popup::Register();
        builtContent = std::make_unique<engine::Resources>(contentDir);
        // The earlier Resources are kept as a plain pointer and put back in the destructor's body,
        // before the member builtContent is freed, so the current pointer does not outlive its
        // object.
        previous = engine::Resources::CurrentOrNull();
        engine::Resources::SetCurrent(builtContent.get());
    }
    ~OptionsPopupTest() override {
        if (builtContent) {
            engine::Resources::SetCurrent(previous);
        }
    }

    static game::InputEvent Event(InputFlag flags) {
        game::InputEvent event;
        event.Flags = flags;
        return event;
    }

    std::unique_ptr<engine::Resources> builtContent;
    engine::Resources* previous = nullptr;
};

TEST_F(OptionsPopupTest, ALineOpensItAndATapAfterASecondClosesIt) {
    // ADD_FAILURE in the constructor does not stop the test, so this check ends it when there is
    // no content folder.
    ASSERT_NE(builtContent, nullptr);
    auto* menu = stepper.Scene().CreateObject("Options")->AddComponent<game::TextMenu>();
    menu->noDelay = true;
    Frames(1);
    menu->SetMenuText("Text speed\nAbout<loadAndPush path=Menus/OptionsPopup>");
    MenuManager::PushMenu(menu);
    // DOWN moves from the first line to the second, whose command SELECT then runs.
    menu->HandleInput(Event(InputFlag::DOWN));
    menu->HandleInput(Event(InputFlag::SELECT));
    Frames(1);
    ASSERT_EQ(StackNames(), (Names{"Options", "OptionsPopup(Clone)"})) << log.All();
    auto* popup = dynamic_cast<game::Popup*>(MenuManager::ActiveMenu());
    ASSERT_NE(popup, nullptr);

    stepper.SetStep(0.05);
    Seconds(0.9);
    popup->HandleInput(Event(InputFlag::TAP));
    EXPECT_EQ(StackNames(), (Names{"Options", "OptionsPopup(Clone)"}));
    // 0.9 + 0.2 = 1.1 s, so the second tap comes after the waiting time.
    Seconds(0.2);
    popup->HandleInput(Event(InputFlag::TAP));
    Frames(1);
    EXPECT_EQ(StackNames(), Names{"Options"});
    EXPECT_TRUE(menu->InputEnabled());
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

} // namespace
