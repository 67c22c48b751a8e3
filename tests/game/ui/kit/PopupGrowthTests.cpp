#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/popups/PopupGrowth.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Quellmark::PopupGrowth;

TEST(PopupGrowthTest, GrowsByTheCanvasOverNineSixteenLessTheLargerInsetTwice)
{
    struct Case
    {
        float Canvas, Top, Bottom, Most, Step, Growth;
    };
    const Case cases[] = {
        {2560, 0, 0, 800, 0, 0},     // 9:16 keeps the template's height
        {3360, 0, 0, 800, 0, 800},   // 9:21 gives all of its extra height
        {3360, 0, 0, 500, 0, 500},   // up to the part's most
        {3000, 0, 0, 800, 0, 440},   // a screen between the two
        {3360, 120, 0, 800, 0, 560}, // a notch takes its height at both ends, so the popup stays centred clear of it
        {3360, 40, 90, 800, 0, 620}, // the larger inset counts
        {3360, 0, 0, 800, 180, 720}, // rows of 180 grow a whole row at a time
        {2700, 0, 0, 800, 180, 0},   // less than a row is none
        {3360, 500, 0, 800, 0, 0},   // a screen whose insets eat its extra height
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PopupGrowth::GrowthFor(c.Canvas, c.Top, c.Bottom, c.Most, c.Step), c.Growth)
            << c.Canvas << " " << c.Top << " " << c.Bottom << " " << c.Most << " " << c.Step;
}

class PopupGrowthPartTest : public SceneTest
{
protected:
    Engine::Ui::UiSystem ui;
    Engine::Handle<Engine::SceneObject> part = Engine::SceneObject::Create("part");

    float Height() const { return part->GetComponent<Engine::Ui::LayoutElement>()->PreferredSize(1); }
};

TEST_F(PopupGrowthPartTest, TakesItsHeightAsItOpensAndFollowsTheScreen)
{
    ui.SetDrawableSize({540, 960});
    part->SetActive(false);
    part->AddComponent<Engine::Ui::RectTransform>();
    auto growth = part->AddComponent<PopupGrowth>();
    growth->Configure(1180, 800, 0);
    part->SetActive(true);
    EXPECT_FLOAT_EQ(Height(), 1180);

    ui.SetDrawableSize({540, 1260});
    Frames(1);
    EXPECT_FLOAT_EQ(Height(), 1980);
    EXPECT_FLOAT_EQ(part->GetComponent<Engine::Ui::LayoutElement>()->MinSize(1), 1980);
    EXPECT_FLOAT_EQ(part->GetComponent<Engine::Ui::RectTransform>()->SizeDelta().Y, 1980);

    // A short content stands as tall as itself, never under its least height nor over the grown height.
    growth->SetContentHeight(700, 400);
    EXPECT_FLOAT_EQ(Height(), 700);
    growth->SetContentHeight(200, 400);
    EXPECT_FLOAT_EQ(Height(), 400);
    growth->SetContentHeight(5000, 400);
    EXPECT_FLOAT_EQ(Height(), 1980);
    growth->SetContentHeight(std::nullopt);
    EXPECT_FLOAT_EQ(Height(), 1980);

    ui.SetDrawableSize({540, 960});
    Frames(1);
    EXPECT_FLOAT_EQ(Height(), 1180);
}

// Two tabs' panels under a bar of 176 and above a button of 150, in a column padded 130 and 80 with
// gaps of 40: the popup stands as its taller panel would stand centred, whichever is shown.
TEST_F(PopupGrowthPartTest, PanelsThatFitTheirContentKeepThePopupsTopStill)
{
    ui.SetDrawableSize({540, 960});
    auto root = Engine::SceneObject::Create("popup");
    root->AddComponent<Engine::Ui::RectTransform>();
    auto body = Engine::SceneObject::Create("body", root);
    auto bodyRect = body->AddComponent<Engine::Ui::RectTransform>();
    bodyRect->SetAnchoredPosition({0, -50});
    auto column = body->AddComponent<Engine::Ui::ColumnLayout>();
    column->SetPadding({60, 60, 130, 80});
    column->SetSpacing(40);
    root->AddComponent<Quellmark::PopupFrame>()->Set({}, bodyRect, {}, bodyRect->AnchoredPosition());
    const auto fixedPart = [&](const char* name, float height) {
        auto part = Engine::SceneObject::Create(name, body);
        part->AddComponent<Engine::Ui::RectTransform>();
        part->AddComponent<Engine::Ui::LayoutElement>()->SetPreferredSize(1, height);
    };
    const auto panel = [&](const char* name) {
        auto part = Engine::SceneObject::Create(name, body);
        part->AddComponent<Engine::Ui::RectTransform>();
        auto growth = part->AddComponent<PopupGrowth>();
        growth->Configure(1440, 800, 0);
        growth->SetKeepsTop(true);
        return std::pair{part, growth};
    };
    fixedPart("tabs", 176);
    auto [first, firstGrowth] = panel("first");
    auto [second, secondGrowth] = panel("second");
    fixedPart("close", 150);
    second->SetActive(false);

    firstGrowth->SetContentHeight(480, 400);
    secondGrowth->SetContentHeight(1120);
    const float top = -50 + (130 + 80 + 176 + 1120 + 150 + 2 * 40) / 2.0f;
    EXPECT_FLOAT_EQ(bodyRect->Pivot().Y, 1);
    EXPECT_FLOAT_EQ(bodyRect->AnchoredPosition().Y, top);

    first->SetActive(false);
    second->SetActive(true);
    EXPECT_FLOAT_EQ(bodyRect->AnchoredPosition().Y, top);
    EXPECT_FLOAT_EQ(second->GetComponent<Engine::Ui::LayoutElement>()->PreferredSize(1), 1120);
}

// A tab of three rows 28 apart, laid out in 1608 and growing by up to 744: its two gaps take the growth.
TEST_F(PopupGrowthPartTest, AColumnThatSpreadsGivesItsGrowthToItsGapsAndKeepsItsOwnGapAtNineSixteen)
{
    ui.SetDrawableSize({540, 960});
    part->SetActive(false);
    part->AddComponent<Engine::Ui::RectTransform>();
    auto column = part->AddComponent<Engine::Ui::ColumnLayout>();
    column->SetSpacing(28);
    for (const char* name : {"first", "second", "third"})
        Engine::SceneObject::Create(name, part)->AddComponent<Engine::Ui::RectTransform>();
    auto ignored = Engine::SceneObject::Create("ignored", part);
    ignored->AddComponent<Engine::Ui::RectTransform>();
    ignored->AddComponent<Engine::Ui::LayoutElement>()->SetIgnoreLayout(true);
    auto growth = part->AddComponent<PopupGrowth>();
    growth->Configure(1608, 744, 0);
    growth->SetSpreadsGaps(true);
    part->SetActive(true);
    EXPECT_FLOAT_EQ(column->Spacing(), 28);

    ui.SetDrawableSize({540, 1260});
    Frames(1);
    EXPECT_FLOAT_EQ(Height(), 1608 + 744);
    EXPECT_FLOAT_EQ(column->Spacing(), 28 + 744 / 2.0f);

    ui.SetDrawableSize({540, 960});
    Frames(1);
    EXPECT_FLOAT_EQ(column->Spacing(), 28);
}

} // namespace
} // namespace Testing
