#pragma once

#include "game/contracts/tutorial/ITutorialBattleControls.h"

namespace Quellmark {

class IGachaForceResultService;
class IWaveService;

namespace Core {

// The battle's wave router as the tutorial's steps steer it.
class TutorialWaveControl final : public Contracts::ITutorialWaveControl
{
public:
    explicit TutorialWaveControl(IWaveService& waves)
        : _waves(waves)
    {}

    void ScheduleAutoPauseAtRemaining(float remainingSeconds, std::int32_t targetWaveIndex) override;
    bool IsTutorialPaused() const override;
    void ResumeAfterPause() override;
    void LockAdvanceUntilSignal(std::string signalId) override;
    void UnlockAdvance() override;
    void SpawnTutorialEnemy(std::int32_t enemyConfigId, std::int32_t count) override;

private:
    IWaveService& _waves;
};

// The battle's forced draw and merge results as the tutorial sets them.
class TutorialDrawResults final : public Contracts::ITutorialDrawResults
{
public:
    explicit TutorialDrawResults(IGachaForceResultService& results)
        : _results(results)
    {}

    void EnqueueDrawConfigIds(const std::vector<std::int32_t>& skillConfigIds) override;
    void SetNextMergeResult(std::int32_t skillConfigId) override;
    std::int32_t PendingDrawCount() const override;

private:
    IGachaForceResultService& _results;
};

} // namespace Core
} // namespace Quellmark
