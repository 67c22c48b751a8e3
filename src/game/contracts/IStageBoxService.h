#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/contracts/IRandomBoxService.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// What the stage boxes of one run gave: the box of the last drop (0 when none) and every draw.
struct StageBoxRunResults
{
    bool HasResults = false;
    std::int32_t BoxId = 0;
    std::vector<RandomBoxOpenResult> Results;
};

// Drops stage boxes when a boss wave is cleared, within a daily limit, and keeps what the current run
// dropped for the game-over screen.
class IStageBoxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStageBoxService> Declared{"Quellmark.Contracts",
                                                                                  "IStageBoxService"};

    virtual ~IStageBoxService() = default;

    virtual std::int32_t DailyLimit() const = 0;
    // Boxes dropped today; a new UTC day starts the count over first.
    virtual std::int32_t DailyAcquiredCount() = 0;
    // The box that the stage can drop.
    virtual std::optional<std::int32_t> TryGetStageBoxId(std::int32_t stageId) const = 0;
    // Hands over and forgets the run's draws; the box id goes back to 0 either way.
    virtual StageBoxRunResults TryConsumeRunResults() = 0;
};

} // namespace Quellmark::Contracts
