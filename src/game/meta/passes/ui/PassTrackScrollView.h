#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/contracts/IPassService.h"
#include "game/ui/kit/lists/VerticalVirtualList.h"

#include <cstdint>
#include <vector>

namespace Engine::Ui {
class ScrollView;
}

namespace Quellmark {

class RewardTrackTierView;

// What one track's reward at a tier shows: the pass's own snapshot of it.
using PassTrackRewardDisplay = PassRewardSnapshot;

// One row of a pass's tier list.
struct PassTierItemData
{
    std::int32_t TierIndex = 0;
    std::int32_t RequiredProgress = 0;
    std::vector<PassTrackRewardDisplay> Rewards;
    bool Reached = false;
    bool NextReached = false;
    bool IsFirstTier = false;
    bool IsLastTier = false;
};

// Shared by the rows of one list: where a tap on a claimable reward goes.
struct PassTrackContext
{
    Engine::Callback<void(std::int32_t, std::int32_t)> OnCellClaimClicked;
};

// Shows a tier in the track tier view on the same object.
class PassTierCell final : public VerticalVirtualListCell<PassTierItemData, PassTrackContext>
{
public:
    PassTierCell() = default;
    PassTierCell(const PassTierCell&) = default;

    void UpdateContent(const PassTierItemData& item) override;

private:
    void BindColumnListeners(RewardTrackTierView& tier);
    void HandleClaim(std::int32_t tierIndex, std::int32_t trackIndex);

    bool _listenersBound = false;
};

class PassTierList final : public VerticalVirtualList<PassTierItemData, PassTrackContext>
{
public:
    static constexpr float BottomPaddingPx = 220;

    PassTierList() = default;
    PassTierList(const PassTierList&) = default;

    float PaddingTail() const override { return BottomPaddingPx; }
};

// The scrolling body of a pass panel: one row per tier, top to bottom in ascending order, whose gauge
// pieces join into one line of progress, with a reward column per track. Only the rows in sight exist.
//
//     <Rect view="PassTrackScrollView">
//       <ScrollView id="scroll"/>   <Include id="tierTemplate" template="kit/RewardTrackTier" active="false"/>
//     </Rect>
class PassTrackScrollView final : public Engine::TemplateBound<PassTrackScrollView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<PassTrackScrollView>& list);

    void UpdateContents(std::vector<PassTierItemData> items);
    std::size_t ItemCount() const;
    // The row that shows the tier at `index`, while it is in sight.
    Engine::Handle<RewardTrackTierView> ShownTier(std::size_t index) const;
    // Glides to the row at `tierIndex`, a position in the list, and centres it; any other value does
    // nothing.
    void ScrollToTier(int tierIndex, float duration);

    // A tap on a claimable reward: the tier's index and the track's.
    Engine::CallbackList<void(std::int32_t, std::int32_t)> OnClaimRequested;

protected:
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    PassTierList* EnsureList();
    void HandleCellClaimClicked(std::int32_t tierIndex, std::int32_t trackIndex);

    Engine::Handle<Engine::Ui::ScrollView> _scroll;
    Engine::Handle<RewardTrackTierView> _tierTemplate;
    Engine::Handle<PassTierList> _list;
};

} // namespace Quellmark
