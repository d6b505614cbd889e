// A shop cell's four looks: which markers show and whether its button takes taps. The shop reads
// the markers back (an owned cell is one without lockedStatus), so each look must set all five.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/shop/content_field.h"
#include "ui/shop/content_icon.h"
#include "ui_fixture.h"

namespace {

using decant::ContentField;

// One look: the method that applies it, the expected state of the five markers in the order they
// are checked, and whether the button takes taps.
struct LookCase {
    const char* name;
    void (ContentField::*apply)();
    bool lockedItem, lockedStatus, conditionFalse, check, useStatus, enabled;
};

class ContentFieldTest : public uitest::PageLayerTest,
                         public ::testing::WithParamInterface<LookCase> {};

// The looks used as a starting point include the tested one, so applying a look twice in a row is
// covered as well as coming from the other three.
TEST_P(ContentFieldTest, EachLookSetsEveryMarker) {
    const LookCase& c = GetParam();
    auto* field = canvas->AddChild<ContentField>(3, engine::Vec2{300, 390});
    // From each other look, so no marker is left over from the one before.
    for (auto before : {&ContentField::Lock, &ContentField::ConditionFalseLock,
                        &ContentField::Deselect, &ContentField::Select}) {
        (field->*before)();
        (field->*c.apply)();
        EXPECT_EQ(field->lockedItem->activeSelf(), c.lockedItem) << c.name;
        EXPECT_EQ(field->lockedStatus->activeSelf(), c.lockedStatus) << c.name;
        EXPECT_EQ(field->conditionFalseLockedStatus->activeSelf(), c.conditionFalse) << c.name;
        EXPECT_EQ(field->check->activeSelf(), c.check) << c.name;
        EXPECT_EQ(field->useStatus->activeSelf(), c.useStatus) << c.name;
        // Checked apart from the markers: a plain locked cell still takes taps, and only the one
        // whose condition is not met refuses them.
        EXPECT_EQ(field->contentFieldBtn->interactable(), c.enabled) << c.name;
    }
}

// ConditionFalseLock is Lock with one more marker and the button off. Select and Deselect differ
// only in which of check and useStatus is on.
INSTANTIATE_TEST_SUITE_P(
    Looks, ContentFieldTest,
    ::testing::Values(
        LookCase{"Lock", &ContentField::Lock, true, true, false, false, false, true},
        LookCase{"ConditionFalseLock", &ContentField::ConditionFalseLock, true, true, true, false,
                 false, false},
        LookCase{"Deselect", &ContentField::Deselect, false, false, false, false, true, true},
        LookCase{"Select", &ContentField::Select, false, false, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A class of its own without parameters, because TEST_F and TEST_P cannot share one test suite.
class ContentFieldItemTest : public uitest::PageLayerTest {};

TEST_F(ContentFieldItemTest, ACellShowsItsItemOfTheTabsKind) {
    auto* field = canvas->AddChild<ContentField>(2, engine::Vec2{300, 390});
    // The tap callback does nothing here, since this test only looks at the picture.
    field->InitializeContent(2, [](int) {});
    // The same index names different items by kind: 2 is cap_crown among the caps and bottle_round
    // among the bottles. One cell is refreshed throughout, as on a change of tab.
    field->RefreshContent(2, decant::ItemType::Cap);
    EXPECT_EQ(field->contentFieldItem->sprite(), "cap_crown");
    field->RefreshContent(2, decant::ItemType::Bottle);
    EXPECT_EQ(field->contentFieldItem->sprite(), "bottle_round");
    // Index 7 lies past the end of the backgrounds. The cell must drop the bottle it showed before
    // and not keep it.
    field->RefreshContent(7, decant::ItemType::Background);
    EXPECT_EQ(field->contentFieldItem->sprite(), "") << "past the list: nothing";
}

}  // namespace
