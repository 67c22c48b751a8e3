/*
 * Holds the catalogue of random boxes and opens them by weighted draws. The constructor reads
 * boxes, entries and currency descriptors once, and lookups, percentages and draws all work from
 * those copies. Open runs DrawPass, which sends each drawn entry either to GrantEntry or, for a
 * box within a box, through OpenNested back to DrawPass. Skin shards are added as they are drawn,
 * while currencies collect in a shared total that Open grants once at the end. The Resolve methods
 * supply an entry's icon, name and rarity for display.
 */
#include "game/shop/boxes/RandomBoxService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IRngService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/IToastService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/ui/kit/rewards/RewardRarityExtensions.h"

#include <algorithm>

namespace Quellmark {

namespace {

constexpr float ToastDuration = 1.0f;

// Lives as long as the program, so GetEntries can return a reference even for a box without
// entries.
const std::vector<RandomBoxEntryConfig> NoEntries;

// Draw counts and amounts of 0 or less in the tables are read as 1.
std::int32_t AtLeastOne(std::int32_t value)
{
    return std::max(value, 1);
}

// The product is formed in 64 bits and capped before it is narrowed, so a large count meets the
// cap instead of overflowing. 5 boxes of 3 draws make 15, and 5 boxes with a draw count of 0 make
// 5, as far as the cap allows.
std::int32_t CappedDraws(std::int64_t count, std::int32_t drawCount)
{
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(count * AtLeastOne(drawCount), RandomBoxService::MaxTotalDraws));
}

} // namespace

// The configs are used only during construction and are not kept. The other pointers are stored
// without ownership, and the code that uses them tests for null first.
RandomBoxService::RandomBoxService(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                   Tavrik::Services::IRngService* rng, IRewardGranter* rewardGranter,
                                   Contracts::ISkinShardService* skinShards,
                                   const Contracts::ISkinCatalogService* skinCatalog,
                                   const ILocalizationService* localization, Contracts::IToastService* toasts)
    : _rng(rng)
    , _rewardGranter(rewardGranter)
    , _skinShards(skinShards)
    , _skinCatalog(skinCatalog)
    , _localization(localization)
    , _toasts(toasts)
{
    if (configs != nullptr)
        BuildCatalogue(*configs);
}

void RandomBoxService::BuildCatalogue(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    // A missing table leaves the catalogue with what was read before it.
    try
    {
        for (const auto& box : configs.EnumerateConfigs<RandomBoxConfig>())
        {
            _boxes.push_back(box);
            // Where two rows share an id, the map keeps the later one while the list holds both.
            _boxesById[box.Id] = box;
        }
        std::ranges::sort(_boxes, {}, &RandomBoxConfig::Id);
        for (const auto& entry : configs.EnumerateConfigs<RandomBoxEntryConfig>())
        {
            // Entries left out here add nothing to the total weight, so the percentages cover only
            // what can be drawn.
            if (entry.Weight <= 0 || (entry.Kind == RandomBoxRewardKind::RandomBox && entry.NestedBoxId <= 0))
                continue;
            _entries[entry.BoxId].push_back(entry);
        }
        for (auto& [boxId, entries] : _entries)
        {
            // Entries of one position keep to their ids, so that a box always lists alike.
            std::ranges::sort(entries, [](const RandomBoxEntryConfig& a, const RandomBoxEntryConfig& b) {
                // Entries given as order 2 id 5, order 1 id 9 and order 1 id 4 are listed as 4, 9,
                // 5.
                return a.Order != b.Order ? a.Order < b.Order : a.Id < b.Id;
            });
            std::int32_t total = 0;
            for (const auto& entry : entries)
                total += entry.Weight;
            // Stored once, so that the shown percentages and the draws divide by the same total.
            _totalWeights[boxId] = total;
        }
    }
    catch (const Engine::KeyNotFoundError&)
    {}
    // Read in a block of its own: a missing descriptor table costs icons and names but leaves the
    // boxes able to open.
    try
    {
        for (const auto& descriptor : configs.EnumerateConfigs<CurrencyDescriptorConfig>())
            _descriptors[descriptor.Type] = descriptor;
    }
    catch (const Engine::KeyNotFoundError&)
    {
        _descriptors.clear();
    }
}

std::optional<RandomBoxConfig> RandomBoxService::TryGetBox(std::int32_t boxId) const
{
    auto box = _boxesById.find(boxId);
    if (box == _boxesById.end())
        return std::nullopt;
    return box->second;
}

const std::vector<RandomBoxEntryConfig>& RandomBoxService::GetEntries(std::int32_t boxId) const
{
    auto entries = _entries.find(boxId);
    return entries == _entries.end() ? NoEntries : entries->second;
}

std::int32_t RandomBoxService::GetTotalWeight(std::int32_t boxId) const
{
    auto total = _totalWeights.find(boxId);
    return total == _totalWeights.end() ? 0 : total->second;
}

float RandomBoxService::GetProbabilityPercent(std::int32_t boxId, std::int32_t entryId) const
{
    const auto total = GetTotalWeight(boxId);
    if (total <= 0)
        return 0.0f;
    // An entry of weight 1 in a box of total 4 gets a quarter of PercentScale. An unknown box or
    // entry gives 0.
    for (const auto& entry : GetEntries(boxId))
        if (entry.Id == entryId)
            return static_cast<float>(entry.Weight) * PercentScale / static_cast<float>(total);
    return 0.0f;
}

// DrawPass and the calls to at() rely on this: the box exists, it has at least one entry to index,
// and its total weight is positive. Entries whose box has no row of its own can't be opened.
bool RandomBoxService::CanOpen(std::int32_t boxId) const
{
    return _boxesById.contains(boxId) && !GetEntries(boxId).empty() && GetTotalWeight(boxId) > 0;
}

bool RandomBoxService::Open(std::int32_t boxId, std::int32_t boxCount, std::vector<RandomBoxOpenResult>& results)
{
    // Emptied before any test, so a false return leaves no results of an earlier opening. A count
    // of 0 or less fails silently, while a box that can't open also shows a toast.
    results.clear();
    if (boxCount <= 0)
        return false;
    if (!CanOpen(boxId))
    {
        if (_toasts != nullptr && _localization != nullptr)
            _toasts->Show(_localization->Get(ToastOpenFailedKey), ToastDuration);
        return false;
    }
    // The totals are a member that the nested passes also add to, so they must start empty for
    // each opening.
    _currencyTotals.clear();
    const auto draws = CappedDraws(std::min(boxCount, MaxBoxCount), _boxesById.at(boxId).DrawCount);
    // Only a starting size: nested boxes can add more results than this, and a nested draw that
    // opens nothing adds none.
    results.reserve(static_cast<std::size_t>(draws));
    DrawPass(boxId, draws, results, 0);
    if (!_currencyTotals.empty() && _rewardGranter != nullptr)
        _rewardGranter->GrantAll(_currencyTotals);
    return true;
}

void RandomBoxService::DrawPass(std::int32_t boxId, std::int32_t draws, std::vector<RandomBoxOpenResult>& results,
                                std::int32_t depth)
{
    // The catalogue never changes after it is built, so the list stays where it is through nested passes.
    const auto& entries = GetEntries(boxId);
    // Built in the order of the entries, because the index drawn from the weights is used to pick
    // from the entries.
    std::vector<std::int32_t> weights;
    weights.reserve(entries.size());
    for (const auto& entry : entries)
        weights.push_back(entry.Weight);
    const auto total = GetTotalWeight(boxId);
    for (std::int32_t i = 0; i < draws; ++i)
    {
        // Without a random source every draw takes the first entry in list order.
        const auto index =
            _rng != nullptr ? Tavrik::Services::RngServiceExtensions::WeightedIndex(*_rng, weights, total) : 0;
        const auto& entry = entries[static_cast<std::size_t>(index)];
        if (entry.Kind == RandomBoxRewardKind::RandomBox)
            OpenNested(entry, results, depth + 1);
        else
            GrantEntry(entry, results);
    }
}

void RandomBoxService::OpenNested(const RandomBoxEntryConfig& entry, std::vector<RandomBoxOpenResult>& results,
                                  std::int32_t depth)
{
    // The box asked for has depth 0 and one drawn from it depth 1, so a box that contains itself
    // stops after MaxNestedDepth levels. A refused box leaves no result and no toast.
    if (depth > MaxNestedDepth || !CanOpen(entry.NestedBoxId))
        return;
    // For a nested box the amount is the number of boxes: amount 2 with a draw count of 3 gives 6
    // draws, under a cap of their own.
    const auto draws = CappedDraws(AtLeastOne(entry.Amount), _boxesById.at(entry.NestedBoxId).DrawCount);
    DrawPass(entry.NestedBoxId, draws, results, depth);
}

void RandomBoxService::GrantEntry(const RandomBoxEntryConfig& entry, std::vector<RandomBoxOpenResult>& results)
{
    const auto amount = AtLeastOne(entry.Amount);
    if (entry.Kind != RandomBoxRewardKind::SkinShard)
    {
        // Two draws of 50 of one currency leave two results of 50 but a single total of 100 to
        // grant.
        _currencyTotals[entry.RewardType] += amount;
        results.push_back(RandomBoxOpenResult::ForCurrency(entry.Id, entry.RewardType, amount));
        return;
    }
    // Without a shard service the draw is still listed, but no shards are added and no conversion
    // is reported.
    if (_skinShards == nullptr)
    {
        results.push_back(RandomBoxOpenResult::ForSkinShard(entry.Id, entry.SkinId, amount, StageRewardType::None));
        return;
    }
    // Asked before the shards are added, since adding them may change the answer for this skin.
    const auto converted =
        _skinShards->WillConvertToRankUpStone(entry.SkinId) ? ConvertedStoneType(entry.SkinId) : StageRewardType::None;
    _skinShards->AddShards(entry.SkinId, amount);
    results.push_back(RandomBoxOpenResult::ForSkinShard(entry.Id, entry.SkinId, amount, converted));
}

StageRewardType RandomBoxService::ConvertedStoneType(std::int32_t skinId) const
{
    auto skin = SkinOf(skinId);
    // A skin the catalogue doesn't know counts as a body skin here and gets the general stone.
    return skin && skin->Slot() == Data::Skins::SkinSlotType::Weapon ? StageRewardType::SkinRankUpStoneWeapon
                                                                     : StageRewardType::SkinRankUpStone;
}

Contracts::SkinDefinitionRef RandomBoxService::SkinOf(std::int32_t skinId) const
{
    if (_skinCatalog == nullptr)
        return nullptr;
    // Body skins first, then weapon skins.
    auto skin = _skinCatalog->GetBody(skinId);
    return skin ? skin : _skinCatalog->GetWeapon(skinId);
}

// The pointer leads into the map and stays valid because the map is not changed after
// construction.
const CurrencyDescriptorConfig* RandomBoxService::DescriptorOf(StageRewardType type) const
{
    auto descriptor = _descriptors.find(type);
    return descriptor == _descriptors.end() ? nullptr : &descriptor->second;
}

// Nested boxes use the icon of the box they open, and every kind that is neither shard nor box is
// looked up as a currency. A failed lookup gives an empty address.
std::string RandomBoxService::ResolveEntryIconAddress(const RandomBoxEntryConfig& entry) const
{
    switch (entry.Kind)
    {
    case RandomBoxRewardKind::SkinShard:
    {
        auto skin = SkinOf(entry.SkinId);
        return skin ? skin->IconAddress() : std::string();
    }
    case RandomBoxRewardKind::RandomBox:
    {
        auto box = TryGetBox(entry.NestedBoxId);
        return box ? box->IconAddressable : std::string();
    }
    default:
    {
        const auto* descriptor = DescriptorOf(entry.RewardType);
        return descriptor ? descriptor->IconAddressable : std::string();
    }
    }
}

std::string RandomBoxService::ResolveEntryDisplayName(const RandomBoxEntryConfig& entry) const
{
    switch (entry.Kind)
    {
    case RandomBoxRewardKind::SkinShard:
    {
        auto skin = SkinOf(entry.SkinId);
        return _localization != nullptr ? SkinLocalization::ResolveName(*_localization, skin.get()) : std::string();
    }
    case RandomBoxRewardKind::RandomBox:
    {
        auto box = TryGetBox(entry.NestedBoxId);
        return box && _localization != nullptr ? _localization->Get(box->NameKey) : std::string();
    }
    default:
    {
        const auto* descriptor = DescriptorOf(entry.RewardType);
        if (descriptor == nullptr)
            return {};
        // The localized text is preferred; a missing service, key or translation falls back to the
        // name written in the descriptor.
        if (_localization != nullptr && !descriptor->DisplayNameKey.empty())
            if (auto text = _localization->TryGet(descriptor->DisplayNameKey))
                return *text;
        return descriptor->DisplayName;
    }
    }
}

// Whatever can't be found counts as Normal, so the caller always gets a rarity to show.
RewardRarity RandomBoxService::ResolveEntryRarity(const RandomBoxEntryConfig& entry) const
{
    switch (entry.Kind)
    {
    case RandomBoxRewardKind::SkinShard:
    {
        auto skin = SkinOf(entry.SkinId);
        return skin ? RewardRarityExtensions::FromSkinRarity(skin->Rarity()) : RewardRarity::Normal;
    }
    case RandomBoxRewardKind::RandomBox:
    {
        auto box = TryGetBox(entry.NestedBoxId);
        return box ? box->Rarity : RewardRarity::Normal;
    }
    default:
    {
        const auto* descriptor = DescriptorOf(entry.RewardType);
        return descriptor ? descriptor->Rarity : RewardRarity::Normal;
    }
    }
}

} // namespace Quellmark
