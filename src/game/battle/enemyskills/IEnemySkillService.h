#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Quellmark {

class EnemyFacade;

// The timed skills of enemies (evasion, shield, speed, heal, stealth, exhaustion and projectile fields).
class IEnemySkillService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEnemySkillService> Declared{"Quellmark.Battle",
                                                                                    "IEnemySkillService"};

    virtual ~IEnemySkillService() = default;

    virtual void OnEnemySpawned(const Engine::Handle<EnemyFacade>& enemy) = 0;
    virtual void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) = 0;
    virtual void ClearAll() = 0;
    virtual void Update(float deltaTime) = 0;
};

} // namespace Quellmark
