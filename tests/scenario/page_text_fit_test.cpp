// Every page in every language, at a phone's and a desktop window's size, lays out with every
// showing text inside its box, as the real fonts measure it (engine::FindTextOverflows).
#include <gtest/gtest.h>

#include <iterator>
#include <tuple>

#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_fit.h"
#include "game_harness.h"
#include "ui/loc.h"
#include "ui/shell/info_page.h"
#include "ui/shell/language_choice.h"
#include "ui/ui_base_page.h"
#include "ui/ui_controller.h"

namespace {

using decant::UIController;
using decant::UIPageId;

const char* const kLanguages[] = {"en", "zh-Hans", "zh-Hant", "es", "pt-BR", "fr",
                                  "de", "ru",      "ja",      "ko", "id",    "tr"};

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{540, 960}, {1280, 800}};

// The pages a player can meet, each opened over the first level as its flow would.
constexpr UIPageId kPages[] = {
    UIPageId::Settle,
    UIPageId::Rate,
    UIPageId::Info,
    UIPageId::Tips,
    UIPageId::Shop,
    UIPageId::Wallet,
    UIPageId::RedEnvelope,
    UIPageId::Record,
    UIPageId::ExtraBottle,
    UIPageId::ExtraUndo,
    UIPageId::SpeedUp,
    UIPageId::Challenge,
    UIPageId::ChallengeLevelSettle,
    UIPageId::ChallengeLevelFailed,
    UIPageId::ChallengeLevelExit,
    UIPageId::NormalChallenge,
    UIPageId::FirstNormalChallenge,
    UIPageId::NormalChallengeLevelSettle,
    UIPageId::NormalChallengeConfirm,
    UIPageId::FirstNormalChallengeLevelSettle,
    UIPageId::Protocal,
};

using Param = std::tuple<const char*, size_t>;  // language, size

class PageTextFitTest : public scenario::ScenarioTest, public ::testing::WithParamInterface<Param> {
protected:
    void ExpectFits(const engine::Node& root, const std::string& where) {
        for (const auto& overflow : engine::FindTextOverflows(root, *renderer))
            ADD_FAILURE() << where << ": " << engine::Describe(overflow);
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_P(PageTextFitTest, EveryTextStaysInItsBox) {
    const std::string language = std::get<0>(GetParam());
    const Size size = kSizes[std::get<1>(GetParam())];
    Boot({.language = language});
    ASSERT_EQ(decant::Loc::CurrentLanguage(), language);
    std::string error;
    renderer = engine::SdlRenderer::CreateOffscreen(size.width, size.height, &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(renderer->LoadFonts(&error)) << error;
    game().canvas().SetScreenSize({float(size.width), float(size.height)});
    // Far enough for the level pages' every button and the wallet's tiers to show.
    game().Record().SetCurLevelIndex(12);
    game().Record().MaxCurLevelIndex = 12;
    game().Record().SetCoinCount(12345);

    game().Step();
    ExpectFits(*UIController::GetPage(UIPageId::Start), "Start");
    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1.5);
    ExpectFits(*UIController::GetPage(UIPageId::Main), "Main");

    for (UIPageId id : kPages) {
        const std::string name(decant::ToString(id));
        UIController::Open(id);
        game().StepSeconds(0.7);
        ExpectFits(*UIController::GetPage(id), name);
        if (id == UIPageId::Info) {
            auto* choice = UIController::GetPage<decant::InfoPage>(id)->language;
            choice->OpenList();
            game().Step();
            ExpectFits(*choice->list, "Info language list");
            choice->CloseList();
        }
        if (id == UIPageId::Shop) {
            for (const char* tab : {"Shop/bottleBtn", "Shop/capBtn"}) {
                if (game().Click(tab)) {
                    game().StepSeconds(0.3);
                    ExpectFits(*UIController::GetPage(id), std::string(tab));
                }
            }
        }
        UIController::Close(id);
        game().Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PageTextFitTest,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::Range(size_t(0), std::size(kSizes))),
                         [](const auto& info) {
                             std::string name =
                                 std::string(std::get<0>(info.param)) + "_" +
                                 std::to_string(kSizes[std::get<1>(info.param)].width);
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

}  // namespace
