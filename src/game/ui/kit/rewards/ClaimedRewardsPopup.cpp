#include "game/ui/kit/rewards/ClaimedRewardsPopup.h"

#include "engine/async/Waits.h"
#include "framework/ui/IUiService.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/ui/kit/rewards/ItemAcquirePopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <algorithm>
#include <optional>

namespace Quellmark::ClaimedRewardsPopup {

namespace {

bool IsUnit(const RewardItem& item)
{
    return item.UnitConfigId >= 1 && item.RandomBoxId < 1 && item.ArkModuleId < 1;
}

} // namespace

std::vector<std::int32_t> TakeUnits(std::vector<RewardItem>& items)
{
    std::vector<std::int32_t> units;
    for (const auto& item : items)
        if (IsUnit(item))
            units.push_back(item.UnitConfigId);
    std::erase_if(items, IsUnit);
    return units;
}

Engine::Task<> ShowAsync(Tavrik::UiService::IUiService* ui, std::vector<RewardItem> rewards,
                         std::vector<RandomBoxOpenResult> boxResults, std::string titleKey)
{
    if (rewards.empty() || !ui)
        co_return;
    auto units = TakeUnits(rewards);
    std::optional<std::vector<RewardItem>> items{std::move(rewards)};
    RandomBoxRewardItemBuilder::Append(items, boxResults);
    if (!units.empty())
    {
        auto popup = co_await ui->OpenUiAsync<ItemAcquirePopupPresenter>(
            ItemAcquirePopupData{.Kind = AcquireItemKind::Unit, .ItemIds = units, .DisplayOnly = true});
        co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); });
    }
    if (items && !items->empty())
        co_await ui->OpenUiAsync<RewardPopupPresenter>(RewardPopupData{
            .Rewards = std::move(*items), .TitleKey = std::move(titleKey), .DescriptionKey = {}, .SortingOrder = 0});
}

} // namespace Quellmark::ClaimedRewardsPopup
