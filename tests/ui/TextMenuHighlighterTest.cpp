// The text-menu highlighter: where its arrow and backing stand for each line, which animations play
// as the highlight moves, and what a shrinking text, a pop and a cleared text leave.
#include "tests/render/SpriteFixtures.h"
#include "tests/render/text/TextFixtures.h"
#include "tests/ui/MenuFixture.h"

#include "src/input/InputEvent.h"
#include "src/input/InputFlag.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/ui/TextMenuHighlighter.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::InputFlag;
using game::MenuManager;
using game::TazzleSprite;
using game::TextMenu;
using game::TextMenuHighlighter;

// The sprite comes without a sheet. Dress supplies one and takes the missing sheet as the sign
// that a sprite is new.
constexpr const char* kArrowTemplate = R"({"name": "Arrow", "components": [{"type": "TazzleSprite"}]})";
constexpr const char* kBackingTemplate = R"({"name": "Backing", "components": [{"type": "TazzleSprite"}]})";

// One row "Marker" whose animations start at distinct cells, so the cell range a sprite plays names
// the animation: point 0-1, rest 2, glow 3-4, fade 5.
std::shared_ptr<game::TazzleSpriteSheet> MarkerSheet() {
    auto sheet = rendertest::MakeBlankSheet();
    game::TazzleRow row = rendertest::MakeRow(1, "Marker", 4, 4, 6, 1);
    // Writing out the first pair fixes the element type for the others. The cell ranges must agree
    // with the table in Playing, which turns a first cell back into a name.
    for (auto [name, frames] : {std::pair{"point", "0-1"}, {"rest", "2"}, {"glow", "3-4"}, {"fade", "5"}}) {
        rendertest::AddAnimation(row, name, game::TazzleAnimationMode::Loop, frames);
    }
    sheet->rows.push_back(row);
    return sheet;
}

class TextMenuHighlighterTest : public menutest::MenuFixture {
protected:
    TextMenuHighlighterTest() {
        // Stored with the .json ending, but the assets below name the templates without it.
        content.Write("Menus/Arrow.json", kArrowTemplate);
        content.Write("Menus/Backing.json", kBackingTemplate);
        object = stepper.Scene().CreateObject("Choices");
        object->SetPosition({20, 40, 0});
        text = object->AddComponent<game::TazzleText>();
        text->spriteSheet = texttest::MakeFont();
        text->textLeading = 6;
        menu = object->AddComponent<TextMenu>();
        menu->noDelay = true;
        highlighter = object->AddComponent<TextMenuHighlighter>();
        highlighter->menu = engine::Ref<TextMenu>(menu);
        highlighter->arrowPrefab = engine::Asset<engine::Template>("Menus/Arrow");
        highlighter->backingPrefab = engine::Asset<engine::Template>("Menus/Backing");
        highlighter->arrowOffset = {-6, 0, 0};
        // Added to the arrow's place while its line holds the highlight. The highlighted arrow
        // therefore stands at -6 - 1 = -7 from the box, the others at -6.
        highlighter->arrowShift = {-1, 0, 0};
        highlighter->backingOffset = {-1, 0, 0};
        // These four names must exist in the row made by MarkerSheet, or the sprites would have
        // nothing to play.
        highlighter->arrowAnimation = "point";
        highlighter->arrowStopAnimation = "rest";
        highlighter->backingAnimation = "glow";
        highlighter->backingStopAnimation = "fade";
        // One frame runs with the menu and templates in place and before any text is shown. The
        // callback test at the end steps its own follower in the same way.
        stepper.Step();
    }

    // The menu showing `source`, its highlights made and dressed with the marker sheet, then pushed
    // (which highlights line 0).
    void Show(const std::string& source) {
        menu->SetMenuText(source);
        Dress();
        MenuManager::PushMenu(menu);
    }
    // Makes the highlights of the current text and gives every sprite the marker row.
    void Dress() {
        // Called directly so that the sprites exist now and can be dressed before anything plays
        // on them.
        highlighter->BuildHighlights();
        for (auto& highlight : highlighter->highlights) {
            for (TazzleSprite* sprite : {highlight.arrow.Get(), highlight.backing.Get()}) {
                // A highlight without a template has no sprite. One that already has a sheet is
                // being reused and is left alone, so its current animation is not reset.
                if (sprite != nullptr && !sprite->spriteSheet) {
                    sprite->spriteSheet = sheet;
                    sprite->SetSprite("Marker");
                }
            }
        }
    }
    void Send(InputFlag flags) {
        game::InputEvent event(flags);
        menu->HandleInput(event);
    }
    // Throws when there is no such highlight. The reference points into the highlighter's own
    // list, so take it after the last change of text.
    TextMenuHighlighter::Highlight& At(std::size_t i) { return highlighter->highlights.at(i); }
    // The animation the sprite started last, by the first cell it plays; "" before any.
    static std::string Playing(const TazzleSprite* sprite) {
        // Indexed by cell: a sprite whose range starts at 3 plays "glow". A missing sprite counts
        // as -1 and gives the empty string.
        const char* names[] = {"point", "point", "rest", "glow", "glow", "fade"};
        const int first = sprite != nullptr ? sprite->animationMinIndex : -1;
        return first >= 0 && first < 6 ? names[first] : "";
    }
    // Looks at the object's own active flag, not at its parents. A missing sprite counts as not
    // shown.
    static bool Shown(const TazzleSprite* sprite) {
        return sprite != nullptr && sprite->GetObject().ActiveSelf();
    }
    // The lower-left corner of a line region's box, in world units.
    engine::Vector3 BoxCorner(int line) const {
        // The index is a position in the list of regions. It equals the line number only as long
        // as each line before it has a region, which a label line does not.
        const auto& region = *text->textColliders.at(static_cast<std::size_t>(line));
        const game::BoxCollider2D& box = *region.cursorCollider->Colliders.front();
        const engine::Vector3 at = box.GetObject().Position();
        // The offset leads to the centre of the box, and half the size leads from there to the
        // corner. A box 16 wide with offset 10 starts 2 to the right of its object.
        return {at.x + box.offset.x - box.size.x / 2, at.y + box.offset.y - box.size.y / 2, 0};
    }

    std::shared_ptr<game::TazzleSpriteSheet> sheet = MarkerSheet();
    engine::Object* object = nullptr;
    game::TazzleText* text = nullptr;
    TextMenu* menu = nullptr;
    TextMenuHighlighter* highlighter = nullptr;
};

// ---- Placement ----------------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    float minColliderHeight;
    int leading;
    // Whole lines the box spans above its first (the arrow is raised by them) and the backing height.
    int linesAbove;
    int backingHeight;
};

class HighlighterPlacementTest : public TextMenuHighlighterTest,
                                 public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(HighlighterPlacementTest, ArrowAndBackingStandAtEachLinesBox) {
    const PlacementCase& c = GetParam();
    // Height and leading must be set before Show, as the boxes and highlights are made from them
    // there.
    text->minColliderHeight = c.minColliderHeight;
    text->textLeading = c.leading;
    Show("Stay\nLeave\nWait here");
    ASSERT_EQ(highlighter->highlights.size(), 3u);
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        TextMenuHighlighter::Highlight& highlight = At(static_cast<std::size_t>(line));
        EXPECT_TRUE(highlight.active);
        EXPECT_EQ(highlight.line, line);
        const engine::Vector3 corner = BoxCorner(line);
        const auto& region = *text->textColliders.at(static_cast<std::size_t>(line));
        // The box width differs with each line's text, so it is read per line and not given by the
        // case.
        const float width = region.cursorCollider->Colliders.front()->size.x;
        // Line 0 holds the highlight, so its arrow stands shifted.
        const float shift = line == 0 ? -1.0f : 0.0f;
        TazzleSprite& arrow = *highlight.arrow;
        EXPECT_FLOAT_EQ(arrow.GetObject().Position().x, corner.x - 6 + shift);
        // Raised by whole lines, not by the height of the box: the second case lifts the arrow by
        // 1 x 6 and the third by 3 x 8 = 24.
        EXPECT_FLOAT_EQ(arrow.GetObject().Position().y,
                        corner.y + static_cast<float>(c.linesAbove * c.leading));
        EXPECT_EQ(arrow.GetObject().Parent(), object);
        EXPECT_FLOAT_EQ(arrow.GetObject().LocalPosition().z, 1);
        TazzleSprite& backing = *highlight.backing;
        EXPECT_FLOAT_EQ(backing.GetObject().Position().x, corner.x - 1);
        // The backing starts at the bottom of the box whatever its height, and it gets no shift on
        // the highlighted line.
        EXPECT_FLOAT_EQ(backing.GetObject().Position().y, corner.y);
        EXPECT_EQ(backing.pixelSizeY, c.backingHeight);
        // The sprite is sized in whole pixels, so a fraction of the box width is cut off.
        EXPECT_EQ(backing.pixelSizeX, static_cast<int>(width));
    }
    // The lines stand one leading apart, top to bottom.
    EXPECT_FLOAT_EQ(BoxCorner(0).y - BoxCorner(1).y, static_cast<float>(c.leading));
}

// The lines above are the box height divided by 1.5 leadings, rounded down, and the backing is
// leading x (lines above + 1) + 2. For the last case 40 / (8 x 1.5) = 3.3 gives three lines and 8
// x 4 + 2 = 34; a single line gives 6 x 1 + 2 = 8.
INSTANTIATE_TEST_SUITE_P(Boxes, HighlighterPlacementTest,
                         ::testing::Values(PlacementCase{"OneLineBox", 0, 6, 0, 8},
                                           // 11 / (6 x 1.5) = 1.2: one line above, a backing of 6 x 2 + 2.
                                           PlacementCase{"ElevenHighBoxLeadingSix", 11, 6, 1, 14},
                                           PlacementCase{"TallBoxWideLeading", 40, 8, 3, 34}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextMenuHighlighterTest, TextWithoutLeadingPlacesTheArrowOnTheBoxBottom) {
    // The height is divided by the leading elsewhere, so 0 needs its own answer: no lines above,
    // and a backing of just the extra 2.
    text->textLeading = 0;
    text->minColliderHeight = 11;
    Show("Stay\nLeave");
    EXPECT_FLOAT_EQ(At(1).arrow->GetObject().Position().y, BoxCorner(1).y);
    EXPECT_EQ(At(1).backing->pixelSizeY, 2);
}

TEST_F(TextMenuHighlighterTest, HangingLettersLowerNothingButTheHangValue) {
    // "g" hangs 2 below the line: the box reaches lower, and the region's hang raises the sprites
    // back by it.
    Show("Stay\nbig");
    const auto& region = *text->textColliders.at(1);
    ASSERT_EQ(region.hangValue, -2);
    // Taking away the hang of -2 adds 2 to the bottom of the box, so the backing stands as it
    // would for a line without hanging letters.
    EXPECT_FLOAT_EQ(At(1).backing->GetObject().Position().y, BoxCorner(1).y + 2);
}

// ---- Moving the highlight --------------------------------------------------------------------------------

TEST_F(TextMenuHighlighterTest, MovingTheHighlightStopsTheOldLineAndStartsTheNew) {
    highlighter->hideOnDisable = true;
    Show("Stay\nLeave\nWait");
    Send(InputFlag::DOWN);
    ASSERT_EQ(menu->highlightedIndex, 1);
    Send(InputFlag::DOWN);
    ASSERT_EQ(menu->highlightedIndex, 2);

    TextMenuHighlighter::Highlight& old = At(1);
    EXPECT_FALSE(old.enabled);
    // The stop animation is started even though the sprite is hidden as well.
    EXPECT_EQ(Playing(old.arrow.Get()), "rest");
    EXPECT_FALSE(Shown(old.arrow.Get())) << "hideOnDisable hides the arrow";
    EXPECT_EQ(Playing(old.backing.Get()), "fade");
    EXPECT_FALSE(Shown(old.backing.Get()));

    TextMenuHighlighter::Highlight& now = At(2);
    EXPECT_TRUE(now.enabled);
    EXPECT_EQ(Playing(now.arrow.Get()), "point");
    EXPECT_TRUE(Shown(now.arrow.Get()));
    EXPECT_FLOAT_EQ(now.arrow->GetObject().Position().x, BoxCorner(2).x - 6 - 1) << "shifted once";
    EXPECT_EQ(Playing(now.backing.Get()), "glow");
    EXPECT_TRUE(Shown(now.backing.Get()));
}

TEST_F(TextMenuHighlighterTest, WithoutHideOnDisableEveryArrowStaysShown) {
    Show("Stay\nLeave\nWait");
    Send(InputFlag::DOWN);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(At(i).arrow.Get())) << i;
        // hideOnDisable concerns the arrows. A backing is shown on the highlighted line alone,
        // even with the setting off.
        EXPECT_EQ(Shown(At(i).backing.Get()), i == 1) << i;
    }
}

TEST_F(TextMenuHighlighterTest, NoHighlightDisablesEveryActiveHighlight) {
    Show("Stay\nLeave\nWait");
    highlighter->HighlightIndex(-1);
    for (std::size_t i = 0; i < 3; ++i) {
        // The two flags are independent: active says that a line of the text stands behind the
        // highlight, enabled that the line holds the menu's highlight.
        EXPECT_TRUE(At(i).active) << i;
        EXPECT_FALSE(At(i).enabled) << i;
        EXPECT_FALSE(Shown(At(i).backing.Get())) << i;
    }
}

TEST_F(TextMenuHighlighterTest, ADisabledMenuKeepsItsHighlights) {
    Show("Stay\nLeave");
    menu->SetInputEnabled(false);
    highlighter->HighlightIndex(1);
    EXPECT_TRUE(At(0).enabled);
    EXPECT_FALSE(At(1).enabled);
}

TEST_F(TextMenuHighlighterTest, LabelLinesAndFieldRegionsAreSkippedByLine) {
    // The label line has no region, so region 1 stands for line 2: the highlight follows the line.
    Show("<label=x>Title\nStay\nLeave");
    // Three lines give two highlights, so a position in this list is not a line number.
    ASSERT_EQ(highlighter->highlights.size(), 2u);
    EXPECT_EQ(At(0).line, 1);
    EXPECT_EQ(At(1).line, 2);
    Send(InputFlag::DOWN);
    ASSERT_EQ(menu->highlightedIndex, 1);
    EXPECT_TRUE(At(0).enabled);
    Send(InputFlag::DOWN);
    ASSERT_EQ(menu->highlightedIndex, 2);
    EXPECT_FALSE(At(0).enabled);
    EXPECT_TRUE(At(1).enabled);
}

// ---- Texts that change --------------------------------------------------------------------------------

TEST_F(TextMenuHighlighterTest, AShrinkingTextHidesTheHighlightsPastItsEnd) {
    Show("a\nb\nc\nd\ne");
    ASSERT_EQ(highlighter->highlights.size(), 5u);
    // Kept to compare identity later, when the text has grown again.
    const TazzleSprite* fourthArrow = At(3).arrow.Get();
    menu->SetMenuText("a\nb\nc");
    Send(InputFlag::DOWN);
    ASSERT_EQ(highlighter->highlights.size(), 5u) << "kept for longer texts later";
    // Highlights past the end lose their active flag and both sprites are hidden, but the entries
    // remain in the list.
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_FALSE(At(i).active) << i;
        EXPECT_FALSE(Shown(At(i).arrow.Get())) << i;
        EXPECT_FALSE(Shown(At(i).backing.Get())) << i;
    }
    EXPECT_TRUE(At(1).enabled);

    // A long text again reuses the sprites made before.
    menu->SetMenuText("a\nb\nc\nd");
    Send(InputFlag::DOWN);
    // The same address shows that the old sprite was taken up again and no second one was made.
    EXPECT_EQ(At(3).arrow.Get(), fourthArrow);
    EXPECT_TRUE(At(3).active);
}

TEST_F(TextMenuHighlighterTest, AnEmptiedTextHidesAllAndAPopDisablesAll) {
    Show("Stay\nLeave");
    MenuManager::PopMenu();
    // A pop leaves the text in place, so the highlights stay active and just lose their enabled
    // flag.
    EXPECT_TRUE(At(0).active);
    EXPECT_FALSE(At(0).enabled);
    EXPECT_FALSE(Shown(At(0).backing.Get()));

    MenuManager::PushMenu(menu);
    EXPECT_TRUE(At(0).enabled);
    // Emptying the text takes away the lines themselves. This clears active and hides the arrows
    // too, without hideOnDisable. The two entries stay in the list, or At would throw.
    menu->SetMenuText("");
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(At(i).active) << i;
        EXPECT_FALSE(Shown(At(i).arrow.Get())) << i;
    }
}

TEST_F(TextMenuHighlighterTest, WithoutTemplatesOnlyTheFlagsFollow) {
    // Cleared before Show, because the sprites are made from the templates when the highlights are
    // built.
    highlighter->arrowPrefab = {};
    highlighter->backingPrefab = {};
    Show("Stay\nLeave");
    Send(InputFlag::DOWN);
    ASSERT_EQ(highlighter->highlights.size(), 2u);
    // No template means a null sprite, so whatever handles a highlight must allow for both sprites
    // being missing.
    EXPECT_EQ(At(0).arrow.Get(), nullptr);
    EXPECT_FALSE(At(0).enabled);
    EXPECT_TRUE(At(1).enabled);
}

TEST_F(TextMenuHighlighterTest, ACallbackSetBeforeKeepsBeingCalled) {
    // Another decorator (the sidebar) set its highlight callback first: both hear the menu.
    engine::Object* other = stepper.Scene().CreateObject("Other");
    other->AddComponent<game::TazzleText>()->spriteSheet = texttest::MakeFont();
    auto* second = other->AddComponent<TextMenu>();
    second->noDelay = true;
    std::vector<int> heard;
    second->OnHighlightIndex = [&heard](int index) {
        heard.push_back(index);
    };
    auto* follower = other->AddComponent<TextMenuHighlighter>();
    follower->menu = engine::Ref<TextMenu>(second);
    // The frame comes after the test's callback was set, so the highlighter meets a menu that
    // already has one and must pass the call on.
    stepper.Step();
    second->SetMenuText("Stay\nLeave");
    MenuManager::PushMenu(second);
    game::InputEvent down(InputFlag::DOWN);
    second->HandleInput(down);
    // Checked with ASSERT because back() on an empty vector is undefined.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 1);
    ASSERT_EQ(follower->highlights.size(), 2u);
    // The follower has no templates, so its enabled flag is what shows that it heard the move.
    EXPECT_TRUE(follower->highlights[1].enabled);
}

} // namespace
