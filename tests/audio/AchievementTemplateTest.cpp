// Achievements authored in templates: the condition field and its refusals.
#include "src/audio/Achievement.h"

#include "engine/templates/Template.h"
#include "tests/support/GameServices.h"
#include "tests/support/TempContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// The condition is pasted in as raw JSON, so a caller can pass an object or, for a refusal, a bare
// string. The achievement is the first component, hence the index 0 in the paths of the errors.
std::string WithCondition(const std::string& condition) {
    return R"({"name":"Achievements","components":[{"type":"Achievement","GooglePlayID":"id","counterMax":4,)"
           R"("updateStats":true,"condition":)" +
           condition + "}]}";
}

// The static's initializer runs on the first call only. Both tests call this, so either can run
// alone or first without registering the type twice.
void RegisterOnce() {
    static const bool registered = [] {
        game::Achievement::Register();
        return true;
    }();
    (void)registered;
}

TEST(AchievementTemplateTest, AConditionReadsByNameOrNumber) {
    RegisterOnce();
    using Eval = game::SetOnConditional::ConditionalItem::Evaluator;
    // The left side is JSON text: "GTE" keeps its quotes and is read as a name, while the bare 2
    // is read as a number and gives LT.
    const std::pair<const char*, Eval> rows[] = {
        {R"("GTE")", Eval::GTE}, {"2", Eval::LT}, {R"("NEQ")", Eval::NEQ}};
    for (const auto& [eval, expected] : rows) {
        // Made anew for each row, as the rows all write the same file name.
        test::TempContent content;
        content.Write("Menus/Ach.json", WithCondition(R"({"variable":"$ach_x","eval":)" + std::string(eval) +
                                                      R"(,"value":"3"})"));
        testsupport::ServiceFrames stepper;
        auto loaded = content.Resources().TryLoad<engine::Template>("Menus/Ach");
        ASSERT_TRUE(loaded) << loaded.Error();
        engine::Object* object = stepper.Scene().Instantiate(*loaded.Value());
        auto* achievement = object->GetComponent<game::Achievement>();
        ASSERT_NE(achievement, nullptr);
        EXPECT_EQ(achievement->condition.variable, "$ach_x");
        EXPECT_EQ(achievement->condition.eval, expected) << eval;
        EXPECT_EQ(achievement->condition.value, "3");
        EXPECT_EQ(achievement->counterMax, 4);
        EXPECT_TRUE(achievement->updateStats);
    }
}

TEST(AchievementTemplateTest, BadConditionsAreRefusedWithTheJsonPath) {
    RegisterOnce();
    // A number outside the evaluators fails like an unknown name, a numeric value is not turned
    // into text, and an extra field is an error, so a misspelt one does not pass unnoticed.
    const std::pair<const char*, const char*> rows[] = {
        {R"("GTE")", "expected a condition"},
        {R"({"variable":"$a","eval":"MORE","value":"1"})", "eval: expected EQ, NEQ"},
        {R"({"variable":"$a","eval":9,"value":"1"})", "eval: expected EQ, NEQ"},
        {R"({"variable":"$a","eval":"EQ","value":1})", "value: expected a text"},
        {R"({"eval":"EQ","value":"1"})", "a condition needs a variable"},
        {R"({"variable":"$a","eval":"EQ","value":"1","extra":2})", "unknown condition field extra"},
    };
    for (const auto& [condition, error] : rows) {
        test::TempContent content;
        content.Write("Menus/Ach.json", WithCondition(condition));
        auto loaded = content.Resources().TryLoad<engine::Template>("Menus/Ach");
        ASSERT_FALSE(loaded) << condition;
        // Two checks on one message: first where the fault lies (file and JSON path), then the
        // reason.
        EXPECT_THAT(loaded.Error(), ::testing::HasSubstr("Menus/Ach.json: /components/0/condition"));
        EXPECT_THAT(loaded.Error(), ::testing::HasSubstr(error));
    }
}

} // namespace
