#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/SkillId.h"

#include <cstdint>

// The providers that a hit's damage asks for its critical roll, its base damage and its two additive
// unit and weapon terms. The battle supplies the general ones; the side modes wrap them.

namespace Quellmark::Contracts {

// One critical roll: whether the hit is critical, and the extra fraction a critical deals (0.5 makes a
// critical deal 1.5 times), given whether or not the roll succeeded.
struct CriticalRoll
{
    bool IsCritical = false;
    float DamageMultiplier = 0;
};

class ICriticalProvider
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICriticalProvider> Declared{"Quellmark.Contracts",
                                                                                   "ICriticalProvider"};

    virtual ~ICriticalProvider() = default;

    virtual CriticalRoll RollCritical(SkillId skillId, std::int32_t sourceUnitConfigId) = 0;
};

class IBaseDamageProvider
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IBaseDamageProvider> Declared{"Quellmark.Contracts",
                                                                                     "IBaseDamageProvider"};

    virtual ~IBaseDamageProvider() = default;

    virtual float GetBaseDamage() = 0;
};

class IUnitMultiplierProvider
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitMultiplierProvider> Declared{"Quellmark.Contracts",
                                                                                         "IUnitMultiplierProvider"};

    virtual ~IUnitMultiplierProvider() = default;

    // A term of the damage formula's additive sum.
    virtual float GetUnitMultiplier(SkillId skillId) = 0;
};

class IUWMultiplierProvider
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUWMultiplierProvider> Declared{"Quellmark.Contracts",
                                                                                       "IUWMultiplierProvider"};

    virtual ~IUWMultiplierProvider() = default;

    // The per-skill weapon bonus, a term of the damage formula's additive sum.
    virtual float GetUWMultiplier(SkillId skillId) = 0;
};

} // namespace Quellmark::Contracts
