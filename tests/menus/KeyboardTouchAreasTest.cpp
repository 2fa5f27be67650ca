// Where the kana and roman keyboard's keys are touched against where they are drawn, in the bundled
// font: each key's touch area holds the centre of its drawn label, and no other key's area claims that
// centre, in every layout a story or a menu opens.
#include "tests/menus/KeyboardFixture.h"

#include "src/input/BoxCollider2D.h"
#include "src/render/TazzleText.h"
#include "src/render/SpriteSheetFile.h"
#include "src/render/TazzleSpriteSheet.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace menustest {
namespace {

// Loads the real font sheet and checks, key by key, that a touch on the middle of a drawn label
// reaches that key alone. The font is given to the keyboard before Open, since the labels are
// drawn from it. The test then gathers drawn centres and touch rectangles in scene coordinates, in
// two lists that share an index, and compares each centre with each rectangle. When the font can't
// be had, the loader records a failure and returns null, which ends the test at its first check.
std::shared_ptr<game::TazzleSpriteSheet> BundledFont() {
    const char* contentRoot = std::getenv("VYN_TEST_CONTENT");
    if (contentRoot == nullptr) {
        ADD_FAILURE() << "VYN_TEST_CONTENT is not set";
        return nullptr;
    }
    std::ifstream in(std::filesystem::path(contentRoot) / "Fonts/Unifont.json", std::ios::binary);
    std::stringstream json;
    json << in.rdbuf();
    auto parsed = game::ParseSpriteSheet(json.str(), "Fonts/Unifont.json");
    if (!parsed) {
        ADD_FAILURE() << parsed.Error();
        return nullptr;
    }
    return parsed.Value().sheet;
}

struct Area {
    std::string name;
    float left, right, bottom, top;
    // The edges count as inside, so a centre lying exactly on the border of another key's area is
    // already claimed by it.
    bool Holds(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

class KeyboardTouchAreasTest : public KeyboardFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyboardTouchAreasTest, EveryKeysAreaHoldsItsDrawnCentreAndNoOtherKeyClaimsIt) {
    const auto font = BundledFont();
    ASSERT_NE(font, nullptr);
    keyboard->spriteSheet = font;
    const std::string layout = GetParam();
    Open(10, layout);

    struct Drawn {
        std::string name;
        float x, y;
    };
    std::vector<Area> areas;
    std::vector<Drawn> centres;
    for (const auto& ref : keyboard->AllKeysOnKeyboard) {
        game::BetterKeyboardKey* key = ref.Get();
        ASSERT_NE(key, nullptr);
        // Function keys are known by their label and character keys by one code point; the name
        // serves only the failure messages.
        const std::string name = key->IsDataKey ? key->keyString : engine::EncodeUtf8(key->keyChar);
        const engine::Object& object = key->GetObject();
        const engine::Vector3 at = object.Position();
        const auto* label = object.GetComponent<game::TazzleText>();
        ASSERT_NE(label, nullptr) << name;
        ASSERT_TRUE(label->GetMesh()) << name;
        const engine::Rect drawn = label->GetMesh()->Bounds();
        // An empty mesh would still give a point, but not one where anything is drawn, so a label
        // without visible width ends the test here.
        ASSERT_GT(drawn.width, 0) << name << ": a key draws its label";
        // The mesh bounds are relative to the object, so the position is added: an object at x 40
        // whose mesh spans 0 to 16 has its centre at 48.
        centres.push_back({name, at.x + drawn.x + drawn.width / 2, at.y + drawn.y + drawn.height / 2});
        const auto* box = object.GetComponent<game::BoxCollider2D>();
        ASSERT_NE(box, nullptr) << name;
        // The box's offset leads to its centre, not to a corner, so half the size is taken to
        // either side below.
        const float cx = at.x + box->offset.x;
        const float cy = at.y + box->offset.y;
        areas.push_back({name, cx - box->size.x / 2, cx + box->size.x / 2, cy - box->size.y / 2, cy + box->size.y / 2});
    }
    ASSERT_EQ(areas.size(), centres.size());
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Drawn& centre = centres[i];
        EXPECT_TRUE(areas[i].Holds(centre.x, centre.y))
            << layout << ": key " << centre.name << " drawn round " << centre.x << "," << centre.y
            << ", touched over " << areas[i].left << ".." << areas[i].right << " x " << areas[i].bottom << ".."
            << areas[i].top;
        // Compares with all the other keys and not just the neighbours, so an oversized area is
        // caught wherever it reaches.
        for (std::size_t j = 0; j < areas.size(); ++j) {
            if (j != i) {
                EXPECT_FALSE(areas[j].Holds(centre.x, centre.y))
                    << layout << ": key " << areas[j].name << "'s area covers the drawn centre of " << centre.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardTouchAreasTest,
                         ::testing::Values("english", "japanese", "mobileJP", "mobileEN", "pronouns", "savesEN",
                                           "savesJP", "mobileENRomaji", "onlyRomaji"));

} // namespace
} // namespace menustest
