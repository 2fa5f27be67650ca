// The glyph puzzle's own rules: where the glyphs and the target sit, targets of distinct glyphs,
// judging at the last glyph whatever the order, and glyphs locked by lockCorrect.
#include "tests/flow/GamesFixture.h"

#include "src/state/Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using game::GlyphWidget;

class GlyphWidgetTest : public commandtest::GamesFixture {
protected:
    // The glyph tag's setup with every outcome bound to the test file's nodes, and `fields` after them.
    static std::string SetupTag(const std::string& fields) {
        return "<glyph setup path=Games startNode=Start successNode=Won correctNode=Right "
               "incorrectNode=Wrong "
               "timeFailNode=Late " +
               fields + ">";
    }
    GlyphWidget* Make(int glyphs) {
        Run(SetupTag("numGlyphs=" + std::to_string(glyphs)));
        GlyphWidget* widget = director->gw();
        stepper.StepSeconds(1.5);
        return widget;
    }
    static void Toggle(GlyphWidget& widget, int number) {
        widget.SetSelected(
            widget.setMenuItemFromGlpyh.at(widget.glyphs[static_cast<std::size_t>(number)].Get()));
        widget.TriggerSelected();
    }
};

TEST_F(GlyphWidgetTest, GlyphsSitInTwoRowsAndTheTargetBesideThem) {
    struct Case {
        int glyphs;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{10, {2, 22, 42, 62, 82}}, Case{6, {22, 42, 62}}}) {
        GlyphWidget* widget = Make(c.glyphs);
        ASSERT_NE(widget, nullptr);
        ASSERT_EQ(widget->glyphChoices.size(), static_cast<std::size_t>(c.glyphs));
        const std::size_t perRow = c.xs.size();
        for (std::size_t i = 0; i < widget->glyphChoices.size(); ++i) {
            const engine::Vector3 at = widget->glyphChoices[i]->GetObject().LocalPosition();
            EXPECT_EQ(at.x, c.xs[i % perRow]) << c.glyphs << " glyph " << i;
            EXPECT_EQ(at.y, i < perRow ? 23 : 3) << c.glyphs << " glyph " << i;
            EXPECT_TRUE(widget->glyphChoices[i]->GetObject().ActiveSelf());
        }
        Run("<glyph continue>");
        ASSERT_EQ(widget->glyphTargets.size(), 4u);
        for (const auto& target : widget->glyphTargets) {
            const engine::Vector3 at = target->GetObject().LocalPosition();
            EXPECT_EQ(at.x, 125);
            EXPECT_EQ(at.y, 15);
            EXPECT_EQ(at.z, -5);
        }
        Run("<glyph end>");
        EXPECT_EQ(director->gw(), nullptr);
    }
}

TEST_F(GlyphWidgetTest, TargetsNeverRepeatAGlyphAndAnyOrderJudgesTheSame) {
    GlyphWidget* widget = Make(10);
    ASSERT_NE(widget, nullptr);
    widget->totalSuccesses = 100;
    for (int attempt = 0; attempt < 6; ++attempt) {
        log.lines.clear();
        Run("<glyph continue>");
        const std::vector<int> pattern = widget->pattern;
        EXPECT_EQ(std::set<int>(pattern.begin(), pattern.end()).size(), 4u);
        // The log names the symbol's glyphs, for a scripted run to answer.
        EXPECT_TRUE(log.Contains("--- glyph: a new symbol, " + std::to_string(100 - attempt) + " to go"));
        EXPECT_EQ(log.Count("--- glyph: the symbol holds glyph "), 4);
        for (int number : pattern) {
            EXPECT_TRUE(log.Contains("--- glyph: the symbol holds glyph " + std::to_string(number)));
        }
        // Backwards on even attempts, forwards on odd ones: right either way.
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            Toggle(*widget, pattern[attempt % 2 == 0 ? pattern.size() - 1 - k : k]);
        }
        stepper.StepSeconds(0.5);
        EXPECT_EQ(widget->numSuccesses, attempt + 1);
    }
    EXPECT_EQ(Requests("Right"), 6);
}

TEST_F(GlyphWidgetTest, LockedGlyphsStayOnIntoTheNextAttempt) {
    GlyphWidget* widget = Make(6);
    ASSERT_NE(widget, nullptr);
    widget->lockCorrect = true;
    Run("<glyph continue>");
    std::vector<int> pattern = widget->pattern;
    std::vector<int> others;
    for (int number = 0; number < 6; ++number) {
        if (std::find(pattern.begin(), pattern.end(), number) == pattern.end()) {
            others.push_back(number);
        }
    }
    // Two right and two wrong: the right ones are locked on.
    Toggle(*widget, pattern[0]);
    Toggle(*widget, pattern[1]);
    Toggle(*widget, others[0]);
    Toggle(*widget, others[1]);
    stepper.StepSeconds(0.5);
    EXPECT_EQ(Requests("Wrong"), 1);
    EXPECT_EQ(widget->numGlyphsSelected, 2);
    Run("<glyph continue>");
    for (int number : {pattern[0], pattern[1]}) {
        EXPECT_TRUE(widget->glyphs[static_cast<std::size_t>(number)]->isActive);
        // A toggle cannot switch a locked glyph off, and the count stays.
        Toggle(*widget, number);
        EXPECT_TRUE(widget->glyphs[static_cast<std::size_t>(number)]->isActive);
    }
    EXPECT_EQ(widget->numGlyphsSelected, 2);
}

// Two setups in one node: the second replaces the glyphs of the first while the first's reveal is
// still running (it used to walk a list the second had reallocated), and the start fires once.
TEST_F(GlyphWidgetTest, ASecondSetupReplacesTheGlyphsOfTheFirst) {
    Run(SetupTag("numGlyphs=6") + SetupTag("numGlyphs=4"));
    GlyphWidget* widget = director->gw();
    ASSERT_NE(widget, nullptr);
    stepper.StepSeconds(1.5);
    EXPECT_EQ(widget->glyphChoices.size(), 4u);
    EXPECT_EQ(widget->glyphs.size(), 4u);
    EXPECT_EQ(widget->menuItems.size(), 4u);
    for (const auto& choice : widget->glyphChoices) {
        ASSERT_NE(choice.Get(), nullptr);
        EXPECT_TRUE(choice->GetObject().ActiveSelf());
    }
    EXPECT_EQ(Requests("Start"), 1);
    Run("<glyph continue>");
    EXPECT_EQ(widget->glyphTargets.size(), 4u);
}

// Counts the tag gives are kept to what the screen shows, with a log line naming the key.
TEST_F(GlyphWidgetTest, CountsInTheTagAreBoundedByTheScreen) {
    struct Case {
        const char* fields;
        int glyphs, successes, time;
        const char* logged;
    };
    const Case cases[] = {
        {"numGlyphs=2147483647", GlyphWidget::MAX_GLYPHS, 3, 5, "numGlyphs=2147483647 is outside 0 to 10"},
        {"numGlyphs=-4", 0, 3, 5, "numGlyphs=-4 is outside"},
        {"numSuccesses=2147483647", 10, GlyphWidget::MAX_SUCCESSES, 5, "numSuccesses=2147483647"},
        {"numSuccesses=-2147483648", 10, 0, 5, "numSuccesses=-2147483648"},
        {"totalTime=100000", 10, 3, GlyphWidget::MAX_TIME, "totalTime=100000"},
        {"numGlyphs=8 numSuccesses=2 totalTime=30", 8, 2, 30, nullptr},
    };
    for (const Case& c : cases) {
        log.Clear();
        Run(SetupTag(c.fields));
        GlyphWidget* widget = director->gw();
        ASSERT_NE(widget, nullptr) << c.fields;
        EXPECT_EQ(widget->numGlyphs, c.glyphs) << c.fields;
        EXPECT_EQ(widget->glyphChoices.size(), static_cast<std::size_t>(c.glyphs)) << c.fields;
        EXPECT_EQ(widget->totalSuccesses, c.successes) << c.fields;
        EXPECT_EQ(widget->totalTime, c.time) << c.fields;
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.fields << "\n" << log.All();
        }
        Run("<glyph end>");
        stepper.Scene().Destroy(&widget->GetObject());
        stepper.Step();
    }
}

// A lock whose code the story tells: the tag's symbols are shown in turn, a wrong attempt shows the
// same symbol again, each symbol is judged at its own number of glyphs, and the last one wins.
TEST_F(GlyphWidgetTest, FixedSymbolsAreShownInTurnUntilEachIsRight) {
    Run(SetupTag("numSuccesses=4 symbols=0+5,0+5,0+1+3+7,3"));
    GlyphWidget* widget = director->gw();
    ASSERT_NE(widget, nullptr);
    stepper.StepSeconds(1.5);
    struct Attempt {
        std::vector<int> shown;
        std::vector<int> tapped;
        const char* outcome;
    };
    const Attempt attempts[] = {
        {{0, 5}, {0, 5}, "Right"}, {{0, 5}, {5, 1}, "Wrong"},
        {{0, 5}, {5, 0}, "Right"}, {{0, 1, 3, 7}, {7, 3, 1, 0}, "Right"},
        {{3}, {2}, "Wrong"},       {{3}, {3}, "Won"},
    };
    int right = 0, wrong = 0;
    for (const Attempt& attempt : attempts) {
        log.Clear();
        Run("<glyph continue>");
        EXPECT_EQ(widget->pattern, attempt.shown) << attempt.outcome;
        EXPECT_EQ(widget->patternLength, static_cast<int>(attempt.shown.size()));
        EXPECT_EQ(widget->glyphTargets.size(), attempt.shown.size());
        EXPECT_EQ(log.Count("--- glyph: the symbol holds glyph "), static_cast<int>(attempt.shown.size()));
        for (std::size_t k = 0; k + 1 < attempt.tapped.size(); ++k) {
            Toggle(*widget, attempt.tapped[k]);
            EXPECT_TRUE(widget->takeInput) << "judged before its last glyph";
        }
        Toggle(*widget, attempt.tapped.back());
        EXPECT_FALSE(widget->takeInput);
        stepper.StepSeconds(0.5);
        right += std::string(attempt.outcome) == "Right";
        wrong += std::string(attempt.outcome) == "Wrong";
        EXPECT_EQ(Requests("Right"), right) << attempt.outcome;
        EXPECT_EQ(Requests("Wrong"), wrong) << attempt.outcome;
    }
    EXPECT_EQ(Requests("Won"), 1);
    EXPECT_EQ(game::Memory::Get("$glyphSuccessesRemaining", "").Text(), "0");
}

// A list that cannot be read is refused whole, named in the log, and the symbols are drawn by chance
// at the widget's own length; a later setup without symbols draws them by chance again.
TEST_F(GlyphWidgetTest, BadSymbolListsAreRefusedAndSymbolsDrawnByChance) {
    struct Case {
        const char* fields;
        const char* logged;
    };
    const Case cases[] = {
        {"symbols=0+5,,3", "an empty symbol"},
        {"symbols=0+x", "\"0+x\" is not glyph numbers joined by +"},
        {"symbols=0+", "is not glyph numbers"},
        {"symbols=-1", "names glyph -1 of 10"},
        {"numGlyphs=6 symbols=0+6", "\"0+6\" names glyph 6 of 6"},
        {"symbols=3+3", "names glyph 3 twice"},
        {"symbols=3 symbols=0+1", nullptr},
        {"", nullptr},
    };
    Run(SetupTag("symbols=3"));
    for (const Case& c : cases) {
        log.Clear();
        Run(SetupTag(c.fields));
        GlyphWidget* widget = director->gw();
        ASSERT_NE(widget, nullptr) << c.fields;
        stepper.StepSeconds(1.5);
        Run("<glyph continue>");
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.fields << "\n" << log.All();
            EXPECT_TRUE(log.Contains("the symbols are drawn by chance")) << c.fields;
        }
        if (std::string(c.fields).starts_with("symbols=3 ")) {
            // A key written twice keeps its first value.
            EXPECT_EQ(widget->pattern, std::vector<int>{3});
        } else {
            EXPECT_TRUE(widget->symbols.empty()) << c.fields;
            EXPECT_EQ(widget->patternLength, 4) << c.fields;
            EXPECT_EQ(widget->pattern.size(), 4u) << c.fields;
        }
        Run("<glyph end>");
        stepper.Scene().Destroy(&widget->GetObject());
        stepper.Step();
    }
}

} // namespace
