/*
 * Builds the board from configured slots: it orders them, turns their weights into draw weights
 * and marks the jackpot in one pass. Select then draws against those prepared weights, and its
 * result points into the roulette's own slots, so it must not outlive the board.
 */
#include "game/meta/luckyminion/LuckyMinionRoulette.h"
#include "game/meta/luckyminion/StableOrder.h"

#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "framework/services/RngServiceExtensions.h"

#include <algorithm>
#include <limits>

namespace Quellmark {

LuckyMinionRoulette::LuckyMinionRoulette(std::vector<LuckyMinionSlotConfig> slots)
    : _slots(std::move(slots))
{
    LuckyMinionOrder::SortStably(_slots, [](const auto& row) { return row.SlotIndex; });
    auto smallest = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        // Negative weights count as 0 in the draw, but the jackpot test below reads the configured
        // value: 50, 5, 5 makes index 1 the jackpot, since an equal weight does not replace it.
        const auto weight = std::max(0, _slots[i].Weight);
        _weights.push_back(weight);
        _totalWeight = Engine::SaturatingAdd(_totalWeight, weight);
        if (_slots[i].Weight < smallest)
        {
            smallest = _slots[i].Weight;
            _jackpotIndex = static_cast<std::int32_t>(i);
        }
    }
}

LuckyMinionSlotConfig LuckyMinionRoulette::JackpotSlot() const
{
    return _jackpotIndex < 0 ? LuckyMinionSlotConfig{} : _slots[static_cast<std::size_t>(_jackpotIndex)];
}

LuckyMinionRoulette::Draw LuckyMinionRoulette::Select(Tavrik::Services::IRngService& rng) const
{
    if (_slots.empty())
        throw Engine::InvalidOperationError("럭키미니언 슬롯 설정이 비어있어 추첨할 수 없습니다.");
    if (!CanDraw())
        throw Engine::InvalidOperationError("The Lucky Minion board has no positive weight to draw from.");
    const auto index = Tavrik::Services::RngServiceExtensions::WeightedIndex(rng, _weights, _totalWeight);
    return {.Slot = &_slots[static_cast<std::size_t>(index)], .IsJackpot = index == _jackpotIndex};
}

} // namespace Quellmark
