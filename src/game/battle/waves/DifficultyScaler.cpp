#include "game/battle/waves/DifficultyScaler.h"

#include "engine/core/Numbers.h"

namespace Quellmark {

std::int64_t DifficultyScaler::ScaleHp(std::int32_t baseHp, float stageMultiplier, float waveMultiplier)
{
    return Engine::ToInt64Saturating(static_cast<double>(baseHp) * stageMultiplier * waveMultiplier);
}

float DifficultyScaler::ScaleSpeed(float baseSpeed, float stageMultiplier, float waveMultiplier)
{
    return baseSpeed * stageMultiplier * waveMultiplier;
}

std::int32_t DifficultyScaler::ScaleDamage(std::int32_t baseDamage, float stageMultiplier, float waveMultiplier)
{
    return Engine::ToInt32Saturating(static_cast<float>(baseDamage) * stageMultiplier * waveMultiplier);
}

std::int32_t DifficultyScaler::ScaleMineral(std::int32_t baseMineral, float stageMultiplier, float waveMultiplier)
{
    return Engine::ToInt32Saturating(static_cast<float>(baseMineral) * stageMultiplier * waveMultiplier);
}

} // namespace Quellmark
