/*
 * Claims the run while the first tutorial is pending, then resets and starts it with the tutorial
 * flag set. It shares the default rules and the wave runner kind of a normal run.
 */
#include "game/modes/tutorial/TutorialRunMode.h"

#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"

namespace Quellmark::Modes {

TutorialRunMode::TutorialRunMode(std::shared_ptr<Contracts::ITutorialProgressService> progress,
                                 std::shared_ptr<Contracts::ITutorialDirectorService> director)
    : RunMode(Contracts::RunModeKind::Tutorial, Contracts::RunRules{}, Contracts::WaveRunnerKind::Normal)
    , _progress(std::move(progress))
    , _director(std::move(director))
{}

// Static and given plain pointers, so it can be asked without a run mode. A null progress or
// director counts as not pending, which leaves the run unclaimed.
bool TutorialRunMode::IsTutorialAPending(const Contracts::ITutorialProgressService* progress,
                                         const Contracts::ITutorialDirectorService* director)
{
    return progress && director && !progress->IsCompleted(TutorialAClearedFlag);
}

bool TutorialRunMode::ClaimsRun() const
{
    return IsTutorialAPending(_progress.get(), _director.get());
}

void TutorialRunMode::ResetSession(Contracts::IRunSession& session)
{
    session.ResetGameSession(true);
}

void TutorialRunMode::Start(Contracts::IRunSession& session)
{
    session.StartNormalMode(true);
}

} // namespace Quellmark::Modes
