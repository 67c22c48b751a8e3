// The gallery's ranking boards: a season board of five hundred players with the player's row among
// them and pinned below, and a board with no one on it while the player has no rank.

#include "gallery/GalleryEntries.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/ranking/RankingBoardView.h"

#include <string>
#include <vector>

namespace Playtest {

namespace {

using Quellmark::RankingBoardItem;
using Quellmark::RankingRowData;

RankingRowData Player(std::int32_t rank)
{
    static const std::vector<std::string> names{"용감한곰",   "Sternenfänger", "ミナ",     "<b>Keycat</b>",
                                                "Torchlight", "小雪",          "Rocketeer"};
    RankingRowData row;
    row.Rank = rank;
    row.NickName = names[static_cast<std::size_t>(rank) % names.size()];
    row.ScoreText = std::to_string(12'000 - rank * 17);
    row.Columns = {"Lv." + std::to_string(60 - rank % 50), std::to_string(rank % 24) + "h"};
    return row;
}

void Fill(Engine::SceneObject& entry)
{
    const auto boards = entry.GetComponentsInChildren<Quellmark::RankingBoardView>();
    if (boards.size() < 2)
        return;
    std::vector<RankingBoardItem> rows;
    for (std::int32_t rank = 1; rank <= 500; ++rank)
    {
        RankingBoardItem item;
        item.Row = Player(rank);
        rows.push_back(std::move(item));
    }
    rows[6].Row.IsMine = true;
    boards[0]->ShowRows(std::move(rows));
    boards[0]->SetMyRow(Player(7));
    boards[1]->ShowRows({});
    boards[1]->SetMyRow(std::nullopt);
}

const GalleryEntries::Registrar Registered{"ranking-boards", {.Template = "dev/kit/RankingBoards", .Fill = &Fill}};

} // namespace

} // namespace Playtest
