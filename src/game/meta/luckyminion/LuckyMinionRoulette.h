#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/configs/LuckyMinionConfigs.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

// The event's board: the slot rows in slot order with their draw weights. The slot of the smallest
// configured weight is the jackpot, the first of them on a tie, even when that weight is 0 or less and
// the slot can never be drawn.
class LuckyMinionRoulette final
{
public:
    // One draw: the slot and whether it is the jackpot.
    struct Draw
    {
        const LuckyMinionSlotConfig* Slot = nullptr;
        bool IsJackpot = false;
    };

    LuckyMinionRoulette() = default;
    explicit LuckyMinionRoulette(std::vector<LuckyMinionSlotConfig> slots);

    const std::vector<LuckyMinionSlotConfig>& Slots() const { return _slots; }
    // An all-zero row without slots.
    LuckyMinionSlotConfig JackpotSlot() const;
    bool HasSlots() const { return !_slots.empty(); }
    // A board of one slot always draws it; a larger one needs some positive weight.
    bool CanDraw() const { return _slots.size() == 1 || _totalWeight > 0; }
    // Throws InvalidOperationError on a board that cannot draw.
    Draw Select(Tavrik::Services::IRngService& rng) const;

private:
    std::vector<LuckyMinionSlotConfig> _slots;
    std::vector<std::int32_t> _weights;
    std::int32_t _totalWeight = 0;
    std::int32_t _jackpotIndex = -1;
};

} // namespace Quellmark
