#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The Lucky Minion event's quests, as far as a visit to the lobby reaches them.
class ILuckyMinionQuestService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILuckyMinionQuestService> Declared{"Quellmark.Contracts",
                                                                                          "ILuckyMinionQuestService"};

    virtual ~ILuckyMinionQuestService() = default;

    // The quests' daily reset, when the day has changed.
    virtual void CheckDailyReset() = 0;
};

} // namespace Quellmark::Contracts
