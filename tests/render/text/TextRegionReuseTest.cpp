// A relayout keeps the scene objects of the old click regions for the new regions of the same names:
// whatever the old layout was and whatever was done to its regions since, the result must be what a
// first layout of the same text makes (regions, boxes, objects, ids, input order), no handle from
// before may answer, and the pointer must meet the new regions only.
#include "tests/input/InputFixture.h"
#include "tests/render/text/TextFixtures.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleText.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::BoxCollider2D;
using game::CursorCollider;
using game::TazzleText;
using texttest::TextScene;

// Uses the stream's default of six significant digits, so differences finer than that do not show
// when two descriptions are compared.
std::string Describe(engine::Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << "," << v.y << "," << v.z << ")";
    return out.str();
}

// Everything a layout leaves of its regions that a caller could see, ids counted from `marker` (an
// object made just before the layout).
std::string Describe(const TazzleText& text, const engine::Object& marker) {
    const engine::Object& textObject = text.GetObject();
    // Ids depend on how many objects were made earlier, which differs between a relaid and a fresh
    // scene. Counted from the marker they can be compared: with the marker at 50, an id of 57
    // prints as 7.
    const int base = marker.InstanceId();
    std::ostringstream out;
    for (const auto& region : text.textColliders) {
        out << "region '" << region->name << "'";
        const auto named = text.TextColliderDictionary.find(region->name);
        // The dictionary finds one region for a name, so when two regions are both called "a" at
        // most one of them gets this mark. The text then shows which of the two a lookup finds.
        out << (named != text.TextColliderDictionary.end() && named->second == region ? " by name" : "");
        out << " hang " << region->hangValue << " min " << Describe(region->minPoint) << " max "
            << Describe(region->maxPoint);
        // A region whose area is gone is printed as such and not skipped, so the descriptions
        // still differ if one layout has an area where the other has none.
        const CursorCollider* area = region->cursorCollider.Get();
        if (area == nullptr) {
            out << " no area\n";
            continue;
        }
        const engine::Object& object = area->GetObject();
        out << " object '" << object.Name() << "' ids " << object.InstanceId() - base << "/"
            << area->InstanceId() - base << (object.Parent() == &textObject ? "" : " elsewhere")
            << (object.ActiveSelf() ? "" : " inactive") << " components " << object.Components().size()
            << " children " << object.ChildCount() << " local " << Describe(object.LocalPosition()) << " "
            << object.LocalRotation() << " " << Describe(object.LocalScale());
        // States are printed when they depart from a newly made area. A handler, switch or
        // disabled input left over from the old region therefore adds words that the first
        // layout's description lacks.
        out << (area->OnMouseEnter || area->OnMouseOver || area->OnMouseExit || area->OnMouseClick ? " wired"
                                                                                                   : "")
            << (area->TriggerOnHold || area->TriggerOnRelease ? " switches" : "")
            << (area->ActiveRegion ? " active region" : "") << (area->InputEnabled() ? "" : " input off")
            << (area->HasMouseOver() ? " over" : "") << (area->Enabled() ? "" : " disabled");
        for (const auto& box : area->Colliders) {
            if (!box) {
                out << " [dead box]";
                continue;
            }
            const engine::Object& boxObject = box->GetObject();
            // The rectangle comes from CursorCollider's own conversion, and position, rotation and
            // scale are read in world space, so a changed transform on the box, its area or the
            // text shows up here.
            const engine::Rect rect = CursorCollider::RectFromCollider(box.Get());
            out << " [box '" << boxObject.Name() << "' ids " << boxObject.InstanceId() - base << "/"
                << box->InstanceId() - base << (boxObject.Parent() == &object ? "" : " elsewhere") << " rect "
                << rect.x << "," << rect.y << "," << rect.width << "," << rect.height << " world "
                << Describe(boxObject.Position()) << " " << boxObject.Rotation() << " "
                << Describe(boxObject.LossyScale()) << (box->Enabled() ? "" : " disabled") << " components "
                << boxObject.Components().size() << " children " << boxObject.ChildCount() << "]";
        }
        out << "\n";
    }
    out << "children:";
    // Walks the text object's real children and not textColliders, so a region object left behind
    // without a region is noticed too.
    for (const engine::Object* child : textObject.Children()) {
        out << " '" << child->Name() << "'(" << child->ChildCount() << ")";
    }
    // The areas' places in the input order: all of them last, in the order of the layout.
    const auto& handlers = game::InputManager::Instance().Handlers();
    out << "\ninput:";
    // Counts this text's areas in an unbroken run up to the end of the input order, since any
    // other handler sets it back to 0. The order a, other, b, c prints all three names but "2
    // last".
    std::size_t trailing = 0;
    for (const auto& entry : handlers) {
        const auto* area = dynamic_cast<const CursorCollider*>(entry.Get());
        if (area != nullptr && area->GetObject().Parent() == &textObject) {
            out << " '" << area->GetObject().Name() << "'";
            ++trailing;
        } else {
            trailing = 0;
        }
    }
    out << " (" << trailing << " last)\n";
    return out.str();
}

// Handles to every object and component of the current regions.
struct Handles {
    // References are held instead of raw pointers, so they can be asked after a relayout whether
    // they still answer, without touching an object that is gone.
    std::vector<engine::Ref<engine::Object>> objects;
    std::vector<engine::Ref<CursorCollider>> areas;
    std::vector<engine::Ref<BoxCollider2D>> boxes;

    // Must run before the layout that replaces the regions. Areas may be missing, but boxes are
    // dereferenced unchecked, so those listed must be alive at this point.
    explicit Handles(const TazzleText& text) {
        for (const auto& region : text.textColliders) {
            if (CursorCollider* area = region->cursorCollider.Get()) {
                areas.emplace_back(area);
                objects.emplace_back(&area->GetObject());
                for (const auto& box : area->Colliders) {
                    boxes.push_back(box);
                    objects.emplace_back(&box->GetObject());
                }
            }
        }
    }
    // A region with one box contributes four handles: the area, the box and the object of each.
    // The test needs a total of 0, so a single survivor fails it.
    int Answering() const {
        int count = 0;
        for (const auto& o : objects) {
            count += o ? 1 : 0;
        }
        for (const auto& a : areas) {
            count += a ? 1 : 0;
        }
        for (const auto& b : boxes) {
            count += b ? 1 : 0;
        }
        return count;
    }
};

// One history of layouts and the text that ends it. Either function may be empty and is then not
// called. A setup must suit a text without regions, because the fresh text gets it before its
// first layout; a meddle can rely on the regions of the last earlier text.
struct ReuseCase {
    const char* label;
    std::vector<std::string> earlier; // laid out in turn before the last text
    std::string last;
    // Done to both texts before the last layout (a place for the text object).
    std::function<void(TazzleText&)> setup;
    // Done only to the text laid out before, to its old regions (what other code may do to them).
    std::function<void(TazzleText&)> meddle;
};

// The suite is instantiated without a name generator, so gtest numbers the cases, and this label
// is what tells a reader which one failed.
void PrintTo(const ReuseCase& c, std::ostream* out) {
    *out << c.label;
}

// Throws on an index past the last region. The region must also have a living area, which is not
// checked here.
CursorCollider& AreaOf(TazzleText& text, std::size_t index) {
    return *text.textColliders.at(index)->cursorCollider;
}

// Three closed regions on three lines, so each has a box. "gW" brings in the glyph with an offset
// and the wide one, which makes its letters differ in extent from those of the other two.
const std::string kThree = "<click=0>ab</click>\n<click=1>cd</click>\n<click=2>gW</click>";

// The entries copy kThree during static initialisation, so kThree has to stay defined above this
// array in the same file.
const ReuseCase kCases[] = {
    {"the same regions again", {kThree}, kThree, {}, {}},
    {"fewer regions", {kThree}, "<click=0>ab</click>", {}, {}},
    {"more regions", {"<click=0>ab</click>"}, kThree + "\n<click=3>x</click>", {}, {}},
    {"no regions left", {kThree}, "plain text", {}, {}},
    {"regions after none", {"plain", "more plain"}, kThree, {}, {}},
    {"renamed, reordered and doubled names",
     {"<click=a>x</click><click=b>y</click><click=c>z</click>"},
     "<click=c>z</click> <click=new>q</click> <click=a>xx</click><click=a>w</click>",
     {},
     {}},
    {"a region left open keeps no box",
     {"<click=a>x</click><click=b>y</click>"},
     "<click=a>x</click><click=b>y",
     {},
     {}},
    {"a region that had no box gets one", {"<click=a>x"}, "<click=a>x</click>", {}, {}},
    {"regions by name",
     {"<click=v_0,dict>x</click><click=1>y</click>"},
     "<click=1>y</click><click=v_0,dict>xy</click>",
     {},
     {}},
    {"several layouts before", {kThree, "<click=1>q</click>", "", kThree + kThree}, kThree, {}, {}},
    {"the text moved, turned and scaled",
     {kThree},
     kThree,
     [](TazzleText& text) {
         // Runs after the earlier layouts, so the old regions were made on an unmoved text. The
         // quarter turn together with unequal scales would expose exchanged axes or a transform
         // applied twice.
         text.GetObject().SetPosition({30, -12, 0});
         text.GetObject().SetLocalRotation(90);
         text.GetObject().SetLocalScale({2, 3, 1});
     },
     {}},
    {"wired, switched and pointed areas",
     {kThree},
     kThree,
     {},
     [](TazzleText& text) {
         // Every change made in this loop is one that Describe prints. The handlers do nothing,
         // but a non-empty function is enough to count as wired. front() needs a box, which all
         // regions of kThree have.
         for (std::size_t i = 0; i < text.textColliders.size(); ++i) {
             CursorCollider& area = AreaOf(text, i);
             area.OnMouseEnter = [](engine::Object&) {
             };
             area.OnMouseClick = [](engine::Object&) {
             };
             area.TriggerOnHold = true;
             area.ActiveRegion = area.Colliders.front();
             area.SetInputEnabled(false);
         }
     }},
    {"boxes switched off, areas and boxes moved and renamed",
     {kThree},
     kThree,
     {},
     [](TazzleText& text) {
         AreaOf(text, 0).SetActive(false);
         // Names, positions and scales set by other code must not survive: a reused object has to
         // come out of the relayout with the values a new one would have.
         AreaOf(text, 1).GetObject().SetName("renamed");
         AreaOf(text, 1).GetObject().SetLocalPosition({5, 5, 5});
         AreaOf(text, 2).Colliders.front()->GetObject().SetLocalScale({4, 4, 4});
         AreaOf(text, 2).Colliders.front()->GetObject().SetName("box");
     }},
    {"areas changed past reuse",
     {kThree + "\n<click=3>x</click>\n<click=4>y</click>"},
     kThree + "\n<click=3>x</click>\n<click=4>y</click>",
     {},
     [](TazzleText& text) {
         // Five regions, each changed in a different way: an inactive object, an extra component,
         // another parent, a disabled area and a pending destruction. The names stay the same, so
         // a relayout matching by name alone would take these objects over as they are.
         AreaOf(text, 0).GetObject().SetActive(false);
         AreaOf(text, 1).GetObject().AddComponent<BoxCollider2D>();
         // The object no longer hangs under the text, so a cleanup that walks the text's children
         // would miss it. The handle taken through the region still finds it and must read as gone
         // afterwards.
         AreaOf(text, 2).GetObject().SetParent(nullptr);
         AreaOf(text, 3).SetEnabled(false);
         // No frame is stepped before the relayout, so the destruction is still pending when the
         // new regions are laid out.
         text.GetScene().Destroy(&AreaOf(text, 4).GetObject()); // at the end of the frame
     }},
};

class TextRegionReuseTest : public ::testing::TestWithParam<ReuseCase> {};

TEST_P(TextRegionReuseTest, ARelayoutLeavesWhatAFirstLayoutDoes) {
    const ReuseCase& c = GetParam();
    std::string relaidShot;
    {
        // The block ends the relaid scene before the fresh one is made, as both descriptions read
        // the one InputManager::Instance(). The description string is all that is carried over.
        TextScene scene;
        for (const std::string& text : c.earlier) {
            scene.text->SetText(text);
        }
        if (c.meddle) {
            c.meddle(*scene.text);
        }
        if (c.setup) {
            c.setup(*scene.text);
        }
        // Taken after meddle and setup but before the last SetText, so the handles point at the
        // regions in the state in which the relayout meets them.
        const Handles before(*scene.text);
        // Has to be made directly before the layout. An object created in between would shift the
        // ids in this scene but not in the fresh one.
        const engine::Object* marker = scene.stepper.Scene().CreateObject("marker");
        scene.text->SetText(c.last);
        relaidShot = Describe(*scene.text, *marker);
        // Checked without stepping a frame: the old handles must be dead as soon as SetText
        // returns, even where the object behind them was kept.
        EXPECT_EQ(before.Answering(), 0) << "every handle from before reads as gone";
    }
    TextScene fresh;
    // The fresh text gets the setup but neither the earlier texts nor the meddling, so it gives
    // the result that the relaid one has to equal.
    if (c.setup) {
        c.setup(*fresh.text);
    }
    const engine::Object* marker = fresh.stepper.Scene().CreateObject("marker");
    fresh.text->SetText(c.last);
    EXPECT_EQ(relaidShot, Describe(*fresh.text, *marker));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRegionReuseTest, ::testing::ValuesIn(kCases));

// The pointer through the whole input path: after relayouts with fewer, more and no regions, the
// new regions answer where their letters are, a handler registered between layouts hears before
// them as it would before new ones, and nothing wired to the old regions is called again.
class TextRegionPointerTest : public uitest::InputFixture {
protected:
    TextRegionPointerTest() {
        engine::Object* object = stepper.Scene().CreateObject("Text");
        object->SetLocalPosition({100, 100, 0});
        text = object->AddComponent<TazzleText>();
        text->spriteSheet = texttest::MakeFont();
        text->textLeading = 10;
    }

    // Lays the text out and wires every region to note what it hears, under the given tag.
    void LayOut(const std::string& value, const std::string& tag) {
        // Wiring comes after SetText, since a layout leaves its areas without handlers. The tag is
        // captured by value because the handlers run long after this call has returned, and it
        // tells which layout an event was heard by.
        text->SetText(value);
        for (const auto& region : text->textColliders) {
            CursorCollider& area = *region->cursorCollider;
            area.OnMouseEnter = [this, tag](engine::Object& o) {
                heard.push_back(tag + " enter " + o.Name());
            };
            area.OnMouseExit = [this, tag](engine::Object& o) {
                heard.push_back(tag + " exit " + o.Name());
            };
            area.OnMouseClick = [this, tag](engine::Object& o) {
                heard.push_back(tag + " click " + o.Name());
            };
        }
    }
    // Reads the current layout, so a point that is needed later must be taken before a relayout
    // removes the region.
    engine::Vector2 CentreOf(std::size_t index) const {
        const engine::Vector3 centre = text->textColliders.at(index)->cursorCollider->Center();
        return {centre.x, centre.y};
    }
    void MoveTo(engine::Vector2 at) {
        Frame([at](engine::InputCollector& p) { p.MoveMouse(at); });
    }
    // Hands over the notes and leaves the list empty, so each check sees what was heard since the
    // previous one.
    std::vector<std::string> Heard() {
        std::vector<std::string> taken;
        taken.swap(heard);
        return taken;
    }

    TazzleText* text = nullptr;
    std::vector<std::string> heard;
};

TEST_F(TextRegionPointerTest, TheNewRegionsAloneAnswerThePointer) {
    Frame();
    LayOut("<click=a>ab</click>\n<click=b>cd</click>\n<click=c>ef</click>", "first");
    const engine::Vector2 second = CentreOf(1);
    // Kept as a plain point: the second layout has no third region, but the pointer is still sent
    // to this place to show that nothing answers there.
    const engine::Vector2 third = CentreOf(2);
    MoveTo(second);
    EXPECT_EQ(Heard(), std::vector<std::string>{"first enter b"});

    // Fewer regions, one named anew; a handler registered between the layouts.
    std::vector<std::string> order;
    AddRecorder("Later")->onInput = [&](const game::InputEvent&) {
        order.push_back("later");
    };
    // The pointer rests on the old b during this relayout. The following move away must stay
    // silent: no "first exit b" from the old handlers, and no exit from the new b, which was never
    // entered.
    LayOut("<click=x>ab</click>\n<click=b>cd</click>", "second");
    ASSERT_EQ(text->textColliders.size(), 2u);
    // LayOut does not wire OnMouseOver, so adding it here replaces none of the noting handlers.
    text->textColliders[1]->cursorCollider->OnMouseOver = [&](engine::Object&) {
        order.push_back("region");
    };
    MoveTo(third); // where no region is now
    EXPECT_TRUE(Heard().empty());
    // Drops what the recorder noted during the move to the empty place, so the order checked below
    // comes from one frame.
    order.clear();
    MoveTo(second);
    EXPECT_EQ(Heard(), std::vector<std::string>{"second enter b"});
    EXPECT_EQ(order, (std::vector<std::string>{"later", "region"}))
        << "a handler registered between the layouts hears before the regions laid out after it";

    // More regions, and then none.
    LayOut("<click=b>ab</click>\n<click=y>cd</click>\n<click=z>ef</click>", "third");
    MoveTo(third);
    EXPECT_EQ(Heard(), std::vector<std::string>{"third enter z"});
    // Press and release come in separate frames at the same point. The region was entered already,
    // so one click and no second enter is expected.
    Frame([&](engine::InputCollector& p) { p.PressButton(engine::MouseButton::Left, third); });
    Frame([&](engine::InputCollector& p) { p.ReleaseButton(engine::MouseButton::Left, third); });
    EXPECT_EQ(Heard(), std::vector<std::string>{"third click z"});
    // Removes all regions while the pointer is on z. Moving over both former places must bring no
    // event, not even an exit.
    LayOut("nothing to click", "fourth");
    EXPECT_EQ(text->GetObject().ChildCount(), 0u) << "no region object is left";
    MoveTo(second);
    MoveTo(third);
    EXPECT_TRUE(Heard().empty());
}

} // namespace
