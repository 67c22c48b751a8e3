#pragma once

#include "game/data/types/MetaTypes.h"

#include <cstdint>

namespace Quellmark {

class CurrencyIconView;

// Opens the item detail of a currency from wherever it is shown: a kind without a descriptor, or one
// whose descriptor has no description, opens nothing. An item detail that is already up takes the new
// kind in place, so tapping icon after icon updates one popup. Open bubbles close first.
class CurrencyDetailBinder final
{
public:
    CurrencyDetailBinder() = delete;

    // A tap on the icon's plain kind opens its detail. Each call subscribes again, so an icon is bound
    // once; its destruction lets go.
    static void Bind(CurrencyIconView* icon);

    // Shows the amount the player holds.
    static void Show(StageRewardType type);
    static void Show(StageRewardType type, std::int32_t displayAmount);
    // Shows `currentAmount` against `requiredAmount`.
    static void ShowRequirement(StageRewardType type, std::int32_t currentAmount, std::int32_t requiredAmount);
};

} // namespace Quellmark
