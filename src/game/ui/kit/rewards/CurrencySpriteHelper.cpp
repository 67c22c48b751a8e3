/*
 * Turns a currency kind or an ad state into a sprite name and puts that sprite's tag in front of a
 * text. FormatCost and FormatAdFree both end in Format, where an empty name means no tag, so a
 * kind missing from the table needs no check of its own. The services behind the ad label are
 * resolved on each call, so the string is a snapshot that does not follow a later change of
 * language or membership.
 */
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

#include "engine/core/Format.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

using Tavrik::Services::MainInstaller;

namespace {

constexpr std::string_view FreeKey = LocalizationKeys::UiCommonFree;

} // namespace

const std::map<StageRewardType, std::string_view> CurrencySpriteHelper::SpriteNameByType{
    {StageRewardType::Gold, "icon_gold"},
    {StageRewardType::Gem, "icon_gem"},
    {StageRewardType::ResonanceStone, "ResonanceStone"},
    {StageRewardType::ArkGold, "reward_ark_gold"},
    {StageRewardType::ArkGem, "reward_ark_gem"},
    {StageRewardType::ArkRareKey, "reward_ark_rare_key"},
    {StageRewardType::ArkEpicKey, "reward_ark_epic_key"},
    {StageRewardType::ArkCore, "reward_ark_core"},
};

std::string CurrencySpriteHelper::GetSpriteName(StageRewardType type)
{
    const auto found = SpriteNameByType.find(type);
    return found == SpriteNameByType.end() ? std::string() : std::string(found->second);
}

std::string CurrencySpriteHelper::Format(std::string_view spriteName, std::string_view text)
{
    if (spriteName.empty())
        return std::string(text);
    std::string formatted = "<sprite name=\"";
    formatted += spriteName;
    formatted += "\">";
    formatted += text;
    return formatted;
}

std::string CurrencySpriteHelper::FormatCost(StageRewardType type, std::int32_t amount, bool grouped)
{
    // Gold with 1500 and no grouping gives the icon_gold tag directly followed by 1500.
    return Format(GetSpriteName(type),
                  grouped ? Engine::FormatArg(amount).ToString(AmountFormat) : std::to_string(amount));
}

std::string CurrencySpriteHelper::FormatAdFree(std::optional<std::string> label)
{
    // Only a missing label is replaced; an empty one passed in stays empty, leaving the sprite
    // alone.
    if (!label)
    {
        auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
        label = localization ? localization->Get(FreeKey) : std::string();
    }
    auto membership = MainInstaller::ResolveOrNull<Contracts::IMembershipService>();
    // Without a membership service the ordinary ad sprite is used.
    const bool adsRemoved = membership && membership->HasAdRemoval();
    return Format(adsRemoved ? AdRemovedSpriteName : AdSpriteName, *label);
}

} // namespace Quellmark
