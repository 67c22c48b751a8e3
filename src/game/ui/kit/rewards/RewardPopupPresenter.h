#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/CanvasSortingOverride.h"
#include "game/ui/kit/rewards/RewardPopupView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark {

// What a feature that has just granted rewards opens the reward popup with: the rewards in display
// order, the title and description keys (an empty title is chosen from the rewards, an empty
// description is hidden), and a sorting order above 0 to lift the popup above everything else.
// The popup claims every unit among the rewards itself, each once; a caller that has granted its units
// already sets `UnitsGranted`, and they are only shown.
struct RewardPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<RewardPopupData> Declared{"Quellmark", "RewardPopupData"};

    std::vector<RewardItem> Rewards;
    std::string TitleKey;
    std::string DescriptionKey;
    std::int32_t SortingOrder = 0;
    bool UnitsGranted = false;
};

// The shared reward popup. Every unit among the rewards is claimed once, as soon as the data arrives,
// so that closing or quitting cannot lose it, unless the data says the units are granted already; a
// unit the player already had turns into reinforcement stones, which a confirm after the reveal shows
// as a second stage before the popup closes.
//
//     RewardPopupData data;
//     data.Rewards = granted;
//     co_await ui.OpenUiAsync<RewardPopupPresenter>(std::move(data));
class RewardPopupPresenter final : public Tavrik::UiService::ViewPresenter<RewardPopupView, RewardPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RewardPopupPresenter> Declared{"Quellmark",
                                                                                      "RewardPopupPresenter"};
    static constexpr std::string_view UnitAcquiredTitleKey = LocalizationKeys::UiRewardUnitAcquired;
    static constexpr std::string_view CongratsTitleKey = LocalizationKeys::UiToastCongrats;
    static constexpr std::string_view DuplicateToStoneKey = LocalizationKeys::UiRewardDuplicateToStone;
    static constexpr std::string_view ClaimSoundId = "Sfx_Reward_Claim";
    static constexpr std::string_view ClosedSignal = "Tutorial.RewardPopup.Closed";

    // The confirm button's tap.
    void Confirm();

    bool StoneStageShown() const { return _stoneStageShown; }

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    // A unit reward claimed for the current data: where it stands in the rewards and what it became.
    struct ClaimedUnit
    {
        std::size_t RewardIndex = 0;
        std::int32_t ConvertedStoneAmount = 0;
    };

    void ClaimUnits(const std::vector<RewardItem>& rewards);

    CanvasSortingOverride _sortingOverride;
    std::vector<ClaimedUnit> _duplicateUnits;
    bool _stoneStageShown = false;
};

} // namespace Quellmark
