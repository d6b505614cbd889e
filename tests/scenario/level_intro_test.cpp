// What the board tells a player at a level's start and when a tap does nothing: taps and locks are
// introduced on the first level that has them, no stray text opens a challenge, a tap on a lock
// is answered, and a refused advert cell says why.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "board/bottles_manager.h"
#include "engine/ui/canvas.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "puzzle/level_data.h"
#include "ui/loc_text.h"
#include "ui/pages/guide_controller.h"
#include "ui/ui_controller.h"

namespace {

using decant::GameController;
using decant::UIPageId;

// Boots the game through the harness, stands the record at a chosen ordinary level and reads the
// term of the one board text a player sees there. Levels with taps or locks are found by predicate
// in the level database, so those cases follow the level data instead of fixed numbers. A table of
// cases drives the parameterized test, each row naming a level, a way on into a challenge and the
// expected term. The remaining tests check the answers to a refused action and the page that
// introduces the first special challenge.
constexpr const char* kBoardText = "Main/GuideController/normalChallengeGudie";

// Returns the zero-based index of the first match in database order, or -1 when no level matches,
// so a caller has to check the sign before starting the level.
int FirstOrdinaryLevel(const std::function<bool(const decant::LevelData&)>& has) {
    const auto& levels = GameController::LevelDatabase().LevelData;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (has(levels[i]))
            return int(i);
    }
    return -1;
}

bool HasLock(const decant::LevelData& level) {
    for (const auto& bottle : level.BottleData) {
        if (bottle.bottleType == decant::BottleType::Lock)
            return true;
    }
    return false;
}

bool IsTapLevel(const decant::LevelData& level) {
    return level.playType == decant::PlayType::Tap;
}

class LevelIntroTest : public scenario::ScenarioTest {
protected:
    // Boots with the record at ordinary level `index` and starts it.
    void PlayFrom(int index) {
        Boot({.ads = decant::AdsReadiness::Never});
        StartAt(index);
    }
    // Needs a booted game still on its start page, as it goes in through the start button. The
    // record is set before the click because the click starts the level the record stands at.
    void StartAt(int index) {
        game().Record().SetCurLevelIndex(index);
        game().Record().MaxCurLevelIndex = index;
        ASSERT_TRUE(game().Click("Start/startBtn"));
        game().StepSeconds(1.5);
        ASSERT_TRUE(game().IsOpen(UIPageId::Main));
    }
    // The board text's term while it shows, else "".
    std::string BoardText() {
        auto* text = game().canvas().FindAs<decant::LocText>(kBoardText);
        // A missing node and a hidden one both read as "", which is what the cases without an
        // introduction expect.
        return text && text->activeInHierarchy() ? text->term() : "";
    }
    std::string Layers() { return game().State()["board"].dump(); }
};

// The level is a function and not a number because the table is initialized before a test has
// booted the game, while the lookups read the game's level database.
struct IntroCase {
    const char* name;
    int (*level)();  // the ordinary level the record stands at
    void (*enter)(scenario::GameHarness&);
    const char* term;  // "" for none
};

void Stay(scenario::GameHarness&) {}

// The row after the first tap level adds one to the lookup: were that level at index 7, the record
// would stand at 8 and no text may show. This holds only while that next level is not itself the
// first one with a lock.
const IntroCase kIntroCases[] = {
    {"ordinary", [] { return 3; }, Stay, ""},
    {"first_tap_level", [] { return FirstOrdinaryLevel(IsTapLevel); }, Stay, "idt_TapGuide"},
    {"next_tap_level", [] { return FirstOrdinaryLevel(IsTapLevel) + 1; }, Stay, ""},
    {"first_lock_level", [] { return FirstOrdinaryLevel(HasLock); }, Stay, "idt_LockTip"},
    {"first_special_challenge", [] { return 10; },
     [](scenario::GameHarness& game) {
         GameController::Instance().StartNormalChallengeLevel(0);
         game.StepSeconds(1);
     },
     "idt_TapGuide"},
    {"second_special_challenge", [] { return 25; },
     [](scenario::GameHarness& game) {
         game.Record().GetReward(0);
         GameController::Instance().StartNormalChallengeLevel(1);
         game.StepSeconds(1);
     },
     ""},
};

class LevelIntroCaseTest : public LevelIntroTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(LevelIntroCaseTest, EachKindOfLevelIsIntroducedOnItsFirstLevelAndNowhereElse) {
    const IntroCase& c = kIntroCases[GetParam()];
    Boot({.ads = decant::AdsReadiness::Never});
    // Looked up only after Boot. A "first" lookup that finds nothing gives -1 and ends the test
    // here, before it reaches the record.
    const int level = c.level();
    ASSERT_GE(level, 0);
    StartAt(level);
    c.enter(game());
    EXPECT_EQ(BoardText(), c.term);
}

// The parameter is an index into the table and the range excludes its end, so six rows run as 0 to
// 5 and a new row joins by itself. Each row's name becomes part of a test name, so it must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, LevelIntroCaseTest,
                         ::testing::Range(size_t(0), std::size(kIntroCases)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(kIntroCases[info.param].name);
                         });

// Another bottle is selected before the lock is tapped, so the lock is tried as the target of a
// pour, and the refusal must leave that selection in place.
TEST_F(LevelIntroTest, ATapOnALockShakesItAndSaysSoWithoutTouchingTheBoard) {
    Boot({.ads = decant::AdsReadiness::Never});
    const int level = FirstOrdinaryLevel(HasLock);
    ASSERT_GE(level, 0);
    StartAt(level);
    ASSERT_TRUE(game().WaitUntilBoardIsIdle());
    const auto& bottles = decant::BottlesManager::bottleControllers();
    // -1 means not found yet and also keeps the first match, since each branch assigns only while
    // its index is negative. The bottle to select has to be neither empty nor done.
    int lock = -1, other = -1;
    for (int i = 0; i < int(bottles.size()); ++i) {
        if (bottles[size_t(i)]->bottleType() == decant::BottleType::Lock && lock < 0)
            lock = i;
        else if (!bottles[size_t(i)]->IsEmpty() && !bottles[size_t(i)]->IsDone() && other < 0)
            other = i;
    }
    ASSERT_GE(lock, 0);
    ASSERT_GE(other, 0);
    // Taken before both taps, so the comparison at the end covers the selecting tap as well as the
    // refused one.
    const std::string before = Layers();
    ASSERT_TRUE(game().TapBottle(other));
    game().Step();
    ASSERT_EQ(decant::BottlesManager::sourceBottle(), bottles[size_t(other)]);

    ASSERT_TRUE(game().TapBottle(lock));
    game().Step();
    EXPECT_TRUE(bottles[size_t(lock)]->isVibration()) << "the refusal wobble";
    EXPECT_EQ(BoardText(), "idt_BottleLocked");
    EXPECT_EQ(decant::BottlesManager::sourceBottle(), bottles[size_t(other)])
        << "the selection stays";
    EXPECT_TRUE(decant::BottlesManager::MoveOpStack().empty());
    // Waits just past the hint's own duration, so the text has gone from the refusal back to the
    // level's tip.
    game().StepSeconds(decant::GuideController::kLockedHintSeconds + 0.2);
    EXPECT_EQ(Layers(), before) << "the board did not change";
    EXPECT_EQ(BoardText(), "idt_LockTip") << "the level's tip again";
}

TEST_F(LevelIntroTest, TheFirstSpecialChallengesIntroductionDescribesIt) {
    PlayFrom(9);  // its unlock level opens the introduction
    game().StepSeconds(1);
    ASSERT_TRUE(game().IsOpen(UIPageId::FirstNormalChallenge));
    auto* text =
        game().canvas().FindAs<decant::LocText>("FirstNormalChallenge/content/panel/previewText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->activeInHierarchy());
    EXPECT_FALSE(text->text().empty());
    EXPECT_FALSE(log.Contains("is Null")) << "every term it shows exists";
}

TEST_F(LevelIntroTest, ARefusedAdvertCellInTheShopSaysThereIsNoVideo) {
    PlayFrom(3);
    ASSERT_TRUE(game().Click("Main/btnShop"));
    game().StepSeconds(0.6);
    ASSERT_TRUE(game().IsOpen(UIPageId::Shop));
    auto click = game().Click("Shop/contentFields/1/contentFieldBtn");
    ASSERT_TRUE(click) << click.error;
    // The click reaches the cell although its button is off, so the two results are checked apart:
    // a refused cell still has to answer, here with the tips page.
    EXPECT_FALSE(click.interactable);
    game().Step();
    EXPECT_TRUE(game().IsOpen(UIPageId::Tips));
    EXPECT_EQ(game().TextAt("Tips/panel/tipText"), "No video right now");
}

}  // namespace
