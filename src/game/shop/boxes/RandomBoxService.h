/*
 * Declares the service that keeps the box catalogue in memory, answers lookups on boxes, entries,
 * weights and chances, and opens boxes. The public lookups are const, while Open is not, since an
 * opening gathers currency sums in a member. DrawPass and OpenNested both take a depth, so the
 * nesting level travels with the calls and is not stored. The results vector is handed down the
 * same way, so nested draws can land in the list the caller of Open passed in.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <string_view>
#include <unordered_map>

namespace Quellmark {

namespace Contracts {
// A declaration is enough here because the class just stores and takes a pointer; code that calls
// through it needs the full type.
class ISkinShardService;
} // namespace Contracts

// The random boxes of the config tables, opened the moment they are granted: each box draws its entries
// by weight, with replacement, and an entry grants a currency, skin shards, or the draws of a nested
// box down to three levels. Currencies reach the wallet once per opening, summed.
class RandomBoxService final : public IRandomBoxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RandomBoxService> Declared{"Quellmark", "RandomBoxService"};

    static constexpr std::int32_t DefaultDrawCount = 1;
    static constexpr std::int32_t DefaultAmount = 1;
    static constexpr std::int32_t MaxBoxCount = 1000;
    // A cap apart from the box count, since one box may draw several times: 1000 boxes of 10 draws
    // each already make 10000.
    static constexpr std::int32_t MaxTotalDraws = 10000;
    static constexpr std::int32_t MaxNestedDepth = 3;
    // Turns a share into a percentage: a quarter of the weight reads as 25.
    static constexpr float PercentScale = 100.0f;
    static constexpr std::string_view ToastOpenFailedKey = LocalizationKeys::ToastRandomBoxOpenFailed;

    // Every collaborator may be missing; each use does without it.
    RandomBoxService(const Tavrik::DataExtensions::IConfigsProvider* configs, Tavrik::Services::IRngService* rng,
                     IRewardGranter* rewardGranter, Contracts::ISkinShardService* skinShards,
                     const Contracts::ISkinCatalogService* skinCatalog, const ILocalizationService* localization,
                     Contracts::IToastService* toasts);

    // Returns a copy, so the caller may keep it without tying itself to the service's storage.
    std::optional<RandomBoxConfig> TryGetBox(std::int32_t boxId) const override;
    const std::vector<RandomBoxConfig>& GetAllBoxes() const override { return _boxes; }
    // Returns a reference, so whatever it refers to must outlive the call, also for a box without
    // entries. Callers that may trigger a data change should copy what they need.
    const std::vector<RandomBoxEntryConfig>& GetEntries(std::int32_t boxId) const override;
    std::int32_t GetTotalWeight(std::int32_t boxId) const override;
    float GetProbabilityPercent(std::int32_t boxId, std::int32_t entryId) const override;
    bool Open(std::int32_t boxId, std::int32_t boxCount, std::vector<RandomBoxOpenResult>& results) override;
    std::string ResolveEntryIconAddress(const RandomBoxEntryConfig& entry) const override;
    std::string ResolveEntryDisplayName(const RandomBoxEntryConfig& entry) const override;
    RewardRarity ResolveEntryRarity(const RandomBoxEntryConfig& entry) const override;

private:
    // Takes a reference, so the provider must be known to exist before this is called. The
    // provider is not kept in a field.
    void BuildCatalogue(const Tavrik::DataExtensions::IConfigsProvider& configs);
    bool CanOpen(std::int32_t boxId) const;
    void DrawPass(std::int32_t boxId, std::int32_t draws, std::vector<RandomBoxOpenResult>& results,
                  std::int32_t depth);
    void OpenNested(const RandomBoxEntryConfig& entry, std::vector<RandomBoxOpenResult>& results, std::int32_t depth);
    void GrantEntry(const RandomBoxEntryConfig& entry, std::vector<RandomBoxOpenResult>& results);
    StageRewardType ConvertedStoneType(std::int32_t skinId) const;
    Contracts::SkinDefinitionRef SkinOf(std::int32_t skinId) const;
    const CurrencyDescriptorConfig* DescriptorOf(StageRewardType type) const;

    // These pointers are borrowed: the class owns none of them, so each collaborator that is given
    // must outlive the service.
    Tavrik::Services::IRngService* _rng;
    IRewardGranter* _rewardGranter;
    Contracts::ISkinShardService* _skinShards;
    const Contracts::ISkinCatalogService* _skinCatalog;
    const ILocalizationService* _localization;
    Contracts::IToastService* _toasts;
    std::vector<RandomBoxConfig> _boxes;
    // Holds its own copies of the configs, separate from those in _boxes; a change to one
    // container does not show in the other.
    std::unordered_map<std::int32_t, RandomBoxConfig> _boxesById;
    std::unordered_map<std::int32_t, std::vector<RandomBoxEntryConfig>> _entries;
    std::unordered_map<std::int32_t, std::int32_t> _totalWeights;
    std::unordered_map<StageRewardType, CurrencyDescriptorConfig> _descriptors;
    // Shared by the whole opening instead of being passed along like the results, so two
    // overlapping openings would mix their sums.
    RewardAmounts _currencyTotals;
};

} // namespace Quellmark
