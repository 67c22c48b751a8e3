#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// The battle's resources as the HUD and its panels name them.
enum class ResourceIconType : std::int32_t
{
    Health = 0,
    Mineral = 1,
    Gas = 2,
};

// Amounts as every screen writes them: K, M and B for large ones, each behind its resource's inline
// sprite, and green or red by whether the player has enough.
class ResourceTextFormatter final
{
public:
    static constexpr std::string_view HealthSpriteName = "icon_ingame_heart";
    static constexpr std::string_view MineralSpriteName = "icon_mineral";
    static constexpr std::string_view GasSpriteName = "icon_gas";
    static constexpr std::string_view SufficientColorPrefix = "<color=#23D420>";
    static constexpr std::string_view InsufficientColorPrefix = "<color=#D42C35>";
    static constexpr std::string_view ColorSuffix = "</color>";

    static std::string Format(ResourceIconType type, std::int64_t amount);
    static std::string FormatPlus(ResourceIconType type, std::int64_t amount);
    static std::string FormatWithSufficiency(ResourceIconType type, std::int64_t amount, bool sufficient);
    // 999, 1K, 1.2K, 15M, 2.5B; a quotient that rounds up stays in its unit, so 999,999 reads 1000K.
    static std::string FormatAmount(std::int64_t amount);
    static std::string GetSpriteName(ResourceIconType type);
};

} // namespace Quellmark
