/*
 * Checks that a button's wrapper keeps its two child pictures in step with whether it can be
 * pressed, leaves a single child alone, and brings the button back to full size after a click.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/button_click.h"
#include "ui_fixture.h"

namespace {

class ButtonClickTest : public uitest::PageLayerTest {};

TEST_F(ButtonClickTest, ForbidAndActiveSwapTheTwoPicturesAndTheButtonsState) {
    auto* button = canvas->AddChild<engine::Button>("btn");
    auto* on = button->AddChild<engine::Image>("on");
    auto* off = button->AddChild<engine::Image>("off");
    // The wrapper is made once both pictures are in place: the first shows while the button is
    // active, the second while it is forbidden.
    decant::ButtonClick click(*button);

    click.BtnForbid();
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    click.BtnActive();
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

TEST_F(ButtonClickTest, AButtonWithOnePictureOnlyChangesItsState) {
    auto* button = canvas->AddChild<engine::Button>("btn");
    auto* label = button->AddChild<engine::Image>("label");
    decant::ButtonClick click(*button);
    click.BtnForbid();
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(label->activeSelf()) << "fewer than two children: no pictures to swap";

    click.BtnClick();
    // Lets the animation finish, so the scale is not read halfway.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(button->localScale().x, 1) << "the click animation ends at rest";
}

}  // namespace
