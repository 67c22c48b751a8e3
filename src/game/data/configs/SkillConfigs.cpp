/*
 * Computes a skill's numbers at a given stack of copies. Each resolver passes one base value with
 * its own mode, coefficient and offset to ScaleByStack, which holds all the scaling arithmetic.
 * The results are returned as they come out, except the projectile count, which is made whole and
 * kept at 1 or more.
 */
#include "game/data/configs/SkillConfigs.h"

#include "engine/core/Numbers.h"

#include <cmath>

namespace Quellmark {

float ScaleByStack(float base, ScalingMode mode, float coeff, float offset, std::int32_t stack)
{
    const auto n = static_cast<float>(stack);
    switch (mode)
    {
    case ScalingMode::MultiplyN: return base * n;
    // A stack below 2 divides by 1, so a stack of 0 cannot divide by zero; base 12 at stack 3
    // gives 4.
    case ScalingMode::DivideN: return base / (stack < 2 ? 1.0f : n);
    case ScalingMode::AddN: return base + coeff * n;
    case ScalingMode::Formula: return base * (coeff * n + offset);
    case ScalingMode::AddNFlat: return base + n;
    // The first copy leaves the base undecayed, and the offset is added after the decay: base 10,
    // coeff 0.5 and offset 1 give 11, 6 and 3.5 at stacks 1, 2 and 3.
    case ScalingMode::ExponentialDecay: return base * std::pow(coeff, stack < 2 ? 0.0f : n - 1) + offset;
    default: return base;
    }
}

float SkillConfigExtensions::ResolveSkillDamageCoefficient(const SkillConfig& skill, std::int32_t stack)
{
    return ScaleByStack(skill.SkillDamageCoefficient, skill.DamageScaling, skill.DamageCoeff, skill.DamageOffset,
                        stack);
}

float SkillConfigExtensions::ResolveCooldown(const SkillConfig& skill, std::int32_t stack)
{
    return ScaleByStack(skill.BaseCooldown, skill.CooldownScaling, skill.CooldownCoeff, skill.CooldownOffset, stack);
}

float SkillConfigExtensions::ResolveRange(const SkillConfig& skill, std::int32_t stack)
{
    return ScaleByStack(skill.BaseRange, skill.RangeScaling, skill.RangeCoeff, skill.RangeOffset, stack);
}

std::int32_t SkillConfigExtensions::ResolveProjectileCount(const SkillConfig& skill, std::int32_t stack)
{
    // The offset is fixed at 0, so Formula reduces to count x coeff x stack.
    const float count = ScaleByStack(static_cast<float>(skill.ProjectileCount), skill.ProjectileCountScaling,
                                     skill.ProjectileCountCoeff, 0, stack);
    // Truncation through the engine's helper keeps a huge or NaN count defined.
    const std::int32_t whole = Engine::ToInt32Saturating(count);
    return whole < 1 ? 1 : whole;
}

float SkillConfigExtensions::ResolveOrbitSpeed(const SkillConfig& skill, std::int32_t stack)
{
    return ScaleByStack(skill.OrbitSpeed, skill.OrbitSpeedScaling, skill.OrbitSpeedCoeff, skill.OrbitSpeedOffset,
                        stack);
}

float SkillConfigExtensions::ResolveRotationSpeed(const SkillConfig& skill, std::int32_t stack)
{
    return ScaleByStack(skill.RotationSpeed, skill.RotationSpeedScaling, skill.RotationSpeedCoeff,
                        skill.RotationSpeedOffset, stack);
}

} // namespace Quellmark
