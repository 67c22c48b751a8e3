#pragma once

#include "framework/services/TypeKey.h"

// The states that the ancient-weapon runtimes write during a battle and the damage rules read.

namespace Quellmark::Contracts {

// The Aegis weapon's cut of the damage that the bunker takes.
class IAegisCombatState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAegisCombatState> Declared{"Quellmark.Contracts",
                                                                                   "IAegisCombatState"};

    virtual ~IAegisCombatState() = default;

    virtual bool IsActive() const = 0;
    // The fraction of a bunker hit removed; 0 while inactive.
    virtual float DamageReductionRate() const = 0;
    virtual void SetActive(bool active, float reductionRate) = 0;
    virtual void Reset() = 0;
};

// The Micro weapon's bonuses on low-grade hits and on brittle targets.
class IMicroCombatState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IMicroCombatState> Declared{"Quellmark.Contracts",
                                                                                   "IMicroCombatState"};

    virtual ~IMicroCombatState() = default;

    virtual bool Active() const = 0;
    virtual float LowTierDamageBonus() const = 0;
    // A fraction added to hits of grades 1 and 2 on brittle targets.
    virtual float BrittleDamageBonus() const = 0;
    virtual void SetActive(bool value) = 0;
    virtual void SetLowTierDamageBonus(float value) = 0;
    virtual void SetBrittleDamageBonus(float value) = 0;
    virtual void Reset() = 0;
};

// The Overdrive weapon's additions to the critical chance and damage, both fractions.
class IOverdriveCombatState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IOverdriveCombatState> Declared{"Quellmark.Contracts",
                                                                                       "IOverdriveCombatState"};

    virtual ~IOverdriveCombatState() = default;

    virtual float CritChanceBonus() const = 0;
    virtual float CritDamageBonus() const = 0;
    virtual void SetCritChanceBonus(float value) = 0;
    virtual void SetCritDamageBonus(float value) = 0;
    virtual void Reset() = 0;
};

} // namespace Quellmark::Contracts
