// Every page in every language, at a phone's and a desktop window's size, with normal and with
// large text, lays out with every showing text inside its box, as the real fonts measure it
// (engine::FindTextOverflows). A label that shows one of several terms in turn (the guide's hints,
// the speed switch) is checked with each of them, and the withdrawal record's rows with each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_fit.h"
#include "flow/accessibility_settings.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/shell/accessibility_choice.h"
#include "ui/shell/info_page.h"
#include "ui/shell/language_choice.h"
#include "ui/ui_base_page.h"
#include "ui/ui_controller.h"
#include "ui/wallet/record_page.h"

namespace {

using decant::UIController;
using decant::UIPageId;

const char* const kLanguages[] = {"en", "zh-Hans", "zh-Hant", "es", "pt-BR", "fr",
                                  "de", "ru",      "ja",      "ko", "id",    "tr"};

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{540, 960}, {1280, 800}};

// The pages a player can meet, each opened over the first level as its flow would: every page
// but the two the level shows anyway and the coin flight and input mask, which hold no text.
bool OpensOverTheLevel(UIPageId id) {
    return id != UIPageId::Start && id != UIPageId::Main && id != UIPageId::FlyCoin &&
           id != UIPageId::Mask;
}

// The labels that switch between terms as the game goes on, by their parent's and their own name;
// each term must fit the label's box.
struct TermsInTurn {
    const char* parent;
    const char* label;
    std::vector<std::string> terms;
};
const TermsInTurn kTermsInTurn[] = {
    {"GuideController", "firstLevelGuide", {"idt_TapBottleGuide", "idt_Pour"}},
    {"GuideController", "guideText", {"idt_tip1", "idt_tip2"}},
    {"GuideController", "normalChallengeGudie", {"idt_TapGuide", "idt_BottleAmountReachMax"}},
    {"shopBtn", "textSpeedUp", {"Speed1", "Speed2"}},
    {"accelerateBtn", "accelerateText", {"Accelerate", "idt_Withdrawal"}},
    {"panel", "reasonText", {"idt_TimeUp", "idt_OutOfMoves"}},
    {"panel",
     "previewText",
     {"idt_Timelimitedchallenge", "idt_Numberofsteps", "idt_Bottlechallenge"}},
    {"btnChallenge", "label", {"idt_Lock", "idt_challenage_challenage", "idt_NowIsLocked"}},
};

void CollectLabels(engine::Node& node, std::vector<decant::LocText*>& out) {
    if (auto* label = dynamic_cast<decant::LocText*>(&node))
        out.push_back(label);
    for (const auto& child : node.children())
        CollectLabels(*child, out);
}

using Param = std::tuple<const char*, size_t, bool>;  // language, size, large text

class PageTextFitTest : public scenario::ScenarioTest, public ::testing::WithParamInterface<Param> {
protected:
    void ExpectFits(const engine::Node& root, const std::string& where) {
        for (const auto& overflow : engine::FindTextOverflows(root, *renderer))
            ADD_FAILURE() << where << ": " << engine::Describe(overflow);
    }

    // Every label of kTermsInTurn below `root` whose parent shows, with each of its terms; left
    // as it was.
    void ExpectEveryTermInTurnFits(engine::Node& root, const std::string& where) {
        std::vector<decant::LocText*> labels;
        CollectLabels(root, labels);
        for (decant::LocText* label : labels) {
            engine::Node* parent = label->parent();
            if (!parent || !parent->activeInHierarchy())
                continue;
            for (size_t i = 0; i < std::size(kTermsInTurn); ++i) {
                const TermsInTurn& entry = kTermsInTurn[i];
                if (label->name() != entry.label || parent->name() != entry.parent)
                    continue;
                exercised.insert(i);
                const std::string term = label->term();
                const bool active = label->activeSelf();
                label->SetActive(true);
                for (const std::string& shown : entry.terms) {
                    label->SetTerm(shown);
                    ExpectFits(*label, where + " with " + shown);
                }
                label->SetTerm(term);
                label->SetActive(active);
            }
        }
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::set<size_t> exercised;  // entries of kTermsInTurn met
};

TEST_P(PageTextFitTest, EveryTextStaysInItsBox) {
    const std::string language = std::get<0>(GetParam());
    const Size size = kSizes[std::get<1>(GetParam())];
    Boot({.language = language});
    ASSERT_EQ(decant::Loc::CurrentLanguage(), language);
    if (std::get<2>(GetParam()))
        decant::accessibility::SetTextSize(decant::accessibility::TextSize::Large);
    std::string error;
    renderer = engine::SdlRenderer::CreateOffscreen(size.width, size.height, &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(renderer->LoadFonts(&error)) << error;
    game().canvas().SetScreenSize({float(size.width), float(size.height)});
    game().Record().SetCoinCount(12345);
    game().Step();
    ExpectFits(*UIController::GetPage(UIPageId::Start), "Start");
    // The first level: the challenges still locked, the guide's hints.
    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1.5);
    ExpectFits(*UIController::GetPage(UIPageId::Main), "Main, level 1");
    ExpectEveryTermInTurnFits(*UIController::GetPage(UIPageId::Main), "Main, level 1");
    // Far enough for the level pages' every button and the wallet's tiers to show.
    game().Record().SetCurLevelIndex(12);
    game().Record().MaxCurLevelIndex = 12;
    decant::GameController::Instance().StartLevel(12);
    game().StepSeconds(1.5);
    ExpectFits(*UIController::GetPage(UIPageId::Main), "Main");

    for (UIPageId id : UIController::kCreationOrder) {
        if (!OpensOverTheLevel(id))
            continue;
        const std::string name(decant::ToString(id));
        UIController::Open(id);
        // The settle page shows its buttons after its count-up.
        game().StepSeconds(id == UIPageId::Settle ? 2.5 : 0.7);
        ExpectFits(*UIController::GetPage(id), name);
        ExpectEveryTermInTurnFits(*UIController::GetPage(id), name);
        if (id == UIPageId::Record) {
            // A record of every state, the dates in the language's form.
            auto* page = UIController::GetPage<decant::RecordPage>(id);
            page->_withdrawRecord = {};
            for (int status = 0; status <= 6; ++status)
                page->_withdrawRecord.data.push_back({"2026-12-31 23:59:00", 1234.56, status, ""});
            page->ReadOldRecord();
            game().Step();
            ExpectFits(*page, name + " with a record");
            page->CloseRecordContentField();
        }
        if (id == UIPageId::Info) {
            auto* choice = UIController::GetPage<decant::InfoPage>(id)->language;
            choice->OpenList();
            game().Step();
            ExpectFits(*choice->list, "Info language list");
            choice->CloseList();
            auto* access = UIController::GetPage<decant::InfoPage>(id)->accessibility;
            access->OpenSheet();
            game().Step();
            ExpectFits(*access->sheet, "Info accessibility sheet");
            access->CloseSheet();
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
    for (size_t i = 0; i < std::size(kTermsInTurn); ++i)
        EXPECT_TRUE(exercised.count(i)) << kTermsInTurn[i].label << " was never met";
}

INSTANTIATE_TEST_SUITE_P(Languages, PageTextFitTest,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::Range(size_t(0), std::size(kSizes)),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             std::string name =
                                 std::string(std::get<0>(info.param)) + "_" +
                                 std::to_string(kSizes[std::get<1>(info.param)].width) +
                                 (std::get<2>(info.param) ? "_large" : "");
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

}  // namespace
