/*
 * Builds localization keys from ids and enumeration values, and resolves the names of skins and
 * sub-skills through the localization service. The resolvers ask with TryGet, so a missing text
 * leads to a fallback or an empty string and the missing-key marker does not reach the screen.
 */
#include "game/platform/localization/LocalizationKeyBuilders.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

std::string LocalizationKeys::HordeTierNameKey(HordeTier tier)
{
    if (tier == HordeTier::None)
        return std::string(HordeTierNameNone);
    // The key carries the enumeration's number, so renumbering the tiers would point them at other
    // texts.
    return std::string(HordeTierNamePrefix) + std::to_string(static_cast<std::int32_t>(tier));
}

std::string LocalizationKeys::StagePlanetKey(std::int32_t stageId)
{
    return "stage." + std::to_string(stageId) + ".planet";
}

std::string SkinLocalization::NameKey(Data::Skins::SkinSlotType slot, std::string_view groupKey)
{
    // Every slot other than Weapon gets a body key: group "x" gives "skin.body.x.name".
    std::string key = slot == Data::Skins::SkinSlotType::Weapon ? "skin.weapon." : "skin.body.";
    key += groupKey;
    key += ".name";
    return key;
}

std::string SkinLocalization::ResolveName(const ILocalizationService& service, Data::Skins::SkinSlotType slot,
                                          std::string_view groupKey)
{
    if (auto name = service.TryGet(NameKey(slot, groupKey)))
        return *std::move(name);
    // Without a text the raw group key is shown, so the skin still has a label.
    return std::string(groupKey);
}

std::string SkinLocalization::ResolveName(const ILocalizationService& service,
                                          const Contracts::SkinDefinition* definition)
{
    // No definition gives an empty name; otherwise its slot and group key go to the overload
    // above.
    if (definition == nullptr)
        return {};
    return ResolveName(service, definition->Slot(), definition->GroupKey());
}

std::string SkinLocalization::ResolveDescription(const ILocalizationService& service,
                                                 const Contracts::SkinDefinition* definition)
{
    // An empty key means that the skin has no description, and the service is not asked.
    if (definition == nullptr || definition->DescriptionKey().empty())
        return {};
    return service.TryGet(definition->DescriptionKey()).value_or(std::string());
}

std::string SkinLocalization::ResolveSlotLabel(const ILocalizationService& service, Data::Skins::SkinSlotType slot)
{
    const std::string_view key = slot == Data::Skins::SkinSlotType::Weapon ? LocalizationKeys::UiSkinTabWeaponSkin
                                                                           : LocalizationKeys::UiSkinTabBunkerSkin;
    return service.TryGet(key).value_or(std::string());
}

std::string UnitSubSkillLocalization::NameKey(std::int32_t subSkillId)
{
    return "unit_sub_skill." + std::to_string(subSkillId) + ".name";
}

std::string UnitSubSkillLocalization::DetailKey(std::int32_t subSkillId)
{
    return "unit_sub_skill." + std::to_string(subSkillId) + ".detail";
}

std::string UnitSubSkillLocalization::ResolveName(const ILocalizationService& service,
                                                  const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                  std::int32_t subSkillId)
{
    // The localized text comes first; the name in the config row stands in only when the key has
    // none.
    if (auto name = service.TryGet(NameKey(subSkillId)))
        return *std::move(name);
    try
    {
        // A missing row and a missing table are separate cases: the first gives an empty result,
        // the second throws, and both end in the empty name below.
        if (auto row = configs.TryGetConfig<UnitSubSkillConfig>(subSkillId))
            return row->SubSkillName;
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // No sub-skill table: no name.
    }
    return {};
}

} // namespace Quellmark
