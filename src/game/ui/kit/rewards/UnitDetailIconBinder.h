#pragma once

#include <cstdint>

namespace Quellmark {

class CurrencyIconView;

// Opens the unit detail popup, where the unit can be bought or enhanced, from wherever a unit is shown
// as a reward. Nothing opens while no unit detail is bound.
class UnitDetailIconBinder final
{
public:
    UnitDetailIconBinder() = delete;

    // A tap on the icon's unit opens its detail. Each call subscribes again, so an icon is bound once.
    static void Bind(CurrencyIconView* icon);
    // Nothing for an id below 1.
    static void Show(std::int32_t unitConfigId);
};

// Opens the random box detail from wherever a box is shown as a reward, without the open action.
class RandomBoxDetailIconBinder final
{
public:
    RandomBoxDetailIconBinder() = delete;

    // A tap on the icon's random box opens its detail with the amount the player holds. Each call
    // subscribes again, so an icon is bound once; its destruction lets go.
    static void Bind(CurrencyIconView* icon);
    // The amount shown beside the box; -1 for none. Nothing for an id below 1.
    static void Show(std::int32_t boxId, std::int32_t displayAmount);
};

} // namespace Quellmark
