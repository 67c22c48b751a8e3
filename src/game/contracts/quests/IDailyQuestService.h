#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The daily quests, as far as a battle run counts for them.
class IDailyQuestService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDailyQuestService> Declared{"Quellmark.Meta",
                                                                                    "IDailyQuestService"};

    virtual ~IDailyQuestService() = default;

    // Applies the daily reset when the day changed.
    virtual void CheckReset() = 0;
    // Starts and stops counting the run's progress; the flush hands the counts to the quests.
    virtual void StartInGameSession() = 0;
    virtual void StopInGameSession() = 0;
    virtual void FlushInGameCounters() = 0;
};

} // namespace Quellmark::Contracts
