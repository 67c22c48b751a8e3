/*
 * Plays tutorial steps one after another, with two public entries that check whether the sequence
 * may start and then share PlayAsync. While it plays, the current id, the step index, the guard's
 * running state and the ending source describe the sequence, and Finish resets all four on
 * success, early end and failure alike. EndCurrentSequence completes the ending source, which
 * PlayAsync awaits alongside each performed step.
 */
#include "game/meta/tutorial/TutorialDirectorService.h"

#include "engine/async/Combinators.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/meta/tutorial/TutorialGuardService.h"
#include "game/meta/tutorial/TutorialSequenceProvider.h"
#include "game/meta/tutorial/TutorialStepRunner.h"
#include "game/platform/analytics/IAnalyticsService.h"

namespace Quellmark {

TutorialDirectorService::TutorialDirectorService(Contracts::ITutorialProgressService& progress,
                                                 ITutorialStepRunner& runner, ITutorialSequenceProvider* sequences,
                                                 TutorialGuardService* guard, IAnalyticsService* analytics)
    : _progress(progress)
    , _runner(runner)
    , _sequences(sequences)
    , _guard(guard)
    , _analytics(analytics)
{}

Engine::Task<> TutorialDirectorService::RunAsync(std::string tutorialId, std::vector<TutorialStep> steps)
{
    // Reaching the last step marks nothing here: the id blocks a later run only once a flag of
    // that same name is saved, for instance by a CompleteFlag step.
    if (tutorialId.empty() || _progress.IsCompleted(tutorialId))
        co_return;
    co_await PlayAsync(std::move(tutorialId), std::move(steps), 0);
}

Engine::Task<> TutorialDirectorService::RunFromConfigAsync(std::string sequenceId, std::int32_t startIndex,
                                                           bool ignoreCompletedFlag)
{
    if (sequenceId.empty() || !_sequences || (!ignoreCompletedFlag && _progress.IsCompleted(sequenceId)))
        co_return;
    auto steps = _sequences->GetSteps(sequenceId);
    if (steps.empty())
        co_return;
    co_await PlayAsync(std::move(sequenceId), std::move(steps), startIndex);
}

// An empty id can stand for "none" because both entries refuse empty ids.
std::optional<std::string> TutorialDirectorService::CurrentSequenceId() const
{
    if (_currentSequenceId.empty())
        return std::nullopt;
    return _currentSequenceId;
}

void TutorialDirectorService::EndCurrentSequence()
{
    // The field is emptied before the result is set, so a repeated call finds nothing to complete.
    if (_ending)
        std::exchange(_ending, nullptr)->TrySetResult();
}

Engine::Task<> TutorialDirectorService::PlayAsync(std::string sequenceId, std::vector<TutorialStep> steps,
                                                  std::int32_t startIndex)
{
    _currentSequenceId = sequenceId;
    if (_guard)
        _guard->SetRunning(true);
    // The local copy keeps the source alive for the loop after EndCurrentSequence has emptied the
    // field.
    auto ending = _ending = std::make_shared<Engine::CompletionSource<>>();
    bool ended = false;
    try
    {
        // A negative start counts as 0. With five steps, a start of 3 plays steps 3 and 4, and a
        // start of 7 plays none but still passes through Finish.
        for (auto i = std::max(0, startIndex); i < static_cast<std::int32_t>(steps.size()) && !ended; ++i)
        {
            _currentStepIndex = i;
            if (_analytics)
                _analytics->LogTutorialStep(sequenceId, i);
            const auto& step = steps[static_cast<std::size_t>(i)];
            if (step.Type == TutorialStepType::CompleteFlag)
            {
                _progress.MarkCompleted(step.FlagId);
                if (_analytics)
                    _analytics->SetUserProperty("tutorial_progress", std::to_string(_progress.CompletedFlagsCount()));
                continue;
            }
            auto running = _runner.ExecuteAsync(step);
            // WhenAny gives the position of the task that finished: 0 for the step, 1 for the
            // request to end. A finished step is then awaited itself, so that a failure it holds
            // reaches the catch block.
            ended = co_await Engine::WhenAny(running, ending->Task()) == 1;
            if (!ended)
                co_await running;
        }
    }
    catch (...)
    {
        // A failed step leaves nothing of the sequence on screen.
        _runner.Abandon();
        Finish();
        throw;
    }
    // The runner is told to drop the unfinished step before Finish releases the guard.
    if (ended)
        _runner.Abandon();
    Finish();
}

void TutorialDirectorService::Finish()
{
    _ending.reset();
    if (_guard)
        _guard->SetRunning(false);
    _currentSequenceId.clear();
    _currentStepIndex = -1;
}

} // namespace Quellmark
