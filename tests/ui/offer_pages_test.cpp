// The offer pages over the real game scene, frame by frame: the envelope's amount and its
// opening sequence, and the openings that keep real time whatever the game speed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "record/time_controller.h"
#include "support/level_loop_session.h"
#include "ui/pages/red_envelope_page.h"

namespace {

using decant::RedEnvelopePage;
using decant::UIController;
using decant::UIPageId;

// Opens offer pages above a level that has been started and samples their alpha, scale and
// rectangles as time is stepped. SetUp boots the game and plays a level before it looks up the
// envelope page; if that lookup fails, the test body does not run. The pages are opened straight
// through UIController, so no rule about when the game offers them is involved. Each loop closes
// its page before opening the next.
class OfferPagesTest : public levelloop::LevelLoopTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        Boot();
        PlayLevel(3);
        envelope = UIController::GetPage<RedEnvelopePage>(UIPageId::RedEnvelope);
        ASSERT_NE(envelope, nullptr);
    }
    // The path must name an existing node, because the result of the lookup is used unchecked. The
    // x scale stands for the whole scale.
    float ScaleOf(const std::string& path) { return canvas().Find(path)->localScale().x; }

    RedEnvelopePage* envelope = nullptr;
};

TEST_F(OfferPagesTest, RandomEnvelopesHoldTwentyToThirtyFiveCentsInWholeCents) {
    std::set<double> seen;
    // No frame is stepped between opening and reading, so the amount and its label must both be
    // set within Open itself.
    for (int i = 0; i < 300; ++i) {
        UIController::Open(UIPageId::RedEnvelope);
        const double cash = envelope->redEnvelopeCash;
        ASSERT_GE(cash, 0.20);
        ASSERT_LE(cash, 0.35);
        // Products such as 0.29 * 100 are not exact in binary, so whole cents are tested with a
        // small tolerance.
        ASSERT_NEAR(cash * 100, std::round(cash * 100), 1e-9) << cash;
        ASSERT_EQ(envelope->rmbText->text(), RedEnvelopePage::FormatCash(cash) + " yuan");
        seen.insert(cash);
        UIController::Close(UIPageId::RedEnvelope);
    }
    // From 0.20 to 0.35 there are 16 whole-cent amounts. In 300 even draws nearly all of them turn
    // up, so asking for more than 10 leaves ample room for chance.
    EXPECT_GT(seen.size(), 10u) << "the amount is drawn afresh at every opening";
}

TEST_F(OfferPagesTest, AmountsAreWrittenInPlainDecimals) {
    struct Case {
        double cash;
        const char* text;
    };
    // Trailing zeros are dropped, so 0.3 does not become "0.30". 3.88 lies outside the random
    // range and shows that the format does not depend on it.
    for (Case c : {Case{0.27, "0.27"}, Case{3.88, "3.88"}, Case{0.3, "0.3"}, Case{0.2, "0.2"},
                   Case{0.35, "0.35"}}) {
        EXPECT_EQ(RedEnvelopePage::FormatCash(c.cash), c.text);
    }
}

TEST_F(OfferPagesTest, TheEnvelopeOpensStepByStepAndLetsTapsInAtTheEnd) {
    UIController::Open(UIPageId::RedEnvelope);
    struct Moment {
        double at;  // seconds since the opening
        float alpha, page, envelope, take, decline;
    };
    // Fade 0.5, page 0.3, pause 0.2, envelope 0.3, pause 0.2, take 0.2, pause 0.5, decline 0.2.
    const Moment moments[] = {
        {0.95, 1, 1, 0, 0, 0},
        {1.4, 1, 1, 1, 0, 0},
        {1.85, 1, 1, 1, 1, 0},
        {2.5, 1, 1, 1, 1, RedEnvelopePage::kDeclineScale},
    };
    double now = 0;
    // Halfway through the 0.5 s fade the alpha is only bounded loosely, which leaves the easing
    // curve free. The page has not begun to grow.
    StepSeconds(0.25);
    now = 0.25;
    EXPECT_GT(envelope->alpha(), 0.2f);
    EXPECT_LT(envelope->alpha(), 0.8f);
    EXPECT_FLOAT_EQ(ScaleOf("RedEnvelope/trans"), 0);
    for (const Moment& m : moments) {
        // The times count from the opening, so only the difference is stepped: 0.95 - 0.25 = 0.7 s
        // for the first row.
        StepSeconds(m.at - now);
        now = m.at;
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        EXPECT_NEAR(envelope->alpha(), m.alpha, 1e-4);
        EXPECT_NEAR(ScaleOf("RedEnvelope/trans"), m.page, 1e-4);
        EXPECT_NEAR(ScaleOf("RedEnvelope/trans/redEnvelopeRect"), m.envelope, 1e-4);
        EXPECT_NEAR(ScaleOf("RedEnvelope/trans/nextLevelBtn"), m.decline, 1e-4);
        // The take button is compared up to 1.85 s only. The mask that holds taps back must still
        // be active in these rows, and it is gone after the last one.
        if (m.at < 2.4) {
            EXPECT_NEAR(ScaleOf("RedEnvelope/trans/getRewardBtn"), m.take, 1e-4);
            EXPECT_TRUE(envelope->aMask->activeSelf());
        }
    }
    EXPECT_FALSE(envelope->aMask->activeSelf());
}

TEST_F(OfferPagesTest, OpeningsKeepRealTimeWhileTheGameIsStopped) {
    struct Case {
        UIPageId id;
        const char* scaled;
        double seconds;
    };
    // Game time stays stopped through all four cases. An animation running on game time would hang
    // at its starting scale and miss the final value of 1.
    decant::TimeController::PauseGame();
    for (Case c : {Case{UIPageId::ExtraBottle, "ExtraBottle/trans", 0.55},
                   Case{UIPageId::ExtraUndo, "ExtraUndo/trans", 0.55},
                   Case{UIPageId::SpeedUp, "SpeedUp/_trans", 0.55},
                   Case{UIPageId::RedEnvelope, "RedEnvelope/trans/redEnvelopeRect", 2.5}}) {
        SCOPED_TRACE(std::string(decant::ToString(c.id)));
        auto* page = UIController::Open(c.id);
        StepSeconds(0.1);
        EXPECT_LT(ScaleOf(c.scaled), 0.9f) << "it animates, it does not jump";
        // With the 0.1 s above this makes 0.65 s for the three short openings and 2.6 s for the
        // envelope, whose full sequence takes 2.4 s.
        StepSeconds(c.seconds);
        EXPECT_NEAR(page->alpha(), 1, 1e-4);
        EXPECT_NEAR(ScaleOf(c.scaled), 1, 1e-4);
        UIController::Close(c.id);
    }
}

// Every button and label of the page, after the window changed size under it: inside the
// canvas and clear of the banner strip at the bottom.
void ExpectLaidOutWithin(const engine::Node& node, const engine::Canvas& canvas,
                         const std::string& where) {
    // A hidden node ends the walk for its whole subtree, since nothing beneath it is drawn.
    if (!node.activeSelf())
        return;
    auto* widget = dynamic_cast<const engine::Widget*>(&node);
    // Only buttons and texts are measured. Backgrounds and containers may reach past the edges,
    // but their children are still visited.
    if (widget &&
        (dynamic_cast<const engine::Button*>(&node) || dynamic_cast<const engine::Text*>(&node))) {
        const engine::Rect area = canvas.ScreenArea();
        // Screen y grows downwards, so the banner's top is the lower edge of the area minus its
        // height. That height is in canvas units and needs the scale factor to become pixels.
        const float bannerTop =
            area.y + area.h - engine::Canvas::kBannerHeight * canvas.ScaleFactor();
        auto rect = widget->ScreenRect();
        // A failure here leaves this call only: the node's children are skipped, while its
        // siblings are still checked.
        ASSERT_TRUE(rect) << where << " " << node.name();
        EXPECT_GE(rect->x, area.x - 0.5f) << where << " " << node.name();
        EXPECT_LE(rect->x + rect->w, area.x + area.w + 0.5f) << where << " " << node.name();
        EXPECT_GE(rect->y, area.y - 0.5f) << where << " " << node.name();
        EXPECT_LE(rect->y + rect->h, bannerTop + 0.5f) << where << " " << node.name();
    }
    for (const auto& child : node.children())
        ExpectLaidOutWithin(*child, canvas, where);
}

TEST_F(OfferPagesTest, ALiveResizeKeepsEveryPageInsideTheWindowAndAboveTheBanner) {
    struct Opening {
        UIPageId id;
        double seconds;
    };
    const engine::Vec2 sizes[] = {{1280, 800}, {540, 1170}, {540, 960}};
    // The waits outlast each opening, 2.6 s against the envelope's 2.4 s. Measured earlier,
    // buttons still scaled down would fit too easily.
    for (Opening page : {Opening{UIPageId::ExtraBottle, 0.6}, Opening{UIPageId::ExtraUndo, 0.6},
                         Opening{UIPageId::SpeedUp, 0.6}, Opening{UIPageId::RedEnvelope, 2.6}}) {
        UIController::Open(page.id);
        StepSeconds(page.seconds);
        for (engine::Vec2 size : sizes) {
            // The size changes while the page is open, and one frame is stepped before measuring
            // so that the layout can follow. Later pages open at the last size of the loop,
            // 540x960.
            canvas().SetScreenSize(size);
            Step();
            const std::string where = std::string(decant::ToString(page.id)) + " at " +
                                      std::to_string(int(size.x)) + "x" +
                                      std::to_string(int(size.y));
            ExpectLaidOutWithin(*UIController::GetPage(page.id), canvas(), where);
            // The scrim covers the whole window, the margins beside the canvas too.
            auto* scrim =
                canvas().FindAs<engine::Widget>(std::string(decant::ToString(page.id)) + "/scrim");
            ASSERT_NE(scrim, nullptr);
            // The scrim is compared with the window from (0, 0) to its full size, not with the
            // canvas area that bounds the buttons.
            const engine::Rect covered = *scrim->ScreenRect();
            EXPECT_LE(covered.x, 0.5f) << where;
            EXPECT_LE(covered.y, 0.5f) << where;
            EXPECT_GE(covered.x + covered.w, size.x - 0.5f) << where;
            EXPECT_GE(covered.y + covered.h, size.y - 0.5f) << where;
        }
        UIController::Close(page.id);
    }
}

}  // namespace
