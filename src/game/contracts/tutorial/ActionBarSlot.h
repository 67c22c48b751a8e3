#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The five buttons of the battle's action bar, as the tutorial names them to show or hide one.
enum class ActionBarSlot : std::int32_t
{
    GachaCreate = 0,
    Unit = 1,
    Upgrade = 2,
    Bounty = 3,
    Craft = 4,
};
ENGINE_ENUM_NAMES(ActionBarSlot, GachaCreate, Unit, Upgrade, Bounty, Craft)

// The action bar as the tutorial shows and hides its slots.
class IActionBarSlotView
{
public:
    virtual ~IActionBarSlotView() = default;
    // A slot without a view is ignored.
    virtual void SetSlotVisible(ActionBarSlot slot, bool visible) = 0;
};

} // namespace Quellmark::Contracts
