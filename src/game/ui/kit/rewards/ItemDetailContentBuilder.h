#pragma once

#include "game/contracts/GameForward.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

struct CurrencyDescriptorConfig;
struct RandomBoxConfig;

// What an item's detail shows: its name, quantity, description, icon, rarity and where to find it.
struct ItemDetailContent
{
    std::string DisplayName;
    std::string QuantityText;
    std::string Description;
    std::string IconAddress;
    RewardRarity Rarity = RewardRarity::Normal;
    std::string RarityLabel;
    // The caller's own path buffer, filled by the builder; not a copy.
    const std::vector<std::string>* AcquisitionPaths = nullptr;

    bool HasAcquisitionPaths() const { return AcquisitionPaths && !AcquisitionPaths->empty(); }
};

// Builds the texts of an item's detail from its row; every part works without a localization, with
// the rows' own texts or nothing.
namespace ItemDetailContentBuilder {

ItemDetailContent FromCurrency(const ILocalizationService* localization, const CurrencyDescriptorConfig& descriptor,
                               std::int32_t displayAmount, std::int32_t requiredAmount,
                               std::vector<std::string>* pathBuffer);
// The quantity shows only for an amount of 1 or more.
ItemDetailContent FromRandomBox(const ILocalizationService* localization, const RandomBoxConfig& box,
                                std::int32_t displayAmount, std::vector<std::string>* pathBuffer);
// The "|"-separated keys as texts, trimmed, empty ones skipped, in the order written.
void FillAcquisitionPaths(const ILocalizationService* localization, std::string_view pathKeys,
                          std::vector<std::string>* buffer);
std::string ResolveRarityLabel(const ILocalizationService* localization, RewardRarity rarity);

} // namespace ItemDetailContentBuilder

} // namespace Quellmark
