/*
 * Holds the flags and bonus numbers that pass from weapon runtimes to their readers through the
 * contract interfaces. The fields start as off and zero, the same values that Reset puts back.
 */
#pragma once

#include "game/contracts/IWeaponCombatStates.h"

// The states that the Aegis, Micro and Overdrive runtimes write while their effects run. They hold
// nothing saved; each runtime resets its state when its run starts and ends.

namespace Quellmark {

// Flag and rate share one setter so that they change together: SetActive(false, 0.9f) leaves a
// rate of 0.
class AegisCombatState final : public Contracts::IAegisCombatState
{
public:
    bool IsActive() const override { return _isActive; }
    float DamageReductionRate() const override { return _damageReductionRate; }
    void SetActive(bool active, float reductionRate) override;
    void Reset() override;

private:
    bool _isActive = false;
    float _damageReductionRate = 0;
};

// The flag and the two bonuses are set independently. SetActive(false) leaves both bonuses as they
// were; Reset is the one call that clears all three.
class MicroCombatState final : public Contracts::IMicroCombatState
{
public:
    bool Active() const override { return _active; }
    float LowTierDamageBonus() const override { return _lowTierDamageBonus; }
    float BrittleDamageBonus() const override { return _brittleDamageBonus; }
    void SetActive(bool value) override { _active = value; }
    void SetLowTierDamageBonus(float value) override { _lowTierDamageBonus = value; }
    void SetBrittleDamageBonus(float value) override { _brittleDamageBonus = value; }
    void Reset() override;

private:
    bool _active = false;
    float _lowTierDamageBonus = 0;
    float _brittleDamageBonus = 0;
};

// Has no flag of its own: a bonus of 0 is the resting state.
class OverdriveCombatState final : public Contracts::IOverdriveCombatState
{
public:
    float CritChanceBonus() const override { return _critChanceBonus; }
    float CritDamageBonus() const override { return _critDamageBonus; }
    void SetCritChanceBonus(float value) override { _critChanceBonus = value; }
    void SetCritDamageBonus(float value) override { _critDamageBonus = value; }
    void Reset() override;

private:
    float _critChanceBonus = 0;
    float _critDamageBonus = 0;
};

} // namespace Quellmark
