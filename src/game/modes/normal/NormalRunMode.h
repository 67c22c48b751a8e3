#pragma once

#include "game/contracts/modes/RunMode.h"

namespace Quellmark::Modes {

// A run of the selected stage: the run that no other mode claims.
class NormalRunMode final : public Contracts::RunMode
{
public:
    NormalRunMode();

    bool ClaimsRun() const override { return true; }
};

} // namespace Quellmark::Modes
