// Page fitting: a wrapped page longer than the dialogue box is split where its lines overflow.
#include "src/dialogue/DialogPageFit.h"
#include "src/dialogue/DialogWordWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::DialogPageFit;

struct FitCase {
    std::string name;
    std::string wrapped;
    std::string expected;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class PageFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(PageFitCases, SplitsOnlyPagesLongerThanTheBox) {
    EXPECT_EQ(DialogPageFit::Fit(GetParam().wrapped, 3), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageFitCases,
    ::testing::Values(
        FitCase{"ThreeLinesFit", "one\ntwo\nthree<add hold>", "one\ntwo\nthree<add hold>"},
        FitCase{"TheFourthLineOpensAHeldPage", "one\ntwo\nthree\nfour<add hold>",
                "one\ntwo\nthree<setText hold>four<add hold>"},
        FitCase{"SevenLinesMakeThreePages", "1\n2\n3\n4\n5\n6\n7",
                "1\n2\n3<setText hold>4\n5\n6<setText hold>7"},
        // The wrap puts a page's "<setText" on a line of its own: that line feed closes the page
        // before it, and the count starts again on the new page.
        FitCase{"EachPageCountsItsOwnLines", "a\nb\nc\n<setText hold>d\ne\nf\ng",
                "a\nb\nc\n<setText hold>d\ne\nf<setText hold>g"},
        FitCase{"AKeyboardStartsAPage", "a\nb\nc<keyboard>\nd", "a\nb\nc<keyboard>\nd"},
        // A trailing line feed with only tags after it prints nothing: no empty page.
        FitCase{"NoEmptyPageAtTheEnd", "a\nb\nc\n<profileBox hide><add hold><endDialog>",
                "a\nb\nc\n<profileBox hide><add hold><endDialog>"},
        FitCase{"LineFeedsInTagsDoNotCount", "a<talk\nclips=Vyn>\nb\nc</talk>",
                "a<talk\nclips=Vyn>\nb\nc</talk>"},
        FitCase{"TheChoicesStayAsTheyAre", "a\nb\nc<end>\n<menu>\n[[x|X]]\n[[y|Y]]\n</menu>",
                "a\nb\nc<end>\n<menu>\n[[x|X]]\n[[y|Y]]\n</menu>"},
        // A cutscene's page turns over by itself: its overflow does too, after the same delay.
        FitCase{"ATimedPageSplitsIntoTimedPages", "a\nb\nc\nd<add delay=6><setText>e<add delay=6><endDialog>",
                "a\nb\nc<add delay=6><setText>d<add delay=6><setText>e<add delay=6><endDialog>"},
        FitCase{"ACutscenesLastPageEndsTimedToo", "a\nb\nc\nd<add delay=6><stopMusic><endDialog>",
                "a\nb\nc<add delay=6><setText>d<add delay=6><stopMusic><endDialog>"},
        FitCase{"TextAfterADelayIsNoTimedEnd", "a\nb\nc\nd<add delay=2>e<add hold>",
                "a\nb\nc<setText hold>d<add delay=2>e<add hold>"},
        FitCase{"UnicodeLinesCountTheSame", "夕やけの\nわたしの\n部屋：\n時計。",
                "夕やけの\nわたしの\n部屋：<setText hold>時計。"}));

TEST(PageFitTest, AZeroLineBoxLeavesTheTextAlone) {
    EXPECT_EQ(DialogPageFit::Fit("a\nb\nc\nd", 0), "a\nb\nc\nd");
}

// The wrap and the fit together, as the dialogue box gets a long narrated page: it types as pages of
// at most three lines, the first of them full.
TEST(PageFitTest, AWrappedLongPageTypesInPagesOfTheBoxsLines) {
    const auto width = [](char32_t) {
        return 5;
    };
    const std::string source =
        "On the shelf the radio clicks on by itself. Through the static, a woman's voice: \"Seven. Seven. "
        "Three. One.\"<add hold>";
    const std::string wrapped = game::DialogWordWrap::Wrap(source, 150, 1, width);
    ASSERT_GE(std::count(wrapped.begin(), wrapped.end(), '\n'), 3) << wrapped;
    const std::string fitted = DialogPageFit::Fit(wrapped, 3);
    std::vector<int> pageLines = {1};
    for (std::size_t at = 0; at < fitted.size(); ++at) {
        if (fitted.compare(at, 14, "<setText hold>") == 0) {
            pageLines.push_back(1);
        } else if (fitted[at] == '\n') {
            ++pageLines.back();
        }
    }
    ASSERT_GE(pageLines.size(), 2u) << fitted;
    EXPECT_EQ(pageLines.front(), 3) << fitted;
    for (int lines : pageLines) {
        EXPECT_LE(lines, 3) << fitted;
    }
}

} // namespace
