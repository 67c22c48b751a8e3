#pragma once

#include "engine/async/CompletionSource.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/meta/tutorial/TutorialStep.h"

#include <memory>
#include <vector>

namespace Quellmark {

class IAnalyticsService;
class ITutorialSequenceProvider;
class ITutorialStepRunner;
class TutorialGuardService;

namespace Contracts {
class ITutorialProgressService;
}

// Plays one tutorial sequence from a step to its end: it logs each step, saves the flags of the
// CompleteFlag steps itself and has the runner perform the others. It does not refuse a second
// sequence while one runs; callers start one only when none runs.
class TutorialDirectorService final : public Contracts::ITutorialDirectorService,
                                      public std::enable_shared_from_this<TutorialDirectorService>
{
public:
    // The guard and the analytics may be absent.
    TutorialDirectorService(Contracts::ITutorialProgressService& progress, ITutorialStepRunner& runner,
                            ITutorialSequenceProvider* sequences, TutorialGuardService* guard,
                            IAnalyticsService* analytics);

    // Plays the steps under the id, unless the id is empty or already a completed flag.
    Engine::Task<> RunAsync(std::string tutorialId, std::vector<TutorialStep> steps);
    Engine::Task<> RunFromConfigAsync(std::string sequenceId, std::int32_t startIndex,
                                      bool ignoreCompletedFlag) override;
    std::optional<std::string> CurrentSequenceId() const override;
    std::int32_t CurrentStepIndex() const override { return _currentStepIndex; }
    void EndCurrentSequence() override;

private:
    Engine::Task<> PlayAsync(std::string sequenceId, std::vector<TutorialStep> steps, std::int32_t startIndex);
    void Finish();

    Contracts::ITutorialProgressService& _progress;
    ITutorialStepRunner& _runner;
    ITutorialSequenceProvider* _sequences;
    TutorialGuardService* _guard;
    IAnalyticsService* _analytics;
    std::string _currentSequenceId;
    std::int32_t _currentStepIndex = -1;
    // Completed to end the sequence that plays now.
    std::shared_ptr<Engine::CompletionSource<>> _ending;
};

} // namespace Quellmark
