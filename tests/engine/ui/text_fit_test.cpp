// The check that every showing text fits its box. The recording renderer lays a character out
// half its size wide and one size high, so at 540x960 (scale 0.5) a 40-unit font needs 20 units a
// character.
#include "engine/ui/text_fit.h"

#include <gtest/gtest.h>

#include "engine/accessibility.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::RectLayout;
using engine::Vec2;

class TextFitTest : public uitest::UiTest {
protected:
    engine::Text* AddLabel(engine::Widget& parent, const std::string& name, const std::string& text,
                           Vec2 box) {
        auto* label = parent.AddChild<engine::Text>(name, text);
        label->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, box));
        label->SetFontSize(40);
        return label;
    }
    std::vector<engine::TextOverflow> Overflows(engine::Widget& root) {
        uitest::ClipRecordingRenderer renderer({540, 960});
        return engine::FindTextOverflows(root, renderer);
    }
};

TEST_F(TextFitTest, ReportsTextsWiderOrTallerThanTheirBoxWithTheirPath) {
    struct Case {
        const char* text;
        Vec2 box;
        bool fits;
    } cases[] = {
        {"Start", {100, 40}, true},      // exactly 100 x 40
        {"Start", {101, 60}, true},      // room to spare
        {"Settings", {100, 40}, false},  // 160 wide
        {"Start", {100, 30}, false},     // a line is 40 high
        {"Start", {99.5f, 40}, true},    // within the tolerance of a unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* page = AddPage("Page");
        auto* panel = page->AddChild<engine::Widget>("panel");
        panel->SetLayout(RectLayout::Stretch());
        AddLabel(*panel, "label", c.text, c.box);
        const auto found = Overflows(*page);
        if (c.fits) {
            EXPECT_TRUE(found.empty()) << engine::Describe(found.at(0));
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].path, "Page/panel/label");
            EXPECT_EQ(found[0].text, c.text);
            EXPECT_FLOAT_EQ(found[0].box.x, c.box.x);
            EXPECT_NE(engine::Describe(found[0]).find("Page/panel/label"), std::string::npos);
        }
        canvas->RemoveChild(page);
    }
}

TEST_F(TextFitTest, LooksOnlyAtTextsThatShow) {
    auto* page = AddPage("Page");
    AddLabel(*page, "hidden", "far too long a text", {40, 40})->SetActive(false);
    auto* closed = page->AddChild<engine::Widget>("closed");
    AddLabel(*closed, "inside", "far too long a text", {40, 40});
    closed->SetActive(false);
    AddLabel(*page, "empty", "", {1, 1});
    AddLabel(*page, "clear", "far too long a text", {40, 40})->SetColor(engine::Color::Clear());
    EXPECT_TRUE(Overflows(*page).empty());

    closed->SetActive(true);
    ASSERT_EQ(Overflows(*page).size(), 1u);
    EXPECT_EQ(Overflows(*page)[0].path, "Page/closed/inside");
}

TEST_F(TextFitTest, ALargerFontIsCheckedAtItsOwnSize) {
    auto* page = AddPage("Page");
    auto* label = AddLabel(*page, "label", "Start", {100, 40});
    EXPECT_TRUE(Overflows(*page).empty());
    label->SetFontSize(40 * 1.25f);  // what a larger-text option would do
    EXPECT_EQ(Overflows(*page).size(), 1u);
}

}  // namespace

// The larger-text option: each text is drawn at its size times the scale where that fits its
// box, shrunk back as far as the box needs, never below its own size (or its minimum, when it
// has one); icons keep their size.
TEST_F(TextFitTest, TheTextScaleGrowsTextsAsFarAsTheirBoxesAllow) {
    struct Case {
        const char* name;
        const char* text;
        Vec2 box;
        float minFontSize;
        bool icon;
        float drawn;  // expected font size with the scale at 1.25
        bool overflows;
    } cases[] = {
        {"room for the whole scale", "Start", {200, 60}, 0, false, 50, false},
        {"shrunk back to what fits", "Start", {110, 60}, 0, false, 44, false},
        {"no room to grow", "Start", {100, 40}, 0, false, 40, false},
        {"too long even at its size", "Settings", {100, 40}, 0, false, 40, true},
        {"shrinks below its size to a minimum", "Settings", {100, 40}, 20, false, 24, false},
        {"an icon keeps its size", "Start", {200, 60}, 0, true, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = AddPage("Page");
        auto* label = AddLabel(*page, "label", c.text, c.box);
        label->SetMinFontSize(c.minFontSize);
        if (c.icon)
            label->SetFace(engine::FontFace::Icon);
        engine::Accessibility::SetTextScale(1.25f);
        uitest::ClipRecordingRenderer renderer({540, 960});
        EXPECT_FLOAT_EQ(label->DrawnFontSize(renderer), c.drawn);
        EXPECT_EQ(engine::FindTextOverflows(*page, renderer).size(), c.overflows ? 1u : 0u);
        engine::Accessibility::SetTextScale(1);
        EXPECT_FLOAT_EQ(label->DrawnFontSize(renderer), c.minFontSize > 0 ? 24.0f : 40.0f)
            << "back at the normal size, a text too long for its box still shrinks to its minimum";
        canvas->RemoveChild(page);
    }
}
