/*
 * Drives a vertical virtual list of text rows through a real scroll view and checks which rows are
 * on show, where their cells stand and how few cell objects are made. The fixture builds a fresh
 * scene for each test: a 1000-unit viewport, a range that stands for all the rows, and a container
 * for the cells. A test fills the list, moves the range, lets a frame run and reads the live cells
 * back. The last two tests add a gate on the container and check who receives a drag.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/render/Input.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/kit/lists/ScrollRectHorizontalDragPassThrough.h"
#include "game/ui/kit/lists/VerticalVirtualList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Ui::RectTransform;

// One context serves all the cells and can also be read through the list, so Binds adds up every
// fill in the test.
struct RowContext
{
    int Binds = 0;
};

class RowCell final : public Quellmark::VerticalVirtualListCell<std::string, RowContext>
{
public:
    void UpdateContent(const std::string& item) override
    {
        Shown = item;
        ++Context()->Binds;
    }
    std::string Shown;
};

class RowList final : public Quellmark::VerticalVirtualList<std::string, RowContext>
{};

class VirtualListTest : public SceneTest
{
protected:
    Engine::Ui::UiSystem ui;
    Handle<SceneObject> root = SceneObject::Create("root");
    Handle<RowList> list;
    Handle<Engine::Ui::ScrollView> scroll;
    // Its height is the row count times the row height, and its anchored Y is how far the list is
    // scrolled down: at 400, two rows of 200 have passed the upper edge.
    Handle<RectTransform> range;

    VirtualListTest()
    {
        ui.SetDrawableSize({1440, 2560});
        root->AddComponent<Engine::Ui::Canvas>();
        auto scrollObject = SceneObject::Create("list", root);
        auto viewport = scrollObject->AddComponent<RectTransform>();
        viewport->SetSizeDelta({1000, 1000});
        scrollObject->AddComponent<Engine::Ui::Image>();
        scroll = scrollObject->AddComponent<Engine::Ui::ScrollView>();
        range = SceneObject::Create("range", scrollObject)->AddComponent<RectTransform>();
        auto cells = SceneObject::Create("cells", scrollObject)->AddComponent<RectTransform>();
        cells->Stretch();
        // The sample hangs under the root, outside the list, and is inactive, so the search in
        // ShownCells does not count it as a row.
        auto sample = SceneObject::Create("row", root);
        sample->SetActive(false);
        sample->AddComponent<RectTransform>()->SetSizeDelta({100, CellHeight});
        sample->AddComponent<Engine::Ui::Image>();
        sample->AddComponent<RowCell>();
        list = scrollObject->AddComponent<RowList>();
        list->SetScroller(scroll, range, cells);
        list->SetCellTemplate(sample);
        list->SetCellSize(CellHeight);
    }

    static constexpr float CellHeight = 200;

    static std::vector<std::string> Rows(int count)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back("row " + std::to_string(i));
        return rows;
    }

    // Cells that the list keeps but has hidden are left out; spare rows just beyond an edge of the
    // viewport are included.
    std::vector<Handle<RowCell>> ShownCells() const
    {
        std::vector<Handle<RowCell>> shown;
        for (auto& cell : list->Owner().GetComponentsInChildren<RowCell>())
            shown.push_back(cell);
        return shown;
    }

    // Places the range directly instead of dragging it. Leftover speed is dropped so that an
    // earlier glide cannot carry it on, and the frame lets the list give its cells the rows at the
    // new offset.
    void ScrollTo(float offset)
    {
        range->SetAnchoredPosition({0, offset});
        scroll->StopMovement();
        Loop().RunFrames(1);
    }
};

// The list is filled and scrolled at 1000 units, then its rectangle grows to 1800. From offset
// 400, nine rows (2 to 10) fill the taller viewport, and two spare ones on each side make 13.
TEST_F(VirtualListTest, AViewportThatGrowsAfterTheListIsShownPlacesEveryRowFromItsNewTop)
{
    list->UpdateContents(Rows(40));
    ScrollTo(400);
    // A popup that grows with a taller screen lays its list out taller after the list was filled.
    list->Owner().GetComponent<RectTransform>()->SetSizeDelta({1000, 1800});
    ScrollTo(400);
    EXPECT_EQ(list->VisibleCellCount(), 13u);
    for (const auto& cell : ShownCells())
    {
        // Y runs from the viewport's top to the row's middle. Row 2 starts right at the offset, 2
        // * 200 + 100 - 400 = 100, so it stands at -100; spare row 0 stands at +300, above the
        // edge.
        const auto rect = cell->Owner().GetComponent<RectTransform>();
        EXPECT_NEAR(rect->AnchoredPosition().Y, -(cell->Index() * CellHeight + CellHeight / 2 - 400), 0.5f)
            << cell->Index();
    }
}

TEST_F(VirtualListTest, TenThousandRowsScrollWithAConstantNumberOfCells)
{
    list->UpdateContents(Rows(10000));
    EXPECT_FLOAT_EQ(range->Size().Y, 10000 * CellHeight);
    // At the top: the five rows of 200 that fill 1000 units of viewport, and two spare ones below.
    EXPECT_EQ(list->CellObjectCount(), 7u);
    // Anywhere else two spare rows above as well, and one more while a row straddles an edge.
    ScrollTo(37'777);
    // The span from 37,777 to 38,777 touches six rows, 188 to 193; with two spare ones on each
    // side that is ten. The count must hold for the rest of the test.
    const auto made = list->CellObjectCount();
    EXPECT_EQ(made, 10u);
    std::set<std::string> seen;
    // Stops lie about 189 rows apart, so each one needs entirely new rows. Offset 0 needs only
    // seven cells, yet the count stays at ten, because cells once made are kept.
    for (float offset = 0; offset < 10000 * CellHeight - 1000; offset += 37'777)
    {
        ScrollTo(offset);
        EXPECT_EQ(list->CellObjectCount(), made) << offset;
        for (const auto& cell : ShownCells())
            seen.insert(cell->Shown);
        // The row at the viewport's top edge is shown, with its top at the cell's place.
        const auto top = static_cast<std::size_t>(offset / CellHeight);
        // Without this flag the checks in the loop would pass unnoticed if no cell had the top
        // row's index.
        bool topShown = false;
        for (const auto& cell : ShownCells())
            if (cell->Index() == top)
            {
                topShown = cell->Shown == "row " + std::to_string(top);
                const auto rect = cell->Owner().GetComponent<RectTransform>();
                EXPECT_NEAR(rect->AnchoredPosition().Y, -(top * CellHeight + CellHeight / 2 - offset), 0.5f);
            }
        EXPECT_TRUE(topShown) << offset;
    }
    // A flick: the rows glide on under the finger's speed and the same cells keep taking new rows.
    ScrollTo(50'000);
    Engine::Ui::PointerEventData data;
    data.Position = data.PressPosition = {500, 500};
    scroll->OnBeginDrag(data);
    // Six frames of 150 units account for 900 units of scrolling, so whatever lies beyond 50,900
    // after the release comes from the glide alone.
    for (int step = 1; step <= 6; ++step)
    {
        data.Position.Y = 500 + step * 150.0f;
        scroll->OnDrag(data);
        Loop().RunFrames(1);
    }
    scroll->OnEndDrag(data);
    Loop().RunFrames(120);
    EXPECT_GT(range->AnchoredPosition().Y, 50'000 + 900);
    EXPECT_EQ(list->CellObjectCount(), made);
    const auto glidedTo = static_cast<std::size_t>(range->AnchoredPosition().Y / CellHeight);
    bool glidedShown = false;
    for (const auto& cell : ShownCells())
        glidedShown = glidedShown || cell->Shown == "row " + std::to_string(glidedTo);
    EXPECT_TRUE(glidedShown);

    ScrollTo(10000 * CellHeight - 1000);
    EXPECT_EQ(list->CellObjectCount(), made);
    bool lastShown = false;
    for (const auto& cell : ShownCells())
        lastShown = lastShown || cell->Shown == "row 9999";
    EXPECT_TRUE(lastShown);
    EXPECT_GT(seen.size(), 100u);
    // Scrolling rebinds only the rows that come into sight, never all ten thousand.
    EXPECT_LT(list->Context().Binds, 2000);
}

// A glide is spread over frames, so this test sets up an animation system, which the others here
// do without. After ten frames the list must be on its way, and after fifty exactly on its target.
TEST_F(VirtualListTest, AGlideToARowCentresItWithinTheListsEndsAndARowPastTheEndStaysPut)
{
    Engine::AnimationSystem animation{Loop()};
    list->UpdateContents(Rows(50));
    // Row 20's middle, 4100 down, under the viewport's middle.
    list->ScrollTo(20, 0.5f, 0.5f);
    Loop().RunFrames(10);
    const float midway = range->AnchoredPosition().Y;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 3600.0f);
    Loop().RunFrames(40);
    EXPECT_FLOAT_EQ(range->AnchoredPosition().Y, 3600.0f);
    bool shown = false;
    for (const auto& cell : ShownCells())
        shown = shown || cell->Shown == "row 20";
    EXPECT_TRUE(shown);
    // The first and last rows cannot come to the middle.
    EXPECT_FLOAT_EQ(list->OffsetFor(0, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(list->OffsetFor(49, 0.5f), 50 * CellHeight - 1000);
    // Indices end at 49, so 50 names no row and the list stays where row 20 put it.
    list->ScrollTo(50, 0.5f, 0.5f);
    Loop().RunFrames(40);
    EXPECT_FLOAT_EQ(range->AnchoredPosition().Y, 3600.0f);
}

// Cells and range are read straight after UpdateContents with no frame between, so the call itself
// must bring them up to date.
TEST_F(VirtualListTest, AnEmptyListShowsNoCellsAndAShorterOneHidesTheSpareCells)
{
    list->UpdateContents({});
    EXPECT_EQ(list->CellObjectCount(), 0u);
    EXPECT_FLOAT_EQ(range->Size().Y, 0);

    list->UpdateContents(Rows(3));
    EXPECT_EQ(list->VisibleCellCount(), 3u);
    EXPECT_EQ(ShownCells().size(), 3u);

    // The long list leaves more cells than two rows can use and an offset far beyond their 400
    // units; the short one must hide those cells and reset the offset.
    list->UpdateContents(Rows(100));
    ScrollTo(5000);
    list->UpdateContents(Rows(2));
    // The range ends where two rows end, and the list is back at its top.
    EXPECT_FLOAT_EQ(range->AnchoredPosition().Y, 0);
    EXPECT_EQ(ShownCells().size(), 2u);
    EXPECT_EQ(list->VisibleCellCount(), 2u);
}

// Works on a cell alone, without the list. A sample height of 0 counts as none, so Initialize
// falls back to 230 and writes that height into the rectangle too.
TEST_F(VirtualListTest, ACellKeepsTheDefaultHeightWithoutOneOfItsOwnAndGuessesTheViewportWithoutAGrandparent)
{
    auto sample = SceneObject::Create("flat", root);
    sample->SetActive(false);
    sample->AddComponent<RectTransform>()->SetSizeDelta({100, 0});
    auto cell = sample->AddComponent<RowCell>();
    cell->Initialize();
    EXPECT_FLOAT_EQ(cell->CellHeight(), 230);
    const auto rect = sample->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect->Size().Y, 230);
    // No rectangle two levels up: six rows of 230 stand in for the viewport.
    cell->UpdatePosition(0, 100);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().Y, 100 - 230 * 3);
}

TEST_F(VirtualListTest, ADragThatStartsSidewaysGoesToTheContainerAndAnyOtherScrollsTheList)
{
    struct Pager final : Engine::Component,
                         Engine::Ui::IBeginDragHandler,
                         Engine::Ui::IDragHandler,
                         Engine::Ui::IEndDragHandler
    {
        void OnBeginDrag(Engine::Ui::PointerEventData&) override { Events += "b"; }
        void OnDrag(Engine::Ui::PointerEventData&) override { Events += "d"; }
        void OnEndDrag(Engine::Ui::PointerEventData&) override { Events += "e"; }
        std::string Events;
    };
    auto pager = root->AddComponent<Pager>();
    // On the rows' container, which drags reach before the scroll view.
    auto gate = list->Owner().FindChild("cells")->AddComponent<Quellmark::ScrollRectHorizontalDragPassThrough>();
    list->UpdateContents(Rows(50));

    // The sideways part must be strictly the larger, whatever its sign: 45 against 45 stays with
    // the list, while 46 against 45 and -30 against 2 are passed on.
    const std::pair<Engine::Vector2, bool> starts[] = {
        {{45, 45}, false}, {{46, 45}, true}, {{-30, 2}, true}, {{3, -40}, false}};
    for (const auto& [move, passes] : starts)
    {
        pager->Events.clear();
        Engine::Ui::PointerEventData data;
        data.PressPosition = {500, 500};
        data.Position = data.PressPosition + move;
        gate->OnBeginDrag(data);
        gate->OnDrag(data);
        EXPECT_EQ(gate->IsPassingToParent(), passes) << move.X << "," << move.Y;
        EXPECT_EQ(scroll->IsDragging(), !passes);
        gate->OnEndDrag(data);
        EXPECT_EQ(pager->Events, passes ? "bde" : "");
        EXPECT_FALSE(gate->IsPassingToParent());
        EXPECT_FALSE(scroll->IsDragging());
    }
}

// Here the pointer input goes through the UI system instead of straight to the gate, so finding
// the row under the pointer and passing the drag upwards are tested as well.
TEST_F(VirtualListTest, TheGameRoutesASidewaysDragOnARowToTheContainerAndAnUpwardOneToTheList)
{
    struct Pager final : Engine::Component,
                         Engine::Ui::IBeginDragHandler,
                         Engine::Ui::IDragHandler,
                         Engine::Ui::IEndDragHandler
    {
        void OnBeginDrag(Engine::Ui::PointerEventData&) override { Events += "b"; }
        void OnDrag(Engine::Ui::PointerEventData&) override { Events += "d"; }
        void OnEndDrag(Engine::Ui::PointerEventData&) override { Events += "e"; }
        std::string Events;
    };
    auto pager = root->AddComponent<Pager>();
    list->Owner().FindChild("cells")->AddComponent<Quellmark::ScrollRectHorizontalDragPassThrough>();
    list->UpdateContents(Rows(50));
    Loop().RunFrames(1);
    // A press, eight equal moves and a release, each in a frame of its own. In the first drag
    // below, one move is 47.5 across and 1.25 up.
    const auto drag = [this](Engine::Vector2 from, Engine::Vector2 to) {
        const auto send = [this](Engine::PointerPhase phase, Engine::Vector2 at) {
            Engine::InputSnapshot input;
            input.Pointers = {{phase, 1, at}};
            ui.ProcessInput(input);
            Loop().RunFrames(1);
        };
        send(Engine::PointerPhase::Down, from);
        for (int i = 1; i <= 8; ++i)
            send(Engine::PointerPhase::Move, Engine::Vector2::Lerp(from, to, static_cast<float>(i) / 8));
        send(Engine::PointerPhase::Up, to);
    };

    drag({720, 1280}, {1100, 1290});
    ASSERT_GE(pager->Events.size(), 3u);
    EXPECT_EQ(pager->Events.front(), 'b');
    EXPECT_EQ(pager->Events.back(), 'e');
    EXPECT_FLOAT_EQ(range->AnchoredPosition().Y, 0);

    pager->Events.clear();
    drag({720, 1280}, {730, 1680});
    EXPECT_EQ(pager->Events, "");
    EXPECT_GT(range->AnchoredPosition().Y, 100);
}

} // namespace
} // namespace Testing
