#include "UiTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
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

    // A grid of three columns of 260 with gaps of 60 over the box, and its first `count` cells.
    std::vector<Handle<SceneObject>> GridOfThree(Engine::Ui::LayoutAlignment alignment, int count)
    {
        auto grid = box->AddComponent<Engine::Ui::GridLayout>();
        grid->SetCellSize({260, 260});
        grid->SetSpacing({60, 60});
        grid->SetColumns(3);
        grid->SetAlignment(alignment);
        std::vector<Handle<SceneObject>> cells;
        for (int i = 0; i < count; ++i)
            cells.push_back(MakeElement("Cell", box, {0, 0, 1, 1}));
        return cells;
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
    auto cells = GridOfThree(Engine::Ui::LayoutAlignment::UpperCenter, 5);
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

TEST_F(LayoutTest, GridCentresAShortLastRowWhenAsked)
{
    auto cells = GridOfThree(Engine::Ui::LayoutAlignment::UpperLeft, 7);
    box->GetComponent<Engine::Ui::GridLayout>()->SetCentersLastRow(true);
    Frames(1);
    // Full rows as before; the lone seventh cell stands under the middle column, rows aligned left.
    EXPECT_EQ(Placed(cells[0]).X, 0.0f);
    EXPECT_EQ(Placed(cells[5]).X, 640.0f);
    EXPECT_EQ(Placed(cells[6]), (Rect{320, -300, 260, 260}));

    // Two in the last row share the room that the third leaves.
    cells[6]->Destroy();
    cells.pop_back();
    cells.push_back(MakeElement("Cell", box, {0, 0, 1, 1}));
    cells.push_back(MakeElement("Cell", box, {0, 0, 1, 1}));
    Frames(1);
    EXPECT_EQ(Placed(cells[6]).X, 160.0f);
    EXPECT_EQ(Placed(cells[7]).X, 480.0f);

    // A grid of a single short row stands as its alignment puts it; a full last row does not move.
    for (std::size_t i = 2; i < cells.size(); ++i)
        cells[i]->Destroy();
    Frames(1);
    EXPECT_EQ(Placed(cells[0]).X, 0.0f);
    EXPECT_EQ(Placed(cells[1]).X, 320.0f);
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

// Text-like content: as wide as its length, and as tall as the lines that its width leaves it.
class Wrapping final : public Engine::Ui::Graphic
{
public:
    Wrapping() = default;
    Wrapping(const Wrapping&) = default;

    void SetLength(float length)
    {
        _length = length;
        Engine::Ui::UiLayout::MarkChanged(*this);
    }
    float PreferredSize(int axis) const override
    {
        if (axis == 0)
            return _length;
        const float width = ElementRect().Size().X;
        return width > 0 ? 20.0f * std::ceil(_length / width) : 0.0f;
    }
    void Draw(Engine::Ui::UiDrawContext&) override {}

private:
    float _length = 0;
};

// The same tree twice: one under a canvas, laid out by the frame from its marks, and one under a plain
// element that the frame leaves alone, laid out whole after each frame. Both take the same changes.
class LayoutMarksTest : public Testing::UiTest
{
protected:
    struct Tree
    {
        Handle<SceneObject> Root;
        std::vector<Handle<SceneObject>> Elements;
    };

    LayoutMarksTest()
    {
        marked.Root = MakeCanvas("Screen");
        whole.Root = SceneObject::Create("Reference");
        auto root = whole.Root->AddComponent<RectTransform>();
        root->SetAnchors({0, 0}, {0, 0});
        root->SetPivot({0, 0});
        root->SetSizeDelta(marked.Root->GetComponent<RectTransform>()->Size());
        Build(marked);
        Build(whole);
    }

    Handle<SceneObject> Add(Tree& tree, std::size_t parent, const char* name, Rect rect = {0, 0, 10, 10})
    {
        auto element = MakeElement(name, parent == 0 ? tree.Root : tree.Elements[parent - 1], rect);
        tree.Elements.push_back(element);
        return element;
    }

    // A column that fits its height to its rows: a row of wrapping texts under a fitted width, a grid,
    // a row that leaves its children's sizes alone over a child that fits its own, and a backdrop that
    // stretches over the column. Elements are numbered from 1 as they are added.
    void Build(Tree& tree)
    {
        auto box = Add(tree, 0, "Box", {100, 100, 800, 10}); // 1
        auto column = box->AddComponent<Engine::Ui::ColumnLayout>();
        column->SetSpacing(4);
        column->SetControlsChildSize(0, true);
        column->SetControlsChildSize(1, true);
        column->SetExpandsChildren(0, true);
        box->AddComponent<Engine::Ui::SizeToContent>()->SetFit(0, Engine::Ui::SizeToContent::Fit::None);
        auto texts = Add(tree, 1, "Texts"); // 2
        auto row = texts->AddComponent<Engine::Ui::RowLayout>();
        row->SetSpacing(10);
        row->SetControlsChildSize(0, true);
        row->SetControlsChildSize(1, true);
        row->SetExpandsChildren(0, true);
        for (int i = 0; i < 3; ++i)
        {
            auto text = Add(tree, 2, "Text"); // 3, 4, 5
            text->AddComponent<Wrapping>()->SetLength(150.0f + 200.0f * static_cast<float>(i));
        }
        auto grid = Add(tree, 1, "Grid"); // 6
        grid->AddComponent<Engine::Ui::GridLayout>()->SetCellSize({120, 60});
        for (int i = 0; i < 7; ++i)
            Add(tree, 6, "Cell");                           // 7 to 13
        auto loose = Add(tree, 1, "Loose", {0, 0, 10, 30}); // 14
        loose->AddComponent<Engine::Ui::RowLayout>()->SetSpacing(6);
        loose->AddComponent<Engine::Ui::LayoutElement>()->SetPreferredSize(1, 30);
        auto fitted = Add(tree, 14, "Fitted"); // 15
        fitted->AddComponent<Wrapping>()->SetLength(90);
        fitted->AddComponent<Engine::Ui::SizeToContent>()->SetFit(1, Engine::Ui::SizeToContent::Fit::None);
        Add(tree, 14, "Fixed", {0, 0, 40, 40});   // 16
        auto backdrop = Add(tree, 1, "Backdrop"); // 17
        backdrop->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        backdrop->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        backdrop->GetComponent<RectTransform>()->SetSizeDelta({-20, -20});
        auto inset = Add(tree, 17, "Inset"); // 18
        inset->GetComponent<RectTransform>()->SetAnchors({0.5f, 0}, {1, 0.5f});
    }

    // Lays out the reference whole, as the layout did every frame before it kept marks.
    void Frame()
    {
        Frames(1);
        Engine::Ui::UiLayout::Rebuild(*whole.Root->GetComponent<RectTransform>());
    }

    static std::vector<std::string> Rects(const Tree& tree)
    {
        std::vector<std::string> rects;
        for (const auto& element : tree.Elements)
        {
            if (!element)
                continue;
            const auto* rect = element->GetComponent<RectTransform>().Get();
            const auto corners = rect->WorldCorners();
            rects.push_back(element->Name() + " " + std::to_string(corners[0].X) + "," + std::to_string(corners[0].Y) +
                            " " + std::to_string(corners[2].X) + "," + std::to_string(corners[2].Y) + " " +
                            std::to_string(rect->AnchoredPosition().X) + "," +
                            std::to_string(rect->AnchoredPosition().Y));
        }
        return rects;
    }

    Tree marked;
    Tree whole;
};

TEST_F(LayoutMarksTest, EachChangeLaysOutAsTheWholeTreeWouldAndAQuietFrameWalksNothing)
{
    using Change = std::function<void(Tree&)>;
    auto at = [](Tree& tree, std::size_t number) { return tree.Elements[number - 1]; };
    auto rectOf = [&](Tree& tree, std::size_t number) { return at(tree, number)->GetComponent<RectTransform>(); };
    const std::vector<std::pair<const char*, Change>> changes = {
        {"a text grows to two lines", [&](Tree& t) { at(t, 3)->GetComponent<Wrapping>()->SetLength(420); }},
        {"the box narrows", [&](Tree& t) { rectOf(t, 1)->SetSizeDelta({500, 10}); }},
        {"a text is switched off", [&](Tree& t) { at(t, 4)->SetActive(false); }},
        {"and on again", [&](Tree& t) { at(t, 4)->SetActive(true); }},
        {"its graphic is switched off", [&](Tree& t) { at(t, 5)->GetComponent<Wrapping>()->SetEnabled(false); }},
        {"the inset's anchors", [&](Tree& t) { rectOf(t, 18)->SetAnchors({0, 0}, {0.25f, 1}); }},
        {"a cell is added", [&](Tree& t) { Add(t, 6, "Added"); }},
        {"a cell is destroyed", [&](Tree& t) { at(t, 8)->Destroy(); }},
        {"a text moves to the front", [&](Tree& t) { at(t, 5)->SetSiblingIndex(0); }},
        {"a cell moves to the texts", [&](Tree& t) { at(t, 9)->SetParent(at(t, 2), false); }},
        {"the row's spacing", [&](Tree& t) { at(t, 2)->GetComponent<Engine::Ui::RowLayout>()->SetSpacing(30); }},
        {"the loose row's height", [&](Tree& t) { at(t, 14)->GetComponent<LayoutElement>()->SetPreferredSize(1, 70); }},
        {"the fitted text grows", [&](Tree& t) { at(t, 15)->GetComponent<Wrapping>()->SetLength(300); }},
        {"the fitter fits its width too",
         [&](Tree& t) {
             at(t, 15)->GetComponent<Engine::Ui::SizeToContent>()->SetFit(0, Engine::Ui::SizeToContent::Fit::Preferred);
         }},
        {"a cell is moved by hand", [&](Tree& t) { rectOf(t, 10)->SetAnchoredPosition({999, 999}); }},
        {"the grid is switched off",
         [&](Tree& t) { at(t, 6)->GetComponent<Engine::Ui::GridLayout>()->SetEnabled(false); }},
    };
    Frame();
    ASSERT_EQ(Rects(marked), Rects(whole));
    for (const auto& [name, change] : changes)
    {
        change(marked);
        change(whole);
        // A layout that moves something lays out again at the next frame what that reaches.
        for (int frame = 0; frame < 3; ++frame)
        {
            Frame();
            ASSERT_EQ(Rects(marked), Rects(whole)) << name << ", frame " << frame;
        }
        const auto before = Engine::Ui::UiLayout::ElementsVisited();
        Frames(1);
        EXPECT_EQ(Engine::Ui::UiLayout::ElementsVisited(), before) << name;
    }
}

TEST_F(LayoutMarksTest, AChangedTextLaysOutWhatItReachesAndNoMore)
{
    // A hundred more rows under the box, which a text that changes in the first row does not reach.
    for (int i = 0; i < 100; ++i)
    {
        auto line = Add(marked, 1, "Line");
        auto row = line->AddComponent<Engine::Ui::RowLayout>();
        row->SetControlsChildSize(0, true);
        row->SetControlsChildSize(1, true);
        for (int j = 0; j < 3; ++j)
            Add(marked, marked.Elements.size(), "Item")->AddComponent<LayoutElement>()->SetPreferredSize(1, 10);
    }
    auto visited = [] { return Engine::Ui::UiLayout::ElementsVisited(); };
    // The first frames lay the new rows out and then what their places moved, until nothing moves.
    Frames(3);
    const auto quiet = visited();
    Frames(1);
    EXPECT_EQ(visited(), quiet);

    // The text is measured again with the row and the column above it, which place their children
    // again; the texts beside it that this resizes are laid out at the next frame.
    marked.Elements[3]->GetComponent<Wrapping>()->SetLength(500);
    Frames(3);
    const auto walked = visited() - quiet;
    EXPECT_GT(walked, 0u);
    EXPECT_LT(walked, 100u);
    const auto settled = visited();
    Frames(1);
    EXPECT_EQ(visited(), settled);

    // Where a layout of the whole tree puts everything, against well over a thousand visits.
    const auto rects = Rects(marked);
    Engine::Ui::UiLayout::Rebuild(*marked.Root->GetComponent<RectTransform>());
    EXPECT_EQ(Rects(marked), rects);
    EXPECT_GT(visited() - settled, 1600u);
}

} // namespace
