#pragma once

#include "game/contracts/IDamageProviders.h"

namespace Quellmark {

// A critical roll that never crits, for rules that must leave criticals out.
class NullCriticalProvider final : public Contracts::ICriticalProvider
{
public:
    Contracts::CriticalRoll RollCritical(SkillId, std::int32_t) override { return {}; }
};

} // namespace Quellmark
