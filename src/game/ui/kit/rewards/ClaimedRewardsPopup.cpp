/*
 * Turns a finished claim into one reward popup: the box results are merged into the reward list
 * first, then the popup is opened and awaited, so the task lasts as long as OpenUiAsync does.
 */
#include "game/ui/kit/rewards/ClaimedRewardsPopup.h"

#include "framework/ui/IUiService.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <optional>

namespace Quellmark::ClaimedRewardsPopup {

Engine::Task<> ShowAsync(Tavrik::UiService::IUiService* ui, std::vector<RewardItem> rewards,
                         std::vector<RandomBoxOpenResult> boxResults, std::string titleKey)
{
    if (rewards.empty() || !ui)
        co_return;
    // Wrapped in an optional because Append works on one; the check below therefore covers both no
    // list and an empty list before the dereference.
    std::optional<std::vector<RewardItem>> items{std::move(rewards)};
    RandomBoxRewardItemBuilder::Append(items, boxResults);
    if (items && !items->empty())
        co_await ui->OpenUiAsync<RewardPopupPresenter>(RewardPopupData{.Rewards = std::move(*items),
                                                                       .TitleKey = std::move(titleKey),
                                                                       .DescriptionKey = {},
                                                                       .SortingOrder = 0,
                                                                       .UnitsGranted = true});
}

} // namespace Quellmark::ClaimedRewardsPopup
