#pragma once

#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/objects/IPsionicStormService.h"
#include "game/contracts/GameForward.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <string_view>
#include <vector>

namespace Quellmark {

class EnemyFacade;
class ICombatService;
class PsionicStormFacade;

// Keeps the storms of the lightning unit: each stays where it was cast for its duration, strikes every
// eligible enemy inside it at each period, may electrocute them and grow over its life, and gives its
// unit mana back for each kill.
class PsionicStormService final : public ReentrantTickService, public IPsionicStormService
{
public:
    static constexpr std::string_view PrefabKey = "Prefabs/VFX/VFX_Archan_Storm";
    static constexpr std::int32_t ElectrocuteSubSkillId = 9002;

    struct ActiveStorm
    {
        Engine::Handle<PsionicStormFacade> Facade;
        PsionicStormSpawnData Data;
        float RemainingLife = 0;
        float TickTimer = 0;
    };

    // The debuff and text services may be absent.
    PsionicStormService(IPrefabPool<PsionicStormFacade>& pool, ICombatService& combatService,
                        Contracts::IDebuffService* debuffService, Contracts::IDamageTextService* damageTextService,
                        Tavrik::Services::IMessageBrokerService& messageBroker,
                        Tavrik::Services::IRngService& rngService);

    std::int32_t ActiveCount() const override { return static_cast<std::int32_t>(_active.size()); }
    void Spawn(const PsionicStormSpawnData& data) override;
    void Update(float deltaTime) override;
    void DespawnAll() override { RequestClearAll(); }

    // The storm's scale at `remainingLife`: linear growth towards its maximum when it grows.
    static float CurrentScale(const PsionicStormSpawnData& data, float remainingLife);

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    void Strike(const PsionicStormSpawnData& data, float scale);
    // Whether it electrocuted the enemy.
    bool StrikeEnemy(const PsionicStormSpawnData& data, const Engine::Handle<EnemyFacade>& enemy);

    IPrefabPool<PsionicStormFacade>& _pool;
    ICombatService& _combatService;
    Contracts::IDebuffService* _debuffService;
    Contracts::IDamageTextService* _damageTextService;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Tavrik::Services::IRngService& _rngService;
    std::vector<ActiveStorm> _active;
};

} // namespace Quellmark
