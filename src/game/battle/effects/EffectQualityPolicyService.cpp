/*
 * Answers which cosmetic effects may appear at the current effect quality level. The config tables
 * are read once at construction and indexed by level, and Recompute then selects the entries of
 * the active level whenever the setting changes. The queries read only that selection, so they
 * never search by level themselves.
 */
#include "game/battle/effects/EffectQualityPolicyService.h"

#include "framework/data/IConfigsProvider.h"
#include "game/data/models/IGameSettingsModel.h"

namespace Quellmark {

EffectQualityPolicyService::EffectQualityPolicyService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                       IGameSettingsModel& settingsModel)
    : _settingsModel(settingsModel)
{
    // The tables have to be filled before Recompute looks the level up, and the starting level is
    // applied by hand ahead of observing later changes.
    LoadTables(configs);
    Recompute(_settingsModel.EffectQualityValue().Value());
    // The policy lives as long as the game, so it never stops observing.
    _settingsModel.EffectQualityValue().Observe({this, &EffectQualityPolicyService::OnQualityChanged});
}

EffectQualityConfig EffectQualityPolicyService::CreateHighDefault()
{
    return {.Quality = static_cast<std::int32_t>(EffectQuality::High),
            .SpawnHitFlash = true,
            .SpawnDissolve = true,
            .ShowSlowDebuffVfx = true,
            .ShowStunDebuffVfx = true,
            .ShowBurnDebuffVfx = true};
}

void EffectQualityPolicyService::LoadTables(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    for (const auto& row : configs.EnumerateConfigs<EffectQualityConfig>())
        _configByQuality[static_cast<EffectQuality>(row.Quality)] = row;
    for (const auto& row : configs.EnumerateConfigs<EffectQualitySkipConfig>())
    {
        // A level's skip set exists once it has a row, even one that names no key.
        auto& keys = _skipKeysByQuality[static_cast<EffectQuality>(row.Quality)];
        if (!row.EffectKey.empty())
            keys.insert(row.EffectKey);
    }
}

void EffectQualityPolicyService::Recompute(EffectQuality quality)
{
    const auto config = _configByQuality.find(quality);
    // A level without a row shows everything, as the fallback has all its flags on.
    _current = config != _configByQuality.end() ? config->second : CreateHighDefault();
    const auto keys = _skipKeysByQuality.find(quality);
    // Points into the skip table, which is filled only during construction, so no later insert can
    // disturb the target. Null means the level has no skip rows.
    _currentSkipKeys = keys != _skipKeysByQuality.end() ? &keys->second : nullptr;
}

void EffectQualityPolicyService::OnQualityChanged(const EffectQuality&, const EffectQuality& current)
{
    Recompute(current);
}

bool EffectQualityPolicyService::ShouldSpawnCosmeticParticle(std::string_view effectKey) const
{
    // An effect without a key cannot be skipped by the table, so it always spawns.
    if (effectKey.empty() || !_currentSkipKeys)
        return true;
    return !_currentSkipKeys->contains(effectKey);
}

bool EffectQualityPolicyService::ShouldShowDebuffVfx(DebuffType type) const
{
    switch (type)
    {
    case DebuffType::Slow: return _current.ShowSlowDebuffVfx;
    case DebuffType::Stun: return _current.ShowStunDebuffVfx;
    case DebuffType::Burn: return _current.ShowBurnDebuffVfx;
    // Kinds without a flag, such as Freeze or Blind, show at every level.
    default: return true;
    }
}

} // namespace Quellmark
