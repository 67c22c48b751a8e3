// The kit's ranking board as the game builds it: the real templates, art and texts.

#include "KitScreenTest.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ranking/RankingBoardView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::RankingBoardItem;
using Quellmark::RankingBoardView;
using Quellmark::RankingRowData;
using Quellmark::RankingRowView;

RankingRowData Player(std::int32_t rank, std::string name = "Player")
{
    RankingRowData row;
    row.Rank = rank;
    row.NickName = std::move(name);
    row.ScoreText = std::to_string(1000 - rank);
    row.Columns = {"Lv.12"};
    return row;
}

std::vector<RankingBoardItem> Board(std::int32_t count)
{
    std::vector<RankingBoardItem> items;
    for (std::int32_t rank = 1; rank <= count; ++rank)
    {
        RankingBoardItem item;
        item.Row = Player(rank);
        items.push_back(std::move(item));
    }
    return items;
}

class RankingBoardTest : public Testing::KitScreenTest
{
protected:
    RankingBoardTest()
    {
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto host = Engine::SceneObject::Create("Host", canvas);
        host->AddComponent<Engine::Ui::RectTransform>()->SetSizeDelta({1240, 1080});
        auto instance = catalog->InstantiateAsync("kit/RankingBoard", host);
        loop.RunFrames(2);
        board = instance.Result()->GetComponent<RankingBoardView>();
    }
    ~RankingBoardTest() override
    {
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    static bool Shown(const Handle<Engine::SceneObject>& object) { return object && object->IsActiveInHierarchy(); }

    Handle<Engine::SceneObject> canvas;
    Handle<RankingBoardView> board;
};

TEST_F(RankingBoardTest, PlacesOneToThreeWearTheirMedalAndEveryOtherRankItsNumberOnThePlate)
{
    struct Case
    {
        std::int32_t rank;
        std::string sprite;
        std::string text;
    };
    const std::vector<Case> cases{{1, "rank_medal_1", ""}, {2, "rank_medal_2", ""},      {3, "rank_medal_3", ""},
                                  {4, "rank_plate", "4"},  {1234, "rank_plate", "1234"}, {0, "rank_plate", "-"},
                                  {-5, "rank_plate", "-"}};
    auto& row = *board->MyRankRow();
    for (const auto& c : cases)
    {
        row.SetRank(c.rank);
        EXPECT_EQ(row.RankIconImage()->Sprite()->Name, c.sprite) << c.rank;
        EXPECT_EQ(Shown(row.RankText()->OwnerHandle()), !c.text.empty()) << c.rank;
        if (!c.text.empty())
            EXPECT_EQ(row.RankText()->Text(), c.text) << c.rank;
    }
}

TEST_F(RankingBoardTest, ThePlayersRowIsPinnedBelowWhetherOrNotThePlayerIsOnTheBoard)
{
    // On the board: the own row is there too, highlighted, and the list's row of the player as well.
    auto rows = Board(500);
    rows[6].Row.IsMine = true;
    board->ShowRows(std::move(rows));
    board->SetMyRow(Player(7, "Me"));
    loop.RunFrames(2);
    EXPECT_FALSE(Shown(board->EmptyStateRoot()));
    EXPECT_TRUE(Shown(board->MyRankRow()->OwnerHandle()));
    EXPECT_FALSE(Shown(board->MyRankEmptyRoot()));
    EXPECT_TRUE(Shown(board->MyRankRow()->MyRankHighlight()));
    EXPECT_EQ(board->MyRankRow()->NameText()->Text(), "Me");
    EXPECT_TRUE(Shown(board->ShownRow(6)->MyRankHighlight()));
    EXPECT_FALSE(Shown(board->ShownRow(5)->MyRankHighlight()));
    // Only the rows in sight exist.
    EXPECT_EQ(board->RowCount(), 500u);
    EXPECT_LT(board->List()->CellObjectCount(), 12u);
    Screenshot("kit-ranking-board");

    // Far down the board, outside the list's first rows: the own row stays where it is.
    board->JumpTo(300);
    loop.RunFrames(2);
    ASSERT_TRUE(board->ShownRow(300));
    EXPECT_EQ(board->ShownRow(300)->RankText()->Text(), "301");
    EXPECT_FALSE(Shown(board->ShownRow(300)->MyRankHighlight()));
    EXPECT_TRUE(Shown(board->MyRankRow()->OwnerHandle()));

    // Not ranked: no own row, its empty line instead; no one on the board: the board's empty line.
    board->ShowRows({});
    board->SetMyRow(std::nullopt);
    loop.RunFrames(2);
    EXPECT_TRUE(Shown(board->EmptyStateRoot()));
    EXPECT_FALSE(Shown(board->MyRankRow()->OwnerHandle()));
    EXPECT_TRUE(Shown(board->MyRankEmptyRoot()));
    EXPECT_EQ(board->RowCount(), 0u);
}

TEST_F(RankingBoardTest, ANameIsDrawnAsThePlayerWroteItWithoutMarkupOrPlaceholders)
{
    auto& row = *board->MyRankRow();
    row.Bind(Player(9, "<color=#ff0000>{0}</color> <b>boss</b>"));
    EXPECT_FALSE(row.NameText()->RichText());
    EXPECT_EQ(row.NameText()->Text(), "<color=#ff0000>{0}</color> <b>boss</b>");
}

TEST_F(RankingBoardTest, WaitingKeepsTheRowsShownSoFarAndTheRowsEndTheWait)
{
    board->ShowRows(Board(3));
    board->ShowWaiting();
    EXPECT_TRUE(Shown(board->WaitingRoot()));
    EXPECT_EQ(board->RowCount(), 3u);
    board->ShowRows(Board(2));
    EXPECT_FALSE(Shown(board->WaitingRoot()));
    EXPECT_EQ(board->RowCount(), 2u);
}

} // namespace
