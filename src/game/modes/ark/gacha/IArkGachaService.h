#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/modes/IArkGachaService.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/records/ArkResults.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Modes {

// The Ark gachas whole, as the Ark shop screens use them: prices, paid draws, the pick of a dealt row
// and its refreshes. A draw deals a row of candidates, cards and modules, kept as the pending row until
// one is picked; the pick is granted.
class IArkGachaService : public Contracts::IArkGachaService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkGachaService> Declared{"Quellmark.Ark", "IArkGachaService"};

    // Candidates per deal.
    virtual std::int32_t GetSlotCount(std::int32_t gachaId) const = 0;
    // The price of the next draw; 0 when it cannot be paid that way.
    virtual std::int32_t GetDrawCost(std::int32_t gachaId, bool useKey) const = 0;
    // Pays and deals, replacing a pending row without granting it.
    virtual ArkGachaDrawResult Draw(std::int32_t gachaId, bool useKey) = 0;
    // Grants the candidate at that position of the pending row.
    virtual bool SelectResult(std::int32_t index) = 0;
    // A paid deal that replaces the pending row.
    virtual bool TryRefresh(std::int32_t gachaId, bool useKey) = 0;
    // A free deal after a rewarded ad; the old row stays when it fails.
    virtual Engine::Task<bool> TryFreeRefreshWithAdAsync(std::int32_t gachaId) = 0;
    virtual bool IsRefreshAdRequired() const = 0;
    virtual void ClearPending() = 0;
    // Stage 20 is cleared this season, which opens the currency draws.
    virtual bool IsCurrencyDrawUnlocked() const = 0;
    virtual const std::vector<Data::Ark::ArkPendingGachaEntry>& PendingResults() const = 0;
};

} // namespace Quellmark::Modes
