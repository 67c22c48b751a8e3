#pragma once

#include "engine/core/Color.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <string>
#include <vector>

namespace Quellmark {

class ILocalizationService;
struct UnitConfig;

// One trait chip of a unit: its text, icon and the colour behind it.
struct UnitTraitDisplay
{
    std::string Text;
    std::string IconAddressable;
    Engine::Color BackgroundColor = Engine::Color::White();
};

// The trait chips that unit screens show: the element, the sub-element, the deploy type where asked,
// and stealth sensing for a unit that sees hidden enemies.
class UnitTraitDisplayBuilder final
{
public:
    static constexpr std::string_view HideSensingKey = LocalizationKeys::UiUnitTraitHideSensing;
    static constexpr std::string_view HideSensingIcon = "icon_hide sensing";

    UnitTraitDisplayBuilder() = delete;

    // Clears the buffer first; without localization it stays empty.
    static void Build(std::vector<UnitTraitDisplay>& buffer, const UnitConfig& config,
                      const ILocalizationService* localization, bool includeDeployType);
};

} // namespace Quellmark
