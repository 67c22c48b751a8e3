#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
}

namespace Quellmark::Ui {

// What the unit info popup shows of one unit in a battle. The popup uses the unit, its name,
// description, icon and cast interval; the summon counts and flags travel with the record for the
// panel and the board tap that fill it.
struct UnitInfoPopupData
{
    static constexpr std::string_view TypeName = "UnitInfoPopupData";

    std::int32_t UnitConfigId = 0;
    std::string UnitName;
    std::string Description;
    // None keeps the icon shown before.
    std::shared_ptr<Engine::Sprite> Icon;
    // Seconds between two casts; negative for a unit that never casts.
    float CooldownSeconds = -1;
    std::int32_t OwnedCount = 0;
    std::int32_t RequiredCount = 0;
    bool CanSummon = false;
    bool IsSummoned = false;
};

} // namespace Quellmark::Ui
