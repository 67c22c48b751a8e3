#pragma once

#include "game/contracts/modes/RunMode.h"

#include <memory>
#include <string_view>

namespace Quellmark::Contracts {
class ITutorialDirectorService;
class ITutorialProgressService;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

// The first battle, played on the tutorial's stage while the first tutorial is not cleared: the bounty
// session knows it is the tutorial's, the action bar starts hidden and the tutorial's first sequence
// starts after the intro.
class TutorialRunMode final : public Contracts::RunMode
{
public:
    static constexpr std::string_view TutorialAClearedFlag = "TutorialA_Cleared";

    TutorialRunMode(std::shared_ptr<Contracts::ITutorialProgressService> progress,
                    std::shared_ptr<Contracts::ITutorialDirectorService> director);

    // Whether the first tutorial is still to be played: a director to play it and a progress without
    // its flag.
    static bool IsTutorialAPending(const Contracts::ITutorialProgressService* progress,
                                   const Contracts::ITutorialDirectorService* director);

    bool ClaimsRun() const override;
    void ResetSession(Contracts::IRunSession& session) override;
    void Start(Contracts::IRunSession& session) override;

private:
    std::shared_ptr<Contracts::ITutorialProgressService> _progress;
    std::shared_ptr<Contracts::ITutorialDirectorService> _director;
};

} // namespace Quellmark::Modes
