#pragma once

#include "engine/core/Color.h"
#include "game/battle/debuffs/DebuffInstancePool.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IDebuffService.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace Quellmark {

class ICombatService;

// Applies the timed status effects of hits to enemies, one per kind with the last application winning,
// and advances them once a frame: counting them down and dealing the burn and electrocute ticks. An
// immune enemy shows a throttled immune label instead.
class DebuffService final : public Contracts::IDebuffService
{
public:
    using TimeSource = std::function<float()>;

    static constexpr float BurnTickInterval = 1.0f;
    static constexpr float ElectrocuteTickInterval = 1.0f;
    static constexpr float BurnHighGradeDamageMultiplier = 0.1f;
    static constexpr float DefaultKnockbackForce = 1.5f;
    static constexpr float DefaultKnockbackDuration = 0.2f;
    static constexpr float ImmuneTextCooldown = 0.5f;
    static constexpr std::size_t PrewarmCount = 32;
    static constexpr Engine::Color BurnDamageColor{1.0f, 62.0f / 255.0f, 48.0f / 255.0f, 1.0f};
    static constexpr std::string_view ElectrocuteTickEffect = "Prefabs/VFX/VFX_Paralysis_Hit";

    // The texts, localization and effects may be absent; without a time source it reads the real time
    // since start-up, which pauses and battle speed leave alone.
    DebuffService(ICombatService& combatService, Contracts::IDamageTextService* damageTextService,
                  const ILocalizationService* localizationService, Contracts::IVfxService* vfxService,
                  TimeSource timeSource = {});

    void ApplyDebuff(EnemyModel& target, DebuffType type, float duration, float value,
                     Engine::Vector2 enemyPosition) override;
    void ApplyKnockback(EnemyModel& target, Engine::Vector2 direction, float force, float duration) override;
    bool ApplyMindControl(EnemyModel& target, float duration, float attackSpeedMultiplier, std::int32_t attackDamage,
                          Engine::Vector2 enemyPosition, std::int32_t casterUnitConfigId) override;
    void RemoveAllDebuffs(EnemyModel& target) override;
    void TickDebuffs(EnemyModel& model, Engine::Vector2 position, float deltaTime) override;
    void ShowMissText(Engine::Vector2 position) override;

    const DebuffInstancePool& Pool() const { return _pool; }
    // How many enemies' immune labels are remembered for their cooldown.
    std::size_t ImmuneLabelRecords() const { return _lastImmuneShownAt.size(); }

    // The damage of one burn tick: the fraction of the enemy's maximum health, a tenth of it for bosses,
    // bounties and elites, at least 1.
    static std::int32_t BurnTickDamage(const EnemyModel& model, float value);
    static std::int32_t ElectrocuteTickDamage(float value);

private:
    // Refreshes the kind's instance or rents and stores a new one.
    DebuffInstance& Place(EnemyModel& target, DebuffType type, float duration, float value);
    void TryShowImmuneText(const EnemyModel& target, DebuffType type, Engine::Vector2 position);
    // The once-a-second damage of a burn or an electrocution; a long frame can hold several ticks.
    void RunDamageTick(EnemyModel& model, DebuffInstance& instance, Engine::Vector2 position, float deltaTime);

    ICombatService& _combatService;
    Contracts::IDamageTextService* _damageTextService;
    const ILocalizationService* _localizationService;
    Contracts::IVfxService* _vfxService;
    TimeSource _timeSource;
    DebuffInstancePool _pool{PrewarmCount};
    // When each enemy's immune label of each kind last showed; kept across battles.
    std::unordered_map<std::uint64_t, float> _lastImmuneShownAt;
};

} // namespace Quellmark
