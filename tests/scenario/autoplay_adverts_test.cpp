// The bot's check of the game's answer to a test advert: a video watched to its end must be
// counted, one closed early or one that was not ready must grant nothing. A game that answers
// wrongly on purpose (a reward that counts nothing, a grant after closing) is named.
#include <gtest/gtest.h>

#include <functional>

#include "app/auto_player_adverts.h"
#include "game_harness.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"

namespace {

using decant::UIPageId;

class AutoplayAdvertsTest : public scenario::ScenarioTest {
protected:
    void StartLevel(decant::AdsReadiness ads) {
        Boot({.ads = ads});
        ASSERT_TRUE(game().Click("Start/startBtn"));
        game().StepSeconds(1.5);
        ASSERT_TRUE(game().IsOpen(UIPageId::Main));
    }
    // Lets the bot answer until it fails or `seconds` have passed; `afterPress` runs once, the
    // frame after the bot's press.
    std::optional<std::string> Answer(decant::AutoPlayerAdverts& adverts, double seconds,
                                      const std::function<void()>& afterPress = {}) {
        bool pressed = false;
        for (int frame = 0; frame < int(seconds * 60) && !adverts.failure(); ++frame) {
            adverts.Serve();
            game().Step();
            const bool answered =
                adverts.watched() + adverts.closedEarly() + adverts.notReadyPressed() > 0;
            if (answered && !pressed) {
                pressed = true;
                if (afterPress)
                    afterPress();
            }
        }
        EXPECT_TRUE(pressed);
        return adverts.failure();
    }
};

TEST_F(AutoplayAdvertsTest, TheGamesAnswerToAVideoIsChecked) {
    struct Case {
        const char* name;
        bool closeEarly;
        bool rewardCounts;                        // the video's reward counts an advert watched
        void (*afterPress)(decant::RecordData&);  // the game's grant after the press, if any
        const char* named;                        // the failure, or none
    };
    const Case cases[] = {
        {"watched and counted", false, true, nullptr, nullptr},
        {"watched and not counted", false, false, nullptr, "watched to its end paid nothing"},
        {"closed, nothing granted", true, true, nullptr, nullptr},
        {"closed, counted all the same", true, true,
         [](decant::RecordData& r) { r.totalADNum += 1; }, "closed before its end counted"},
        {"closed, an undo granted", true, true,
         [](decant::RecordData& r) { r.SetUndoTimes(r.UndoTimes() + 1); },
         "closed before its end added undos"},
    };
    StartLevel(decant::AdsReadiness::Always);
    for (const Case& c : cases) {
        decant::AutoPlayerAdverts adverts(game().canvas(), [&c](double) { return c.closeEarly; });
        const bool counts = c.rewardCounts;
        decant::AdsManager::ShowRewardVideo("Test", [counts] {
            if (counts)
                decant::RecordManager::RecordData().totalADNum += 1;
        });
        auto failure = Answer(adverts, 12, [&c, this] {
            if (c.afterPress)
                c.afterPress(game().Record());
        });
        if (c.named) {
            ASSERT_TRUE(failure) << c.name;
            EXPECT_NE(failure->find(c.named), std::string::npos) << c.name << ": " << *failure;
        } else {
            EXPECT_EQ(failure, std::nullopt) << c.name;
        }
        game().StepSeconds(0.5);  // the panel is gone before the next case
    }
}

TEST_F(AutoplayAdvertsTest, ATapOnAnAdvertThatIsNotReadyMustOpenNone) {
    StartLevel(decant::AdsReadiness::Never);
    game().Record().SetUndoTimes(0);
    ASSERT_TRUE(game().Click("Main/btnUndo"));
    game().StepSeconds(1);
    ASSERT_TRUE(game().IsOpen(UIPageId::ExtraUndo));
    const std::string advert = "ExtraUndo/trans/panel/clickBtn";
    {
        decant::AutoPlayerAdverts adverts(game().canvas(), [](double) { return false; });
        ASSERT_TRUE(adverts.PressNotReady(advert));
        EXPECT_EQ(Answer(adverts, 2), std::nullopt) << "the game opened nothing";
        EXPECT_EQ(game().Record().UndoTimes(), 0);
    }
    // A game that opens a video all the same.
    decant::AutoPlayerAdverts adverts(game().canvas(), [](double) { return false; });
    ASSERT_TRUE(adverts.PressNotReady(advert));
    decant::AdsManager::ShowRewardVideo("Test", [] {});
    auto failure = Answer(adverts, 2);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("not ready opened a video"), std::string::npos) << *failure;
}

}  // namespace
