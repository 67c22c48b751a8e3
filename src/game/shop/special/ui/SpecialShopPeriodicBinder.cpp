/*
 * Reads the product and reward tables, picks the rows of one cycle and pushes them into the panel,
 * keeping no state between calls. Rows are first filtered by opened systems, then split into one
 * free product and a sorted list of paid ones. Taps come back through the two actions, wrapped so
 * that they carry the product's id or the cycle with its rewards. Since the panel's parts are
 * reused, a later call overwrites what an earlier one showed.
 */
#include "game/shop/special/ui/SpecialShopPeriodicBinder.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/special/ui/SpecialShopItemView.h"
#include "game/shop/special/ui/SpecialShopPanel.h"

#include <algorithm>
#include <optional>

namespace Quellmark::Ui {

namespace {

// A table the provider does not hold reads as empty; other failures pass on.
template <typename T>
std::vector<T> LoadConfigs(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<T>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return {};
    }
}

std::vector<RewardItem> CollectRewards(const std::vector<SpecialShopPeriodicRewardConfig>& rewards,
                                       std::int32_t periodicId)
{
    std::vector<RewardItem> items;
    for (const auto& reward : rewards)
        if (reward.PeriodicId == periodicId)
        {
            RewardItem item;
            item.Type = reward.RewardType;
            item.Amount = reward.Amount;
            items.push_back(std::move(item));
        }
    return items;
}

// One matching reward is enough, so a product that mixes such a reward with others counts too.
bool HasRewardOf(const std::vector<SpecialShopPeriodicRewardConfig>& rewards, std::int32_t periodicId,
                 std::initializer_list<StageRewardType> types)
{
    return std::any_of(rewards.begin(), rewards.end(), [&](const auto& reward) {
        return reward.PeriodicId == periodicId &&
               std::find(types.begin(), types.end(), reward.RewardType) != types.end();
    });
}

std::string Text(const ILocalizationService* localization, std::string_view key)
{
    return localization && !key.empty() ? localization->Get(key) : std::string();
}

} // namespace

std::vector<RewardItem>
SpecialShopPeriodicBinder::GetProductRewards(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                             std::int32_t periodicId)
{
    if (!configs)
        return {};
    return CollectRewards(LoadConfigs<SpecialShopPeriodicRewardConfig>(*configs), periodicId);
}

void SpecialShopPeriodicBinder::Bind(SpecialShopPanel* panel, EShopCycle cycle,
                                     const Tavrik::DataExtensions::IConfigsProvider* configs,
                                     const ILocalizationService* localization,
                                     Contracts::ISpecialShopService* shopService, bool showAncientWeaponProducts,
                                     bool showTraitProducts, PurchaseAction onPurchase, FreeClaimAction onFreeClaim)
{
    if (!panel || !configs)
        return;
    const auto rows = LoadConfigs<SpecialShopPeriodicConfig>(*configs);
    const auto rewards = LoadConfigs<SpecialShopPeriodicRewardConfig>(*configs);
    const bool monthly = cycle == EShopCycle::Monthly;

    std::optional<SpecialShopPeriodicConfig> free;
    std::vector<SpecialShopPeriodicConfig> paid;
    for (const auto& row : rows)
    {
        if (row.Cycle != cycle)
            continue;
        // This runs before the free and paid split, so a free product with such a reward is passed
        // over and a later free row can take its place.
        if (!showAncientWeaponProducts && HasRewardOf(rewards, row.Id, {StageRewardType::ResonanceStone}))
            continue;
        if (!showTraitProducts &&
            HasRewardOf(rewards, row.Id, {StageRewardType::TraitReroll, StageRewardType::TraitRerollPremium}))
            continue;
        // Later free rows are dropped, not sold as paid ones.
        if (!row.IsFree)
            paid.push_back(row);
        else if (!free)
            free = row;
    }
    // The id breaks ties, which std::sort would otherwise leave in no set order: orders 2, 1, 2
    // with ids 7, 9, 3 come out as ids 9, 3, 7.
    std::sort(paid.begin(), paid.end(), [](const auto& a, const auto& b) {
        return a.UnlockOrder != b.UnlockOrder ? a.UnlockOrder < b.UnlockOrder : a.Id < b.Id;
    });

    // Cleared in full, because the panel may still show the free product of an earlier call.
    if (!free)
    {
        panel->SetFreeProduct({}, RewardItem{});
        panel->SetFreeClaimState(true, {});
        panel->SetFreeRedDotPath({});
    }
    else
    {
        panel->SetFreeRedDotPath(Contracts::RedDotPaths::SpecialShopPeriodicLeaf(static_cast<std::int32_t>(cycle)));
        // The icon shows just the first reward, while the claim action carries the whole list.
        auto items = CollectRewards(rewards, free->Id);
        panel->SetFreeProduct(
            Text(localization, monthly ? LocalizationKeys::UiShopMonthlyFree : LocalizationKeys::UiShopWeeklyFree),
            items.empty() ? RewardItem{} : items.front());
        // A product already claimed gets no action. The wrapper copies the cycle and the items, as
        // it runs after this call has returned.
        if (shopService && shopService->IsPeriodicFreeClaimed(cycle))
            panel->SetFreeClaimState(true, {});
        else if (onFreeClaim)
            panel->SetFreeClaimState(false,
                                     {onFreeClaim.Owner(), [onFreeClaim, cycle, items] { onFreeClaim(cycle, items); }});
        else
            panel->SetFreeClaimState(false, {});
    }

    const auto& views = panel->EnsureItems(paid.size());
    // EnsureItems can hand back fewer views than asked for, or more from an earlier fill, so both
    // sizes bound the loop.
    for (std::size_t i = 0; i < paid.size() && i < views.size(); ++i)
    {
        const auto& item = views[i];
        if (!item)
            continue;
        const auto& row = paid[i];
        item->SetCycle(cycle);
        std::string limitNote;
        // A limit of 3 gives the plain limited text, a limit of 1 the counted text with its 1, and
        // a limit of 0 no note.
        if (row.PurchaseLimit >= RemainCounterMinLimit)
            limitNote = Text(localization,
                             monthly ? LocalizationKeys::UiShopMonthlyLimited : LocalizationKeys::UiShopWeeklyLimited);
        else if (row.PurchaseLimit == 1 && localization)
        {
            const Engine::FormatArg args[] = {row.PurchaseLimit};
            limitNote = localization->Get(
                monthly ? LocalizationKeys::UiShopMonthlyLimitCount : LocalizationKeys::UiShopWeeklyLimitCount, args);
        }
        const std::string price =
            shopService && !row.ProductId.empty() ? shopService->GetLocalizedPrice(row.ProductId) : std::string();
        Engine::Callback<void()> buy;
        // The id is copied, since `row` refers into a local list that is gone by the time of a
        // tap.
        if (onPurchase)
            buy = {onPurchase.Owner(), [onPurchase, id = row.Id] { onPurchase(id); }};
        item->Bind(row.Id, Text(localization, row.NameKey), std::move(limitNote), price, std::move(buy));
        item->SetRewards(CollectRewards(rewards, row.Id));
        // Without a service the full limit counts as remaining, so nothing looks sold out.
        const std::int32_t remaining =
            shopService ? shopService->GetPeriodicRemainingPurchases(row.Id) : row.PurchaseLimit;
        std::string left;
        if (row.PurchaseLimit >= 1 && localization)
        {
            // A remaining count of -1 with a limit of 3 reads 0/3, and 5 reads 3/3; the check for
            // a limit of at least 1 keeps the clamp's bounds in order.
            const std::string count =
                std::to_string(std::clamp(remaining, 0, row.PurchaseLimit)) + "/" + std::to_string(row.PurchaseLimit);
            const Engine::FormatArg args[] = {std::string_view(count)};
            left = localization->Get(LocalizationKeys::EventShopPurchaseLimitFormat, args);
        }
        item->SetRemainCount(std::move(left), row.PurchaseLimit == 1);
        // A limit below 1 means no limit here: no counter, and never sold out.
        const bool soldOut = remaining < 1 && row.PurchaseLimit >= 1;
        item->SetSoldOut(soldOut);
        if (!soldOut)
            item->SetPurchasable(!shopService || shopService->IsIapReady());
    }
}

} // namespace Quellmark::Ui
