#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Quellmark {

class AttachedSkillVfxFacade;
class EnemyFacade;

// Effects that ride on an enemy while one of its skills holds, such as a shield.
class IEnemySkillVfxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEnemySkillVfxService> Declared{"Quellmark.Battle",
                                                                                       "IEnemySkillVfxService"};

    virtual ~IEnemySkillVfxService() = default;

    // None for a missing owner, an empty key or a key without a pooled view.
    virtual Engine::Handle<AttachedSkillVfxFacade> Attach(const Engine::Handle<EnemyFacade>& owner,
                                                          const std::string& effectKey, Engine::Vector2 localOffset,
                                                          float localScale) = 0;
    virtual void Detach(const Engine::Handle<AttachedSkillVfxFacade>& effect) = 0;
};

} // namespace Quellmark
