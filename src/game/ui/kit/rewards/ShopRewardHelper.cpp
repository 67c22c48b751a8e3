/*
 * Turns shop rows and the server's changed items into reward items, and opens the popups that show
 * them. A list of changed items is read in two passes that do not overlap: BuildServerRewards
 * takes currencies and random boxes, GrantCosmetics takes profile icons and frames.
 * GrantRandomBoxRewards then edits the popup list that BuildServerRewards filled, so it comes
 * after it. For a package, SnapshotOwnedUnitIds has to run before the purchase, because
 * ShowPackageRewardsAsync uses its result to tell a duplicate unit from a new one. Nothing is kept
 * here between calls.
 */
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include "engine/async/Waits.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/data/rewards/RewardGranterExtensions.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/server/wire/ServerRewardItem.h"
#include "game/ui/kit/rewards/ItemAcquirePopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Quellmark {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, and a plain char can be
        // negative, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

struct Alias
{
    std::string_view Name;
    StageRewardType Type;
};

// The server's names for currencies that are not spelled as the game's.
constexpr Alias Aliases[] = {
    {"exp", StageRewardType::Experience},
    {"experience", StageRewardType::Experience},
    {"stamina", StageRewardType::Stamina},
};

RewardItem CurrencyItem(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

// Tests the prefix alone, so "profile_icon_abc" counts as a cosmetic too: BuildServerRewards
// passes over it, and BuildCosmeticGrants makes no grant of it because no number follows.
bool IsCosmeticId(std::string_view itemId)
{
    return itemId.starts_with(ShopRewardHelper::ProfileIconPrefix) ||
           itemId.starts_with(ShopRewardHelper::ProfileFramePrefix);
}

// The whole number after the prefix, above 0.
std::optional<std::int32_t> PositiveIdAfter(std::string_view itemId, std::string_view prefix)
{
    if (!itemId.starts_with(prefix))
        return std::nullopt;
    // For "random_box_12" the rest is "12", which gives 12; "random_box_0" parses but is turned
    // down by the range check below.
    const auto id = Engine::TryParseInt32(itemId.substr(prefix.size()));
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

// Falls back to the raw name when no localization service is registered, so a caller still has a
// text to show.
std::string Localized(std::string_view key, std::string_view rawName)
{
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    return localization ? LocalizationServiceExtensions::GetOrRaw(*localization, key, rawName) : std::string(rawName);
}

// Scans the whole table, since its key is the row's id and not the currency type; the first row of
// the type wins. The row is returned as a copy, so callers hold no reference into the table.
std::optional<CurrencyDescriptorConfig> DescriptorOf(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                     StageRewardType type)
{
    // Stops a table row whose own type is None from being taken as the descriptor of "no
    // currency".
    if (type == StageRewardType::None)
        return std::nullopt;
    const auto table = configs.GetConfigsDictionary<CurrencyDescriptorConfig>();
    if (!table)
        return std::nullopt;
    for (const auto& [id, row] : *table)
        if (row.Type == type)
            return row;
    return std::nullopt;
}

} // namespace

Engine::Task<> ShopRewardHelper::ShowPurchaseRewardPopupAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                                              RewardItem reward)
{
    co_await ShowRewardListPopupAsync(std::move(ui), std::vector<RewardItem>{std::move(reward)});
}

Engine::Task<> ShopRewardHelper::ShowRewardListPopupAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                                          std::vector<RewardItem> rewards)
{
    if (!ui)
        co_return;
    RewardPopupData data;
    data.Rewards = std::move(rewards);
    co_await ui->OpenUiAsync<RewardPopupPresenter>(std::move(data));
}

Engine::Task<> ShopRewardHelper::WaitUntilClosed(Engine::Handle<Tavrik::UiService::UiPresenter<void>> popup)
{
    if (!popup)
        co_return;
    // The handle is captured by value and tested before IsOpen at each check, because the popup
    // may be destroyed during the wait.
    co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); });
}

std::optional<StageRewardType> ShopRewardHelper::TryResolveRewardType(std::string_view itemId)
{
    if (itemId.empty())
        return std::nullopt;
    // Aliases go first, so a server spelling such as "exp" resolves to Experience without the enum
    // having a member of that name.
    for (const auto& alias : Aliases)
        if (EqualsIgnoringCase(alias.Name, itemId))
            return alias.Type == StageRewardType::None ? std::nullopt : std::optional(alias.Type);
    const auto type = Engine::TryParseEnum<StageRewardType>(itemId, true);
    // An id may also be a number, and a number can parse without belonging to any enumerator. The
    // name lookup rejects such values, which would otherwise become currencies that the game does
    // not have.
    if (!type || *type == StageRewardType::None || !EnumNamesOf(*type).NameOf(static_cast<std::int64_t>(*type)))
        return std::nullopt;
    return type;
}

// Each changed item ends up as a box, as a currency, or nowhere. Two items "exp" of 10 and 5 give
// one Experience total of 15 but two popup items, of 10 and of 5. Boxes never enter the totals. A
// null list gives an empty result.
ServerRewards ShopRewardHelper::BuildServerRewards(const std::vector<Server::ServerRewardItem>* changedItems)
{
    ServerRewards rewards;
    if (!changedItems)
        return rewards;
    for (const auto& item : *changedItems)
    {
        if (item.ItemCount <= 0 || IsCosmeticId(item.ItemId))
            continue;
        if (const auto boxId = TryParseRandomBoxId(item.ItemId))
        {
            RewardItem box;
            box.Amount = item.ItemCount;
            box.RandomBoxId = *boxId;
            // The box goes into both lists: BoxItems tells GrantRandomBoxRewards what to open, and
            // the entry in PopupItems stands for the box until its contents replace it.
            rewards.BoxItems.push_back(box);
            rewards.PopupItems.push_back(box);
            continue;
        }
        const auto type = TryResolveRewardType(item.ItemId);
        if (!type)
            continue;
        rewards.CurrencyTotals[*type] += item.ItemCount;
        rewards.PopupItems.push_back(CurrencyItem(*type, item.ItemCount));
    }
    return rewards;
}

std::optional<std::int32_t> ShopRewardHelper::TryParseRandomBoxId(std::string_view itemId)
{
    return PositiveIdAfter(itemId, RandomBoxPrefix);
}

// The reverse of TryParseRandomBoxId for ids above 0: 12 gives "random_box_12". An id of 0 or
// below gives a text that the parser turns down.
std::string ShopRewardHelper::BuildRandomBoxItemId(std::int32_t randomBoxId)
{
    return std::string(RandomBoxPrefix) + std::to_string(randomBoxId);
}

void ShopRewardHelper::GrantRandomBoxRewards(IRewardGranter* granter, const std::vector<RewardItem>& boxItems,
                                             std::vector<RewardItem>& popupItems)
{
    if (!granter || boxItems.empty())
        return;
    for (const auto& box : boxItems)
    {
        std::vector<RandomBoxOpenResult> results;
        // A failed grant moves on before the popup list is touched, which is what keeps the
        // unopened box visible there; the remaining boxes are still tried.
        if (!RewardGranterExtensions::TryGrantWithBoxResults(granter, box, results))
            continue;
        // RemoveBoxItems works on an optional list, so the items are moved into one and back.
        // Until the assignment below, popupItems is in a moved-from state and must not be read.
        std::optional<std::vector<RewardItem>> list(std::move(popupItems));
        RandomBoxRewardItemBuilder::RemoveBoxItems(list, box.RandomBoxId);
        popupItems = std::move(*list);
        // The contents are appended at the end of the list, after the rewards already there, and
        // not at the index where the box stood.
        for (auto& item : RandomBoxRewardItemBuilder::Build(results))
            popupItems.push_back(std::move(item));
    }
}

// The count merely has to be above 0: an item with a count of 3 still makes one grant. Entries
// that repeat an id are not merged, so each makes its own grant.
std::vector<ProfileCosmeticGrant>
ShopRewardHelper::BuildCosmeticGrants(const std::vector<Server::ServerRewardItem>* changedItems)
{
    std::vector<ProfileCosmeticGrant> grants;
    if (!changedItems)
        return grants;
    for (const auto& item : *changedItems)
    {
        if (item.ItemId.empty() || item.ItemCount <= 0)
            continue;
        if (const auto frame = PositiveIdAfter(item.ItemId, ProfileFramePrefix))
            grants.push_back({.IsFrame = true, .Id = *frame});
        else if (const auto icon = PositiveIdAfter(item.ItemId, ProfileIconPrefix))
            grants.push_back({.IsFrame = false, .Id = *icon});
    }
    return grants;
}

RewardItem ShopRewardHelper::BuildDailyRewardItem(const DailyShopItemPoolConfig& row,
                                                  const std::string& iconAddressable)
{
    // A real currency is identified by its type, and the icon passed in is not used for it. A
    // Currency row whose type is None falls through and becomes an item with just an amount and
    // the custom icon.
    if (row.Kind == DailyShopRewardKind::Currency && row.RewardType != StageRewardType::None)
        return CurrencyItem(row.RewardType, row.RewardAmount);
    RewardItem item;
    item.Amount = row.RewardAmount;
    item.CustomIconAddressable = iconAddressable;
    if (row.Kind == DailyShopRewardKind::Skill)
        item.SkillConfigId = row.RewardId;
    else if (row.Kind == DailyShopRewardKind::Relic)
        item.RelicId = row.RewardId;
    return item;
}

// Relics and skills take name and icon from their own config, and both stay empty when the config
// is missing. A currency takes its name from the descriptor table but its icon from the shop row.
ShopRewardHelper::DailyMeta ShopRewardHelper::ResolveDailyMeta(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                               const DailyShopItemPoolConfig& row)
{
    switch (row.Kind)
    {
    case DailyShopRewardKind::Relic:
        if (const auto relic = configs.TryGetConfig<RelicConfig>(row.RewardId))
            return {Localized(relic->NameKey, relic->Name), relic->IconAddress};
        return {};
    case DailyShopRewardKind::Skill:
        if (const auto skill = configs.TryGetConfig<SkillConfig>(row.RewardId))
            return {Localized(skill->NameKey, skill->Name), skill->IconAddressable};
        return {};
    case DailyShopRewardKind::Currency: return {ResolveDisplayName(configs, row.RewardType), row.IconKey};
    }
    // Reached when Kind holds a value outside the cases above.
    return {};
}

std::string ShopRewardHelper::ResolveDisplayName(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                 StageRewardType type)
{
    const auto row = DescriptorOf(configs, type);
    return row ? Localized(row->DisplayNameKey, row->DisplayName) : std::string();
}

std::string ShopRewardHelper::ResolveCurrencyIconAddressable(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                             StageRewardType type)
{
    const auto row = DescriptorOf(configs, type);
    return row ? row->IconAddressable : std::string();
}

RewardRarity ShopRewardHelper::ResolveCurrencyRarity(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                     StageRewardType type)
{
    const auto row = DescriptorOf(configs, type);
    return row ? row->Rarity : RewardRarity::Normal;
}

std::vector<std::int32_t>
ShopRewardHelper::SnapshotOwnedUnitIds(const std::vector<SpecialShopPackageRewardConfig>& rows)
{
    std::vector<std::int32_t> owned;
    auto units = Tavrik::Services::MainInstaller::ResolveOrNull<IUnitCollectionService>();
    if (!units)
        return owned;
    // A unit named by two rows is listed twice, which does no harm in ShowPackageRewardsAsync, as
    // it just searches the list for an id.
    for (const auto& row : rows)
        if (row.UnitConfigId > 0 && units->IsUnitUnlocked(row.UnitConfigId))
            owned.push_back(row.UnitConfigId);
    return owned;
}

std::string ShopRewardHelper::ResolveUnitIconAddressable(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                         std::int32_t unitConfigId)
{
    const auto unit = configs.TryGetConfig<UnitConfig>(unitConfigId);
    return unit ? unit->IconAddressable : std::string();
}

std::string ShopRewardHelper::ResolveRewardIconAddressable(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                           const SpecialShopPackageRewardConfig& row)
{
    // The unit wins when a row names both a unit and a currency, in line with
    // BuildPackageRewardItems, which leaves such a row out of the currencies.
    if (row.UnitConfigId >= 1)
        return ResolveUnitIconAddressable(configs, row.UnitConfigId);
    return ResolveCurrencyIconAddressable(configs, row.RewardType);
}

std::vector<RewardItem>
ShopRewardHelper::BuildPackageRewardItems(const std::vector<SpecialShopPackageRewardConfig>& rows,
                                          const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    std::vector<RewardItem> items;
    for (const auto& row : rows)
    {
        // Unit rows are skipped whatever currency they carry, because ShowPackageRewardsAsync
        // presents them in popups of their own.
        if (row.UnitConfigId >= 1 || row.RewardType == StageRewardType::None || row.Amount <= 0)
            continue;
        RewardItem item;
        item.Type = row.RewardType;
        item.Amount = row.Amount;
        item.Rarity = ResolveCurrencyRarity(configs, row.RewardType);
        items.push_back(std::move(item));
    }
    return items;
}

// The service pointer and the units are taken by value, since the coroutine is suspended between
// popups and references to a caller's objects could dangle by then.
Engine::Task<> ShopRewardHelper::ShowUnitAcquisitionsAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                                           std::vector<UnitAcquisition> units)
{
    if (!ui)
        co_return;
    for (const UnitAcquisition& unit : units)
    {
        ItemAcquirePopupData data;
        data.Kind = AcquireItemKind::Unit;
        data.ItemIds = {unit.UnitConfigId};
        data.DisplayOnly = true;
        data.ConvertedStoneAmount = unit.ConvertedStoneAmount;
        auto popup = co_await ui->OpenUiAsync<ItemAcquirePopupPresenter>(std::move(data));
        // The await above ends when the popup has opened, so without this wait the next unit's
        // popup would open over the current one. If no popup came back, the loop goes straight on.
        co_await WaitUntilClosed(popup);
    }
}

// configs is a plain pointer that is read again after the unit popups have closed, so it has to
// stay valid that long. The rows and the ids are held by value for the same reason.
Engine::Task<> ShopRewardHelper::ShowPackageRewardsAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                                         const Tavrik::DataExtensions::IConfigsProvider* configs,
                                                         std::vector<SpecialShopPackageRewardConfig> rows,
                                                         std::vector<std::int32_t> ownedUnitIdsBeforePurchase,
                                                         std::string titleKey, std::int32_t rewardPopupSortingOrder)
{
    if (!ui || !configs)
        co_return;
    std::vector<UnitAcquisition> units;
    for (const auto& row : rows)
    {
        if (row.UnitConfigId <= 0)
            continue;
        const bool ownedBefore =
            std::ranges::find(ownedUnitIdsBeforePurchase, row.UnitConfigId) != ownedUnitIdsBeforePurchase.end();
        const auto unit = configs->TryGetConfig<UnitConfig>(row.UnitConfigId);
        // For a unit whose DuplicateReinforcementStone is 20, the popup gets 20 if the unit was
        // owned before the purchase and 0 if it is new. A unit without a config also gets 0.
        units.push_back({row.UnitConfigId, ownedBefore && unit ? unit->DuplicateReinforcementStone : 0});
    }
    // ui is copied here and not moved, because the reward popup below still needs it.
    co_await ShowUnitAcquisitionsAsync(ui, std::move(units));
    auto items = BuildPackageRewardItems(rows, *configs);
    // A package of units alone ends here, whereas ShowRewardListPopupAsync would open an empty
    // popup.
    if (items.empty())
        co_return;
    RewardPopupData data;
    data.Rewards = std::move(items);
    data.TitleKey = std::move(titleKey);
    data.SortingOrder = rewardPopupSortingOrder;
    co_await ui->OpenUiAsync<RewardPopupPresenter>(std::move(data));
}

// Experience and Stamina resolve as reward types but are not in this list, so they give false. A
// new wallet currency has to be added by hand, or it is treated as not belonging to the wallet.
bool ShopRewardHelper::IsWalletCurrency(StageRewardType type)
{
    static constexpr StageRewardType Wallet[] = {
        StageRewardType::Gold,
        StageRewardType::Gem,
        StageRewardType::RelicKey,
        StageRewardType::UnidentifiedSkill,
        StageRewardType::ReinforcementStone,
        StageRewardType::ResearchReset,
        StageRewardType::ResonanceStone,
        StageRewardType::SkinRankUpStone,
        StageRewardType::SkinRankUpStoneWeapon,
        StageRewardType::SkinPassToken,
        StageRewardType::ArkCore,
        StageRewardType::TraitReroll,
        StageRewardType::TraitRerollPremium,
    };
    return std::ranges::find(Wallet, type) != std::end(Wallet);
}

void ShopRewardHelper::GrantCosmetics(Contracts::IProfileCosmeticService& cosmetics,
                                      const std::vector<Server::ServerRewardItem>* changedItems,
                                      std::vector<RewardItem>& popupItems)
{
    for (const auto& grant : BuildCosmeticGrants(changedItems))
    {
        // Ownership is granted before the config lookup and does not depend on it: an id without a
        // config row is still passed to the service.
        cosmetics.GrantOwnership(grant.IsFrame, grant.Id);
        std::string sprite;
        RewardRarity rarity = RewardRarity::Normal;
        if (grant.IsFrame)
        {
            const auto& frames = cosmetics.GetFrames();
            if (auto row = std::ranges::find(frames, grant.Id, &ProfileFrameConfig::Id); row != frames.end())
                sprite = row->SpriteAddressable, rarity = row->Rarity;
        }
        else
        {
            const auto& icons = cosmetics.GetIcons();
            if (auto row = std::ranges::find(icons, grant.Id, &ProfileIconConfig::Id); row != icons.end())
                sprite = row->SpriteAddressable, rarity = row->Rarity;
        }
        // Without a row or a sprite there is no picture to show, so the popup gets no entry. Type
        // None leaves the custom icon to identify the item, and the amount is 1 whatever count the
        // server sent.
        if (!sprite.empty())
            popupItems.push_back(RewardItem{
                .Type = StageRewardType::None, .Amount = 1, .Rarity = rarity, .CustomIconAddressable = sprite});
    }
}

} // namespace Quellmark
