#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"
#include "game/data/configs/EffectConfigs.h"

#include <map>
#include <set>
#include <string>

namespace Quellmark {

class IGameSettingsModel;

// Turns the player's effect quality level into the yes-or-no answers of the battle's cosmetic
// effects. What each level allows comes from two tables read once; the policy follows the setting
// live, so the next effect after a change already obeys the new level. A level without a row of its
// own allows everything.
class EffectQualityPolicyService final : public Contracts::IEffectQualityPolicy
{
public:
    EffectQualityPolicyService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                               IGameSettingsModel& settingsModel);

    static EffectQualityConfig CreateHighDefault();

    bool ShouldSpawnHitFlash() const override { return _current.SpawnHitFlash; }
    bool ShouldSpawnDissolve() const override { return _current.SpawnDissolve; }
    bool ShouldSpawnCosmeticParticle(std::string_view effectKey) const override;
    bool ShouldShowDebuffVfx(DebuffType type) const override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void LoadTables(const Tavrik::DataExtensions::IConfigsProvider& configs);
    void Recompute(EffectQuality quality);
    void OnQualityChanged(const EffectQuality& previous, const EffectQuality& current);

    IGameSettingsModel& _settingsModel;
    std::map<EffectQuality, EffectQualityConfig> _configByQuality;
    std::map<EffectQuality, std::set<std::string, std::less<>>> _skipKeysByQuality;
    EffectQualityConfig _current = CreateHighDefault();
    const std::set<std::string, std::less<>>* _currentSkipKeys = nullptr;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
