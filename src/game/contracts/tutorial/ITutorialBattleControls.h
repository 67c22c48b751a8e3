#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

// What a tutorial step may do to the running battle's waves.
class ITutorialWaveControl
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialWaveControl> Declared{"Quellmark.Tutorial",
                                                                                      "ITutorialWaveControl"};

    virtual ~ITutorialWaveControl() = default;

    // The wave holds its timer once that much time remains, in the wave of that index when above 0.
    virtual void ScheduleAutoPauseAtRemaining(float remainingSeconds, std::int32_t targetWaveIndex) = 0;
    virtual bool IsTutorialPaused() const = 0;
    virtual void ResumeAfterPause() = 0;
    virtual void LockAdvanceUntilSignal(std::string signalId) = 0;
    virtual void UnlockAdvance() = 0;
    virtual void SpawnTutorialEnemy(std::int32_t enemyConfigId, std::int32_t count) = 0;
};

// The results that a tutorial sets in advance for the battle's next skill draws and merge.
class ITutorialDrawResults
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialDrawResults> Declared{"Quellmark.Tutorial",
                                                                                      "ITutorialDrawResults"};

    virtual ~ITutorialDrawResults() = default;

    virtual void EnqueueDrawConfigIds(const std::vector<std::int32_t>& skillConfigIds) = 0;
    virtual void SetNextMergeResult(std::int32_t skillConfigId) = 0;
    virtual std::int32_t PendingDrawCount() const = 0;
};

} // namespace Quellmark::Contracts
