#pragma once

#include "game/data/types/EnemyTypes.h"

namespace Quellmark {

struct EnemySkillContext;

// What one kind of enemy skill does when it starts, while it runs and when it ends. One object serves
// every slot of its kind; what a running skill owns lives in the slot.
class IEnemySkillBehaviour
{
public:
    virtual ~IEnemySkillBehaviour() = default;

    virtual EnemySkillType Type() const = 0;
    virtual bool ActivatesOnSpawn() const = 0;
    virtual void OnActivate(const EnemySkillContext& context) = 0;
    virtual void OnTick(const EnemySkillContext& context, float deltaTime) = 0;
    virtual void OnDeactivate(const EnemySkillContext& context) = 0;
};

} // namespace Quellmark
