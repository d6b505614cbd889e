// The page controller: registration in drawing order, open and close, the look-ups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_wiring.h"
#include "app/page_factories.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/paths.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "flow/flow_hooks.h"
#include "flow/game_controller.h"
#include "platform/mask_page_hooks.h"
#include "support/placed.h"
#include "support/recording_renderer.h"
#include "ui/challenge/first_normal_challenge_settle_page.h"
#include "ui/pages/mask_page.h"
#include "ui/pages/tips_page.h"
#include "ui/ui_base_page.h"
#include "ui/ui_controller.h"
#include "ui_fixture.h"

namespace {

using decant::UIBasePage;
using decant::UIController;
using decant::UIPageId;
using testing::ElementsAre;

// Counts its hooks, and can play the shared page animations.
class CountingPage : public UIBasePage {
public:
    explicit CountingPage(UIPageId id) : UIBasePage(id) {}
    // The overrides do not call the base hooks, so opening or closing this page through the
    // controller adds to a counter and has no other effect of its own.
    void OnOpen() override { ++opens; }
    void OnClose() override { ++closes; }
    // Enter and Leave start the base class's animations directly. OnOpen does not do so here,
    // which lets a test open the page and start the animation as separate steps.
    void Enter() { AnimateOpen(); }
    void Leave() { AnimateClose(); }
    int opens = 0;
    int closes = 0;
};

// Gives every id the same page type, which is what lets Page() below ask for a CountingPage
// whatever the id.
std::unique_ptr<UIBasePage> MakeCountingPage(UIPageId id) {
    return std::make_unique<CountingPage>(id);
}

class UIControllerTest : public uitest::PageLayerTest {
protected:
    // Registers the pages on the fixture's canvas, so it comes before any look-up in a test.
    // Without an atlas argument the controller gets a null one, which is enough for tests that ask
    // for no sprites.
    void StartWith(const UIController::PageFactory& factory,
                   std::shared_ptr<decant::SpriteAtlas> atlas = nullptr) {
        UIController::Instance().Start(*canvas, factory, std::move(atlas), {});
    }
    // Meant for tests started with MakeCountingPage; the game's own factory builds other types.
    CountingPage* Page(UIPageId id) { return UIController::GetPage<CountingPage>(id); }
};

TEST_F(UIControllerTest, RegistersEveryPageHiddenUnderTheCanvasInDrawingOrder) {
    StartWith(MakeCountingPage);
    // Asserted, not expected, because the loop uses the same index for the canvas's children and
    // for the creation order.
    ASSERT_EQ(canvas->childCount(), UIController::kCreationOrder.size());
    for (size_t i = 0; i < UIController::kCreationOrder.size(); ++i) {
        UIPageId id = UIController::kCreationOrder[i];
        SCOPED_TRACE(std::string(ToString(id)));
        engine::Node* node = canvas->child(i);
        EXPECT_EQ(node->name(), ToString(id)) << "the root is named after the id";
        EXPECT_EQ(node, UIController::GetPage(id));
        EXPECT_FALSE(node->activeSelf());
        EXPECT_EQ(Page(id)->closes, 0) << "hiding at start-up is not a close";
    }
    EXPECT_EQ(canvas->child(0)->name(), "Start") << "lowest";
    EXPECT_EQ(canvas->child(canvas->childCount() - 1)->name(), "Mask") << "covers everything";
    // Splash is an id without a place in the creation order, so no page is made for it and the
    // look-up gives null.
    EXPECT_EQ(UIController::GetPage(UIPageId::Splash), nullptr);
}

TEST_F(UIControllerTest, OpenAndCloseRunTheHooksEveryTime) {
    StartWith(MakeCountingPage);
    CountingPage* main = Page(UIPageId::Main);

    EXPECT_EQ(UIController::Open(UIPageId::Main), main);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    UIController::Open(UIPageId::Main);
    EXPECT_EQ(main->opens, 2) << "opening an open page runs OnOpen again";

    UIController::Close(UIPageId::Main);
    UIController::Close(UIPageId::Main);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Main));
    EXPECT_EQ(main->closes, 2) << "closing a hidden page runs OnClose again";

    // An id without a page is tolerated: opening returns null, closing does nothing, and it counts
    // as not opened.
    EXPECT_EQ(UIController::Open(UIPageId::Splash), nullptr);
    UIController::Close(UIPageId::Splash);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Splash));
}

TEST_F(UIControllerTest, OpenPagesAreListedInDrawingOrderWhateverTheOrderOfOpening) {
    StartWith(MakeCountingPage);
    // Opened from top to bottom, the reverse of the drawing order, so a list kept in order of
    // opening would come out as Mask, Settle, Start and fail.
    UIController::Open(UIPageId::Mask);
    UIController::Open(UIPageId::Settle);
    UIController::Open(UIPageId::Start);
    EXPECT_THAT(UIController::OpenPages(),
                ElementsAre(UIPageId::Start, UIPageId::Settle, UIPageId::Mask));
}

TEST_F(UIControllerTest, TheFlowAndTheAdvertHandlersReachThePagesThroughTheirHooks) {
    testsupport::Place<decant::GameController>();  // the flow's hooks are its own
    StartWith(MakeCountingPage);
    // Connects the hooks called below to the page controller. The flow and the mask calls go
    // through separate sets of hooks, and this one call has to serve both.
    decant::WirePageController();
    decant::FlowHooks::OpenPage(UIPageId::Main);
    EXPECT_TRUE(decant::FlowHooks::IsPageOpened(UIPageId::Main));
    decant::FlowHooks::ClosePage(UIPageId::Main);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Main));

    decant::MaskPageHooks::Open();
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Mask));
    decant::MaskPageHooks::Close();
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Mask));
}

TEST_F(UIControllerTest, TheGameTableGivesEveryIdItsPage) {
    StartWith(decant::CreateGamePage);
    ASSERT_EQ(canvas->childCount(), UIController::kCreationOrder.size());
    for (size_t i = 0; i < UIController::kCreationOrder.size(); ++i) {
        UIPageId id = UIController::kCreationOrder[i];
        EXPECT_EQ(canvas->child(i)->name(), ToString(id));
        EXPECT_FALSE(UIController::IsOpened(id)) << ToString(id);
    }
    // The names above come from the ids and would match for any page type, so a few pages are also
    // looked up by their own class.
    EXPECT_TRUE(UIController::GetPage<decant::TipsPage>(UIPageId::Tips));
    EXPECT_TRUE(UIController::GetPage<decant::MaskPage>(UIPageId::Mask));
    EXPECT_TRUE(UIController::GetPage<decant::FirstNormalChallengeSettlePage>(
        UIPageId::FirstNormalChallengeLevelSettle));
}

TEST_F(UIControllerTest, TheMaskCoversEveryPageAndTakesTheTap) {
    testsupport::Place<decant::GameController>();  // the settle page reads the flow's state
    StartWith(decant::CreateGamePage);
    UIController::Open(UIPageId::Settle);
    UIController::Open(UIPageId::Mask);
    // Runs one frame's logic with no time passing before the first raycast.
    engine::StepFrameLogic(0);
    auto* mask = UIController::GetPage<decant::MaskPage>(UIPageId::Mask);
    engine::Widget* maskImage = mask->mask;
    // The point is the centre of the fixture's 540 x 960 canvas, where both the settle page and
    // the mask are open.
    EXPECT_EQ(canvas->input().Raycast({270, 480}), maskImage);
    UIController::Close(UIPageId::Mask);
    // No frame is run after the close, so a hidden page has to stop taking taps at once.
    EXPECT_NE(canvas->input().Raycast({270, 480}), maskImage);
}

TEST_F(UIControllerTest, SpriteLookUpsSkipEmptyNamesAndKeepWhatTheyFound) {
    // Collects each name that gets as far as the atlas's finder, so repeated look-ups answered
    // from memory leave no entry.
    std::vector<std::string> asked;
    auto texture = std::make_shared<testsupport::RecordingRenderer::FakeTexture>(4, 4);
    auto atlas = std::make_shared<decant::SpriteAtlas>([&](const std::string& name) {
        asked.push_back(name);
        return name == "soundOn" ? texture : nullptr;
    });
    StartWith(MakeCountingPage, atlas);

    EXPECT_EQ(UIController::GetUISprite(""), nullptr);
    EXPECT_TRUE(asked.empty()) << "an empty name does not touch the atlas";
    EXPECT_EQ(UIController::GetUISprite("soundOn"), texture);
    EXPECT_EQ(UIController::GetUISprite("soundOn"), texture);
    EXPECT_EQ(UIController::GetUISprite("missing"), nullptr);
    // A miss is remembered like a hit: the four look-ups with a name reach the finder only twice.
    EXPECT_EQ(UIController::GetUISprite("missing"), nullptr);
    EXPECT_THAT(asked, ElementsAre("soundOn", "missing")) << "each name is looked for once";
    // The name exists in the atlas given to Start, so a null here shows that car icons are not
    // taken from that atlas.
    EXPECT_EQ(UIController::GetCarIcon("soundOn"), nullptr) << "the car atlas is never assigned";
}

TEST_F(UIControllerTest, LevelScreenShotsAreReadFromTheDataFolderWhenPresent) {
    StartWith(MakeCountingPage);
    std::vector<std::filesystem::path> read;
    // Stands in for the real image reader, so the file written below needs only to exist; its
    // content is not a picture.
    UIController::Instance().SetImageFileLoader(
        [&](const std::filesystem::path& path) -> engine::TextureRef {
            read.push_back(path);
            return std::make_shared<testsupport::RecordingRenderer::FakeTexture>(64, 32);
        });
    EXPECT_FALSE(UIController::GetLevelScreenShot(3)) << "no file";
    // The loader was not called, so the missing file is noticed before any reading is tried.
    EXPECT_TRUE(read.empty());

    const auto file = engine::Paths::DataFolder() / "ScreenShot3.png";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next look-up.
    std::ofstream(file) << "png";
    auto sprite = UIController::GetLevelScreenShot(3);
    ASSERT_TRUE(sprite);
    EXPECT_THAT(read, ElementsAre(file));
    // The sprite spans the whole 64 x 32 texture and has its pivot in the middle.
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 64, 32}));
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
}

TEST_F(UIControllerTest, TheScaleFactorIsTheCanvasesPixelsPerUnit) {
    StartWith(MakeCountingPage);
    // Both results fit the screen width divided by 1080: 540 / 1080 = 0.5 here, and 1080 / 1080 =
    // 1 after the resize. The heights, 960 and 2340, do not change in that proportion.
    EXPECT_FLOAT_EQ(UIController::GetUIScaleFactor(), 0.5f);
    canvas->SetScreenSize({1080, 2340});
    EXPECT_FLOAT_EQ(UIController::GetUIScaleFactor(), 1.0f);
}

TEST_F(UIControllerTest, PagesAnimateInAndOutOnRealTime) {
    StartWith(MakeCountingPage);
    engine::Time::SetTimeScale(0);  // the game is paused; pages still move
    CountingPage* page = Page(UIPageId::Info);
    UIController::Open(UIPageId::Info);
    page->Enter();
    // No frame has run yet, so the start values are set by the call itself and the page does not
    // show at full size first.
    EXPECT_EQ(page->localScale().x, 0);
    EXPECT_EQ(page->alpha(), 0);
    // The scale finishes before the fade: at 0.3 seconds the size is full while alpha is still
    // below 1, and by 0.5 seconds both are done.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(page->localScale().x, 1);
    EXPECT_LT(page->alpha(), 1);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(page->alpha(), 1);

    page->Leave();
    StepSeconds(0.2);
    // The page has to stay open while it animates out. It is still open at 0.2 seconds and closed
    // by 0.3, with OnClose run once.
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Info));
    StepSeconds(0.1);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Info)) << "the close ends with Close(Info)";
    EXPECT_EQ(page->closes, 1);
}

TEST_F(UIControllerTest, TipsCloseThemselvesAfterTheirDelayInRealTime) {
    StartWith(decant::CreateGamePage);
    engine::Time::SetTimeScale(0);
    auto* tips = UIController::GetPage<decant::TipsPage>(UIPageId::Tips);
    UIController::Open(UIPageId::Tips);
    // Together with the next step this places the default delay between 0.65 and 0.75 seconds,
    // though the time scale is 0.
    StepSeconds(0.65);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Tips));
    StepSeconds(0.1);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Tips));

    tips->delayCloseTime = 2;
    UIController::Open(UIPageId::Tips);
    // Longer than the default delay and shorter than the new one, so staying open shows that the
    // changed value was used.
    StepSeconds(1.5);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Tips)) << "the delay counts from the last opening";

    // Time away from the game counts: one frame after two seconds in the background closes them.
    UIController::Open(UIPageId::Tips);
    Step();
    // Moves the clock without running frames. The jump of 2.5 seconds is longer than the 2 second
    // delay, so the single Step after it must close the page.
    engine::Clock::AdvanceStepped(2.5);
    Step();
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Tips));
}

}  // namespace
