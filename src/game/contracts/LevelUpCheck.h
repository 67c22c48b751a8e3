#pragma once

#include "engine/core/Callback.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quellmark::Contracts {

class ICurrencyChargeNavigator;

// What a level-up from the level a relic or a skill stands at takes: copies or materials, and gold.
struct LevelUpCost
{
    std::int32_t Items = 0;
    std::int32_t Gold = 0;
};

// A level-up about to be paid: the level it starts from, the top level, what the player holds, and the
// cost of that level (none when the table has no row for it).
struct LevelUpAsk
{
    std::int32_t Level = 0;
    std::int32_t MaxLevel = 0;
    std::int32_t HeldItems = 0;
    std::int32_t HeldGold = 0;
    std::optional<LevelUpCost> Cost{};
};

// The toasts that say why a level-up cannot be made.
struct LevelUpRefusalToasts
{
    std::string_view NotOwned;
    std::string_view AtMaxLevel;
    std::string_view ItemsShort;
};

// Whether the level-up can be paid, asked in the order the player is told: owned, below the top level, a
// cost for the level, enough items, enough gold. A refusal shows its toast; a shortage of gold opens the
// gold shop's guide instead, when there is a navigator, and a level without its cost row says nothing.
bool CheckLevelUp(const LevelUpAsk& ask, const LevelUpRefusalToasts& toasts,
                  const Engine::Callback<void(std::string_view)>& showToast, ICurrencyChargeNavigator* chargeNavigator);

// The same checks, asked quietly: whether the level-up can be paid now.
bool CanPayLevelUp(const LevelUpAsk& ask);

} // namespace Quellmark::Contracts
