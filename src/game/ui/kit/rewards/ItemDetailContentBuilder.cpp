/*
 * Turns a currency row or a random box row into one ItemDetailContent, picking for each text
 * between the localized string, the row's own string and nothing. Both builders first refill the
 * caller's path buffer and then store a pointer to it in the result. The buffer therefore has to
 * outlive the content, and building again with the same buffer changes the paths an earlier
 * content shows. No state is kept between calls.
 */
#include "game/ui/kit/rewards/ItemDetailContentBuilder.h"

#include "engine/core/Format.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark::ItemDetailContentBuilder {

namespace {

// The fallback covers an empty key or an absent service. For a key the service doesn't know, the
// result is whatever Get returns, not the fallback.
std::string Localized(const ILocalizationService* localization, const std::string& key, const std::string& fallback)
{
    if (key.empty() || localization == nullptr)
        return fallback;
    return localization->Get(key);
}

// A number as the player's language writes it; the invariant form without a localization service.
std::string Number(const ILocalizationService* localization, std::int32_t amount)
{
    return localization != nullptr ? LocalizationServiceExtensions::FormatNumber(*localization, amount, "N0")
                                   : Engine::FormatValue(amount, "N0");
}

std::string Text(const ILocalizationService* localization, std::string_view key)
{
    return localization != nullptr ? localization->Get(key) : std::string();
}

// Without a localization service the caption is empty but the amount is still written.
std::string PlainQuantity(const ILocalizationService* localization, std::int32_t amount)
{
    // Zero passes this test, so a currency the player has none of still reads as 0; a negative
    // amount gives an empty text, which the view takes as a reason to hide the quantity.
    if (amount < 0)
        return {};
    return Text(localization, LocalizationKeys::UiItemDetailQuantity) + " " + Number(localization, amount);
}

std::string RequirementText(const ILocalizationService* localization, std::int32_t amount, std::int32_t required)
{
    // The held amount is clamped, the required one is not: -5 held against 10 ends in "0/10".
    return Text(localization, LocalizationKeys::UiItemDetailRequired) + " " +
           Number(localization, std::max(amount, 0)) + "/" + Number(localization, required);
}

// Returns a view into the given text, so it is valid only as long as that text is.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view Space = " \t\r\n";
    const auto first = text.find_first_not_of(Space);
    // Text made up of whitespace has no first character to keep, and substr would throw on npos.
    if (first == std::string_view::npos)
        return {};
    // The end is inclusive, hence the + 1: for "  a b " the first kept index is 2 and the last is
    // 4, which gives the 3 characters "a b".
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

} // namespace

ItemDetailContent FromCurrency(const ILocalizationService* localization, const CurrencyDescriptorConfig& descriptor,
                               std::int32_t displayAmount, std::int32_t requiredAmount,
                               std::vector<std::string>* pathBuffer)
{
    FillAcquisitionPaths(localization, descriptor.AcquisitionPathKeys, pathBuffer);
    ItemDetailContent content;
    content.DisplayName = Localized(localization, descriptor.DisplayNameKey, descriptor.DisplayName);
    content.Description = Localized(localization, descriptor.DescriptionKey, descriptor.Description);
    // Reached when neither the key nor the row itself gave a description; without a service the
    // description stays empty.
    if (content.Description.empty() && localization != nullptr)
        content.Description = localization->Get(LocalizationKeys::UiItemDetailDescriptionEmpty);
    // With 30 held, a required amount of 0 writes the caption and "30", while a required amount of
    // 50 writes the other caption and "30/50".
    content.QuantityText = requiredAmount < 1 ? PlainQuantity(localization, displayAmount)
                                              : RequirementText(localization, displayAmount, requiredAmount);
    content.IconAddress = descriptor.IconAddressable;
    content.Rarity = descriptor.Rarity;
    content.RarityLabel = ResolveRarityLabel(localization, descriptor.Rarity);
    content.AcquisitionPaths = pathBuffer;
    return content;
}

ItemDetailContent FromRandomBox(const ILocalizationService* localization, const RandomBoxConfig& box,
                                std::int32_t displayAmount, std::vector<std::string>* pathBuffer)
{
    FillAcquisitionPaths(localization, box.AcquisitionPathKeys, pathBuffer);
    ItemDetailContent content;
    content.DisplayName = Localized(localization, box.NameKey, {});
    content.Description = Localized(localization, box.DescriptionKey, {});
    if (content.Description.empty() && localization != nullptr)
        content.Description = localization->Get(LocalizationKeys::UiItemDetailDescriptionEmpty);
    // Unlike for a currency, zero leaves the quantity empty here, because a box amount of 0 never
    // reaches PlainQuantity.
    if (displayAmount >= 1)
        content.QuantityText = PlainQuantity(localization, displayAmount);
    content.IconAddress = box.IconAddressable;
    content.Rarity = box.Rarity;
    content.RarityLabel = ResolveRarityLabel(localization, box.Rarity);
    content.AcquisitionPaths = pathBuffer;
    return content;
}

void FillAcquisitionPaths(const ILocalizationService* localization, std::string_view pathKeys,
                          std::vector<std::string>* buffer)
{
    if (buffer == nullptr)
        return;
    // Cleared before the keys are looked at, so a row without paths doesn't keep those of the item
    // shown before it.
    buffer->clear();
    // Takes one key per pass from the front: "a| |b" gives "a", then a blank that is skipped, then
    // "b", where find returns npos and substr(0, npos) takes the whole rest.
    while (!pathKeys.empty())
    {
        const auto bar = pathKeys.find('|');
        const auto key = Trimmed(pathKeys.substr(0, bar));
        if (!key.empty())
            buffer->push_back(localization != nullptr ? localization->Get(key) : std::string(key));
        // Has to come before the prefix is removed: npos + 1 wraps to 0, so nothing would be
        // removed and the loop would never end.
        if (bar == std::string_view::npos)
            break;
        pathKeys.remove_prefix(bar + 1);
    }
}

std::string ResolveRarityLabel(const ILocalizationService* localization, RewardRarity rarity)
{
    // The view hides its rarity label when it gets this empty text.
    if (localization == nullptr)
        return {};
    switch (rarity)
    {
    case RewardRarity::Uncommon: return localization->Get(LocalizationKeys::UiRarityUncommon);
    case RewardRarity::Rare: return localization->Get(LocalizationKeys::UiRarityRare);
    case RewardRarity::Epic: return localization->Get(LocalizationKeys::UiRarityEpic);
    case RewardRarity::Legendary: return localization->Get(LocalizationKeys::UiRarityLegendary);
    case RewardRarity::Mythic: return localization->Get(LocalizationKeys::UiRarityMythic);
    case RewardRarity::Transcendence: return localization->Get(LocalizationKeys::UiRarityTranscendence);
    // Covers Normal as well as values that have no case above.
    default: return localization->Get(LocalizationKeys::UiRarityNormal);
    }
}

} // namespace Quellmark::ItemDetailContentBuilder
