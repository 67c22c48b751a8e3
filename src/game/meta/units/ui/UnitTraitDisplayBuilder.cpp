/*
 * Turns a unit's config row into the ordered chips that a view can show as they stand, with text
 * already localized. Build empties the caller's buffer and then appends in a fixed order: element,
 * sub-element, deploy type where asked, stealth sensing. The helpers append one chip or none, so a
 * trait that has nothing to show leaves no gap.
 */
#include "game/meta/units/ui/UnitTraitDisplayBuilder.h"

#include "game/data/configs/UnitConfigs.h"
#include "game/data/types/ElementTypeExtensions.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

namespace {

// The chips' own backdrop where a trait has no colour of its own.
Engine::Color NeutralTraitColor()
{
    return Engine::Color::FromBytes(0x34, 0x3a, 0x7c);
}

void AddElement(std::vector<UnitTraitDisplay>& buffer, ElementType element, const ILocalizationService& localization)
{
    const auto key = ToLocalizationKey(element);
    if (!key)
        return;
    // An element with a text but no icon still gets its chip, with an empty icon address.
    const auto icon = ToIconAddressable(element);
    buffer.push_back({localization.Get(*key), icon ? std::string(*icon) : std::string(),
                      TryGetTraitColor(element).value_or(NeutralTraitColor())});
}

void AddDeployType(std::vector<UnitTraitDisplay>& buffer, const UnitConfig& config,
                   const ILocalizationService& localization)
{
    using Builder = UnitTraitDisplayBuilder;
    // Tested before the row's deploy type, and returns, so that this unit gets the patrol chip
    // alone and not a second one from the switch.
    if (config.Id == Builder::PatrolUnitId)
    {
        buffer.push_back({localization.Get(LocalizationKeys::UiUnitTraitPatrol),
                          std::string(Builder::PatrolIconAddressable), Builder::DeployTraitColor});
        return;
    }
    switch (config.DeployType)
    {
    case DeployType::Stationed:
        buffer.push_back({localization.Get(LocalizationKeys::UiUnitTraitStationed),
                          std::string(Builder::StationedIconAddressable), Builder::DeployTraitColor});
        break;
    case DeployType::Assault:
        buffer.push_back({localization.Get(LocalizationKeys::UiUnitTraitAssault),
                          std::string(Builder::AssaultIconAddressable), Builder::DeployTraitColor});
        break;
    case DeployType::None: break;
    }
}

} // namespace

void UnitTraitDisplayBuilder::Build(std::vector<UnitTraitDisplay>& buffer, const UnitConfig& config,
                                    const ILocalizationService* localization, bool includeDeployType)
{
    // Cleared ahead of the localization check, so that a reused buffer does not keep the chips of
    // the unit before.
    buffer.clear();
    if (!localization)
        return;
    AddElement(buffer, config.Element, *localization);
    AddElement(buffer, config.SubElement, *localization);
    if (includeDeployType)
        AddDeployType(buffer, config, *localization);
    if (config.CanDetectStealth)
        buffer.push_back({localization->Get(LocalizationKeys::UiUnitTraitHideSensing),
                          std::string(HideSensingIconAddressable), HideSensingTraitColor});
}

} // namespace Quellmark
