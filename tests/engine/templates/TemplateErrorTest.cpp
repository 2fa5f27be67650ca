// Bad template files: each is refused as a whole, with an error naming the file and the JSON path.
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "tests/engine/templates/TestComponents.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// One bad file and the error it must give. The parameterised test below runs once for each entry.
struct BadTemplate {
    // Becomes part of the gtest test name, so it has to be unique in the table and may hold only
    // letters, digits and underscores.
    const char* name;
    const char* json;
    // Part of the expected message: the file, then the JSON path with list positions from 0. Byte
    // positions count from 1: in {"name": } the closing brace met in place of a value is byte 10,
    // and in the "position" entry the number -721e308 starts at byte 25.
    const char* error;
};

// Found by gtest through the type's namespace when it prints a parameter. Without it a failing
// case would be shown as the raw bytes of three pointers.
std::ostream& operator<<(std::ostream& out, const BadTemplate& b) {
    return out << b.name;
}

// A "component" position counts all components of the object, not just those of the wanted type:
// with TestPlain at 0 and TestWidget at 1, position 0 is refused for a TestWidget field. Position
// 1 is refused on an object with a single component. -721e308 is out of range although 308 is an
// allowed exponent, because a double ends near 1.8e308.
const BadTemplate badTemplates[] = {
    {"UnknownType", R"({"name":"A","components":[{"type":"Nope"}]})",
     "Menus/Bad.json: /components/0/type: unknown component type \"Nope\""},
    {"UnknownField", R"({"name":"A","components":[{"type":"TestWidget","sped":1}]})",
     "Menus/Bad.json: /components/0/sped: component type TestWidget has no field \"sped\""},
    {"TextForANumber", R"({"name":"A","components":[{"type":"TestWidget","speed":"fast"}]})",
     "Menus/Bad.json: /components/0/speed: expected a number"},
    {"FractionForAWholeNumber",
     R"({"name":"A","children":[{"name":"B","children":[{"name":"C","components":[{"type":"TestWidget","count":1.5}]}]}]})",
     "Menus/Bad.json: /children/0/children/0/components/0/count: expected a whole number"},
    {"ShortVector", R"({"name":"A","components":[{"type":"TestWidget","size":[1]}]})",
     "Menus/Bad.json: /components/0/size: expected a list of 2 numbers"},
    {"BadListElement", R"({"name":"A","components":[{"type":"TestWidget","numbers":[1,"x"]}]})",
     "Menus/Bad.json: /components/0/numbers/1: expected a whole number"},
    {"BadColour", R"({"name":"A","components":[{"type":"TestWidget","tint":"red"}]})",
     "Menus/Bad.json: /components/0/tint: expected a colour"},
    {"BadEnabled", R"({"name":"A","components":[{"type":"TestWidget","enabled":"yes"}]})",
     "Menus/Bad.json: /components/0/enabled: expected true or false"},
    {"ReferenceToNowhere",
     R"({"name":"A","components":[{"type":"TestWidget","target":"Body/Nowhere"}],"children":[{"name":"Body"}]})",
     "Menus/Bad.json: /components/0/target: reference \"Body/Nowhere\" names no object of this file"},
    {"ReferenceToTheWrongComponent",
     R"({"name":"A","components":[{"type":"TestWidget","partner":"Plain"}],"children":[{"name":"Plain","components":[{"type":"TestPlain"}]}]})",
     "Menus/Bad.json: /components/0/partner: reference \"Plain\": that object has no TestWidget component"},
    {"ComponentPositionPastTheObjectsComponents",
     R"({"name":"A","components":[{"type":"TestWidget","partner":{"object":"B","component":1}}],"children":[{"name":"B","components":[{"type":"TestWidget"}]}]})",
     "Menus/Bad.json: /components/0/partner: reference \"B\": component 1 of that object is no TestWidget component"},
    {"ComponentPositionOfAnotherType",
     R"({"name":"A","components":[{"type":"TestWidget","partner":{"object":"B","component":0}}],"children":[{"name":"B","components":[{"type":"TestPlain"},{"type":"TestWidget"}]}]})",
     "Menus/Bad.json: /components/0/partner: reference \"B\": component 0 of that object is no TestWidget component"},
    {"ComponentReferenceWithoutAPosition",
     R"({"name":"A","components":[{"type":"TestWidget","partner":{"object":"B"}}],"children":[{"name":"B"}]})",
     "Menus/Bad.json: /components/0/partner: expected {\"object\": path, \"component\": position} naming a component"},
    {"ObjectReferenceByPosition",
     R"({"name":"A","components":[{"type":"TestWidget","target":{"object":"B","component":0}}],"children":[{"name":"B"}]})",
     "Menus/Bad.json: /components/0/target: expected a path to an object of this template"},
    {"BrokenReferenceInAList", R"({"name":"A","components":[{"type":"TestWidget","items":["","Gone"]}]})",
     "Menus/Bad.json: /components/0/items/1: reference \"Gone\" names no object of this file"},
    {"SceneReferenceWithoutARoot",
     R"({"objects":[{"name":"A","components":[{"type":"TestWidget","target":""}]}]})",
     "Menus/Bad.json: /objects/0/components/0/target: a reference in a scene file starts with a root "
     "object's name"},
    {"AssetPathLeavingTheRoot", R"({"name":"A","components":[{"type":"TestWidget","script":"../secret"}]})",
     "Menus/Bad.json: /components/0/script: refused resource path \"../secret\": \"..\" in resource path"},
    {"MissingAsset", R"({"name":"A","components":[{"type":"TestWidget","script":"Setup/none"}]})",
     "Menus/Bad.json: /components/0/script: no asset at \"Setup/none\""},
    {"UnknownRecordKey",
     R"({"name":"A","components":[{"type":"TestWidget","entries":[{"id":"a"},{"bogus":1}]}]})",
     "Menus/Bad.json: /components/0/entries/1/bogus: no field \"bogus\" here"},
    {"BrokenReferenceInARecord",
     R"({"name":"A","components":[{"type":"TestWidget","entries":[{"where":"X"}]}]})",
     "Menus/Bad.json: /components/0/entries/0/where: reference \"X\" names no object of this file"},
    {"ListInsteadOfNamedValues", R"({"name":"A","components":[{"type":"TestWidget","actions":["look"]}]})",
     "Menus/Bad.json: /components/0/actions: expected an object of named values"},
    {"NotJson", R"({"name": })", "Menus/Bad.json: not valid JSON at byte 10"},
    // Numbers beyond a double: the library refuses them with an exception of another kind.
    {"NumberOverflowInAVector", R"({"name":"A","position":[-721e308,-52]})",
     "Menus/Bad.json: /position/0: a number out of range at byte 25"},
    {"NumberOverflowInAField",
     R"({"name":"A","components":[{"type":"TestWidget","speed":1}],"children":[{"name":"B","scale":[1,2e999]}]})",
     "Menus/Bad.json: /children/0/scale/1: a number out of range at byte 95"},
    {"ChildNotAnObject", R"({"name":"A","children":[3]})", "Menus/Bad.json: /children/0: expected an object"},
    {"UnknownObjectKey", R"({"name":"A","colour":1})", "Menus/Bad.json: /colour: unknown key \"colour\""},
    {"ComponentWithoutType", R"({"name":"A","components":[{"speed":1}]})",
     "Menus/Bad.json: /components/0: component without a \"type\" name"},
    {"EmptyName", R"({"name":"","children":[]})", "Menus/Bad.json: /: object without a name"},
};

// Holds no state of its own; content, scene and log are made anew in the test body, so no entry
// sees what another one loaded.
class TemplateErrorTest : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(TemplateErrorTest, RefusedWithFileAndJsonPathAndNothingBuilt) {
    // Has to come before the load: with TestWidget unregistered, its entries would fail for an
    // unknown type instead of for their own reason.
    test::RegisterTestComponents();
    test::TempContent content;
    // Gives the Setup folder one asset, so the entry asking for "Setup/none" misses a name and not
    // the whole folder.
    content.Write("Setup/var.txt", "");
    content.Write("Menus/Bad.json", GetParam().json);
    test::FrameStepper stepper;
    test::LogCapture log;

    auto tried = content.Resources().TryLoad<engine::Template>("Menus/Bad");
    ASSERT_FALSE(tried);
    EXPECT_THAT(tried.Error(), ::testing::HasSubstr(GetParam().error));
    EXPECT_EQ(content.Resources().Load<engine::Template>("Menus/Bad"), nullptr);
    EXPECT_EQ(content.Resources().Load<engine::Template>("Menus/Bad"), nullptr);
    // Three attempts at the same file, one TryLoad and two Loads, may log the error only once
    // between them. Printing log.All() on failure shows what was logged instead.
    EXPECT_EQ(log.Count(GetParam().error), 1) << log.All();
    EXPECT_TRUE(stepper.Scene().Roots().empty());
}

// Names the cases after their entries, so one of them ends in /EmptyName. With gtest's default
// they would be numbered, and an entry added in the middle would shift the numbers after it.
INSTANTIATE_TEST_SUITE_P(BadFiles, TemplateErrorTest, ::testing::ValuesIn(badTemplates),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share the fixture's name because the parameterised cases are registered as
// BadFiles/TemplateErrorTest, which is a different suite.
TEST(TemplateErrorTest, ABrokenSceneFileLeavesTheCurrentSceneAsItWas) {
    test::RegisterTestComponents();
    test::TempContent content;
    content.Write("Scenes/Broken.json", R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})");
    test::FrameStepper stepper;
    auto* kept = stepper.Scene().CreateObject("Existing");
    // LoadScene gets a bare name and reads Scenes/Broken.json. The file has to be checked before
    // the scene is changed; otherwise "Existing" would be gone by the time the unknown type is
    // found.
    auto status = stepper.Scene().LoadScene("Broken");
    ASSERT_FALSE(status);
    EXPECT_THAT(status.Error(), ::testing::HasSubstr("Scenes/Broken.json: /objects/0/components/0/type"));
    // One root means both that "Existing" is still there and that "X" from the broken file was not
    // added.
    ASSERT_EQ(stepper.Scene().Roots().size(), 1u);
    EXPECT_EQ(stepper.Scene().Roots()[0], kept);
    EXPECT_FALSE(kept->IsDestroyed());

    auto missing = stepper.Scene().LoadScene("Nowhere");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.Error(), ::testing::HasSubstr("Scenes/Nowhere"));
}

} // namespace
