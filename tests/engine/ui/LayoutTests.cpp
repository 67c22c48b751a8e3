#include "UiTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Handle;
using Engine::Rect;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Ui::LayoutElement;
using Engine::Ui::RectTransform;

class LayoutTest : public Testing::UiTest
{
protected:
    LayoutTest()
    {
        canvas = MakeCanvas("Screen");
        box = MakeElement("Box", canvas, {0, 0, 1000, 600});
    }

    // A child with a preferred size, as an icon or a label would have.
    Handle<SceneObject> Item(const char* name, Vector2 preferred, float flexible = -1)
    {
        auto item = MakeElement(name, box, {0, 0, 10, 10});
        auto element = item->AddComponent<LayoutElement>();
        element->SetPreferredSize(0, preferred.X);
        element->SetPreferredSize(1, preferred.Y);
        element->SetFlexibleSize(0, flexible);
        return item;
    }

    // Where an element lies in the box, from the box's bottom left.
    static Rect Placed(const Handle<SceneObject>& item)
    {
        const auto corners = item->GetComponent<RectTransform>()->WorldCorners();
        return Rect::FromMinMax({corners[0].X, corners[0].Y}, {corners[2].X, corners[2].Y});
    }

    Handle<SceneObject> canvas;
    Handle<SceneObject> box;
};

TEST_F(LayoutTest, RowPlacesChildrenWithSpacingPaddingAndAlignment)
{
    auto row = box->AddComponent<Engine::Ui::RowLayout>();
    row->SetPadding({40, 40, 20, 20});
    row->SetSpacing(20);
    row->SetControlsChildSize(0, true);
    row->SetControlsChildSize(1, true);
    row->SetAlignment(Engine::Ui::LayoutAlignment::MiddleCenter);
    auto a = Item("A", {100, 50});
    auto b = Item("B", {200, 80});
    Frames(1);
    // 320 wide in all, centred in the 920 inside the padding; each as tall as it wants, centred.
    EXPECT_EQ(Placed(a), (Rect{340, 275, 100, 50}));
    EXPECT_EQ(Placed(b), (Rect{460, 260, 200, 80}));

    // Flexible children share what is left; with too little room they shrink towards their minimum.
    b->GetComponent<LayoutElement>()->SetFlexibleSize(0, 1);
    Frames(1);
    EXPECT_EQ(Placed(b).Width, 800.0f);
    EXPECT_EQ(Placed(a).X, 40.0f);
    b->GetComponent<LayoutElement>()->SetFlexibleSize(0, 0);
    b->GetComponent<LayoutElement>()->SetPreferredSize(0, 1200);
    b->GetComponent<LayoutElement>()->SetMinSize(0, 400);
    a->GetComponent<LayoutElement>()->SetMinSize(0, 100);
    Frames(1);
    // 900 of room between minimums of 500 and preferred sizes of 1300: half way.
    EXPECT_EQ(Placed(a).Width, 100.0f);
    EXPECT_EQ(Placed(b).Width, 800.0f);
}

TEST_F(LayoutTest, ColumnExpandsChildrenAcross)
{
    auto column = box->AddComponent<Engine::Ui::ColumnLayout>();
    column->SetSpacing(10);
    column->SetControlsChildSize(0, true);
    column->SetControlsChildSize(1, true);
    column->SetExpandsChildren(0, true);
    auto a = Item("A", {100, 50});
    auto b = Item("B", {200, 80});
    Frames(1);
    // From the top down, each as wide as the column.
    EXPECT_EQ(Placed(a), (Rect{0, 550, 1000, 50}));
    EXPECT_EQ(Placed(b), (Rect{0, 460, 1000, 80}));

    // One that says it does not flex keeps its own width, centred as the column aligns it.
    column->SetAlignment(Engine::Ui::LayoutAlignment::UpperCenter);
    b->GetComponent<LayoutElement>()->SetFlexibleSize(0, 0);
    Frames(1);
    EXPECT_EQ(Placed(a), (Rect{0, 550, 1000, 50}));
    EXPECT_EQ(Placed(b), (Rect{400, 460, 200, 80}));
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft)
{
    auto grid = box->AddComponent<Engine::Ui::GridLayout>();
    grid->SetCellSize({260, 260});
    grid->SetSpacing({60, 60});
    grid->SetColumns(3);
    grid->SetAlignment(Engine::Ui::LayoutAlignment::UpperCenter);
    std::vector<Handle<SceneObject>> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(MakeElement("Cell", box, {0, 0, 1, 1}));
    Frames(1);
    // Three columns of 260 with gaps of 60 make 900, centred in 1000.
    EXPECT_EQ(Placed(cells[0]), (Rect{50, 340, 260, 260}));
    EXPECT_EQ(Placed(cells[2]), (Rect{690, 340, 260, 260}));
    EXPECT_EQ(Placed(cells[4]), (Rect{370, 20, 260, 260}));

    // Sized to its content, the grid is as tall as its rows.
    box->AddComponent<Engine::Ui::SizeToContent>()->SetFit(0, Engine::Ui::SizeToContent::Fit::None);
    Frames(1);
    EXPECT_EQ(box->GetComponent<RectTransform>()->Size(), (Vector2{1000, 580}));
}

// A graphic of a set size that counts how often the layout asks it, per axis.
class Counted final : public Engine::Ui::Graphic
{
public:
    Counted() = default;
    Counted(const Counted&) = default;

    float PreferredSize(int axis) const override
    {
        ++Asked[axis];
        return axis == 0 ? 70.0f : 30.0f;
    }
    void Draw(Engine::Ui::UiDrawContext&) override {}

    mutable int Asked[2] = {0, 0};
};

TEST_F(LayoutTest, OnlyTheSizesThatAGroupOrFitterReadsAreWorkedOut)
{
    // A row that sizes its children's widths only, a fitter of heights only, and elements under the
    // fitter that nothing sizes: each graphic is asked only for what is read of it.
    auto row = box->AddComponent<Engine::Ui::RowLayout>();
    row->SetControlsChildSize(0, true);
    row->SetSpacing(5);
    auto inRow = MakeElement("InRow", box, {0, 0, 10, 10});
    auto inRowGraphic = inRow->AddComponent<Counted>();
    auto fitted = MakeElement("Fitted", box, {0, 0, 10, 10});
    fitted->AddComponent<LayoutElement>()->SetPreferredSize(0, 40);
    auto fitter = fitted->AddComponent<Engine::Ui::SizeToContent>();
    fitter->SetFit(1, Engine::Ui::SizeToContent::Fit::Preferred);
    auto fittedChild = MakeElement("FittedChild", fitted, {0, 0, 10, 10});
    auto fittedChildGraphic = fittedChild->AddComponent<Counted>();
    auto fittedGraphic = fitted->AddComponent<Counted>();
    auto loose = MakeElement("Loose", fittedChild, {0, 0, 10, 10});
    auto looseGraphic = loose->AddComponent<Counted>();
    Frames(2);
    EXPECT_EQ(Placed(inRow), (Rect{0, 590, 70, 10}));
    EXPECT_EQ(Placed(fitted), (Rect{75, 570, 40, 30}));
    EXPECT_EQ((std::vector<int>{inRowGraphic->Asked[0], inRowGraphic->Asked[1]}), (std::vector<int>{2, 0}));
    // The row reads the fitted element's width too; its own layout element settles it.
    EXPECT_EQ((std::vector<int>{fittedGraphic->Asked[0], fittedGraphic->Asked[1]}), (std::vector<int>{2, 2}));
    EXPECT_EQ(fittedChildGraphic->Asked[0] + fittedChildGraphic->Asked[1], 0);
    EXPECT_EQ(looseGraphic->Asked[0] + looseGraphic->Asked[1], 0);
}

TEST_F(LayoutTest, IgnoredInactiveAndUngroupedChildrenStayPut)
{
    auto row = box->AddComponent<Engine::Ui::RowLayout>();
    row->SetControlsChildSize(0, true);
    auto a = Item("A", {100, 50});
    auto floating = Item("Floating", {300, 300});
    floating->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    floating->GetComponent<RectTransform>()->SetAnchoredPosition({700, 400});
    auto hidden = Item("Hidden", {300, 300});
    hidden->SetActive(false);
    auto b = Item("B", {100, 50});
    Frames(1);
    EXPECT_EQ(Placed(b).X, 100.0f);
    EXPECT_EQ(Placed(floating), (Rect{700, 400, 10, 10}));

    // A switched-off group leaves its children where they are, so a tween can move them.
    row->SetEnabled(false);
    b->GetComponent<RectTransform>()->SetAnchoredPosition({500, 0});
    Frames(1);
    EXPECT_EQ(Placed(b).X, 500.0f);

    // A rebuild on request lays out at once, without waiting for the frame.
    row->SetEnabled(true);
    Engine::Ui::UiLayout::Rebuild(*box->GetComponent<RectTransform>());
    EXPECT_EQ(Placed(b).X, 100.0f);
    // A destroyed child leaves the row at once.
    a->Destroy();
    Engine::Ui::UiLayout::Rebuild(*box->GetComponent<RectTransform>());
    EXPECT_EQ(Placed(b).X, 0.0f);
}

TEST_F(LayoutTest, ALargeTreeOfNestedGroupsSizesItselfTheSameEachFrame)
{
    // Hundreds of elements, more than the layout's measures first have room for, each row measured
    // from its own children before the column adds the rows up.
    auto column = box->AddComponent<Engine::Ui::ColumnLayout>();
    column->SetSpacing(2);
    column->SetControlsChildSize(0, true);
    column->SetControlsChildSize(1, true);
    box->AddComponent<Engine::Ui::SizeToContent>()->SetFit(0, Engine::Ui::SizeToContent::Fit::None);
    std::vector<Handle<SceneObject>> rows;
    for (int i = 0; i < 150; ++i)
    {
        auto line = MakeElement("Line", box, {0, 0, 10, 10});
        auto row = line->AddComponent<Engine::Ui::RowLayout>();
        row->SetControlsChildSize(0, true);
        row->SetControlsChildSize(1, true);
        for (int j = 0; j < 3; ++j)
        {
            auto item = MakeElement("Item", line, {0, 0, 10, 10});
            auto element = item->AddComponent<LayoutElement>();
            element->SetPreferredSize(0, 10.0f + static_cast<float>(j));
            element->SetPreferredSize(1, static_cast<float>(1 + i % 4));
        }
        rows.push_back(line);
    }
    // Rows of heights 1 to 4 in turn: 150 rows make 373, with 149 gaps of 2.
    for (int frame = 0; frame < 3; ++frame)
    {
        Frames(1);
        EXPECT_EQ(box->GetComponent<RectTransform>()->Size().Y, 373.0f + 298.0f) << "frame " << frame;
        EXPECT_EQ(rows[149]->GetComponent<RectTransform>()->Size(), (Vector2{33, 2})) << "frame " << frame;
    }
}

} // namespace
