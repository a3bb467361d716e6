// The level manager while a level is played: step transitions through the step contract, the
// button routing by step and scenario, the cut pieces, the completion sequence and the scoring.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameTags.h"
#include "core/PlayerPrefs.h"
#include "platform/core/random.h"
#include "tests/core/level_fixture.h"

namespace leveltest {
namespace {

class LevelFlowTest : public LevelFixture {
protected:
    // The scenario is chosen through the stored settings and not set on the manager, so the
    // settings must be written before Load builds the scene. A test that loads a second scenario
    // calls FreshEngine first.
    void LoadScenario(LevelRequermentType scenario) {
        PlayerPrefs::SetInt("levelSaveId", 5);
        PlayerPrefs::SetInt("lastScinarioSaveID", int(scenario));
        PlayerPrefs::Save();
        Load();
        RunSeconds(2.0);  // the customer is at the counter
    }
    // Forgets step calls and vibrations only. Colours, cut piece counts, interface records and
    // running effects keep what they gathered before.
    void ClearCalls() {
        for (int i = 0; i < 5; ++i) step(i).calls.clear();
        ClearVibrations();
    }
    // Plays the level up to the fourth step.
    void PlayToFourthStep() {
        // Starting enters the choosing step, and the three presses move on to cutting, polishing
        // and the holder stage. The steps' calls are not cleared, so the fourth step already holds
        // one "start" when this returns.
        level().StartLevelPlaying();
        level().OnNextButtonPressed();
        level().OnNextButtonPressed();
        level().OnNextButtonPressed();
    }
    // Whether the next uniform draw of the seeded source would exceed `threshold`.
    static bool NextDrawAbove(uint64_t seed, float threshold) {
        // Seeding twice is deliberate: the peek uses up the first draw, and the second seeding
        // rewinds the source so the level code gets that same value. The prediction holds only if
        // the deciding draw is the first one made after this call.
        plat::Random::Seed(seed);
        bool above = plat::Random::value() > threshold;
        plat::Random::Seed(seed);
        return above;
    }
};

TEST_F(LevelFlowTest, StartHandsControlToTheChoosingStepWithTheHintFlag) {
    LoadScenario(LevelRequermentType::shelfItem);
    // Set before the start, because the flag is passed on when the step is started.
    level().showHint = true;
    level().StartLevelPlaying();
    EXPECT_TRUE(level().isPlaying);
    EXPECT_EQ(level().gameStep, GameSteps::chossingDiamond);
    EXPECT_EQ(step(0).calls, std::vector<std::string>{"start"});
    EXPECT_TRUE(step(0).hints());
    EXPECT_TRUE(step(0).playing());
}

TEST_F(LevelFlowTest, TransitionsStopOneStepStartTheNextAndAdvanceTheTracker) {
    for (auto scenario : {LevelRequermentType::shelfItem, LevelRequermentType::userHandedItem}) {
        SCOPED_TRACE(scenario == LevelRequermentType::shelfItem ? "shelf" : "hand");
        FreshEngine();
        LoadScenario(scenario);
        level().StartLevelPlaying();
        // Drops the "start" of the choosing step, so its list holds just "stop" after the first
        // transition.
        ClearCalls();
        // Both scenarios report selectingHolder as the fourth game step; only the object behind it
        // differs, index 3 for a shelf item and 4 for a hand item. The idle one must receive no
        // call at all.
        const int fourth = scenario == LevelRequermentType::shelfItem ? 3 : 4;
        const int idle = scenario == LevelRequermentType::shelfItem ? 4 : 3;

        level().OnNextButtonPressed();
        EXPECT_EQ(level().gameStep, GameSteps::cuttingDiamond);
        EXPECT_EQ(step(0).calls, std::vector<std::string>{"stop"});
        EXPECT_EQ(step(1).calls, std::vector<std::string>{"start"});
        level().OnNextButtonPressed();
        EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
        EXPECT_EQ(step(1).calls, (std::vector<std::string>{"start", "stop"}));
        EXPECT_EQ(step(2).calls, std::vector<std::string>{"start"});
        level().OnNextButtonPressed();
        EXPECT_EQ(level().gameStep, GameSteps::selectingHolder);
        EXPECT_EQ(step(fourth).calls, std::vector<std::string>{"start"});
        EXPECT_TRUE(step(idle).calls.empty());
        EXPECT_EQ(ui().progress, (std::vector<int>{1, 2, 3}));

        level().OnNextButtonPressed();  // the last step: no tracker value, still a vibration
        EXPECT_EQ(level().gameStep, GameSteps::selectingHolder);
        EXPECT_EQ(step(fourth).calls, (std::vector<std::string>{"start", "stop"}));
        EXPECT_TRUE(step(idle).calls.empty());
        EXPECT_EQ(ui().progress, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(vibrations(), (std::vector<int>{50, 50, 50, 50}));
        EXPECT_FALSE(level().isPlaying);
    }
}

TEST_F(LevelFlowTest, AGoodEmojiFollowsATransitionWhenTheDrawExceedsPointThree) {
    LoadScenario(LevelRequermentType::shelfItem);
    level().StartLevelPlaying();
    int shown = 0, transitions = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        // Stay in the first three steps: go back to the start before each transition.
        level().gameStep = GameSteps::chossingDiamond;
        const bool expected = NextDrawAbove(seed, 0.3f);
        level().OnNextButtonPressed();
        // TakePlayed also puts the effect back to rest, so a hit on one seed cannot be counted
        // again on the next.
        const bool played = TakePlayed(goodEmoji());
        ASSERT_EQ(played, expected) << "seed " << seed;
        shown += played;
        ++transitions;
    }
    // The check per seed is the exact one. This one guards the overall rate: a draw above 0.3
    // happens in about 280 of 400 cases, and 252 to 308 are accepted.
    EXPECT_NEAR(double(shown) / transitions, 0.7, 0.07);
    EXPECT_FALSE(TakePlayed(badEmoji()));
}

TEST_F(LevelFlowTest, DoneGoesToTheRunningStepByStepAndScenario) {
    struct Case {
        LevelRequermentType scenario;
        GameSteps at;
        int step;
    };
    // The last number is the index of the one step object that should hear "done". The holder
    // stage appears under both scenarios because the target changes there, while cutting goes to
    // object 1 in both.
    const Case cases[] = {
        {LevelRequermentType::shelfItem, GameSteps::chossingDiamond, 0},
        {LevelRequermentType::shelfItem, GameSteps::cuttingDiamond, 1},
        {LevelRequermentType::shelfItem, GameSteps::polishingDiamond, 2},
        {LevelRequermentType::shelfItem, GameSteps::selectingHolder, 3},
        {LevelRequermentType::userHandedItem, GameSteps::selectingHolder, 4},
        {LevelRequermentType::userHandedItem, GameSteps::cuttingDiamond, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(int(c.at)) + " scenario " +
                     std::to_string(int(c.scenario)));
        FreshEngine();
        LoadScenario(c.scenario);
        ClearCalls();
        // The stage is set directly, which moves the level there without start or stop calls, so
        // the lists stay empty until the button is pressed.
        level().gameStep = c.at;
        level().OnDoneButtonPressed();
        EXPECT_EQ(vibrations(), std::vector<int>{50});
        // All five objects are checked, so a call that also reaches a wrong step fails the test.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(step(i).calls, i == c.step ? std::vector<std::string>{"done"}
                                                 : std::vector<std::string>{})
                << "step object " << i;
    }
}

// Restart resets only the cutting step and tap acts only on the holder step. Both are pressed at
// each stage, and the single vibration shows that tap adds none of its own.
TEST_F(LevelFlowTest, RestartStepAndTapOnlyReachTheirOwnSteps) {
    LoadScenario(LevelRequermentType::shelfItem);
    for (GameSteps at : {GameSteps::chossingDiamond, GameSteps::cuttingDiamond,
                         GameSteps::polishingDiamond, GameSteps::selectingHolder}) {
        ClearCalls();
        level().gameStep = at;
        level().OnRestartStepButtonPressed();
        level().TapToActionPressed();
        EXPECT_EQ(vibrations(), std::vector<int>{50});  // restart vibrates wherever it is pressed
        EXPECT_EQ(step(1).calls, at == GameSteps::cuttingDiamond ? std::vector<std::string>{"reset"}
                                                                 : std::vector<std::string>{});
        EXPECT_EQ(step(3).calls, at == GameSteps::selectingHolder ? std::vector<std::string>{"tap"}
                                                                  : std::vector<std::string>{});
        for (int i : {0, 2, 4}) EXPECT_TRUE(step(i).calls.empty());
    }
}

TEST_F(LevelFlowTest, ColourButtonsReachTheChoosingOrTheHolderStep) {
    LoadScenario(LevelRequermentType::shelfItem);
    const std::pair<GameSteps, int> cases[] = {{GameSteps::chossingDiamond, 0},
                                               {GameSteps::cuttingDiamond, -1},
                                               {GameSteps::polishingDiamond, -1},
                                               {GameSteps::selectingHolder, 3}};
    // Each case gets its own id because the colour lists are never cleared. At the holder stage
    // the id is 13, so the 10 still at the end of the choosing step's list is not taken for a new
    // hit.
    int id = 10;
    // A target of -1 equals no index, so those stages expect that no object receives the colour.
    for (auto [at, target] : cases) {
        level().gameStep = at;
        level().OnColorChangedButton(id);
        for (int i = 0; i < 5; ++i) {
            bool got = !step(i).colors.empty() && step(i).colors.back() == id;
            EXPECT_EQ(got, i == target) << "step " << int(at) << " object " << i;
        }
        ++id;
    }
}

// PlainStep derives from LevelStep alone and has none of the extra roles, so this runs the default
// bodies of the contract. Stopping twice without a start must be harmless too, and the sign of
// success is a log without errors.
TEST_F(LevelFlowTest, StepsThatOverrideNothingIgnoreTheCalls) {
    LoadScenario(LevelRequermentType::shelfItem);
    plat::GameObject* object = engine().CreateObject("Plain");
    PlainStep* plain = object->AddComponent<PlainStep>();
    level().polishing = plain;
    level().choosingDiamond = plain;
    level().gameStep = GameSteps::polishingDiamond;
    level().TapToActionPressed();
    level().OnDoneButtonPressed();
    level().gameStep = GameSteps::chossingDiamond;
    level().OnRestartStepButtonPressed();
    plain->OnStepStopPlaying();
    plain->OnStepStopPlaying();
    EXPECT_EQ(log.CountAtLevel(plat::LogLevel::Error), 0);
}

TEST_F(LevelFlowTest, CutPiecesAreRoutedByTheTagOfTheFirst) {
    LoadScenario(LevelRequermentType::shelfItem);
    auto piece = [&](const char* tag) {
        plat::GameObject* o = engine().CreateObject(tag);
        o->SetTag(tag);
        return plat::Ref<plat::GameObject>(o);
    };
    // The first piece decides for the whole batch: stone comes first, so both pieces count as cut
    // items although the second is tagged as a diamond.
    level().AddCuttedItems({piece(GameTags::stone), piece(GameTags::diamond)});
    EXPECT_EQ(step(1).cutItems, 2u);
    level().AddCuttedItems({piece(GameTags::diamond)});
    EXPECT_EQ(step(1).diamondItems, 1u);
    EXPECT_EQ(log.Count("Tag undifiend"), 0);
    // An unknown first tag and an empty list are each reported as an error and add nothing, even
    // though the first of these batches also holds a stone.
    level().AddCuttedItems({piece("Untagged"), piece(GameTags::stone)});
    level().AddCuttedItems({});
    EXPECT_EQ(log.Count(plat::LogLevel::Error, "Tag undifiend"), 2);
    EXPECT_EQ(step(1).cutItems, 2u);
    EXPECT_EQ(step(1).diamondItems, 1u);
}

TEST_F(LevelFlowTest, CompletionCelebratesScoresAndOpensTheEndScreenOnce) {
    LoadScenario(LevelRequermentType::shelfItem);
    PlayToFourthStep();
    ClearVibrations();
    audio().ClearCalls();
    level().OnNextButtonPressed();
    EXPECT_FALSE(level().isPlaying);
    // The level has already stopped playing, so this press must add neither a "stop" nor a
    // vibration. That is why the list checked later holds one 50 for the first press and one 80
    // for the celebration.
    level().OnNextButtonPressed();  // a second report from the last step changes nothing
    EXPECT_EQ(step(3).calls, (std::vector<std::string>{"start", "stop"}));

    // The checks bracket the moment of the celebration: nothing at 1.45 s after the press,
    // everything at 1.55 s. The end screen is still closed then and must be open by 2.05 s.
    RunSeconds(1.45);
    EXPECT_EQ(audio().CountStarts("win"), 0);
    EXPECT_FALSE(level().endParticles[0]->isPlaying());
    RunSeconds(0.1);
    EXPECT_EQ(audio().CountStarts("win"), 1);
    EXPECT_EQ(vibrations(), (std::vector<int>{50, 80}));
    EXPECT_TRUE(level().endParticles[0]->isPlaying());
    EXPECT_EQ(ui().endScreens, 0);

    RunSeconds(0.5);
    ASSERT_EQ(endScreen().stars.size(), 1u);
    const float p = level().percentageValue;
    EXPECT_FLOAT_EQ(endScreen().stars[0], p);
    // Coins are the score in percent with the fraction cut off, so 0.734 gives 73.
    EXPECT_EQ(endScreen().coins, std::vector<int>{int(std::trunc(p * 100))});
    EXPECT_EQ(ui().endScreens, 1);
    ASSERT_EQ(ui().resultPercentages.size(), 1u);
    // The photo percentage may lie below the score but not above it. For a score of 0.8 the
    // accepted range is 55 to 80, where the extra 1 at the lower end allows for rounding.
    EXPECT_LE(ui().resultPercentages[0], int(p * 100));
    EXPECT_GE(ui().resultPercentages[0], int(std::trunc(p * 100 * 0.7f)) - 1);
    EXPECT_FALSE(level().decativateButtons[0]->activeSelf());

    // Three more seconds show that the sequence does not run a second time.
    RunSeconds(3);
    EXPECT_EQ(ui().endScreens, 1);
    EXPECT_EQ(audio().CountStarts("win"), 1);
    level().StopParticles();
    EXPECT_FALSE(level().endParticles[0]->gameObject().activeSelf());
}

// Replays the draws CalculatePrecentage should make, in its order: colour, diamond, item (shelf
// only), the draw the test step makes when the cleaned ratio is read, the noise.
float ExpectedScore(uint64_t seed, bool shelf, bool colour, bool diamond, bool item,
                    float cleaned) {
    plat::Random::Seed(seed);
    // Only the chosen branch is evaluated, so a match adds its weight without a draw, while a miss
    // takes one draw for a small consolation. The number of draws therefore depends on the
    // matches, and one wrong term shifts all that follow.
    auto term = [](bool match, float w) { return match ? w : plat::Random::Range(0.0f, 0.075f); };
    // Both scenarios add up to the same total: three matches of 0.2 or two of 0.3 make 0.6, and
    // full polish and the fixed base add 0.2 each, giving 1 before the noise.
    float w = shelf ? 0.2f : 0.3f;
    float terms = term(colour, w);
    // Added in separate statements because C++ does not fix the order in which the operands of one
    // sum are evaluated, and the draws must come in this order.
    terms += term(diamond, w);
    if (shelf) terms += term(item, 0.2f);
    (void)plat::Random::value();  // the test step's draw when the cleaned ratio is read
    float noise = plat::Random::Range(-0.05f, 0.15f);
    return std::clamp(noise + terms + 0.2f * cleaned + 0.2f, 0.0f, 1.0f);
}

TEST_F(LevelFlowTest, SatisfactionFollowsTheOrderAndThePolishInDrawOrder) {
    for (auto scenario : {LevelRequermentType::shelfItem, LevelRequermentType::userHandedItem}) {
        const bool shelf = scenario == LevelRequermentType::shelfItem;
        FreshEngine();
        LoadScenario(scenario);
        plat::GameObject* d = engine().CreateObject("Diamond");
        TestDiamond* diamond = d->AddComponent<TestDiamond>();
        AttachmentHolderBase* holder = engine().CreateObject("Holder")->AddComponent<AttachmentHolderBase>();
        level().diamondHolder = diamond;
        // Set in both scenarios, though the item counts only for the shelf. In the hand scenario
        // the expected score ignores it, so a manager that used it there would fail.
        step(3).chosen = holder;
        step(2).drawWhenCleanedIsRead = true;
        // These are the ordered values. Below, a match copies them (colour 2, kind 3, item 4) and
        // a miss uses 1, 0 and 7.
        level().diamondID = 3;
        level().diamondColorID = 2;
        level().optionalItemID = 4;

        float lowest = 1, highest = 0;
        int clampedToOne = 0;
        for (uint64_t seed = 1; seed <= 120; ++seed) {
            // The divisors 2, 3 and 5 produce all eight combinations of matches within 30 seeds.
            // Seed 6 matches colour and kind, misses the item and has a polish of 2/3: in the
            // shelf scenario 0.2 + 0.2 + 0.133 + 0.2 makes 0.733, plus the draw for the miss and
            // the noise.
            const bool colour = seed % 2 == 0, kind = seed % 3 == 0, item = seed % 5 == 0;
            const float cleaned = float(seed % 4) / 3.0f;
            diamond->colorId = colour ? 2 : 1;
            diamond->diamondID = kind ? 3 : 0;
            holder->id = item ? 4 : 7;
            step(2).cleaned = cleaned;
            plat::Random::Seed(seed);
            level().CalculatePrecentage();
            // ExpectedScore seeds the source again by itself, so it must be called after the level
            // has calculated its score and not in between.
            const float expected = ExpectedScore(seed, shelf, colour, kind, item, cleaned);
            ASSERT_NEAR(level().percentageValue, expected, 1e-6f) << "seed " << seed;
            lowest = std::min(lowest, level().percentageValue);
            highest = std::max(highest, level().percentageValue);
        }
        // The lowest possible score has no match, no polish and the worst noise: 0.2 - 0.05 =
        // 0.15.
        EXPECT_GE(lowest, 0.15f - 1e-6f);
        EXPECT_LE(highest, 1.0f);

        // Everything matched and fully polished: 1 plus the noise, clamped.
        diamond->colorId = 2;
        diamond->diamondID = 3;
        holder->id = 4;
        step(2).cleaned = 1;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            plat::Random::Seed(seed);
            level().CalculatePrecentage();
            const float expected = ExpectedScore(seed, shelf, true, true, true, 1);
            ASSERT_NEAR(level().percentageValue, expected, 1e-6f);
            clampedToOne += level().percentageValue == 1.0f;
        }
        // About 45 of the 60 seeds should reach the clamp, so the bound of 30 leaves ample room.
        EXPECT_GT(clampedToOne, 30);  // the noise is positive three times out of four
    }
}

TEST_F(LevelFlowTest, MissingDiamondOrHolderCountsAsAMissNotACrash) {
    LoadScenario(LevelRequermentType::shelfItem);
    level().diamondHolder = nullptr;
    step(3).chosen = nullptr;
    plat::Random::Seed(9);
    level().CalculatePrecentage();
    EXPECT_GE(level().percentageValue, 0.15f - 1e-6f);
    // A null diamond fails both colour and kind, and a null holder fails the item. With the polish
    // at its default of 0, the most that remains is 0.2 + 3 * 0.075 + 0.15 = 0.575.
    EXPECT_LE(level().percentageValue, 0.575f + 1e-6f);
}

TEST_F(LevelFlowTest, LevelActionsAndSmallEntryPoints) {
    LoadScenario(LevelRequermentType::shelfItem);
    level().OnGoodLevelAction();
    EXPECT_TRUE(TakePlayed(goodEmoji()));
    int bad = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        const bool expected = NextDrawAbove(seed, 0.56f);
        level().OnBadLevelAction();
        // Taking the effect here also resets it for the next seed. A draw above 0.56 happens in 44
        // of 100 cases on average, which the looser check after the loop confirms.
        ASSERT_EQ(TakePlayed(badEmoji()), expected);
        bad += expected;
    }
    EXPECT_NEAR(bad / 100.0, 0.44, 0.12);

    level().OnSelectPandantButtonPressed(2, false);
    EXPECT_EQ(ui().noAdPanels, 0);
    level().OnSelectPandantButtonPressed(2, true);
    // This is the other overload, with an extra pointer before the flag. It must show the panel as
    // well, which brings the count to two.
    level().OnSelectPandantButtonPressed(2, nullptr, true);
    EXPECT_EQ(ui().noAdPanels, 2);

    level().SetCharcterState(false);
    EXPECT_FALSE(customer().gameObject().activeInHierarchy());
    level().SetCharcterState(true);
    EXPECT_TRUE(customer().gameObject().activeInHierarchy());

    level().showHint = false;
    level().ActivateHints();
    EXPECT_TRUE(level().showHint);

    // Entry points of the holder controls and the end screen: accepted, without effect.
    const GameSteps step = level().gameStep;
    level().OnSelectJarButtonPressed(1, nullptr, true);
    level().ColorChanged(plat::Color::Red());
    level().SetLeftArrowValue(1);
    level().SetRightArrowValue(2);
    level().OnModefierButtonPressed(3);
    level().OnModefierButtonRealesed();
    level().EndBottleReached();
    level().ChangeBottleEndMat();
    level().OnRewardItemCallBack(4);
    EXPECT_EQ(level().gameStep, step);
    // Still two: the jar button was also called with its flag set to true, yet it opens no panel.
    EXPECT_EQ(ui().noAdPanels, 2);
}

}  // namespace
}  // namespace leveltest
