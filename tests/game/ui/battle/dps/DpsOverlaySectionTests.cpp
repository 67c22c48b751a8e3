// One ranking of the damage overlay over the game's own section template.

#include "game/ui/battle/BattleScreenTest.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battle/stats/DpsSourceSnapshot.h"
#include "game/ui/battle/dps/DpsOverlaySectionView.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Quellmark::DpsSourceSnapshot;
using Quellmark::Ui::DpsOverlayRowView;
using Quellmark::Ui::DpsOverlaySectionView;

class DpsOverlaySectionTest : public Testing::BattleScreenTest
{
protected:
    // Instantiates the template, running up to five frames for it, and builds the section before
    // handing it out, so that a test can call Render at once.
    Engine::Handle<DpsOverlaySectionView> MakeSection()
    {
        auto instance = catalog->InstantiateAsync("Prefabs/UI/DpsOverlaySection");
        for (int i = 0; i < 5 && !instance.IsCompleted(); ++i)
            loop.RunFrame();
        auto section = instance.Result()->GetComponent<DpsOverlaySectionView>();
        section->Build(false);
        return section;
    }

    // Damage starts at 1000 and drops by one per id, so the order of the list is the ranking: {2,
    // 1} gives source 2 a damage of 1000 and source 1 a damage of 999.
    static std::vector<DpsSourceSnapshot> Sources(std::initializer_list<std::int32_t> ids)
    {
        std::vector<DpsSourceSnapshot> sources;
        std::int64_t damage = 1000;
        for (auto id : ids)
            sources.push_back({.ConfigId = id, .TotalDamage = damage--, .ActiveSeconds = 2});
        return sources;
    }

    // Keeps just the rows that are themselves switched on, because rows left over from a longer
    // ranking stay in the section but are hidden.
    static std::vector<Engine::Handle<DpsOverlayRowView>> Rows(const Engine::Handle<DpsOverlaySectionView>& section)
    {
        std::vector<Engine::Handle<DpsOverlayRowView>> rows;
        for (const auto& row : section->Owner().GetComponentsInChildren<DpsOverlayRowView>(true))
            if (row->Owner().IsActiveSelf())
                rows.push_back(row);
        return rows;
    }
};

TEST_F(DpsOverlaySectionTest, AReusedRowDropsTheFrameOfItsFormerSourceWhenTheNewOneHasNone)
{
    auto section = MakeSection();
    const auto frame = std::make_shared<Engine::Sprite>();
    // Source 1 alone has a frame; for source 2 the resolver returns null.
    std::map<std::int32_t, std::shared_ptr<Engine::Sprite>> frames{{1, frame}};
    // Captures the map by reference, so the map has to stay alive for as long as the resolver is
    // called.
    const DpsOverlaySectionView::SpriteResolver frameOf = [&](std::int32_t id) {
        const auto found = frames.find(id);
        return found == frames.end() ? nullptr : found->second;
    };

    section->Render(Sources({1, 2}), {}, frameOf);
    auto rows = Rows(section);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Frame->Sprite(), frame);
    EXPECT_TRUE(rows[0]->Frame->IsEnabled());

    // The second source overtakes the first: the top row now shows a source without a frame yet.
    section->Render(Sources({2, 1}), {}, frameOf);
    // The handles were collected before the second Render and are still valid to check: rows
    // belong to positions, so the same top row now shows source 2.
    EXPECT_EQ(rows[0]->Frame->Sprite(), nullptr);
    EXPECT_FALSE(rows[0]->Frame->IsEnabled());
    EXPECT_EQ(rows[1]->Frame->Sprite(), frame);
}

TEST_F(DpsOverlaySectionTest, RowsPastAShorterRankingAreHiddenAndRanksStayPositions)
{
    auto section = MakeSection();
    // The resolver is left empty here, since this test looks at row counts and ranks alone.
    section->Render(Sources({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), {}, {});
    EXPECT_EQ(section->VisibleRowCount(), 10u);
    // Two sources fewer than before, so two of the ten rows must go out of sight.
    section->Render(Sources({10, 9, 8, 7, 6, 5, 4, 3}), {}, {});
    EXPECT_EQ(section->VisibleRowCount(), 8u);
    const auto rows = Rows(section);
    ASSERT_EQ(rows.size(), 8u);
    // The top row shows source 10 but reads "1": the rank comes from the position, not from the
    // id.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->Rank->Text(), std::to_string(i + 1));
}

} // namespace
