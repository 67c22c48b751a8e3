#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark::Server {
struct ServerRewardItem;
}

namespace Quellmark {

namespace Contracts {
class IProfileCosmeticService;
}

struct DailyShopItemPoolConfig;
struct SpecialShopPackageRewardConfig;

// A profile icon or frame that the server granted.
struct ProfileCosmeticGrant
{
    bool IsFrame = false;
    std::int32_t Id = 0;

    bool operator==(const ProfileCosmeticGrant&) const = default;
};

// What the server's list of changed items comes to: the currency totals (each currency summed), the
// items to show (one per changed item, unmerged) and the unopened random boxes among them.
struct ServerRewards
{
    RewardAmounts CurrencyTotals;
    std::vector<RewardItem> PopupItems;
    std::vector<RewardItem> BoxItems;
};

// A unit that a purchase or claim gave, and the reinforcement stones it became when it was owned already.
struct UnitAcquisition
{
    std::int32_t UnitConfigId = 0;
    std::int32_t ConvertedStoneAmount = 0;
};

// What the lobby screens share to turn purchases, shop rows and the server's changed items into
// reward items, and to show them in the reward popup.
class ShopRewardHelper final
{
public:
    static constexpr std::string_view RandomBoxPrefix = "random_box_";
    static constexpr std::string_view ProfileIconPrefix = "profile_icon_";
    static constexpr std::string_view ProfileFramePrefix = "profile_frame_";

    // Each completes once the reward popup has opened.
    static Engine::Task<> ShowPurchaseRewardPopupAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                                       RewardItem reward);
    // An empty list still opens the popup.
    static Engine::Task<> ShowRewardListPopupAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                                   std::vector<RewardItem> rewards);
    // Checked once a frame: done when the popup is gone or no longer open, at once without one.
    static Engine::Task<> WaitUntilClosed(Engine::Handle<Tavrik::UiService::UiPresenter<void>> popup);

    // Profile cosmetics are left to BuildCosmeticGrants; ids that name nothing are skipped.
    static ServerRewards BuildServerRewards(const std::vector<Server::ServerRewardItem>* changedItems);
    // "random_box_" and a whole number above 0.
    static std::optional<std::int32_t> TryParseRandomBoxId(std::string_view itemId);
    static std::string BuildRandomBoxItemId(std::int32_t randomBoxId);
    // Opens the granted boxes and puts what came out of each in its place in the popup list; a box
    // that does not open stays there as a box.
    static void GrantRandomBoxRewards(IRewardGranter* granter, const std::vector<RewardItem>& boxItems,
                                      std::vector<RewardItem>& popupItems);
    static std::vector<ProfileCosmeticGrant>
    BuildCosmeticGrants(const std::vector<Server::ServerRewardItem>* changedItems);
    // Gives the profile icons and frames of the server's changed items, and puts each one's picture in
    // the popup list, also when the player owned it already: the call gave it.
    static void GrantCosmetics(Contracts::IProfileCosmeticService& cosmetics,
                               const std::vector<Server::ServerRewardItem>* changedItems,
                               std::vector<RewardItem>& popupItems);

    static RewardItem BuildDailyRewardItem(const DailyShopItemPoolConfig& row, const std::string& iconAddressable);
    struct DailyMeta
    {
        std::string DisplayName;
        std::string IconAddressable;
    };
    static DailyMeta ResolveDailyMeta(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                      const DailyShopItemPoolConfig& row);

    // From the currency descriptor table: empty texts and Normal for None or a currency without a row.
    static std::string ResolveDisplayName(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                          StageRewardType type);
    static std::string ResolveCurrencyIconAddressable(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                      StageRewardType type);
    static RewardRarity ResolveCurrencyRarity(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                              StageRewardType type);

    // Each unit in its own acquire popup, in order, shown only (the unit was given already) with its stones,
    // each after the last has closed; completes once the last has closed.
    static Engine::Task<> ShowUnitAcquisitionsAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                                    std::vector<UnitAcquisition> units);
    // The units among a special shop package's rows that the player owns already, taken just before its
    // purchase; empty without the unit collection.
    static std::vector<std::int32_t> SnapshotOwnedUnitIds(const std::vector<SpecialShopPackageRewardConfig>& rows);
    // What a bought package gave: each unit in row order in its own acquire popup, shown only and with
    // the stones of one owned before the purchase, each after the last has closed; then the currencies
    // in the reward popup, which this completes once it has opened.
    static Engine::Task<> ShowPackageRewardsAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                                  const Tavrik::DataExtensions::IConfigsProvider* configs,
                                                  std::vector<SpecialShopPackageRewardConfig> rows,
                                                  std::vector<std::int32_t> ownedUnitIdsBeforePurchase,
                                                  std::string titleKey, std::int32_t rewardPopupSortingOrder);
    // A unit row's portrait, any other row's currency icon; empty when the row names nothing.
    static std::string ResolveRewardIconAddressable(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                    const SpecialShopPackageRewardConfig& row);
    static std::string ResolveUnitIconAddressable(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                  std::int32_t unitConfigId);
    // The currency rows of a package as reward items, in row order and unmerged.
    static std::vector<RewardItem> BuildPackageRewardItems(const std::vector<SpecialShopPackageRewardConfig>& rows,
                                                           const Tavrik::DataExtensions::IConfigsProvider& configs);

    // The 13 currencies of the wallet, which the save's "currency" table holds.
    static bool IsWalletCurrency(StageRewardType type);
    // An alias ("exp", "experience", "stamina", in any case) or a currency's name or number.
    static std::optional<StageRewardType> TryResolveRewardType(std::string_view itemId);
};

} // namespace Quellmark
