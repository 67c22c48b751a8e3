#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The seven-day training of new players, as far as a battle run and a new day count for it.
class INewbieTrainingService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<INewbieTrainingService> Declared{"Quellmark.Meta",
                                                                                        "INewbieTrainingService"};

    virtual ~INewbieTrainingService() = default;

    virtual void CheckDayChange() = 0;
    virtual void StartInGameSession() = 0;
    virtual void StopInGameSession() = 0;
    virtual void FlushInGameCounters() = 0;
};

} // namespace Quellmark::Contracts
