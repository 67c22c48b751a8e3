#pragma once

#include "engine/core/Color.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark {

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
    static constexpr std::string_view HideSensingIconAddressable = "icon_hide sensing";
    static constexpr std::string_view AssaultIconAddressable = "icon_rush";
    static constexpr std::string_view StationedIconAddressable = "icon_stationed";
    static constexpr std::string_view PatrolIconAddressable = "icon_patrol";
    // The unit that patrols, whatever its row's deploy type says.
    static constexpr std::int32_t PatrolUnitId = 8;
    static constexpr Engine::Color HideSensingTraitColor{34 / 255.0f, 41 / 255.0f, 51 / 255.0f, 1};
    static constexpr Engine::Color DeployTraitColor{34 / 255.0f, 41 / 255.0f, 51 / 255.0f, 1};

    UnitTraitDisplayBuilder() = delete;

    // Clears the buffer first; without localization it stays empty.
    static void Build(std::vector<UnitTraitDisplay>& buffer, const UnitConfig& config,
                      const ILocalizationService* localization, bool includeDeployType);
};

} // namespace Quellmark
