#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The Ark season's stage ladder: the highest stage cleared this season, the start of the next one and
// the commit of a won stage, which the server hears of and the broker announces.
class IArkProgressService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkProgressService> Declared{"Quellmark.Ark",
                                                                                     "IArkProgressService"};

    virtual ~IArkProgressService() = default;

    // The highest stage number cleared this season.
    virtual std::int32_t MaxClearedStage() const = 0;
    // The config id of the stage to fight next.
    virtual std::int32_t CurrentStageId() const = 0;
    virtual bool IsAutoProgressEnabled() const = 0;
    virtual void SetIsAutoProgressEnabled(bool enabled) = 0;
    // Begins the Ark run of the next stage and asks the game for the battle; false, after a toast,
    // without a stage row, with an incomplete deck or without the game's statechart.
    virtual bool TryStartStage() = 0;
    // Records a won stage, given as its number or its config id.
    virtual void CommitClear(std::int32_t stageId) = 0;
};

} // namespace Quellmark::Contracts
