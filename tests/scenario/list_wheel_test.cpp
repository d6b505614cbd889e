// The game's long lists (the special challenges, the wallet's tiers) scroll under a mouse wheel or
// a two-finger trackpad scroll, as they do under a finger.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_view.h"
#include "game_harness.h"
#include "ui/ui_controller.h"

namespace {

using decant::UIPageId;

struct List {
    const char* name;
    UIPageId page;
    const char* view;
};

class ListWheelTest : public scenario::ScenarioTest, public ::testing::WithParamInterface<List> {};

TEST_P(ListWheelTest, TheWheelScrollsTheListAndBack) {
    Boot({.ads = decant::AdsReadiness::Never});
    game().Record().SetCurLevelIndex(30);
    game().Record().MaxCurLevelIndex = 30;
    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1.5);
    decant::UIController::Open(GetParam().page);
    game().StepSeconds(1);
    auto* view = game().canvas().FindAs<engine::ScrollView>(GetParam().view);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->activeInHierarchy());
    const engine::Vec2 centre = view->ScreenRect()->Center();
    // How far along the list is shown, 0 at its start: a sideways list takes the wheel sideways.
    auto along = [view] {
        return view->vertical() ? 1 - view->verticalNormalizedPosition()
                                : view->horizontalNormalizedPosition();
    };
    ASSERT_FLOAT_EQ(along(), 0) << "opens at the start";

    game().canvas().input().HandleEvent({engine::PlatformEvent::Kind::Scroll, centre, {0, -2}});
    game().Step();
    EXPECT_GT(along(), 0) << "further along";
    game().canvas().input().HandleEvent({engine::PlatformEvent::Kind::Scroll, centre, {0, 5}});
    game().Step();
    EXPECT_FLOAT_EQ(along(), 0) << "back at the start";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListWheelTest,
    ::testing::Values(List{"special_challenges", UIPageId::NormalChallenge,
                           "NormalChallenge/content/panel/scrollView"},
                      List{"wallet", UIPageId::Wallet, "Wallet/content/panel/myScrollRect"}),
    [](const ::testing::TestParamInfo<List>& info) { return std::string(info.param.name); });

}  // namespace
