// The end screen's result card (percentage count-up, gauge) and prize jar.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/screens/end_screen_fixture.h"

namespace endtest {
namespace {

class ResultCardTest : public EndScreenFixture {
protected:
    void SetUp() override {
        LoadLevel();
        end().gameObject().SetActive(true);
        end().finalUIHolder->SetActive(true);  // the jar's part of the screen
        RunFrames(1);
    }
    EndScreenShoot_UI& card() { return *end().endScreenShoot_UI; }
    EndPrize_UI& prize() { return *end().endPrize_UI; }
};

TEST_F(ResultCardTest, TheNeedlesAngleFromUprightSetsTheMultiplierAndTheBonus) {
    const struct {
        float worldZ;
        int multiplier;
        const char* bonus;
    } cases[] = {{7.9f, 8, "696"}, {8.0f, 4, "348"}, {22.9f, 4, "348"}, {23.0f, 2, "174"},
                 {350.0f, 4, "348"}, {-7.0f, 8, "696"}, {80.0f, 2, "174"}};
    card().SetInitialvalue(87);
    card().activateBar = true;
    card().StopAllSequences();  // hold the needle still where the case puts it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worldZ);
        card().rotaterHolder->transform().SetEulerAngles({0, 0, c.worldZ});
        card().Update();
        EXPECT_EQ(card().currentMultiplier, c.multiplier);
        EXPECT_EQ(card().bubbleMultiText->text, "x" + std::to_string(c.multiplier));
        EXPECT_EQ(card().bonusValueText->text, c.bonus);
    }
    EXPECT_NEAR(card().currentZRot, 80.0f, 1e-3f);
}

TEST_F(ResultCardTest, TheNeedleSwingsBetweenItsEndsInRotateTime) {
    // Enabled afresh, the needle starts at the left end and reaches the right one 0.8 s later.
    end().gameObject().SetActive(false);
    end().gameObject().SetActive(true);
    float lowest = 360, highest = -360;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        float z = card().rotaterHolder->transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_NEAR(lowest, -80.0f, 1.0f);
    EXPECT_NEAR(highest, 80.0f, 1.0f);
}

TEST_F(ResultCardTest, TheCountUpShowsTwoDigitsThenTheNumberThenAWordOfPraise) {
    card().SetPercentageValue(0);
    RunSeconds(1.0);
    EXPECT_EQ(card().wordText->text, "00%");
    EXPECT_FALSE(card().Holder->activeSelf());
    RunSeconds(1.05);
    EXPECT_EQ(card().wordText->text, "0%");
    EXPECT_TRUE(card().Holder->activeSelf());
    RunSeconds(0.62);
    const auto& words = card().words_Data.goodWords;
    EXPECT_NE(std::find(words.begin(), words.end(), card().wordText->text), words.end());

    card().SetPercentageValue(87);
    RunSeconds(1.0);
    EXPECT_EQ(card().wordText->text, "44%");  // half-way, to the nearest whole number
}

// The headline above the photo already says "Amazing!": the card's praise is never the same word.
TEST_F(ResultCardTest, ThePraiseIsNeverTheHeadlineWord) {
    card().words_Data.goodWords = {"Amazing!", "Lovely!"};
    card().headlineWord = "Amazing!";
    for (int i = 0; i < 12; ++i) {
        card().SetGoodWordText();
        EXPECT_EQ(card().wordText->text, "Lovely!");
    }
    card().words_Data.goodWords = {"Amazing!"};  // nothing else to say: the one word it has
    card().SetGoodWordText();
    EXPECT_EQ(card().wordText->text, "Amazing!");
}

TEST_F(ResultCardTest, ThePrizeJarFillsCountsUpAndHidesAfterItsWaits) {
    const struct {
        float from, to;
        const char* first;
        const char* last;
        bool vibrates;
        double hidesAfter;  // seconds after the fill started (0.5 s after the call)
    } cases[] = {{0.8f, 1.0f, "80", "100%", true, 1 + 1.35 + 0.425},
                 {0.0f, 0.2f, "0", "20%", false, 1 + 0.95 + 0.425}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        prize().gameObject().SetActive(true);
        uitest::Take(haptics());
        prize().SetPrizeValue(c.from, c.to);
        EXPECT_FLOAT_EQ(prize().fillImage->fillAmount, c.from);
        EXPECT_EQ(prize().percentageText->text, c.first);
        RunSeconds(0.5 + 1.02);
        EXPECT_EQ(prize().percentageText->text, c.last);
        EXPECT_NEAR(prize().fillImage->fillAmount, c.to, 1e-3f);
        RunSeconds(c.hidesAfter - 1.02 - 0.05);
        EXPECT_TRUE(prize().gameObject().activeSelf());
        RunSeconds(0.1);
        EXPECT_FALSE(prize().gameObject().activeSelf());
        EXPECT_EQ(uitest::Take(haptics()), c.vibrates ? std::vector<int>{100} : std::vector<int>{});
    }
}

}  // namespace
}  // namespace endtest
