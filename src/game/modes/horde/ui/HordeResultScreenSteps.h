#pragma once

#include "game/contracts/flow/GameOverData.h"
#include "game/contracts/flow/IGameOverScreen.h"

#include <memory>

namespace Quellmark::Modes {

// A Horde run's result on the result screen: its score, in the current language's digit grouping, takes
// the title line, and the way on is the lobby's.
class HordeResultScreenSteps final : public Contracts::IResultScreenSteps
{
public:
    explicit HordeResultScreenSteps(Contracts::GameOverData result);

    bool IsFailed() const override { return !_result.IsCleared; }
    void Open(std::shared_ptr<Contracts::IGameOverScreen> screen) override;
    void Stop() override {}

private:
    Contracts::GameOverData _result;
};

} // namespace Quellmark::Modes
