/*
 * Puts an 800-unit slider at the canvas centre and changes its value both from code and with the
 * pointer. The fixture's listener collects each notified value in heard, and its world receiver
 * counts the taps that get past the UI, so a test can tell a silent change from a reported one and
 * a blocked tap from one that went through.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace {

using engine::RectLayout;
using engine::Vec2;

class SliderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas->input().SetWorldReceiver([this](Vec2) { ++worldTaps; });
        slider = AddPage("Settle")->AddChild<engine::Slider>("progress");
        slider->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, {800, 60}));
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }

    engine::Slider* slider = nullptr;
    std::vector<float> heard;
    int worldTaps = 0;
};

TEST_F(SliderTest, ValueMapsToFillAndHandle) {
    struct Case {
        float min, max, value, fill;
    };
    // Values outside the range are clamped: in 10..20, 5 fills 0 and 25 fills 1. The range 3..3
    // has no width and must give 0, not a division by zero.
    const Case cases[] = {
        {0, 1, 0.25f, 0.25f}, {0, 10, 7, 0.7f},   {10, 20, 5, 0},
        {10, 20, 25, 1},      {-50, 50, 0, 0.5f}, {3, 3, 3, 0},
    };
    auto* handle = slider->AddChild<engine::Widget>("Handle");
    handle->SetLayout(RectLayout::Anchored({0, 0.5f}, {0, 0}, {60, 60}));
    slider->SetHandle(handle);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " = " << c.value);
        slider->SetRange(c.min, c.max);
        slider->SetValue(c.value);
        EXPECT_NEAR(slider->normalizedValue(), c.fill, 1e-5f);
        EXPECT_NEAR(slider->fill()->fillAmount(), c.fill, 1e-5f);
        EXPECT_NEAR(handle->anchorMin().x, c.fill, 1e-5f);
        // The handle's centre sits at that fraction of the slider's width.
        EXPECT_NEAR(handle->rect().Center().x, -400 + 800 * c.fill, 1e-3f);
    }
}

TEST_F(SliderTest, ListenersHearOnlyRealChangesAndWholeNumbersRound) {
    slider->SetRange(0, 100);
    slider->SetValue(40);
    slider->SetValue(40);
    slider->SetValue(140);  // clamped to 100
    slider->SetValueWithoutNotify(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(33.6f);
    // The second 40 changes nothing and 10 is set silently, which leaves 40, 100 and 33.6 rounded
    // to 34.
    EXPECT_EQ(heard, (std::vector<float>{40, 100, 34}));
    EXPECT_FLOAT_EQ(slider->value(), 34);
}

TEST_F(SliderTest, ProgressDisplayIgnoresTheFingerButInteractiveOneFollowsIt) {
    slider->SetValue(0.5f);
    heard.clear();
    // The slider spans canvas x 140 to 940, so x 240 is 100 / 800 = 0.125 and x 740 is 600 / 800 =
    // 0.75.
    Vec2 left = Screen({540 - 300, 960}), right = Screen({540 + 200, 960});
    canvas->input().PointerDown(left);
    canvas->input().PointerMove(right);
    canvas->input().PointerUp(right);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(worldTaps, 0);  // a progress bar over the board still blocks the tap

    slider->SetInteractable(true);
    canvas->input().PointerDown(left);
    EXPECT_NEAR(slider->value(), 0.125f, 1e-5f);
    canvas->input().PointerMove(right);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    canvas->input().PointerUp(right);
    // One value from the press and one from the move; the release stays at 0.75 and is silent.
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
